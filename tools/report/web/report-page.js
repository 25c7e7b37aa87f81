// The report page of the browser build: the record the game keeps in this
// site's storage goes into the report program's working folder, and the
// page the program builds takes this one's place.
'use strict';
var Module = {
  preRun: [function () {
    var text = null;
    try {
      // The game stores each byte of a file as one character (web_page.js).
      text = window.localStorage.getItem('glyfall/glyfall.rec');
    } catch (e) {
      text = null;  // storage switched off: the report says there are no games
    }
    if (text === null) return;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    FS.writeFile('/glyfall.rec', bytes);
  }],
  onRuntimeInitialized: function () {
    var page = UTF8ToString(Module._glyfall_report_html());
    document.open();
    document.write(page);
    document.close();
  },
  onAbort: function (what) {
    document.getElementById('status').textContent = 'The report could not be made: ' + what;
  },
};
