// A sacrifice in the page: from a save at soul rank 10^12 the player opens 灵魂 → 献祭, taps the
// sacrifice button and sees the soul prototype and the reset of the battle page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  freshDataDir, removeDir, startServer, launchBrowser, widget, textOf, waitForText, waitShown, openMainScreen,
} from './support.mjs';

test('at soul rank 10^12 a tap on 献祭 grants soul prototype and resets the battle page', async (t) => {
  const dataDir = freshDataDir();
  writeFileSync(path.join(dataDir, 'soulRank'), '1e+12\n');
  writeFileSync(path.join(dataDir, 'battleRank'), '5000\n');
  const browser = await launchBrowser();
  const server = await startServer({ dataDir });
  t.after(async () => {
    await browser.close();
    await server.stop();
    removeDir(dataDir);
  });
  const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
  await openMainScreen(page, server);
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
