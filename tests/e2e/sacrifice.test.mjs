// A sacrifice in the page: from a save at soul rank 10^12 the player opens 灵魂 → 献祭, taps the
// sacrifice button and sees the soul prototype and the reset of the battle page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  openWithSave, widget, textOf, waitForText, waitShown,
} from './support.mjs';

test('at soul rank 10^12 a tap on 献祭 grants soul prototype and resets the battle page', async (t) => {
  const { page } = await openWithSave(t, { soulRank: '1e+12', battleRank: '5000' });
  assert.notEqual(await textOf(page, 'BattleSystem.BattleRankText'), '1');

  await widget(page, 'BottomBtn[Soul].button').click();
  await widget(page, 'SoulUIBottonBtn[Immo].button').click();
  await waitShown(page, 'ImmoSystem.ImmoBtn');
  assert.match(await textOf(page, 'ImmoSystem.SoulPrototypeCountText'), /^灵魂原型: 0/);
  assert.ok(await widget(page, 'ImmoSystem.ImmoBtn').isEnabled(), 'the sacrifice button is clickable');

  await widget(page, 'ImmoSystem.ImmoBtn').click();
  await waitForText(page, 'ImmoSystem.SoulPrototypeCountText', /^灵魂原型: 1\n/);
  assert.ok(!(await widget(page, 'ImmoSystem.ImmoBtn').isEnabled()), 'one sacrifice per threshold');
  await waitForText(page, 'ImmoAblity_OnBtnSetRank.NeedText', '已解锁');

  await widget(page, 'BottomBtn[Battle].button').click();
  await waitShown(page, 'BattleSystem.Battle');
  await waitForText(page, 'BattleSystem.BattleRankText', '1');
  await waitShown(page, 'RankTipsText.RankTips');
  assert.match(await textOf(page, 'Player.RankShow'), /灵魂1\.0\)/);
});
