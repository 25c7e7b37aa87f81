// The progress report as a player's browser shows it: the page checked by
// html-validate, then opened in Debian's headless chromium at a laptop's
// 1366x768 and a phone's 390x844, with axe-core run over it. At each size no
// script error, every chart drawn, nothing wider than the window, no chart
// text under 11 px; a screenshot of each is kept for review.
//   node report_page_check.js PAGE_HTML REVIEW_DIR NAME
'use strict';
const fs = require('fs');
const path = require('path');
const modules = path.join(__dirname, '..', 'web', 'node_modules');
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const axeSource = require(path.join(modules, 'axe-core')).source;
const {HtmlValidate} = require(path.join(modules, 'html-validate'));

const ChromiumPath = process.env.GLYFALL_CHROMIUM || '/usr/bin/chromium';
const Sizes = [{name: 'laptop', width: 1366, height: 768}, {name: 'phone', width: 390, height: 844}];
const SmallestChartTextPx = 11;

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
}

async function validate(html) {
  const validator = new HtmlValidate({extends: ['html-validate:recommended']});
  const report = await validator.validateString(html);
  for (const result of report.results) {
    for (const m of result.messages) fail(`html-validate ${m.ruleId} at ${m.line}:${m.column}: ${m.message}`);
  }
  return report.valid;
}

async function checkAt(browser, file, size, review, name) {
  const page = await browser.newPage();
  await page.setViewport({width: size.width, height: size.height});
  await page.goto('file://' + file, {waitUntil: 'load'});
  await page.waitForFunction(() => document.documentElement.hasAttribute('data-charts'));
  const facts = await page.evaluate((smallest) => {
    const root = document.documentElement;
    let small = [];
    document.querySelectorAll('svg.chart text').forEach((t) => {
      const px = parseFloat(getComputedStyle(t).fontSize) * t.getScreenCTM().a;
      if (px < smallest - 0.05) small.push(`${t.textContent} ${px.toFixed(1)}px`);
    });
    return {
      error: root.getAttribute('data-script-error'),
      charts: root.getAttribute('data-charts'),
      drawn: root.getAttribute('data-charts-drawn'),
      scrollWidth: root.scrollWidth,
      small: small.slice(0, 5),
    };
  }, SmallestChartTextPx);
  const where = `${name} at ${size.width}x${size.height}`;
  if (facts.error) fail(`${where}: script error ${facts.error}`);
  if (facts.charts !== facts.drawn) fail(`${where}: ${facts.drawn} of ${facts.charts} charts drawn`);
  if (facts.scrollWidth > size.width) fail(`${where}: the page is ${facts.scrollWidth} px wide`);
  if (facts.small.length) fail(`${where}: chart text under ${SmallestChartTextPx} px: ${facts.small}`);
  await page.addScriptTag({content: axeSource});
  const axe = await page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map((v) => `${v.id} (${v.nodes.length}): ${v.help}`);
  });
  for (const v of axe) fail(`${where}: axe ${v}`);
  await page.screenshot({path: path.join(review, `report-${name}-${size.name}.png`), fullPage: true});
  console.log(`${where}: ${facts.drawn} of ${facts.charts} charts drawn, ${axe.length} axe violations`);
  await page.close();
}

async function main() {
  const [file, review, name] = process.argv.slice(2);
  if (!file || !review || !name) throw new Error('usage: report_page_check.js PAGE REVIEW_DIR NAME');
  fs.mkdirSync(review, {recursive: true});
  const html = fs.readFileSync(file, 'utf8');
  if (await validate(html)) console.log(`${name}: html-validate finds nothing`);
  if (!fs.existsSync(ChromiumPath)) throw new Error(`no browser at ${ChromiumPath}`);
  const args = [];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: ChromiumPath, headless: true, args});
  try {
    for (const size of Sizes) await checkAt(browser, path.resolve(file), size, review, name);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  fail(e.stack || String(e));
});
