// The web build in a real browser, one scenario a run:
//   node browser_test.js <scenario> <site dir> <reference.json> <review dir>
// The reference (glyfall_web_reference) holds what the game's own code
// draws and plays; the page must show and sound the same.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {runWithSite, GamePage, sleep} = require('./page_driver');
const {GoX, GoY, LevelButton, ExitIcon, OkButton, AwayFromEverything, ShownMs, visibleBlocks,
       waitForReady, startPlay, tonesOf} = require('./game_helpers');
const PageScenarios = require('./page_scenarios');

const Scenarios = {
  // Start-up, READY, GO, a falling glyph read off the canvas: a wrong code
  // changes nothing, its own code scores; then a help page.
  async play(ctx) {
    const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off');
    await waitForReady(game, ctx.ref);
    const state = await game.state();
    assert.deepStrictEqual(state.lines, ['Initializing ... please wait']);
    await game.screenshot(path.join(ctx.review, 'ready.png'));
    await game.page.screenshot({path: path.join(ctx.review, 'page.png')});
    await game.click(GoX, GoY);
    await game.moveTo(...AwayFromEverything);
    let blocks = [];
    await game.waitFor('a falling block', async () => {
      blocks = await visibleBlocks(game, ctx.ref.glyphs);
      return blocks.length > 0;
    }, 15000);
    assert.strictEqual(await game.matches(ctx.ref.regions.score0clear0), 0, 'SCORE 0, CLEAR 0');

    const codes = new Set(blocks.map((b) => b.code));
    const wrong = ['x', 'zz', 'qqq'].find((c) => !codes.has(c));
    await game.type(wrong + ' ');
    await sleep(1500);
    assert.strictEqual(await game.matches(ctx.ref.regions.score0clear0), 0,
                       `a wrong code (${wrong}) changes nothing`);

    blocks = await visibleBlocks(game, ctx.ref.glyphs);
    assert.ok(blocks.length > 0, 'the block is still there');
    await game.type(blocks[0].code + ' ');
    const differ = await game.waitForRegion(ctx.ref.regions.score10clear1, ShownMs);
    assert.strictEqual(differ, 0, `SCORE 00010 and CLEAR 00001 after typing ${blocks[0].code}`);
    await game.screenshot(path.join(ctx.review, 'play.png'));

    // The help menu's first glyph opens its help page.
    await game.click(500, 141);
    await sleep(1500);
    await game.screenshot(path.join(ctx.review, 'help.png'));
    assert.deepStrictEqual(game.errors, []);
    await game.expectPolicyKept(assert);
    const foreign = game.requests.filter((url) => !url.startsWith(ctx.base + '/'));
    assert.deepStrictEqual(foreign, [], 'everything comes from the site itself');
  },

  // The LEVEL button, and the level kept through a reload.
  async level(ctx) {
    const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off');
    await startPlay(game, ctx.ref);
    assert.strictEqual(await game.matches(ctx.ref.regions.level1), 0, 'BEGINNER at first');
    await game.click(...LevelButton);
    await game.moveTo(...AwayFromEverything);
    assert.strictEqual(await game.waitForRegion(ctx.ref.regions.level2, ShownMs), 0, 'AMATEUR');
    // Leaving the page leaves the game, which writes its preferences.
    await game.reload();
    const stored = await game.page.evaluate(() => localStorage.getItem('glyfall/glyfall.cfg'));
    assert.ok(stored && stored.includes('level=2;'), `the stored preferences: ${stored}`);
    await waitForReady(game, ctx.ref);
    assert.strictEqual(await game.matches(ctx.ref.regions.level2), 0, 'AMATEUR after a reload');
  },

  // The link's query fixes a mode; a foreign query changes nothing; a
  // damaged stored file is read like any damaged file.
  async query(ctx) {
    const fixed = await GamePage.open(ctx.browser, ctx.base, '?gamemode=2&openingonoff=off');
    await waitForReady(fixed, ctx.ref);
    // The setup file's mode "2" is the fixed AMATEUR game at NORMAL speed.
    assert.strictEqual(await fixed.matches(ctx.ref.regions.speed2), 0, 'mode 2 shows NORMAL');
    assert.strictEqual(await fixed.matches(ctx.ref.regions.level2), 0, 'mode 2 is AMATEUR');
    await fixed.page.evaluate(() => {
      localStorage.setItem('glyfall/glyfall.cfg', 'level=3;\u4e00\u0000\uffff;level=\r\n');
      localStorage.setItem('glyfall/music1.mus', '\u0001'.repeat(3000));
    });
    await fixed.page.goto(ctx.base + '/?gamemode=7&level=3&openingonoff=off&gamemode=2%0D%0Alevel=3&x');
    await fixed.start();
    await waitForReady(fixed, ctx.ref);
    assert.strictEqual(await fixed.matches(ctx.ref.regions.speed1), 0, 'no mode: SLOW');
    assert.strictEqual(await fixed.matches(ctx.ref.regions.level1), 0, 'the damaged file: BEGINNER');
    assert.deepStrictEqual(fixed.errors, []);
  },

  // The exit icon and OK: the farewell picture, a key, the game has left.
  async exit(ctx) {
    const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off');
    await startPlay(game, ctx.ref);
    // The icon is drawn pressed (its upper left, where the pointer on it
    // never reaches, changes); the question comes up after the press's
    // sound. OK is clicked until the farewell shows: before the question,
    // a click there lands on the playfield, which takes no clicks.
    const iconCorner = {x: 620, y: 1, w: 8, h: 8};
    iconCorner.codes = await game.codes(iconCorner.x, iconCorner.y, iconCorner.w, iconCorner.h);
    await game.click(...ExitIcon);
    await game.waitFor('the exit icon pressed', async () => (await game.matches(iconCorner)) > 0,
                       ShownMs);
    let differ = -1;
    for (const end = Date.now() + ShownMs; differ !== 0 && Date.now() < end;) {
      await game.click(...OkButton);
      differ = await game.waitForRegion(ctx.ref.regions.farewell, 2000);
    }
    assert.strictEqual(differ, 0, `the farewell picture: ${differ} pixels differ`);
    await game.page.keyboard.press('Space');
    await game.waitFor('the end of the game', async () => (await game.state()).ended, ShownMs);
    const stored = await game.page.evaluate(() => localStorage.getItem('glyfall/glyfall.cfg'));
    assert.ok(stored && stored.includes('level=1;'), `the preferences written: ${stored}`);
    const record = await game.page.evaluate(() => localStorage.getItem('glyfall/glyfall.rec'));
    assert.ok(record && record.length > 0, 'the practice record kept');
    await game.expectPolicyKept(assert);
  },

  // The opening tune as the audio worklet rendered it: its first notes at
  // their pitches and lengths.
  async sound(ctx) {
    let game = null;
    await listenUntilOnTime('the opening', async () => {
      if (game) await game.page.close();
      // Start is the gesture that lets the page sound: the opening's tune
      // is heard from its first note.
      game = await GamePage.open(ctx.browser, ctx.base, '');
      await game.waitFor('the audio worklet', async () => (await game.state()).audio, 15000);
      return captureOutput(game, 14);
    }, async (captured) => {
      await assertCalibrated(game, 'the sound');
      assertOpeningTune(tonesOf(captured.samples, captured.rate), ctx.ref.openingNotes, 'the opening');
    });
    await game.screenshot(path.join(ctx.review, 'opening.png'));

    // A hidden page is silent, and sounds again once shown: the music of a
    // game begun (Space skips the rest of the opening).
    await game.page.keyboard.press('Space');
    await waitForReady(game, ctx.ref);
    await game.click(GoX, GoY);
    await sleep(1500);
    const loudest = async () => game.page.evaluate(async () => {
      const c = await window.glyfall.captureAudio(1);
      return c.samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
    });
    const setHidden = (hidden) => game.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    assert.ok(await loudest() > 0.01, 'the music plays');
    await setHidden(true);
    assert.strictEqual(await loudest(), 0, 'silent while hidden');
    await setHidden(false);
    assert.ok(await loudest() > 0.01, 'the music again once shown');
    await game.expectPolicyKept(assert);
  },

  // A page kept busy while it starts (another tab loading, a busy machine)
  // still counts the platform's true step rate, so the opening tune keeps
  // its tempo.
  async busystart(ctx) {
    let game = null;
    await listenUntilOnTime('a busy start', async () => {
      if (game) await game.page.close();
      game = await GamePage.open(ctx.browser, ctx.base, '',
                                 (page) => page.evaluateOnNewDocument(keepPageBusyAtStart, 100, 200, 3500));
      await game.waitFor('the audio worklet', async () => (await game.state()).audio, 15000);
      return captureOutput(game, 16);
    }, async (captured) => {
      await assertCalibrated(game, 'a busy start');
      assertOpeningTune(tonesOf(captured.samples, captured.rate), ctx.ref.openingNotes, 'a busy start');
    });
  },

  // The audio output's clock running 5% fast and 5% slow against the
  // page's: the notes keep their lengths on the page's clock, so in the
  // output's frames each is 5% longer or shorter, none of them jumping.
  // Then the output stops for a moment, and the clocks are tied again.
  async drift(ctx) {
    const listen = async (outputRate) => {
      const game = await GamePage.open(ctx.browser, ctx.base, '',
                                       (page) => page.evaluateOnNewDocument(runPageClockAt, 1 / outputRate));
      await game.waitFor('the audio worklet', async () => (await game.state()).audio, 15000);
      const captured = await captureOutput(game, 12);
      captured.stepsPerSecond = (await game.state()).stepsPerSecond;
      // The output stopped for half a second: the clocks are tied again.
      captured.stallsAfterStop = await game.page.evaluate(async () => {
        const context = window.glyfall.audio.context;
        await context.suspend();
        await new Promise((resolve) => setTimeout(resolve, 500));
        await context.resume();
        await new Promise((resolve) => setTimeout(resolve, 300));
        return (await window.glyfall.captureAudio(0.1)).stalls;
      });
      await game.page.close();
      return captured;
    };
    // One after the other: a page in the background has its timers slowed.
    for (const outputRate of [1.05, 0.95]) {
      const what = `output ${outputRate}x the page's clock`;
      await listenUntilOnTime(what, () => listen(outputRate), (captured) => {
        // The game times its notes by its start-up calibration of the wait
        // steps: a wrong count is the calibration's fault, not the audio
        // clock's, and is said so.
        assert.strictEqual(captured.stepsPerSecond, 1000,
                           `${what}: the start-up calibration counted ${captured.stepsPerSecond} steps a second`);
        const expectedHz = captured.rate * outputRate;
        assert.ok(Math.abs(captured.followedRateHz / expectedHz - 1) < 0.001,
                  `${what}: followed at ${captured.followedRateHz} frames/s, not ${expectedHz}`);
        assert.strictEqual(captured.stalls, 0, `${what}: no stall`);
        assert.strictEqual(captured.stallsAfterStop, 1, `${what}: the clocks tied again after the output stopped`);
        // A tone is found from its first rising zero crossing, up to 3 ms
        // after the change depending on the pitch; a clock re-tied in steps
        // moves notes by 20 ms and more.
        assertOpeningTune(tonesOf(captured.samples, captured.rate), ctx.ref.openingNotes, what,
                          {count: 7, lengthScale: outputRate, toleranceMs: 4});
      });
    }
  },
};

