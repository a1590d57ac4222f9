// A breakdown panel in the page: on the save of a whole game the player taps ⓘ 属性来源 on the
// player card and sees where the health, attack and defence come from, line for line; axe-core
// finds nothing in the open panel; the back key (Escape) closes it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { lateSaveCopy, openMainScreen, serveAndOpenPage, textOf, waitHidden, waitShown, widget } from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

test('ⓘ 属性来源 opens the factors of the stats, which the back key closes', async (t) => {
  const { page, server } = await serveAndOpenPage(t, { dataDir: lateSaveCopy() });
  await openMainScreen(page, server);
  await widget(page, 'BreakdownPanel.StatsBtn').click();
  await waitShown(page, 'BreakdownPanel.PanelUI');
  assert.equal(await textOf(page, 'BreakdownPanel.Title'), '属性来源');
  assert.equal(await page.locator('[data-id="BreakdownPanel.PanelUI"]').getAttribute('role'), 'dialog');

  const names = (await textOf(page, 'BreakdownPanel.Names')).split('\n');
  const values = (await textOf(page, 'BreakdownPanel.Values')).split('\n');
  assert.equal(names.length, values.length, 'a value for every name');
  // Three breakdowns, each headed by its result, and the late game's crystals among the factors.
  assert.deepEqual(names.filter((n, i) => i === 0 || names[i - 1] === ''), ['生命', '攻击', '防御']);
  assert.ok(names.some((n) => n.trim() === '+ 灵魂结晶'), names.join('|'));
  // The names and their values stand side by side, line for line (measured once the modal has
  // grown in).
  await page.waitForFunction(() => document.getAnimations().every((a) =>
    a.effect?.getTiming().iterations === Infinity || a.playState !== 'running'), null, { polling: 'raf' });
  const namesBox = await widget(page, 'BreakdownPanel.Names').boundingBox();
  const valuesBox = await widget(page, 'BreakdownPanel.Values').boundingBox();
  assert.ok(valuesBox.x >= namesBox.x + namesBox.width - 1, 'values to the right of the names');
  assert.ok(Math.abs(valuesBox.y - namesBox.y) < 2, `the first lines side by side: ${JSON.stringify([namesBox, valuesBox])}`);

  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await globalThis.axe.run(document)).violations.map((v) => v.id));
  assert.deepEqual(violations, []);

  await page.keyboard.press('Escape');
  await waitHidden(page, 'BreakdownPanel.PanelUI');
  assert.ok(await widget(page, 'BattleSystem.Battle').isVisible());
});
