// The soul lamp boss and the prayer page in the browser, from a save at floor 60: the BOSS page
// shows the floor beside 凡间, the prayer page's lamp button is open (floor 50 opened its first
// step), and a press without crystals shows the notice, which closes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  openWithSave, widget, textOf, waitShown, waitHidden,
} from './support.mjs';

test('the soul lamp floor shows on the BOSS page and opens the lamp on the prayer page', async (t) => {
  const { page } = await openWithSave(t, { SoulLampCurBattleLevel: '60' });

  await widget(page, 'BottomBtn[BOSS].button').click();
  await widget(page, 'Screen.SoulLampBossTab').click();
  await waitShown(page, 'SoulLampBOSSSystem.BattleBtn');
  assert.equal(await textOf(page, 'SoulLampBOSSSystem.BOSS01NameText'), '游荡灵魂 第60层');
  assert.match(await textOf(page, 'SoulLampBOSSSystem.DetailText'), /最终的升华\(击败200层解锁\)/);
  await widget(page, 'Screen.LadderTab').click();
  await waitShown(page, 'BOSSSystem.BattleBtn');

  await widget(page, 'BottomBtn[Soul].button').click();
  await widget(page, 'SoulUIBottonBtn[Prayer].button').click();
  await waitShown(page, 'SublimationAbility_SoulPrayer.UpgradeBtn');
  assert.match(await textOf(page, 'SublimationAbility_SoulPrayer.AbiliatyLvText'), /LV0/);
  assert.equal(await widget(page, 'SoulLampAbility.UpgradeBtn').isEnabled(), true);
  await widget(page, 'SoulLampAbility.UpgradeBtn').click();
  await waitShown(page, 'SoulLampAbility.consumeCanvas');
  await widget(page, 'SoulLampAbility.consumeCanvasClose').click();
  await waitHidden(page, 'SoulLampAbility.consumeCanvas');
});