// What the audio output played over the next `seconds`, with the number of
// speaker changes that so far came too late to sound at their stamps, the
// output's rate as the worklet follows it and the times it tied its clock.
async function captureOutput(game, seconds) {
  return game.page.evaluate(async (seconds) => {
    const c = await window.glyfall.captureAudio(seconds);
    return {rate: c.sampleRate, lateChanges: c.lateChanges, followedRateHz: c.followedRateHz,
            stalls: c.stalls, samples: Array.from(c.samples, (v) => Math.round(v * 32767))};
  }, seconds);
}

// Listens (`listen` gives a capture) and checks it. A machine too busy to
// let the page post the speaker's changes within the audio latency makes
// them sound late, which the worklet counts: a check that fails then is
// the machine's, not the game's, and the page listens again (three times
// at most). A check that fails with every change on time fails at once.
async function listenUntilOnTime(what, listen, check) {
  for (let attempt = 1; ; ++attempt) {
    const captured = await listen();
    try {
      await check(captured);
      return captured;
    } catch (error) {
      if (!captured.lateChanges || attempt === 3) {
        error.message += ` (${captured.lateChanges || 0} speaker changes came late)`;
        throw error;
      }
      console.log(`${what}: ${captured.lateChanges} speaker changes came late (a busy page); again`);
    }
  }
}

