// axe-core on the start screen, the quit screen and every page and tab of the main screen, with a
// fresh save and with one where every layer is open: no violations at all.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { widget, waitShown, openWithSave, serveAndOpenPage } from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await globalThis.axe.run(document);
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// Every shown tab of the bottom row, and within each page every tab of its own row.
async function eachPageAndTab(page, visit) {
  const tabs = await page.$$eval('#app > .role-tab-bar > .role-tab', (els) => els.filter((e) => e.checkVisibility()).map((e) => e.dataset.id));
  for (const tab of tabs) {
    await widget(page, tab).click();
    await page.waitForTimeout(250);
    await visit(tab);
    const inner = await page.$$eval('#app > .role-page:not([hidden]) > .role-tab-bar > .role-tab',
      (els) => els.filter((e) => e.checkVisibility()).map((e) => e.dataset.id));
    for (const sub of inner.slice(1)) {
      await widget(page, sub).click();
      await page.waitForTimeout(250);
      await visit(sub);
    }
  }
}

const saves = {
  fresh: {},
  'every layer open': {
    soulRank: '1e+21', HasImmo: 'true', SoulPrototype: '2000000', HasSublimation: 'true', SoulSPAR: '7',
    IsOpenSettleUI: 'false', BOSS01Live: 'false',
  },
};

for (const [name, save] of Object.entries(saves)) {
  test(`axe-core finds nothing on any page (${name} save)`, async (t) => {
    const { page } = await openWithSave(t, save);
    const found = [];
    await eachPageAndTab(page, async (where) => {
      for (const v of await violations(page)) found.push(`${where}: ${v}`);
    });
    assert.deepEqual(found, []);
  });
}

test('axe-core finds nothing on the start screen and the quit screen', async (t) => {
  const { page, server } = await serveAndOpenPage(t);
  await page.goto(server.url);
  await waitShown(page, 'LoadingText.StartGameBtn');
  assert.deepEqual(await violations(page), [], 'start screen');
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitShown(page, 'BattleSystem.Battle');
  await page.keyboard.press('Escape');
  await waitShown(page, 'AdsSystem.退出界面');
  assert.deepEqual(await violations(page), [], 'the quit dialog');
  await widget(page, 'Screen.退出界面Confirm').click();
  await waitShown(page, 'Screen.RestartGameBtn');
  assert.deepEqual(await violations(page), [], 'quit screen');
});
