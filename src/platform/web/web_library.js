// The page's side of the web back end: what the game's code calls (see
// web_page.h). The page's own script (web_page.js) keeps the state in
// Module.glyfall.
mergeInto(LibraryManager.library, {
  web_sleep__deps: ['$Asyncify'],
  web_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.glyfall.sleepStarted(ms, wakeUp);
    });
  },

  web_take_event: function (out) {
    var event = Module.glyfall.events.shift();
    if (!event) return 0;
    for (var i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = event[i] | 0;
    return 1;
  },

  web_frame_wanted: function () {
    return Module.glyfall.frameWanted() ? 1 : 0;
  },

  web_show_frame: function (pixels, firstRow, rowCount) {
    Module.glyfall.showFrame(HEAPU8.subarray(pixels, pixels + 640 * 4 * rowCount), firstRow,
                             rowCount);
  },

  web_clear_frame: function () {
    Module.glyfall.clearFrame();
  },

  web_speaker_change: function (stampMs, on, heardHz, restartPhase) {
    Module.glyfall.speakerChange(stampMs, on !== 0, heardHz, restartPhase !== 0);
  },

  web_console_line: function (text, length) {
    Module.glyfall.consoleLine(UTF8ToString(text, length));
  },

  web_storage_get: function (name, lengthOut) {
    var bytes = Module.glyfall.storageGet(UTF8ToString(name));
    if (bytes === null) return 0;
    var at = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, at);
    HEAP32[lengthOut >> 2] = bytes.length;
    return at;
  },

  web_storage_set: function (name, bytes, length) {
    return Module.glyfall.storageSet(UTF8ToString(name), HEAPU8.subarray(bytes, bytes + length))
      ? 1 : 0;
  },

  web_storage_remove: function (name) {
    Module.glyfall.storageRemove(UTF8ToString(name));
  },

  web_page_query: function () {
    var query = Module.glyfall.pageQuery();
    var size = lengthBytesUTF8(query) + 1;
    var at = _malloc(size);
    stringToUTF8(query, at, size);
    return at;
  },

  web_game_ended: function () {
    Module.glyfall.gameEnded();
  },
});
