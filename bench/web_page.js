// The game in headless chromium, measured (a benchmark, not a test):
//   node bench/web_page.js [site dir] [other site dir]
// (default build-web/site; build it with ./play web or the web.site_builds
// test first). Given a second site (another build of the game, say before a
// change), both are measured in the same browser, one after the other, and
// the figures of the first are given as ratios to the second's.
// Start-up to READY (the opening skipped), then GO and 20 s of play at SLOW:
// the page's main-thread CPU share, presents a second, Delay milliseconds a
// second against 1000, timer ticks a second against 18.2065, and the sizes
// of what the page loads, raw and gzipped.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch, GamePage, sleep} = require('../tests/web/page_driver');

const PlaySeconds = 20;
const TimerTickHz = 1193182 / 65536;
const Targets = {mainThreadPercent: 3, delayErrorPercent: 1, wasmGzipKB: 200, readyAfterStartMs: 1000};

function size(file) {
  const bytes = fs.readFileSync(file);
  return {raw: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
}

async function counters(game, client) {
  const {metrics} = await client.send('Performance.getMetrics');
  const metric = (name) => metrics.find((m) => m.name === name).value;
  const page = await game.page.evaluate(() => ({
    presents: window.glyfall.presents,
    sleeps: window.glyfall.sleeps,
    delayedMs: Module._web_delayed_ms(),
    ticks: Module._web_ticks_fired(),
    now: performance.now(),
  }));
  return {...page, taskS: metric('TaskDuration')};
}

function rates(a, b) {
  const seconds = (b.now - a.now) / 1000;
  return {
    mainThreadPercent: (100 * (b.taskS - a.taskS)) / seconds,
    presentsPerS: (b.presents - a.presents) / seconds,
    delayedMsPerS: (b.delayedMs - a.delayedMs) / seconds,
    wakesPerS: (b.sleeps - a.sleeps) / seconds,
    ticksPerS: (b.ticks - a.ticks) / seconds,
  };
}

// The machine's floor: a bare page whose only work is a timer loop waking
// as often as the game's page did while playing.
async function timerLoopFloor(browser, wakesPerS) {
  const page = await browser.newPage();
  const client = await page.target().createCDPSession();
  await client.send('Performance.enable');
  const intervalMs = Math.max(1, Math.round(1000 / wakesPerS));
  await page.evaluate((ms) => {
    window.wakes = 0;
    const tick = () => {
      ++window.wakes;
      setTimeout(tick, ms);
    };
    tick();
  }, intervalMs);
  await sleep(1000);
  const task = async () =>
    (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const [a, wa] = [await task(), await page.evaluate(() => window.wakes)];
  await sleep(5000);
  const [b, wb] = [await task(), await page.evaluate(() => window.wakes)];
  await page.close();
  return {mainThreadPercent: (100 * (b - a)) / 5, wakesPerS: (wb - wa) / 5};
}

const sites = [process.argv[2] || path.join(__dirname, '..', 'build-web', 'site'), process.argv[3]]
  .filter(Boolean).map((dir) => path.resolve(dir));
const referenceFile = path.join(__dirname, '..', 'build', 'web_reference.json');
const f = (v, d = 2) => v.toFixed(d);
const verdict = (ok) => (ok ? 'ok' : 'OVER TARGET');

// Start-up, READY and play of the game served from `site`.
async function measure(browser, site) {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}`;
  const ready = JSON.parse(fs.readFileSync(referenceFile, 'utf8')).regions.ready;
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1100});
  const client = await page.target().createCDPSession();
  await client.send('Performance.enable');
  // The first picture comes once the calibration and the file checks are over.
  await page.evaluateOnNewDocument(() => {
    window.addEventListener('load', () => {
      const show = window.glyfall.showFrame;
      window.glyfall.showFrame = function (pixels, firstRow, rowCount) {
        if (!window.firstPictureMs) window.firstPictureMs = performance.now();
        return show(pixels, firstRow, rowCount);
      };
    });
  });
  const game = new GamePage(browser, page, base);
  await page.goto(base + '/?openingonoff=off', {waitUntil: 'load'});
  await game.start();
  let readyMs = 0;
  for (let k = 0; !readyMs; ++k) {
    await game.moveTo(10 + (k % 2), 470);
    if ((await game.matches(ready)) === 0) readyMs = await page.evaluate(() => performance.now());
    else await sleep(20);
  }
  const firstPictureMs = await page.evaluate(() => window.firstPictureMs);

  const readyA = await counters(game, client);
  await sleep(5000);
  const readyB = await counters(game, client);
  await game.click(325, 227);
  await game.moveTo(10, 470);
  await sleep(1000);
  const playA = await counters(game, client);
  await sleep(PlaySeconds * 1000);
  const playB = await counters(game, client);
  await page.close();
  server.close();
  return {site, firstPictureMs, readyMs, idle: rates(readyA, readyB), play: rates(playA, playB)};
}

function report(m, floor) {
  const {site, firstPictureMs, readyMs, idle, play} = m;
  console.log(`== ${site}`);
  console.log(`Start-up: first picture ${f(firstPictureMs, 0)} ms after the page's start, READY ` +
              `${f(readyMs - firstPictureMs, 0)} ms after it (target < ${Targets.readyAfterStartMs}: ` +
              `${verdict(readyMs - firstPictureMs < Targets.readyAfterStartMs)})`);
  for (const [name, r] of [['READY', idle], [`playing ${PlaySeconds} s at SLOW`, play]]) {
    console.log(`${name}: main thread ${f(r.mainThreadPercent)}% of a core ` +
                `(${f(r.wakesPerS, 1)} wake-ups/s; ratio to the floor: ` +
                `${f(r.mainThreadPercent / floor.mainThreadPercent)}), ` +
                `${f(r.presentsPerS, 1)} presents/s, Delay ${f(r.delayedMsPerS, 1)} ms/s ` +
                `(ratio to 1000: ${f(r.delayedMsPerS / 1000, 4)}), ticks ${f(r.ticksPerS, 3)}/s ` +
                `(ratio to ${f(TimerTickHz, 4)}: ${f(r.ticksPerS / TimerTickHz, 4)})`);
  }
  const delayError = (100 * Math.abs(play.delayedMsPerS - 1000)) / 1000;
  console.log(`Targets while playing: main thread < ${Targets.mainThreadPercent}%: ` +
              `${verdict(play.mainThreadPercent < Targets.mainThreadPercent)}; Delay within ` +
              `${Targets.delayErrorPercent}% of 1000 ms/s: ${verdict(delayError <= Targets.delayErrorPercent)}`);
  const kb = (s) => `${f(s.raw / 1024, 1)} KB raw, ${f(s.gzip / 1024, 1)} KB gzipped`;
  const wasm = size(path.join(site, 'glyfall.wasm'));
  const data = size(path.join(site, 'glyfall.data'));
  const script = size(path.join(site, 'glyfall.js'));
  const synth = size(path.join(site, 'speaker-synth.wasm'));
  console.log(`glyfall.wasm ${kb(wasm)} (target < ${Targets.wasmGzipKB} KB gzipped: ` +
              `${verdict(wasm.gzip / 1024 < Targets.wasmGzipKB)})`);
  console.log(`glyfall.data ${kb(data)}; glyfall.js ${kb(script)}; speaker-synth.wasm ${kb(synth)}`);
}

(async () => {
  const browser = await launch();
  try {
    const measured = [];
    for (const site of sites) measured.push(await measure(browser, site));
    const floor = await timerLoopFloor(browser, measured[0].play.wakesPerS);
    for (const m of measured) report(m, floor);
    console.log(`Floor: a bare timer loop at ${f(floor.wakesPerS, 1)} wake-ups/s costs ` +
                `${f(floor.mainThreadPercent)}% of a core`);
    if (measured.length === 2) {
      const [a, b] = measured;
      for (const [name, x, y] of [['READY', a.idle, b.idle], ['playing', a.play, b.play]]) {
        console.log(`${name}, the first site against the second: main thread ` +
                    `${f(x.mainThreadPercent / y.mainThreadPercent)}, wake-ups ` +
                    `${f(x.wakesPerS / y.wakesPerS)}, presents ${f(x.presentsPerS / y.presentsPerS)}, ` +
                    `Delay ms/s ${f(x.delayedMsPerS / y.delayedMsPerS, 4)}`);
      }
    }
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
