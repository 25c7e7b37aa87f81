// The page around the game: the canvas and its scale, keys and the mouse
// queued for the game's waits, the sleeping game woken, sound through an
// audio worklet, the game's files in the browser's storage.
Module.glyfall = (function () {
  'use strict';
  var ScreenWidth = 640, ScreenHeight = 480;
  // Event numbers as web_input.cpp reads them.
  var KeyDown = 1, PointerMove = 2, ButtonDown = 3, ButtonUp = 4, FocusLost = 5, PageClosing = 6;
  var MaxQueuedEvents = 256;  // far more than a game step ever takes
  // Speaker changes sound this long after their stamp (beyond how far the
  // worklet renders ahead of the output): room for the page's timer steps
  // and the messages to the audio worklet.
  var SpeakerLatencyMs = 40;
  // The output's position is passed to the worklet's drift follower about
  // this often (the browser updates it every 10 ms or so): a dozen readings
  // for each quarter second the follower takes the middle one of.
  var ClockReadingIntervalMs = 20;
  var StoragePrefix = 'glyfall/';

  // KeyboardEvent.code: the key's position, numbered as USB keyboards
  // number them (key_positions.h).
  var KeyPositions = {
    Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
    CapsLock: 57, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77, PageDown: 78,
    ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83,
    NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
    Numpad0: 98, NumpadDecimal: 99,
  };
  for (var i = 0; i < 26; ++i) KeyPositions['Key' + String.fromCharCode(65 + i)] = 4 + i;
  for (var d = 1; d <= 9; ++d) {
    KeyPositions['Digit' + d] = 29 + d;
    KeyPositions['Numpad' + d] = 88 + d;
  }
  KeyPositions.Digit0 = 39;
  for (var f = 1; f <= 10; ++f) KeyPositions['F' + f] = 57 + f;

  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var consoleBox = document.getElementById('console');
  var status = document.getElementById('status');
  var context2d = canvas.getContext('2d', {alpha: false});
  var image = context2d.createImageData(ScreenWidth, ScreenHeight);

  var g = {
    events: [],
    consoleLines: [],
    presents: 0,
    sleeps: 0,
    ended: false,
    audio: null,
  };
  var wake = null;
  var frameOpen = true;

  function queue(event) {
    var last = g.events[g.events.length - 1];
    if (event[0] === PointerMove && last && last[0] === PointerMove) {
      g.events[g.events.length - 1] = event;  // only the latest place counts
    } else if (g.events.length < MaxQueuedEvents) {
      g.events.push(event);
    }
  }

  // A sleeping game wakes at once for a key, a click and the page closing.
  function wakeNow() {
    if (wake) wake();
  }

  g.sleepStarted = function (ms, wakeUp) {
    ++g.sleeps;
    if (g.audio) postClockReading(g.audio);
    var done = false;
    var timer = 0;
    function resume() {
      if (done) return;
      done = true;
      clearTimeout(timer);
      wake = null;
      wakeUp();
    }
    timer = setTimeout(resume, ms);
    wake = resume;
  };

  // Picture.
  g.frameWanted = function () {
    return frameOpen;
  };
  g.showFrame = function (pixels, firstRow, rowCount) {
    // The start-up lines were the text screen's; graphics replace them, as
    // on the desktop. Later lines show again.
    if (!g.graphicsShown) consoleBox.textContent = '';
    g.graphicsShown = true;
    image.data.set(pixels, firstRow * ScreenWidth * 4);
    context2d.putImageData(image, 0, 0, 0, firstRow, ScreenWidth, rowCount);
    ++g.presents;
    frameOpen = false;
    requestAnimationFrame(function () {
      frameOpen = true;
    });
  };
  g.clearFrame = function () {
    image.data.fill(0);
    context2d.fillStyle = '#000';
    context2d.fillRect(0, 0, ScreenWidth, ScreenHeight);
  };

  // The canvas at the largest whole scale of device pixels that fits.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var room = Math.min(stage.clientWidth * ratio / ScreenWidth,
                        stage.clientHeight * ratio / ScreenHeight);
    var scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.25);
    canvas.style.width = (ScreenWidth * scale / ratio) + 'px';
    canvas.style.height = (ScreenHeight * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', function () {
    startAudio();
    toggleFullScreen();
  });

  // Keys, by their position.
  window.addEventListener('keydown', function (e) {
    startAudio();
    if ((e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    var position = KeyPositions[e.code];
    if (position === undefined) return;
    // Ctrl and the system key stay the browser's; the rest are the game's.
    if (e.ctrlKey || e.metaKey) return;
    e.preventDefault();
    queue([KeyDown, position, (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0), e.repeat ? 1 : 0]);
    wakeNow();
  });

  // The mouse, in screen pixels.
  function screenPoint(e) {
    var r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * ScreenWidth / r.width),
            Math.floor((e.clientY - r.top) * ScreenHeight / r.height)];
  }
  function buttonBit(e) {
    return e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
  }
  canvas.addEventListener('mousemove', function (e) {
    var p = screenPoint(e);
    queue([PointerMove, p[0], p[1], 0]);
  });
  canvas.addEventListener('mousedown', function (e) {
    e.preventDefault();
    canvas.focus();
    startAudio();
    var p = screenPoint(e);
    queue([ButtonDown, buttonBit(e), p[0], p[1]]);
    wakeNow();
  });
  window.addEventListener('mouseup', function (e) {
    var p = screenPoint(e);
    queue([ButtonUp, buttonBit(e), p[0], p[1]]);
  });
  canvas.addEventListener('contextmenu', function (e) {
    e.preventDefault();
  });
  window.addEventListener('blur', function () {
    queue([FocusLost, 0, 0, 0]);
  });
  window.addEventListener('mousedown', startAudio);

  // Leaving the page leaves the game through its own way out, at once:
  // the game wakes, sees the quit and writes its files before the page goes.
  window.addEventListener('pagehide', function () {
    queue([PageClosing, 0, 0, 0]);
    wakeNow();
  });

  // Console lines, on the page and in the browser's console.
  g.consoleLine = function (line) {
    g.consoleLines.push(line);
    console.log(line);
    consoleBox.textContent = g.consoleLines.slice(-4).join('\n');
  };
  g.gameEnded = function () {
    g.ended = true;
    status.textContent = 'The game has ended. Reload the page to play again.';
    g.stopAudio();
  };

  // Sound: the game's own speaker synthesis in an audio worklet, once the
  // player's first key or click allows the page to make sound.
  var synthBytes = fetch('speaker-synth.wasm').then(function (r) {
    return r.arrayBuffer();
  });
  var audioStarted = false;
  var lastChange = null;

  // Which frame the output played at which moment of the page's clock:
  // the browser's own reading of both clocks at once (the worklet sees only
  // the frames). Without it, the frame being rendered now.
  function outputPosition(c) {
    if (!c.getOutputTimestamp) return {pageMs: performance.now(), frame: c.currentTime * c.sampleRate};
    var ts = c.getOutputTimestamp();
    if (!(ts.performanceTime > 0 && ts.contextTime > 0)) return null;  // not playing yet
    return {pageMs: ts.performanceTime, frame: ts.contextTime * c.sampleRate};
  }

  // A fresh reading for the worklet's drift follower, from the game's waits.
  function postClockReading(audio) {
    var now = performance.now();
    if (now - audio.readingPostedMs < ClockReadingIntervalMs) return;
    var p = outputPosition(audio.context);
    if (!p || p.frame === audio.lastReadingFrame) return;
    audio.readingPostedMs = now;
    audio.lastReadingFrame = p.frame;
    audio.node.port.postMessage({type: 'clock', pageMs: p.pageMs, frame: p.frame});
  }

  function post(audio, stampMs, change) {
    postClockReading(audio);
    audio.node.port.postMessage({type: 'change', stampMs: stampMs, on: change.on, hz: change.hz,
                                 restart: change.restart});
  }

  g.speakerChange = function (stampMs, on, hz, restart) {
    lastChange = {on: on, hz: hz, restart: restart};
    if (g.audio) post(g.audio, stampMs, lastChange);
  };

  function startAudio() {
    if (audioStarted || g.ended) return;
    audioStarted = true;
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass || !window.AudioWorkletNode) return;  // the game plays silent
    var context = new AudioContextClass({latencyHint: 'interactive', sampleRate: 48000});
    Promise.all([synthBytes, context.audioWorklet.addModule('speaker-worklet.js')])
      .then(function (ready) {
        var node = new AudioWorkletNode(context, 'glyfall-speaker', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
          processorOptions: {synth: ready[0], latencyMs: SpeakerLatencyMs},
        });
        node.connect(context.destination);
        var audio = {context: context, node: node, readingPostedMs: -Infinity, lastReadingFrame: -1,
                     captures: []};
        node.port.onmessage = function (m) {
          if (m.data.type === 'captured' && audio.captures.length) audio.captures.shift()(m.data);
        };
        node.port.postMessage({type: 'mute', muted: document.hidden});
        g.audio = audio;
        if (lastChange) {  // what the speaker sounds right now
          post(audio, performance.now(), {on: lastChange.on, hz: lastChange.hz, restart: true});
        }
        return context.resume();
      })
      .catch(function (error) {
        console.warn('Glyfall: no sound (' + error + ')');
      });
  }
  g.stopAudio = function () {
    if (g.audio) g.audio.context.close();
    g.audio = null;
  };

  // The next `seconds` of the speaker's rendered output, for checking it.
  g.captureAudio = function (seconds) {
    return new Promise(function (resolve, reject) {
      var audio = g.audio;
      if (!audio) return reject(new Error('no sound running'));
      audio.captures.push(resolve);
      audio.node.port.postMessage({type: 'capture',
                                   frames: Math.round(seconds * audio.context.sampleRate)});
    });
  };

  // A hidden page gets its timers slowed right down: the speaker falls
  // silent until the page is shown again.
  document.addEventListener('visibilitychange', function () {
    if (g.audio) g.audio.node.port.postMessage({type: 'mute', muted: document.hidden});
  });

  // Files in the browser's storage: each byte one character of the stored
  // text. A value that holds other characters is no file of ours and
  // becomes the bytes of its text, which the game reads like any damaged file.
  function storage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage switched off: nothing outlives the page
    }
  }
  g.storageGet = function (name) {
    var s = storage();
    var text = s ? s.getItem(StoragePrefix + name) : null;
    if (text === null) return null;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) {
      var c = text.charCodeAt(i);
      if (c > 255) return new TextEncoder().encode(text);
      bytes[i] = c;
    }
    return bytes;
  };
  g.storageSet = function (name, bytes) {
    var s = storage();
    if (!s) return false;
    var parts = [];
    for (var at = 0; at < bytes.length; at += 8192) {
      parts.push(String.fromCharCode.apply(null, bytes.subarray(at, at + 8192)));
    }
    try {
      s.setItem(StoragePrefix + name, parts.join(''));
      return true;
    } catch (e) {
      return false;  // full: the file is tried again when it changes
    }
  };
  g.storageRemove = function (name) {
    var s = storage();
    if (s) s.removeItem(StoragePrefix + name);
  };
  g.pageQuery = function () {
    return window.location.search || '';
  };

  fit();
  canvas.focus();
  return g;
})();
window.glyfall = Module.glyfall;

Module.print = function (text) {
  console.log(text);
};
Module.printErr = function (text) {
  console.warn(text);
};
Module.onAbort = function (what) {
  document.getElementById('status').textContent = 'The game stopped: ' + what;
};