// The start-up calibration counted the platform's true step rate.
async function assertCalibrated(game, what) {
  const {stepsPerSecond} = await game.state();
  assert.strictEqual(stepsPerSecond, 1000,
                     `${what}: the start-up calibration counted ${stepsPerSecond} steps a second, not 1000`);
}

// The opening tune's first eight notes at their pitches and lengths.
// `tones` checked at their pitches; the first seven also at their lengths
// (times `lengthScale`, within `toleranceMs`), as the last may run into the
// next. A tick is 55 ms: by default a tone a tick off is caught, a busy
// page's late message is not taken for one.
function assertOpeningTune(tones, expected, what, {count = 8, lengthScale = 1, toleranceMs = 25} = {}) {
  // The opening tune is the first music after the calibration's silence.
  const first = tones.findIndex((t) => Math.abs(t.hz - expected[0].hz) / expected[0].hz < 0.01);
  assert.ok(first >= 0, `${what}: no tone at ${expected[0].hz} Hz: ${JSON.stringify(tones.slice(0, 12))}`);
  const heard = tones.slice(first, first + 8);
  console.log(`${what}: ${JSON.stringify(heard)}`);
  for (let i = 0; i < count; ++i) {
    assert.ok(heard[i], `${what}: tone ${i} missing`);
    const e = expected[i];
    assert.ok(Math.abs(heard[i].hz - e.hz) / e.hz < 0.01, `${what}: tone ${i}: ${heard[i].hz} Hz, not ${e.hz}`);
    const ms = e.ms * lengthScale;
    if (i < 7) {
      assert.ok(Math.abs(heard[i].ms - ms) < toleranceMs,
                `${what}: tone ${i}: ${heard[i].ms} ms, not ${ms.toFixed(1)}`);
    }
  }
}

