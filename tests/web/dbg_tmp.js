const {runWithSite, GamePage, sleep} = require('./page_driver');
const {waitForReady, visibleBlocks} = require('./game_helpers');
const fs = require('fs');
const ref = JSON.parse(fs.readFileSync('/work/wt-i25/build/web_reference.json', 'utf8'));
runWithSite('/work/wt-i25/build-web/site', async ({browser, base}) => {
  for (let k = 0; k < 5; ++k) {
  const game = await GamePage.open(browser, base, '?openingonoff=off', null, {viewport: {width: 1400, height: 1100, hasTouch: true}});
  await waitForReady(game, ref);
  await game.page.evaluate(() => {
    window.seen = [];
    for (const t of ['mousemove','mousedown','mouseup','blur','focus'])
      window.addEventListener(t, (e) => window.seen.push(t + ' ' + e.clientX + ',' + e.clientY + ' ' + performance.now().toFixed(1)), true);
    const q = window.glyfall.events;
    const push = q.push.bind(q);
    q.push = (e) => { window.seen.push('queued ' + e.join(',') + ' ' + performance.now().toFixed(1)); return push(e); };
  });
  await game.tap(325, 227);
  await sleep(1500);
  const n = (await visibleBlocks(game, ref.glyphs)).length;
  console.log(k, n, await game.page.evaluate(() => window.seen));
  await game.page.close();
  }
});
