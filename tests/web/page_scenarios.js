// The page around the game, in a real browser: taps acting where they land,
// the soft keyboard of a phone, the picture's size and sharpness, loading
// and the one start, storage trouble, and playing offline.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {GamePage, sleep} = require('./page_driver');
const {GoX, GoY, ExitIcon, OkButton, ColumnX, ShownMs, visibleBlocks, waitForReady, startPlay,
       tonesOf} = require('./game_helpers');

const PauseButton = [513, 410], ColourButton = [593, 410];
const MenuText = [277, 215], PickerCancel = [407, 259], MenuExit = [325, 237];
const Swatch4 = [326, 218], Red = 4;  // the text picker's colour 4, register 4
const AboutIcon = [608, 10], InTheAboutBox = [260, 300], AboutCloseBox = [446, 194];
const HelpItem2 = [552, 177], HelpPage2Ok = [330, 352];
const PlayfieldGap = [238, 300];  // between columns 1 and 2: never a block
const White = 63;                 // the register of palette entry 15
const Laptop = {width: 1400, height: 1100};
const Phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// What a tap must not do has had this long to show (on a busy machine a
// wrong answer shows within a few hundred milliseconds).
const NothingMs = 1500;

const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
// Screens compared but for the drawn pointer (12 by 19 pixels), which a tap
// moves: a menu, a picker or a page changes thousands of pixels.
const PointerPx = 12 * 19;
const changedPx = (a, b) => a.reduce((n, v, i) => n + (v !== b[i] ? 1 : 0), 0);
const alike = (a, b) => changedPx(a, b) <= PointerPx;
// The About box is open while its OK frame's light top edge shows.
const aboutShown = async (game) => (await game.codes(380, 330, 1, 1))[0] === White;

