// The page around the game: loading and the one start, the canvas and its
// scale, keys (and the soft keyboard's letters) and the mouse queued for the
// game's waits, the sleeping game woken, sound through an audio worklet, the
// game's files in the browser's storage, the offline worker.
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

  // A picture within this much of a whole factor of device pixels takes the
  // whole factor: exact blocks are worth a few percent of size.
  var WholeFactorSlack = 0.05;
  var TouchScreenQuery = '(pointer: coarse)';

  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var consoleBox = document.getElementById('console');
  var status = document.getElementById('status');
  var notice = document.getElementById('notice');
  var gate = document.getElementById('gate');
  var startButton = document.getElementById('start');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var softKeys = document.getElementById('softkeys');
  var keyboardButton = document.getElementById('keyboard');
  // The game draws into a frame of its own size; the canvas on the page
  // shows it at the page's size (see paint).
  var frame = document.createElement('canvas');
  frame.width = ScreenWidth;
  frame.height = ScreenHeight;
  var frameContext = frame.getContext('2d', {alpha: false});
  var image = frameContext.createImageData(ScreenWidth, ScreenHeight);
  var enlarged = document.createElement('canvas');
  var shownContext = canvas.getContext('2d', {alpha: false});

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
    frameContext.putImageData(image, 0, 0, 0, firstRow, ScreenWidth, rowCount);
    paint();
    ++g.presents;
    frameOpen = false;
    requestAnimationFrame(function () {
      frameOpen = true;
    });
  };
  g.clearFrame = function () {
    image.data.fill(0);
    frameContext.fillStyle = '#000';
    frameContext.fillRect(0, 0, ScreenWidth, ScreenHeight);
    paint();
  };
  g.frameCanvas = frame;

  // The picture as large as the stage allows, in device pixels: a whole
  // factor when one comes close, else the largest size that fits.
  function fittedScale(widthPx, heightPx) {
    var room = Math.min(widthPx / ScreenWidth, heightPx / ScreenHeight);
    var whole = Math.floor(room);
    if (whole >= 1 && whole >= room * (1 - WholeFactorSlack)) return whole;
    return Math.max(room, 0.25);
  }

  // The frame onto the canvas: a whole factor as exact blocks; more than
  // that as blocks of the next whole factor reduced smoothly (sharp, with at
  // most a pixel of blend at block edges); less than 1 reduced smoothly.
  function paint() {
    var w = canvas.width, h = canvas.height;
    var scale = w / ScreenWidth;
    var source = frame;
    if (scale > 1 && scale !== Math.floor(scale)) {
      var factor = Math.ceil(scale);
      if (enlarged.width !== ScreenWidth * factor) {
        enlarged.width = ScreenWidth * factor;
        enlarged.height = ScreenHeight * factor;
      }
      var e = enlarged.getContext('2d', {alpha: false});
      e.imageSmoothingEnabled = false;
      e.drawImage(frame, 0, 0, enlarged.width, enlarged.height);
      source = enlarged;
    }
    shownContext.imageSmoothingEnabled = scale !== Math.floor(scale);
    shownContext.imageSmoothingQuality = 'high';
    shownContext.drawImage(source, 0, 0, w, h);
  }

  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var scale = fittedScale(stage.clientWidth * ratio, stage.clientHeight * ratio);
    var w = Math.round(ScreenWidth * scale), h = Math.round(ScreenHeight * scale);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    canvas.style.width = (w / ratio) + 'px';
    canvas.style.height = (h / ratio) + 'px';
    paint();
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

  // Keys, by their position. Before the start, any key is the start.
  window.addEventListener('keydown', function (e) {
    if (!started) {
      if (startReady && !e.repeat && !e.ctrlKey && !e.metaKey && !e.altKey) {
        e.preventDefault();
        start();
      }
      return;
    }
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
  window.addEventListener('mousedown', function () {
    if (started) startAudio();
  });

  // The soft keyboard of a touch screen: its letters, digits, Space,
  // Backspace and Enter reach the game as the keys at their positions. A
  // real key typed into the field is taken by the keydown handler above.
  function softKeyPosition(c) {
    if (c >= 'a' && c <= 'z') return 4 + c.charCodeAt(0) - 97;
    if (c >= 'A' && c <= 'Z') return 4 + c.charCodeAt(0) - 65;
    if (c >= '1' && c <= '9') return 29 + c.charCodeAt(0) - 48;
    if (c === '0') return 39;
    if (c === ' ') return KeyPositions.Space;
    if (c === '\n') return KeyPositions.Enter;
    return undefined;
  }
  function softKey(position) {
    if (position === undefined) return;
    queue([KeyDown, position, 0, 0]);
    wakeNow();
  }
  softKeys.addEventListener('input', function (e) {
    if (e.inputType === 'deleteContentBackward') {
      softKey(KeyPositions.Backspace);
    } else if (e.inputType === 'insertLineBreak') {
      softKey(KeyPositions.Enter);
    } else if (typeof e.data === 'string') {
      for (var k = 0; k < e.data.length; ++k) softKey(softKeyPosition(e.data[k]));
    }
    // One character stays, so that the next Backspace has something to delete.
    softKeys.value = ' ';
  });
  softKeys.addEventListener('keydown', function (e) {
    if (e.key === 'Enter' && !KeyPositions[e.code]) {
      e.preventDefault();
      softKey(KeyPositions.Enter);
    }
  });
  keyboardButton.addEventListener('click', function () {
    if (!started) start();
    softKeys.focus({preventScroll: true});
  });
  var touchScreen = window.matchMedia(TouchScreenQuery).matches || navigator.maxTouchPoints > 0;
  keyboardButton.hidden = !touchScreen;
  document.getElementById('touchhelp').hidden = !touchScreen;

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
    if (!started || audioStarted || g.ended) return;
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
  // Storage trouble (switched off, blocked, full) is said once on the page;
  // the game plays on with its files kept for this visit only.
  g.storageTrouble = false;
  function storageTrouble() {
    if (g.storageTrouble) return;
    g.storageTrouble = true;
    notice.textContent = 'This browser does not let the page keep its files (its storage is ' +
      'full or switched off): your settings and your practice record last only until the ' +
      'page is closed.';
    notice.hidden = false;
  }
  var storageArea;
  function storage() {
    if (storageArea !== undefined) return storageArea;
    try {
      storageArea = window.localStorage;
    } catch (e) {
      storageArea = null;  // storage switched off: nothing outlives the page
    }
    if (!storageArea) storageTrouble();
    return storageArea;
  }
  g.storageGet = function (name) {
    var s = storage();
    var text = null;
    try {
      text = s ? s.getItem(StoragePrefix + name) : null;
    } catch (e) {
      storageTrouble();  // blocked on reading: as if nothing were kept
    }
    if (typeof text !== 'string') return null;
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
      storageTrouble();
      return false;  // full: the file is tried again when it changes
    }
  };
  g.storageRemove = function (name) {
    var s = storage();
    try {
      if (s) s.removeItem(StoragePrefix + name);
    } catch (e) {
      storageTrouble();
    }
  };
  g.pageQuery = function () {
    return window.location.search || '';
  };

  // Loading, then one start: the click or key that lets the page sound also
  // starts the game, so the opening plays with its tune from its first
  // note and no gesture of the game's is spent on it.
  var started = false, startReady = false, gateAdded = false;
  function start() {
    if (started || !startReady) return;
    started = true;
    gate.hidden = true;
    startAudio();
    canvas.focus();
    Module.removeRunDependency('glyfall-start');
  }
  gate.addEventListener('click', start);  // the button, or anywhere over the picture
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    gateAdded = true;
    Module.addRunDependency('glyfall-start');
  });
  Module.setStatus = function (text) {
    if (startReady) return;  // a late progress report
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) {
      var part = Math.min(Number(m[1]) / Number(m[2]), 1);
      progress.value = part;
      loading.textContent = 'Loading the game\u2026 ' + Math.floor(part * 100) + '%';
    }
  };
  // Only the start is left once the files are in and the game compiled.
  Module.monitorRunDependencies = function (left) {
    if (left !== 1 || !gateAdded || startReady || started) return;
    startReady = true;
    progress.value = 1;
    loading.textContent = 'Ready.';
    startButton.disabled = false;
    startButton.textContent = 'Start (a click or any key)';
    startButton.focus({preventScroll: true});
  };

  // Offline after one visit: the worker keeps the site's files.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('Glyfall: no offline copy (' + error + ')');
    });
  }

  fit();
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
