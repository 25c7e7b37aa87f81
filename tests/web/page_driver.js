// Drives the web build in Debian's headless chromium: a loopback server for
// the site, the page, its canvas read back through the palette, the mouse
// and keys as a player gives them.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ChromiumPath = process.env.GLYFALL_CHROMIUM || '/usr/bin/chromium';
const Types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server on 127.0.0.1 at a free port; answers only files of the
// site, and sends a file's precompressed copy (.br, .gz beside it) to a
// browser that takes it, as a static host set up as README.md says does.
// `served` counts the bytes sent.
function serve(siteDir) {
  const root = path.resolve(siteDir);
  const served = {bytes: 0};
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.resolve(root, '.' + (name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const accepts = String(request.headers['accept-encoding'] || '');
    const headers = {'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
                     'Vary': 'Accept-Encoding', 'Cache-Control': 'no-cache'};
    let body = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepts.includes(encoding) && fs.existsSync(file + suffix)) {
        body = file + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    served.bytes += headers['Content-Length'];
    response.writeHead(200, headers);
    fs.createReadStream(body).pipe(response);
  });
  server.served = served;
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

async function launch() {
  if (!fs.existsSync(ChromiumPath)) {
    throw new Error(`no browser at ${ChromiumPath}: install Debian's chromium (./test does)`);
  }
  const args = ['--mute-audio', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  return puppeteer.launch({executablePath: ChromiumPath, headless: true, args});
}

// The 64 colour registers of the display: rgbRGB bits, the small letters
// two thirds of full strength, the capitals one third.
function registerRgb(code) {
  const level = (high, low) => ((code >> high) & 1) * 0xAA + ((code >> low) & 1) * 0x55;
  return [level(2, 5), level(1, 4), level(0, 3)];
}
const RgbToRegister = new Map();
for (let code = 0; code < 64; ++code) RgbToRegister.set(registerRgb(code).join(','), code);

class GamePage {
  constructor(browser, page, base) {
    this.browser = browser;
    this.page = page;
    this.base = base;
    this.console = [];
    this.errors = [];
    this.requests = [];
    page.on('request', (r) => this.requests.push(r.url()));
    page.on('console', (m) => {
      this.console.push(m.text());
      if (m.text().includes('Content Security Policy')) this.errors.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('requestfailed', (r) => this.errors.push('request failed: ' + r.url()));
  }

  // `beforeLoad(page)`, when given, runs before the page loads (to set up
  // what its scripts see). The page is started (its Start button) unless
  // `start` is false; `viewport` is puppeteer's.
  static async open(browser, base, query = '', beforeLoad = null,
                    {start = true, viewport = {width: 1400, height: 1100}} = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (beforeLoad) await beforeLoad(page);
    // What the page's own policy refuses, as the page sees it.
    await page.evaluateOnNewDocument(() => {
      window.policyViolations = [];
      document.addEventListener('securitypolicyviolation', (e) => {
        window.policyViolations.push(`${e.effectiveDirective} refused ${e.blockedURI}`);
      });
    });
    const game = new GamePage(browser, page, base);
    await page.goto(base + '/' + query, {waitUntil: 'load'});
    if (start) await game.start();
    return game;
  }

  // Waits for the files to load, then clicks Start (the first gesture).
  async start(timeoutMs = 30000) {
    await this.page.waitForSelector('#start:not([disabled])', {timeout: timeoutMs});
    await this.page.click('#start');
  }

  // The page's Content-Security-Policy and what it refused so far.
  async policy() {
    return this.page.evaluate(() => ({
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content || '',
      violations: window.policyViolations,
    }));
  }

  // The page ran under its strict policy and nothing was refused.
  async expectPolicyKept(assert) {
    const {policy, violations} = await this.policy();
    assert.ok(policy.includes("default-src 'none'"), `the page's policy: "${policy}"`);
    assert.ok(!/unsafe-inline|unsafe-eval'|\*/.test(policy.replace("'wasm-unsafe-eval'", '')),
              `nothing inline, no eval, no wildcard: "${policy}"`);
    assert.deepStrictEqual(violations, [], 'the policy refused something');
    assert.deepStrictEqual(this.errors.filter((e) => e.includes('Content Security Policy')), []);
  }

  async reload({start = true} = {}) {
    await this.page.reload({waitUntil: 'load'});
    if (start) await this.start();
  }

  // The register code of every pixel of a rectangle, row by row (-1 for a
  // colour no register has).
  async codes(x, y, w, h) {
    const rgba = await this.page.evaluate((x, y, w, h) => {
      const c = window.glyfall.frameCanvas.getContext('2d');
      return Array.from(c.getImageData(x, y, w, h).data);
    }, x, y, w, h);
    const out = new Array(w * h);
    for (let i = 0; i < w * h; ++i) {
      const key = rgba[4 * i] + ',' + rgba[4 * i + 1] + ',' + rgba[4 * i + 2];
      out[i] = RgbToRegister.has(key) ? RgbToRegister.get(key) : -1;
    }
    return out;
  }

  async matches(region) {
    const now = await this.codes(region.x, region.y, region.w, region.h);
    let differ = 0;
    for (let i = 0; i < now.length; ++i) differ += now[i] !== region.codes[i] ? 1 : 0;
    return differ;
  }

  // Waits until the canvas shows `region` exactly; the pixels that differ
  // at the end otherwise.
  async waitForRegion(region, timeoutMs) {
    const end = Date.now() + timeoutMs;
    let differ = -1;
    while (Date.now() < end) {
      differ = await this.matches(region);
      if (differ === 0) return 0;
      await sleep(100);
    }
    return differ;
  }

  // Canvas pixel (x, y) to page coordinates.
  async pagePoint(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return {left: b.left, top: b.top, width: b.width, height: b.height};
    });
    return [r.left + (x + 0.5) * r.width / 640, r.top + (y + 0.5) * r.height / 480];
  }

  // A finger's tap on canvas pixel (x, y): touch events, from which the
  // browser makes the mouse's move, press and release in one go.
  async tap(x, y) {
    const [px, py] = await this.pagePoint(x, y);
    await this.page.touchscreen.tap(px, py);
  }

  async moveTo(x, y) {
    const [px, py] = await this.pagePoint(x, y);
    await this.page.mouse.move(px, py, {steps: 3});
  }

  async click(x, y) {
    await this.moveTo(x, y);
    await sleep(30);
    await this.page.mouse.down();
    await sleep(60);
    await this.page.mouse.up();
  }

  async type(text) {
    for (const c of text) {
      await this.page.keyboard.press(c === ' ' ? 'Space' : c);
      await sleep(20);
    }
  }

  async state() {
    return this.page.evaluate(() => ({
      lines: window.glyfall.consoleLines.slice(),
      ended: window.glyfall.ended,
      presents: window.glyfall.presents,
      sleeps: window.glyfall.sleeps,
      status: document.getElementById('status').textContent,
      audio: !!window.glyfall.audio,
      // The start-up calibration's wait steps a second (0 until counted,
      // and while the game's code is still loading).
      stepsPerSecond: (() => {
        try {
          return Module._web_steps_per_second();
        } catch (e) {
          return 0;
        }
      })(),
    }));
  }

  async waitFor(what, condition, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await condition()) return;
      await sleep(100);
    }
    throw new Error('timed out waiting for ' + what);
  }

  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), {recursive: true});
    const canvas = await this.page.$('#screen');
    await canvas.screenshot({path: file});
  }
}

// Serves the site, launches the browser, runs `body({browser, base})` and
// ends the process with its outcome.
function runWithSite(siteDir, body) {
  (async () => {
    const server = await serve(siteDir);
    const browser = await launch();
    try {
      await body({browser, base: `http://127.0.0.1:${server.address().port}`, served: server.served});
    } finally {
      await browser.close();
      server.close();
    }
  })().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = {serve, launch, runWithSite, GamePage, sleep, registerRgb};
