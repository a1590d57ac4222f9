// The desktop's hotkeys on the web host: a key presses its button through the same path as a
// finger (so a hidden or unclickable button does nothing), a key typed into the paste box only
// types, the list of keys is on the settings page, and a phone (a coarse pointer only) has neither.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  openMainScreen, rankOf, saveFolder, serveAndOpenPage, waitForRankAtLeast, waitForText, waitShown, widget,
} from './support.mjs';

// A page on a fresh host whose presses (the click messages it sends) are recorded in `clicks`.
async function openRecorded(t, contextOptions = { viewport: { width: 1280, height: 800 } }, save = {}) {
  const { page, server } = await serveAndOpenPage(t, { dataDir: saveFolder(save), contextOptions });
  const clicks = [];
  page.on('websocket', (socket) => socket.on('framesent', ({ payload }) => {
    const message = JSON.parse(payload);
    if (message.type === 'click') clicks.push(message.id);
  }));
  await openMainScreen(page, server);
  return { page, clicks };
}

test('a number key opens its page, B starts a battle and the arrows step the battle rank', async (t) => {
  const { page, clicks } = await openRecorded(t, undefined, { soulRank: '1000' });
  await page.keyboard.press('7');
  await waitShown(page, 'Screen.SettingsPage');
  assert.ok(await page.locator('.hotkeys').isVisible(), 'the settings page lists the keys');
  assert.match(await page.locator('.hotkeys').textContent(), /开始战斗/);
  assert.equal(await widget(page, 'BattleSystem.Battle').isVisible(), false);

  // The battle page's buttons are hidden on the settings page: their keys press nothing.
  await page.keyboard.press('b');
  await page.keyboard.press('1');
  await waitShown(page, 'BattleSystem.Battle');
  assert.deepEqual(clicks.slice(-2), ['BottomBtn[Settings].button', 'BottomBtn[Battle].button']);

  await page.keyboard.press('b');
  await waitForText(page, 'BattleSystem.BattleStateText', '战斗中...');
  assert.equal(clicks.at(-1), 'BattleSystem.Battle');

  const before = await rankOf(page);
  await page.keyboard.press('ArrowRight');
  await waitForRankAtLeast(page, before + 1);
  await page.keyboard.press('Shift+ArrowRight');
  await waitForRankAtLeast(page, before + 11);
  assert.deepEqual(clicks.slice(-2), ['BattleSystem.PlusOneButton', 'BattleSystem.PlusTwoButton']);

  // 轮回 is unclickable while the life has battles left: its key sends nothing.
  assert.equal(await widget(page, 'BattleSystem.Button轮回').getAttribute('aria-disabled'), 'true');
  const sent = clicks.length;
  await page.keyboard.press('r');
  await page.keyboard.press('Control+b');
  await page.waitForTimeout(300);
  assert.equal(clicks.length, sent, `nothing pressed: ${clicks.slice(sent)}`);
});

test('keys typed into the paste box type there and press nothing', async (t) => {
  const { page, clicks } = await openRecorded(t);
  await page.keyboard.press('7');
  await waitShown(page, 'SaveLoadWithOneTxt.加载存档');
  // No clipboard permission: the page asks for the text in its paste box.
  await widget(page, 'SaveLoadWithOneTxt.加载存档').click();
  const box = page.locator('#clipboard-box');
  await box.waitFor({ state: 'visible' });
  const sent = clicks.length;
  await page.keyboard.type('1b7ra');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await box.locator('.clipboard-text').inputValue(), '1b7ra');
  await page.waitForTimeout(300);
  assert.deepEqual(clicks.slice(sent), [], 'no key pressed a button');
  assert.ok(await widget(page, 'Screen.SettingsPage').isVisible(), 'the page stayed');
  await page.keyboard.press('Escape');
  await box.waitFor({ state: 'hidden' });
  // With a modal of the game open only Escape acts.
  await widget(page, 'SaveLoadWithOneTxt.获取存档').click();
  await widget(page, 'SaveLoadWithOneTxt.加载存档').click();
  await box.waitFor({ state: 'visible' });
  await box.locator('.clipboard-text').fill('no save text');
  await box.locator('.clipboard-send').click();
  await waitShown(page, 'SaveLoadWithOneTxt.警告');
  await page.keyboard.press('1');
  await page.waitForTimeout(300);
  assert.ok(await widget(page, 'SaveLoadWithOneTxt.警告').isVisible(), 'the key did not leave the page under the modal');
  assert.notEqual(clicks.at(-1), 'BottomBtn[Battle].button');
});

test('a phone has no hotkeys and no list of them', async (t) => {
  const { page, clicks } = await openRecorded(t, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  assert.equal(await page.evaluate(() => matchMedia('(any-pointer: fine)').matches), false, 'a touch screen only');
  const sent = clicks.length;
  await page.keyboard.press('7');
  await page.waitForTimeout(300);
  assert.deepEqual(clicks.slice(sent), []);
  await widget(page, 'BottomBtn[Settings].button').tap();
  await waitShown(page, 'Screen.SaveSection');
  assert.equal(await page.locator('.hotkeys').isVisible(), false);
});
