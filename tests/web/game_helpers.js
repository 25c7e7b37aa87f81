// What the browser scenarios share: where things are on the game's screen,
// the blocks read off the canvas, waiting for READY, and tones found in the
// rendered sound.
'use strict';
const assert = require('assert');
const {sleep} = require('./page_driver');

const GoX = 325, GoY = 227;
const LevelButton = [70, 60];
const ExitIcon = [629, 10], OkButton = [280, 227];
const AwayFromEverything = [10, 470];  // the pointer parked where nothing is compared
const ColumnX = [0, 207, 242, 277, 312, 347, 382, 417];
const FirstShownY = 50, FallStepPx = 14, BlockSizePx = 27, FaceInset = 2, FaceGrey = 7;
const StartupMs = 30000;  // calibration (3-4 s) and the set-up, with room for a busy machine
const ShownMs = 10000;    // a click or a key shown on the canvas, on a busy machine too

// The code of every block face on the canvas, by the faces' ink.
async function visibleBlocks(game, glyphs) {
  const [x0, y0, w, h] = [ColumnX[1], FirstShownY, ColumnX[7] + BlockSizePx - ColumnX[1], 400];
  const codes = await game.codes(x0, y0, w, h);
  const at = (x, y) => codes[(y - y0) * w + (x - x0)];
  const found = [];
  for (let c = 1; c <= 7; ++c) {
    for (let y = FirstShownY; y + BlockSizePx <= y0 + h; y += FallStepPx) {
      const inner = BlockSizePx - 2 * FaceInset;
      let ink = '', grey = 0;
      for (let dy = 0; dy < inner; ++dy) {
        for (let dx = 0; dx < inner; ++dx) {
          const code = at(ColumnX[c] + FaceInset + dx, y + FaceInset + dy);
          ink += code === FaceGrey ? '0' : '1';
          grey += code === FaceGrey ? 1 : 0;
        }
      }
      if (grey < inner * inner / 4) continue;  // no face here
      let best = null, bestDistance = Infinity;
      for (const glyph of glyphs) {
        let d = 0;
        for (let i = 0; i < ink.length && d < bestDistance; ++i) d += ink[i] !== glyph.ink[i] ? 1 : 0;
        if (d < bestDistance) [best, bestDistance] = [glyph, d];
      }
      if (best && bestDistance <= ink.length / 20) found.push({column: c, y, code: best.code});
    }
  }
  return found;
}

async function waitForReady(game, ref) {
  await game.waitFor('the first console line',
    async () => (await game.state()).lines.includes('Initializing ... please wait'), 15000);
  // The dialog puts the pointer on GO (the page cannot move the real one):
  // the pointer is moved away again until the dialog shows.
  let differ = -1;
  const end = Date.now() + StartupMs;
  for (let k = 0; Date.now() < end && differ !== 0; ++k) {
    await game.moveTo(AwayFromEverything[0] + (k % 2), AwayFromEverything[1]);
    differ = await game.matches(ref.regions.ready);
    if (differ !== 0) await sleep(100);
  }
  assert.strictEqual(differ, 0, `the READY dialog: ${differ} pixels differ from the game's own`);
}

async function startPlay(game, ref) {
  await waitForReady(game, ref);
  await game.click(GoX, GoY);
  await game.moveTo(...AwayFromEverything);
}

// Tones of a rendering: the period between rising zero crossings, grouped
// into runs of one pitch (within 2%). Silence ends a run.
function tonesOf(samples, rate) {
  const crossings = [];
  const quiet = 300;  // about 1% of full scale
  let loud = 0;
  for (let i = 1; i < samples.length; ++i) {
    if (Math.abs(samples[i]) > quiet) loud = i;
    if (samples[i - 1] < 0 && samples[i] >= 0 && i - loud < rate / 100) {
      crossings.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
    }
  }
  const tones = [];
  let run = null;
  for (let k = 1; k < crossings.length; ++k) {
    const period = crossings[k] - crossings[k - 1];
    const hz = rate / period;
    if (run && period < rate / 100 && Math.abs(hz - run.hz) / run.hz < 0.02) {
      run.end = crossings[k];
      run.hz = run.hz * 0.9 + hz * 0.1;
      continue;
    }
    if (run && run.end - run.start > rate / 50) tones.push(run);
    run = period < rate / 100 ? {start: crossings[k - 1], end: crossings[k], hz} : null;
  }
  if (run && run.end - run.start > rate / 50) tones.push(run);
  // Notes of one pitch in a row sound as one tone (the new note's fresh
  // phase only breaks the run for a cycle).
  for (let i = tones.length - 1; i > 0; --i) {
    const [a, b] = [tones[i - 1], tones[i]];
    if (Math.abs(a.hz - b.hz) / a.hz < 0.01 && b.start - a.end < rate / 200) {
      a.end = b.end;
      tones.splice(i, 1);
    }
  }
  // A run's length: from its first crossing to the next run's first.
  return tones.map((t, i) => ({
    hz: Math.round(t.hz * 10) / 10,
    ms: Math.round(((i + 1 < tones.length ? tones[i + 1].start : t.end) - t.start) * 1000 / rate),
  }));
}

module.exports = {GoX, GoY, LevelButton, ExitIcon, OkButton, AwayFromEverything, ColumnX,
                  BlockSizePx, ShownMs, visibleBlocks, waitForReady, startPlay, tonesOf};