module.exports = {
  // Every tap lands far from the one before, so the move and the press come
  // together: each must act where it lands, in the pause, on a block, in the
  // colour chooser, on a help page, in the About box and on the exit icon.
  async taps(ctx) {
    const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off', null,
                                     {viewport: {...Laptop, hasTouch: true}});
    await waitForReady(game, ctx.ref);
    await game.tap(GoX, GoY);
    await game.waitFor('a falling block', async () => {
      return (await visibleBlocks(game, ctx.ref.glyphs)).length > 0;
    }, 15000).catch(async (e) => {
      await game.page.screenshot({path: path.join(ctx.review, 'tap-go-failed.png')});
      console.log(await game.state(), await game.page.evaluate(() => Promise.race([
        new Promise((r) => requestAnimationFrame(() => r('raf fired'))),
        new Promise((r) => setTimeout(() => r('no raf in 1 s'), 1000))])),
        await game.page.evaluate(() => [document.visibilityState, document.hasFocus()]));
      throw e;
    });
    // Paused once two looks a tick apart find the blocks where they were.
    await game.tap(...PauseButton);
    let paused = [];
    await game.waitFor('the pause', async () => {
      const before = await visibleBlocks(game, ctx.ref.glyphs);
      await sleep(700);
      paused = await visibleBlocks(game, ctx.ref.glyphs);
      return paused.length > 0 && JSON.stringify(paused) === JSON.stringify(before);
    }, ShownMs);
    await game.tap(...PlayfieldGap);
    await sleep(NothingMs);
    assert.deepStrictEqual(await visibleBlocks(game, ctx.ref.glyphs), paused,
                           'a tap on the empty playfield keeps the pause');

    const codeBox = () => game.codes(51, 431, 88, 24);
    const emptyCode = await codeBox();
    const block = paused[0];
    await game.tap(ColumnX[block.column] + 13, block.y + 13);
    await game.waitFor('a tap on a block showing its code',
                       async () => !same(await codeBox(), emptyCode), ShownMs);
    await game.screenshot(path.join(ctx.review, 'tap-hint.png'));

    const chooser = () => game.codes(200, 150, 250, 150);
    const playfield = await chooser();
    await game.tap(...ColourButton);
    await game.waitFor('the colour menu', async () => !alike(await chooser(), playfield), ShownMs);
    await sleep(300);  // its press shown
    const menu = await chooser();
    await game.tap(...MenuText);
    await game.waitFor('one tap on TEXT opening its picker',
                       async () => (await game.codes(...Swatch4, 1, 1))[0] === Red, ShownMs);
    await game.screenshot(path.join(ctx.review, 'tap-text-colour.png'));
    await sleep(300);
    await game.tap(...PickerCancel);
    await game.waitFor('the menu again', async () => alike(await chooser(), menu), ShownMs);
    await game.tap(...MenuExit);
    await game.waitFor('the playfield again', async () => alike(await chooser(), playfield),
                       ShownMs);

    // The page's title bar, clear of where the pointer is drawn.
    const underPage = () => game.codes(200, 182, 260, 18);
    const beforePage = await underPage();
    await game.tap(...HelpItem2);  // marks the item
    await sleep(500);
    if (alike(await underPage(), beforePage)) await game.tap(...HelpItem2);  // opens its page
    await game.waitFor('the help page', async () => !alike(await underPage(), beforePage), ShownMs);
    await game.screenshot(path.join(ctx.review, 'tap-help.png'));
    await game.tap(...HelpPage2Ok);
    await game.waitFor('one tap on OK closing the help page',
                       async () => alike(await underPage(), beforePage), ShownMs);

    await game.tap(...AboutIcon);
    await game.waitFor('the About box', () => aboutShown(game), ShownMs);
    await game.tap(...InTheAboutBox);
    await sleep(NothingMs);
    assert.ok(await aboutShown(game), 'a tap away from its buttons leaves the About box open');
    await game.tap(...AboutCloseBox);
    await game.waitFor('a tap on the close box closing the About box',
                       async () => !(await aboutShown(game)), ShownMs);

    // The question's OK: tapped until the farewell shows (the question
    // comes after the icon's press sound).
    await game.tap(...ExitIcon);
    await game.waitFor('a tap on the exit icon asking, a tap on OK leaving', async () => {
      await game.tap(...OkButton);
      return (await game.waitForRegion(ctx.ref.regions.farewell, 1000)) === 0;
    }, ShownMs);
    assert.deepStrictEqual(game.errors, []);
    await game.expectPolicyKept(assert);
  },

  // A phone: the page says what a touch player can do, taps start the game
  // and press GO, and the letters typed on the soft keyboard clear a block.
  async touchkeys(ctx) {
    const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off', null,
                                     {start: false, viewport: Phone});
    await game.page.waitForSelector('#start:not([disabled])', {timeout: 30000});
    const page = await game.page.evaluate(() => ({
      keyboard: !document.getElementById('keyboard').hidden,
      help: document.getElementById('touchhelp').hidden ? '' :
        document.getElementById('touchhelp').textContent,
    }));
    assert.ok(page.keyboard, 'a Keyboard button on a touch screen');
    assert.match(page.help, /touch screen/, 'the page says what a touch player can do');
    await game.page.screenshot({path: path.join(ctx.review, 'phone-start.png')});
    await game.page.tap('#start');
    await waitForReady(game, ctx.ref);
    await game.tap(GoX, GoY);
    let blocks = [];
    await game.waitFor('a falling block', async () => {
      blocks = await visibleBlocks(game, ctx.ref.glyphs);
      return blocks.length > 0;
    }, 15000);
    await game.page.tap('#keyboard');
    const focused = await game.page.evaluate(() => document.activeElement.id);
    assert.strictEqual(focused, 'softkeys', 'the Keyboard button focuses the typing field');
    // Text as a soft keyboard gives it: input, no key events.
    for (const c of blocks[0].code + ' ') await game.page.keyboard.sendCharacter(c);
    const differ = await game.waitForRegion(ctx.ref.regions.score10clear1, 5000);
    assert.strictEqual(differ, 0, `SCORE 00010 and CLEAR 00001 after typing ${blocks[0].code}`);
    await game.page.screenshot({path: path.join(ctx.review, 'phone-play.png')});
    assert.deepStrictEqual(game.errors, []);
    await game.expectPolicyKept(assert);
  },

  // The picture fills the stage on common windows: exact blocks at a whole
  // factor, otherwise the frame resampled by area (each shown pixel the
  // average of the game pixels it covers) within a blend's rounding.
  async fit(ctx) {
    const windows = [
      {name: '800x600', width: 800, height: 600},
      {name: '1366x768', width: 1366, height: 768},
      {name: '1920x1000', width: 1920, height: 1000},
      {name: '1920x1000-scale2', width: 1920, height: 1000, deviceScaleFactor: 2},
      {name: 'phone-390x844', ...Phone},
    ];
    for (const viewport of windows) {
      const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off', null,
                                       {viewport});
      await waitForReady(game, ctx.ref);
      await sleep(300);
      const seen = await game.page.evaluate(measurePicture);
      await game.page.screenshot({path: path.join(ctx.review, `fit-${viewport.name}.png`)});
      const what = `${viewport.name}: ${JSON.stringify(seen.layout)}`;
      console.log(`${what} mean ${seen.meanDifference.toFixed(2)} worst ${seen.worstDifference} ` +
                  `far ${(seen.farShare * 100).toFixed(3)}%`);
      assert.ok(seen.layout.headerOneLine, `${what}: the header on one line`);
      assert.ok(seen.layout.fills, `${what}: the picture fills the stage`);
      assert.ok(seen.layout.pageFits, `${what}: nothing below the window`);
      if (seen.layout.whole) {
        assert.strictEqual(seen.worstDifference, 0, `${what}: exact blocks`);
      } else {
        // Smoothing rounds a block's edge a little differently from the
        // exact area: a few edge pixels, never rows lost or blurred away.
        assert.ok(seen.meanDifference < 3 && seen.farShare < 0.005,
                  `${what}: not the area-resampled frame`);
      }
      await game.page.close();
    }
  },

  // A first visit on a slow line: loading shows its progress, the game waits
  // for one start, and a key given as the start plays the opening with its
  // tune from the first note (it does not skip it).
  async start(ctx) {
    const game = await GamePage.open(ctx.browser, ctx.base, '', async (page) => {
      const client = await page.target().createCDPSession();
      await client.send('Network.enable');
      await client.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024});
    }, {start: false});
    const texts = new Set();
    while (await game.page.$('#start[disabled]')) {
      texts.add(await game.page.$eval('#loading', (e) => e.textContent));
      await sleep(150);
    }
    const partway = [...texts].filter((t) => /\b([1-9]|[1-9][0-9])%/.test(t));
    assert.ok(partway.length > 0, `the loading's progress: ${JSON.stringify([...texts])}`);
    await game.page.screenshot({path: path.join(ctx.review, 'start-gate.png')});
    assert.strictEqual(await game.page.$eval('#loading', (e) => e.textContent), 'Ready.',
                       'ready once loaded');
    await sleep(1000);
    assert.deepStrictEqual((await game.state()).lines, [], 'the game waits for the start');
    await game.page.keyboard.press('Space');
    await game.waitFor('the audio worklet', async () => (await game.state()).audio, 5000);
    const captured = await game.page.evaluate(async () => {
      const c = await window.glyfall.captureAudio(12);
      return {rate: c.sampleRate, samples: Array.from(c.samples, (v) => Math.round(v * 32767))};
    });
    await game.screenshot(path.join(ctx.review, 'start-opening.png'));
    const first = ctx.ref.openingNotes[0];
    const tones = tonesOf(captured.samples, captured.rate);
    assert.ok(tones.some((t) => Math.abs(t.hz - first.hz) / first.hz < 0.01),
              `the opening's tune after the start: ${JSON.stringify(tones.slice(0, 8))}`);
    assert.deepStrictEqual(game.errors, []);
    await game.expectPolicyKept(assert);
  },

  // Storage full (every write throws) and storage that throws on reading:
  // each says so once on the page, and the game plays.
  async storage(ctx) {
    const troubles = {
      full: () => {
        Storage.prototype.setItem = function () {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
      throwing: () => {
        Storage.prototype.getItem = function () {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        };
      },
    };
    for (const [name, trouble] of Object.entries(troubles)) {
      const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off',
                                       (page) => page.evaluateOnNewDocument(trouble));
      await startPlay(game, ctx.ref);
      await game.waitFor(`a falling block (${name})`,
                         async () => (await visibleBlocks(game, ctx.ref.glyphs)).length > 0, 15000);
      const notice = await game.page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
      assert.match(notice, /will not be kept|last only until/, `${name}: the page says so`);
      await game.page.screenshot({path: path.join(ctx.review, `storage-${name}.png`)});
      assert.deepStrictEqual(game.errors, [], `${name}: no error`);
      await game.page.close();
    }
  },

  // After one visit the game starts with the network cut; the site's files
  // come precompressed, each the same as its original.
  async offline(ctx) {
    const game = await GamePage.open(ctx.browser, ctx.base, '?openingonoff=off');
    await waitForReady(game, ctx.ref);
    const kept = await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('glyfall-')));
      return (await cache.keys()).map((r) => new URL(r.url).pathname);
    });
    for (const file of ['/', '/index.html', '/glyfall.js', '/glyfall.wasm', '/glyfall.data',
                        '/speaker-worklet.js', '/speaker-synth.wasm']) {
      assert.ok(kept.includes(file), `kept for offline: ${file} (${kept})`);
    }
    const manifest = await game.page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const r = await fetch(icon.src);
        const bitmap = await createImageBitmap(await r.blob());
        icons.push({sizes: icon.sizes, seen: bitmap.width + 'x' + bitmap.height});
      }
      return {name: m.name, display: m.display, icons};
    });
    assert.strictEqual(manifest.display, 'standalone');
    for (const icon of manifest.icons) assert.strictEqual(icon.seen, icon.sizes, 'the icon size');
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'), 'an icon to install with');
    await game.expectPolicyKept(assert);  // the worker, the manifest and the icons under it

    await game.page.setOfflineMode(true);
    await game.reload();
    await waitForReady(game, ctx.ref);
    await game.page.screenshot({path: path.join(ctx.review, 'offline-ready.png')});
    const errors = game.errors.filter((e) => !e.includes('service-worker'));
    assert.deepStrictEqual(errors, [], 'offline: nothing failed');

    let original = 0, compressed = 0;
    for (const name of fs.readdirSync(ctx.siteDir)) {
      const file = path.join(ctx.siteDir, name);
      if (name.endsWith('.gz') || name.endsWith('.br')) continue;
      original += fs.statSync(file).size;
      const bytes = fs.readFileSync(file);
      let smallest = bytes.length;
      for (const [suffix, unpack] of [['.gz', zlib.gunzipSync], ['.br', zlib.brotliDecompressSync]]) {
        if (!fs.existsSync(file + suffix)) continue;
        const packed = fs.readFileSync(file + suffix);
        assert.ok(unpack(packed).equals(bytes), `${name}${suffix} unpacks to ${name}`);
        smallest = Math.min(smallest, packed.length);
      }
      compressed += smallest;
    }
    console.log(`site: ${original} bytes, ${compressed} as sent precompressed`);
    assert.ok(fs.existsSync(path.join(ctx.siteDir, 'glyfall.data.gz')), 'the data precompressed');
  },
};

