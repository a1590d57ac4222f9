// A new player on a phone (390×844), by touch and by keyboard: the battle button is in sight
// above the bottom bar with a hint of the first steps, the settlement leaves the controls in use,
// Escape closes the topmost box before it asks to quit, quitting ends the game but not the host,
// and the press-and-hold buttons and the popups work from the keyboard.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  widget, textOf, waitForText, waitShown, waitHidden, openWithSave, rankOf, waitForRankAtLeast,
} from './support.mjs';

const hint = 'Screen.FirstStepsHint';

test('a fresh game shows the battle button above the bottom bar and a hint that goes once followed', async (t) => {
  const { page } = await openWithSave(t, {});
  const button = await widget(page, 'BattleSystem.Battle').boundingBox();
  const bar = await widget(page, 'Screen.BottomBar').boundingBox();
  assert.ok(button.y >= 0 && button.y + button.height <= bar.y, `button ${JSON.stringify(button)} above the bar at ${bar.y}`);
  const onTop = await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.closest('[data-id]')?.dataset.id,
    { x: button.x + button.width / 2, y: button.y + button.height / 2 });
  assert.equal(onTop, 'BattleSystem.Battle', 'nothing covers the button');

  assert.match(await textOf(page, hint), /开始战斗/);
  await widget(page, 'BattleSystem.Battle').click();
  await waitForText(page, hint, /提高挑战等级/);
});

test('the hint of the first steps goes once the rank is raised, and a later save never shows it', async (t) => {
  const { page } = await openWithSave(t, { soulRank: '1000' });
  assert.match(await textOf(page, hint), /提高挑战等级/, 'a player with victories is told to raise the rank');
  await centre(page, 'BattleSystem.PlusOneButton');
  await widget(page, 'BattleSystem.PlusOneButton').click();
  await waitForRankAtLeast(page, 2);
  await waitHidden(page, hint);
  const later = await openWithSave(t, { soulRank: '1000', battleRank: '40' });
  assert.equal(await widget(later.page, hint).isVisible(), false);
});

// Scrolls a widget to the middle of its page, clear of the actions that stay above the bottom bar.
async function centre(page, id) {
  await widget(page, id).evaluate((el) => el.scrollIntoView({ block: 'center' }));
}

test('the settlement shows without dimming or blocking: the rank buttons still take taps', async (t) => {
  const { page } = await openWithSave(t, { soulRank: '1000' });
  await widget(page, 'BattleSystem.Battle').click();
  await waitShown(page, 'BattleSystem.SettleUI');
  await centre(page, 'BattleSystem.PlusOneButton');
  const plus = await widget(page, 'BattleSystem.PlusOneButton').boundingBox();
  const hit = await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.closest('[data-id]')?.dataset.id,
    { x: plus.x + plus.width / 2, y: plus.y + plus.height / 2 });
  assert.equal(hit, 'BattleSystem.PlusOneButton', 'the tap reaches the button under the settlement');
  const before = await rankOf(page);
  await page.mouse.click(plus.x + plus.width / 2, plus.y + plus.height / 2);
  await waitForRankAtLeast(page, before + 1);
  const shadow = await widget(page, 'BattleSystem.SettleUI').evaluate((el) => getComputedStyle(el).boxShadow);
  assert.doesNotMatch(shadow, /100vmax/, 'nothing dims the page');
});

test('Escape closes the topmost popup first; quitting ends the game, not the host, and it starts again', async (t) => {
  const { page, server } = await openWithSave(t, {});
  // A locked one-button rank shows its reminder; Escape closes it and opens nothing else.
  await widget(page, 'ImmoAblity_OnBtnSetRank.OnBtnSetRankBtn').click();
  await waitShown(page, 'ImmoAblity_OnBtnSetRank.未解锁提醒');
  const focused = await page.evaluate(() => document.activeElement?.closest('.role-modal')?.dataset.id);
  assert.equal(focused, 'ImmoAblity_OnBtnSetRank.未解锁提醒', 'the popup takes the focus');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement?.closest('.role-modal')?.dataset.id),
    'ImmoAblity_OnBtnSetRank.未解锁提醒', 'Tab keeps the focus in the popup');
  await page.keyboard.press('Escape');
  await waitHidden(page, 'ImmoAblity_OnBtnSetRank.未解锁提醒');
  await page.waitForTimeout(300);
  assert.equal(await widget(page, 'AdsSystem.退出界面').isVisible(), false, 'no quit dialog beneath it');

  // With nothing open, Escape asks to quit, and again closes the question.
  await page.keyboard.press('Escape');
  await waitShown(page, 'AdsSystem.退出界面');
  await page.keyboard.press('Escape');
  await waitHidden(page, 'AdsSystem.退出界面');

  await page.keyboard.press('Escape');
  await waitShown(page, 'AdsSystem.退出界面');
  await widget(page, 'Screen.退出界面Confirm').click();
  await waitForText(page, 'Screen.QuitTitle', '游戏已退出');
  await server.waitForLog('the game quit; a page can start it again');
  assert.equal(server.child.exitCode, null, `the host runs on\n${server.log()}`);

  // Another page still reaches the host, and the game starts again from the quit screen.
  const other = await page.context().browser().newPage();
  await other.goto(server.url);
  await waitShown(other, 'Screen.RestartGameBtn');
  await other.close();
  await widget(page, 'Screen.RestartGameBtn').click();
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitShown(page, 'BattleSystem.Battle');
});

test('by keyboard: Enter on +1 raises the rank once, a held Space repeats, the figures open their stats', async (t) => {
  const { page } = await openWithSave(t, { soulRank: '1000' });
  await widget(page, 'BattleSystem.PlusOneButton').focus();
  await page.keyboard.press('Enter');
  await waitForRankAtLeast(page, 5);
  await page.waitForTimeout(400);
  assert.equal(await rankOf(page), 5, 'a short press steps once (from 1 the first step is to 5)');

  await widget(page, 'BattleSystem.PlusTwoButton').focus();
  await page.keyboard.down(' ');
  try {
    await waitForRankAtLeast(page, 60);
  } finally {
    await page.keyboard.up(' ');
  }

  await widget(page, 'Player.Figure').focus();
  await page.keyboard.down('Enter');
  await waitShown(page, 'PlayerPorpertyShow.PropertyUI');
  await page.keyboard.up('Enter');
  await waitHidden(page, 'PlayerPorpertyShow.PropertyUI');
});
