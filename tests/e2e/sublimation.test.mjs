// A sublimation in the page: from a save whose fifth void boss has fallen the player opens
// 灵魂 → 升华, taps the sublimation button and sees the crystal and the reset.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  openWithSave, widget, textOf, waitForText, waitShown,
} from './support.mjs';

test('after the fifth void boss a tap on 升华 grants a soul crystal and resets the layers below', async (t) => {
  const { page } = await openWithSave(t, {
    HasImmo: 'true', SoulPrototype: '30', soulRank: '5e+20', battleRank: '900', VoidBOSS05战胜次数: '1',
    VoidBOSS05Live: 'false',
  });
  assert.equal(await textOf(page, 'BattleSystem.BattleRankText'), '900');

  await widget(page, 'BottomBtn[Soul].button').click();
  await widget(page, 'SoulUIBottonBtn[Sublimation].button').click();
  await waitShown(page, 'SublimationSystem.SublimationBtn');
  assert.match(await textOf(page, 'SublimationSystem.AdditionDetails'), /^灵魂结晶: 0\n/);
  assert.ok(await widget(page, 'SublimationSystem.SublimationBtn').isEnabled(), 'the fifth void boss opened it');

  await widget(page, 'SublimationSystem.SublimationBtn').click();
  await waitForText(page, 'SublimationSystem.AdditionDetails', /^灵魂结晶: 1\n当前血量增益:200%/);
  assert.ok(!(await widget(page, 'SublimationSystem.SublimationBtn').isEnabled()));
  await widget(page, 'SoulUIBottonBtn[Immo].button').click();
  // Back from 30 to 0, from where 原型自生 adds one a second while the page is switched.
  await waitForText(page, 'ImmoSystem.SoulPrototypeCountText', /^灵魂原型: \d\n/);

  await widget(page, 'BottomBtn[Battle].button').click();
  await waitForText(page, 'BattleSystem.BattleRankText', '1');
});
