// The confirmation of a sacrifice in the page: with 献祭前确认 on (as the settings page stores it),
// a tap on 献祭 asks what it gives, Escape answers 取消 and changes nothing, 确认 sacrifices, and
// the note that tells the gain closes at the next tap, which reaches the control under it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  openWithSave, widget, textOf, waitForText, waitShown, waitHidden,
} from './support.mjs';

test('with 献祭前确认 on, 献祭 asks first: Escape keeps everything, 确认 sacrifices and a note tells the gain', async (t) => {
  const { page } = await openWithSave(t, { soulRank: '1e+12', IsConfirmImmo: 'true' });
  await widget(page, 'BottomBtn[Settings].button').click();
  await waitForText(page, 'ResetConfirmation[Immo].SwitchBtn', /献祭前确认.*开/);

  await widget(page, 'BottomBtn[Soul].button').click();
  await widget(page, 'SoulUIBottonBtn[Immo].button').click();
  await waitShown(page, 'ImmoSystem.ImmoBtn');
  await widget(page, 'ImmoSystem.ImmoBtn').click();
  await waitShown(page, 'ResetConfirmation[Immo].ConfirmPanel');
  assert.match(await textOf(page, 'ResetConfirmation[Immo].ConfirmText'), /^将获得：灵魂原型 \+1\n将重置：/);
  assert.match(await textOf(page, 'ImmoSystem.SoulPrototypeCountText'), /^灵魂原型: 0\n/);

  await page.keyboard.press('Escape');
  await waitHidden(page, 'ResetConfirmation[Immo].ConfirmPanel');
  assert.match(await textOf(page, 'ImmoSystem.SoulPrototypeCountText'), /^灵魂原型: 0\n/, '取消 sacrifices nothing');
  assert.ok(await widget(page, 'ImmoSystem.ImmoBtn').isEnabled(), 'the sacrifice is still there to be done');

  await widget(page, 'ImmoSystem.ImmoBtn').click();
  await widget(page, 'ResetConfirmation[Immo].ConfirmBtn').click();
  await waitForText(page, 'ImmoSystem.SoulPrototypeCountText', /^灵魂原型: 1\n/);
  await waitHidden(page, 'ResetConfirmation[Immo].ConfirmPanel');
  await waitShown(page, 'ResetNote.Notice');
  assert.equal(await textOf(page, 'ResetNote.Text'), '献祭完成：灵魂原型 +1');
  // The note takes no taps: the tab under it takes this one, which closes the note.
  await widget(page, 'SoulUIBottonBtn[Recurrent].button').click();
  await waitShown(page, 'RecurrentSystem.UpgradeBtn');
  await waitHidden(page, 'ResetNote.Notice');
});
