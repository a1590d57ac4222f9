// The host goes away and comes back: the open page says the connection is lost, reconnects by
// itself when the host is back on its port, and the save is still there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  freshDataDir, removeDir, startServer, launchBrowser, widget, textOf, waitForText, waitShown, waitHidden,
  openMainScreen, holdUntil, rankOf, waitForRankAtLeast,
} from './support.mjs';

test('after a restart of the server the page reconnects and the save is still there', async (t) => {
  const dataDir = freshDataDir();
  writeFileSync(path.join(dataDir, 'soulRank'), '1000\n');
  const browser = await launchBrowser();
  let server = await startServer({ dataDir });
  t.after(async () => {
    await browser.close();
    await server.stop();
    removeDir(dataDir);
  });
  const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
  await openMainScreen(page, server);

  // Play a little: raise the rank and fight at it (the battle saves the rank), switch the
  // automatic reincarnation on, and choose button sounds only.
  await holdUntil(page, 'BattleSystem.PlusTwoButton', () => waitForRankAtLeast(page, 21));
  const rank = await textOf(page, 'BattleSystem.BattleRankText');
  assert.ok(await rankOf(page) >= 21, `rank raised to ${rank}`);
  await widget(page, 'BattleSystem.Battle').click();
  await waitShown(page, 'BattleSystem.SettleUI');
  await widget(page, 'BattleSystem.AutoRecurrent').click();
  await waitForText(page, 'BattleSystem.AutoRecurrentBtnText', '自动轮回:开');
  await widget(page, 'BottomBtn[Settings].button').click();
  await widget(page, 'SFXControlBtn.SwithcBtn').click();
  await waitForText(page, 'SFXControlBtn.BtnText', '音效:按键');

  const firstRun = server;
  const exit = await firstRun.stop('SIGINT');
  assert.equal(exit.code, 0, `a clean exit on Ctrl-C\n${firstRun.log()}`);
  await page.locator('#connection').waitFor({ state: 'visible' });
  assert.match(await page.locator('#connection').textContent(), /连接已断开/);

  server = await startServer({ dataDir, port: firstRun.port });
  assert.equal(server.token, firstRun.token, 'the token is kept, so open pages stay admitted');
  await page.locator('#connection').waitFor({ state: 'hidden', timeout: 20000 });
  await waitShown(page, 'LoadingText.StartGameBtn');
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitShown(page, 'BattleSystem.Battle');
  assert.equal(await textOf(page, 'BattleSystem.BattleRankText'), rank);
  assert.equal(await textOf(page, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开');
  assert.equal(await textOf(page, 'SFXControlBtn.BtnText'), '音效:按键');
  await waitHidden(page, 'Screen.SettingsPage');
});