// In the page: the layout, and the shown canvas against the game's frame
// resampled by area to the canvas's size (the largest and the mean channel
// difference over all pixels).
function measurePicture() {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage').getBoundingClientRect();
  const shown = canvas.getBoundingClientRect();
  const w = canvas.width, h = canvas.height;
  const scale = w / 640;
  const layout = {
    canvas: [w, h], css: [Math.round(shown.width), Math.round(shown.height)],
    stage: [Math.round(stage.width), Math.round(stage.height)],
    whole: scale === Math.floor(scale),
    // One line: every shown item of the header overlaps every other in
    // height, and the last ends within the window.
    headerOneLine: (() => {
      const boxes = [...document.querySelectorAll('header > *')]
        .map((e) => e.getBoundingClientRect()).filter((b) => b.width > 0);
      return Math.max(...boxes.map((b) => b.top)) < Math.min(...boxes.map((b) => b.bottom)) &&
        Math.max(...boxes.map((b) => b.right)) <= window.innerWidth;
    })(),
    pageFits: document.documentElement.scrollHeight <= window.innerHeight + 1,
  };
  // Within a whole factor's slack, or one side against the stage's.
  layout.fills = Math.abs(shown.width - stage.width) <= 2 || Math.abs(shown.height - stage.height) <= 2 ||
    (layout.whole && Math.min(stage.width / shown.width, stage.height / shown.height) < 1.06);
  const src = window.glyfall.frameCanvas.getContext('2d').getImageData(0, 0, 640, 480).data;
  const out = canvas.getContext('2d').getImageData(0, 0, w, h).data;
  let worst = 0, sum = 0, far = 0;
  for (let y = 0; y < h; ++y) {
    const y0 = y / scale, y1 = (y + 1) / scale;
    for (let x = 0; x < w; ++x) {
      const x0 = x / scale, x1 = (x + 1) / scale;
      const acc = [0, 0, 0];
      let area = 0;
      for (let sy = Math.floor(y0); sy < y1 && sy < 480; ++sy) {
        const hy = Math.min(y1, sy + 1) - Math.max(y0, sy);
        for (let sx = Math.floor(x0); sx < x1 && sx < 640; ++sx) {
          const a = hy * (Math.min(x1, sx + 1) - Math.max(x0, sx));
          if (a <= 0) continue;
          const i = (sy * 640 + sx) * 4;
          acc[0] += src[i] * a;
          acc[1] += src[i + 1] * a;
          acc[2] += src[i + 2] * a;
          area += a;
        }
      }
      const o = (y * w + x) * 4;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(out[o + c] - acc[c] / area);
        sum += d;
        if (d > worst) worst = d;
        if (d > 48) ++far;
      }
    }
  }
  return {layout, meanDifference: sum / (w * h * 3), worstDifference: Math.round(worst),
          farShare: far / (w * h * 3)};
}
