// The practice report in the browser build: a record put into the site's
// storage, the game's page opened and its report link followed, as a
// player would. The report page must draw every chart without a script
// error and read exactly as the report tool's page over the same record.
//   node report_browser_test.js <site dir> <glyfall.rec> <tool's page> <review dir>
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {runWithSite} = require('./page_driver');

const [siteDir, recordFile, toolPage, reviewDir] = process.argv.slice(2);
const StoredRecordKey = 'glyfall/glyfall.rec';  // web_page.js keeps each file under its prefix

runWithSite(siteDir, async ({browser, base}) => {
  const record = fs.readFileSync(recordFile);
  const game = await browser.newPage();
  await game.goto(`${base}/index.html`, {waitUntil: 'load'});
  // Each byte one character, as the game stores its files.
  await game.evaluate((key, text) => {
    window.localStorage.setItem(key, text);
  }, StoredRecordKey, record.toString('latin1'));
  await game.click('#report');
  const target = await browser.waitForTarget((t) => t.type() === 'page' && t.url().endsWith('/report.html'),
                                             {timeout: 30000});
  const report = await target.page();
  await report.setViewport({width: 1366, height: 768});
  await report.waitForFunction(() => document.documentElement.hasAttribute('data-charts'),
                               {timeout: 60000});
  const facts = await report.evaluate(() => ({
    error: document.documentElement.getAttribute('data-script-error'),
    charts: Number(document.documentElement.getAttribute('data-charts')),
    drawn: Number(document.documentElement.getAttribute('data-charts-drawn')),
    text: document.body.textContent,
    url: window.location.pathname,
  }));
  assert.strictEqual(facts.error, null, 'a script error on the report page');
  assert.ok(facts.charts >= 3, `only ${facts.charts} charts`);
  assert.strictEqual(facts.drawn, facts.charts, `${facts.drawn} of ${facts.charts} charts drawn`);
  assert.strictEqual(facts.url, '/report.html');
  // The tool's page read by the same browser: the same words and figures.
  const expected = await report.evaluate((html) => {
    return new DOMParser().parseFromString(html, 'text/html').body.textContent;
  }, fs.readFileSync(toolPage, 'utf8'));
  assert.strictEqual(facts.text, expected, 'the browser report differs from the tool\'s');
  fs.mkdirSync(reviewDir, {recursive: true});
  await report.screenshot({path: path.join(reviewDir, 'web-report.png')});
  console.log(`report page: ${facts.drawn} of ${facts.charts} charts drawn, as the tool's page`);
});
