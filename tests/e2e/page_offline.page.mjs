// The page build across closed pages: offline combat confirmed, the tab closed, hours away (the
// page's clock moved on) and the game opened again settles the time away as the web host does;
// a tab closed right after a tap keeps the tap, and so does one killed after it was hidden or
// while it played on hidden. Run by the ctest test page_build_browser_tests, which skips
// without build/web.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, widget, textOf, waitForText, waitShown, waitHidden } from './support.mjs';
import { startStaticServer, openStartScreen, startTheGame, waitSaved } from './page_support.mjs';

const hoursAway = 3;

async function pageBuildBrowser(t) {
  const statics = await startStaticServer();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    statics.server.closeAllConnections();
    statics.server.close();
  });
  // One context is one browser profile: its pages share the save in IndexedDB.
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  return { statics, base: statics.base, context };
}

async function openGame(context, base) {
  const page = await context.newPage();
  await openStartScreen(page, base);
  await startTheGame(page);
  return page;
}

// A tap and the tab's close in one go, before the next animation frame has played the tap or
// the copy to IndexedDB has begun.
async function tapAndClose(page, id) {
  await page.evaluate((selector) => document.querySelector(selector).click(), `[data-id="${id}"]`);
  await page.close();
}

test('offline combat confirmed in the page build is settled when the page is opened hours later', async (t) => {
  const { base, context } = await pageBuildBrowser(t);
  const page = await openGame(context, base);

  // The player starts a battle and opens the offer while it runs; its end measures the rate.
  await widget(page, 'BattleSystem.Battle').click();
  await waitForText(page, 'BattleSystem.BattleStateText', '战斗中...');
  await widget(page, 'BattleSystem.OfflineBtn').click();
  await waitShown(page, 'BattleSystem.OfflineInfCanvas');
  const rate = await waitForText(page, 'BattleSystem.OfflineCombatCountText', /^战斗次数:[1-9]\d*次\/分钟$/, 30000);
  const perMinute = Number(/\d+/.exec(rate)[0]);
  const confirmedAt = Date.now();
  await widget(page, 'BattleSystem.ConfiremOfflineBtn').click();

  // The game quits as the native host's does: the page says so and starts no game by itself.
  await page.locator('#connection').waitFor({ state: 'visible' });
  assert.match(await page.locator('#connection').textContent(), /游戏已退出，重新打开页面后继续/);
  assert.ok(await widget(page, 'LoadingText.StartGameBtn').isHidden(), 'no start screen after the quit');
  await page.close();

  // Hours later (and half a minute, so that the seconds of this test never cross a minute).
  await context.clock.install({ time: confirmedAt + hoursAway * 3600_000 + 30_000 });
  const later = await openGame(context, base);
  await waitShown(later, 'BattleSystem.OfflineRewardCanvas');
  const reward = await textOf(later, 'BattleSystem.OfflineRewardText');
  const battles = Number(/^经历了(\d+)场战斗\n/.exec(reward)?.[1]);
  assert.equal(battles, hoursAway * 60 * perMinute, `the minutes away times the rate: ${reward}`);
  assert.match(reward, /\n三色属性石各\+[^\n]+\n三色属性石使用效果\+0\(需要开启对应献祭能力\)$/);
  await widget(later, 'Screen.OfflineRewardClose').click();
  await waitHidden(later, 'BattleSystem.OfflineRewardCanvas');

  // Settled once: the next start shows no reward.
  await later.reload();
  await startTheGame(later);
  assert.ok(await widget(later, 'BattleSystem.OfflineRewardCanvas').isHidden(), 'the time away is settled once');
});

// A tap, then the page is hidden for good and its process is killed, as a phone does to a tab in
// the background: the page's hide handlers run, and then the page runs nothing more (it hangs on
// a request that is never answered until the kill), so no copy to IndexedDB can finish.
async function tapHideAndKill(page, statics, id) {
  const kill = await killSwitch(page);
  const stuck = page.evaluate((selector) => {
    document.querySelector(selector).click();
    window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }));
    const request = new XMLHttpRequest();
    request.open('GET', '/hold', false);
    request.send();
  }, `[data-id="${id}"]`).catch(() => 'killed');
  await statics.held();
  await kill();
  assert.equal(await stuck, 'killed');
}

test('a tab killed after it was hidden keeps the tap that came just before', async (t) => {
  const { statics, base, context } = await pageBuildBrowser(t);
  const first = await openGame(context, base);
  await tapHideAndKill(first, statics, 'BattleSystem.AutoRecurrent');

  const second = await openGame(context, base);
  assert.equal(await textOf(second, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开', 'the tap outlived the tab');
  assert.ok(await second.evaluate(() => globalThis.lunhuiPageHost.status.journalReplayed),
    'it came through the journal, as no copy could finish');
});

// Another page of the site holds the save's IndexedDB store in a transaction that never ends:
// the game page's copies wait behind it, as a copy cut by the end of a page would never land.
async function holdTheStore(context, origin) {
  const holder = await context.newPage();
  await holder.goto(`${origin}/`);
  await holder.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/lunhui');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const keepBusy = () => { store.count().onsuccess = keepBusy; };
      keepBusy();
      resolve();
    };
  }));
  return holder;
}

// The page as the browser shows it to a page that was put in the background.
async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// What kills the page's process, made ready while the page still answers.
async function killSwitch(page) {
  const cdp = await page.context().newCDPSession(page);
  return async () => {
    const crashed = page.waitForEvent('crash', { timeout: 10000 });
    cdp.send('Page.crash').catch(() => {}); // never answered: the page dies
    await crashed;
    await page.close();
  };
}

test('a hidden tab that plays on and is killed keeps what it played after it was hidden', async (t) => {
  const { statics, base, context } = await pageBuildBrowser(t);
  const game = await openGame(context, base);
  await waitSaved(game);
  const kill = await killSwitch(game);
  const holder = await holdTheStore(context, statics.origin);
  await hide(game);
  await game.evaluate(() => document.querySelector('[data-id="BattleSystem.AutoRecurrent"]').click());
  await waitForText(game, 'BattleSystem.AutoRecurrentBtnText', '自动轮回:开');
  assert.equal(await game.evaluate(() => globalThis.lunhuiPageHost.saved()), false, 'no copy could land');
  await kill();
  await holder.close();

  const again = await openGame(context, base);
  assert.equal(await textOf(again, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开', 'the hidden play outlived the tab');
});

test('a tab closed right after a tap keeps the tap, and what is saved later wins over it', async (t) => {
  const { base, context } = await pageBuildBrowser(t);
  const first = await openGame(context, base);
  assert.equal(await textOf(first, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:关');
  await tapAndClose(first, 'BattleSystem.AutoRecurrent');

  const second = await openGame(context, base);
  assert.equal(await textOf(second, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开', 'the tap outlived the tab');
  await widget(second, 'BattleSystem.AutoRecurrent').click();
  await waitForText(second, 'BattleSystem.AutoRecurrentBtnText', '自动轮回:关');
  await waitSaved(second);
  await second.close();

  const third = await openGame(context, base);
  assert.equal(await textOf(third, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:关', 'the later save stands');
});