// Keeps the page's main thread busy for `busyMs` of every `periodMs` during
// its first `forMs` (a busy machine while the page starts); run in the page
// before its scripts.
function keepPageBusyAtStart(busyMs, periodMs, forMs) {
  const start = performance.now();
  const timer = setInterval(() => {
    const now = performance.now();
    if (now - start > forMs) {
      clearInterval(timer);
      return;
    }
    while (performance.now() - now < busyMs) { /* busy */ }
  }, periodMs - busyMs);
}

// Makes the page's clocks (performance.now, the output's timestamps and
// Date.now) run `rate` times as fast as the real ones; run in the page
// before its scripts.
function runPageClockAt(rate) {
  const realNow = performance.now.bind(performance);
  performance.now = () => realNow() * rate;
  const realStamp = AudioContext.prototype.getOutputTimestamp;
  AudioContext.prototype.getOutputTimestamp = function () {
    const ts = realStamp.call(this);
    return {contextTime: ts.contextTime, performanceTime: ts.performanceTime * rate};
  };
  const realDate = Date.now;
  const dateAtStart = realDate();
  Date.now = () => dateAtStart + (realDate() - dateAtStart) * rate;
}

const [scenario, siteDir, referenceFile, review] = process.argv.slice(2);
Object.assign(Scenarios, PageScenarios);
if (!Scenarios[scenario]) {
  console.error(`no scenario "${scenario}": ${Object.keys(Scenarios)}`);
  process.exit(2);
}
const ref = JSON.parse(fs.readFileSync(referenceFile, 'utf8'));
runWithSite(siteDir, async ({browser, base, served}) => {
  await Scenarios[scenario]({browser, base, ref, review, served, siteDir});
  console.log(`${scenario}: passed`);
});
