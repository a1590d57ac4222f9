// The boost page and offline combat in a real browser: a simulated video watched to its end
// starts the boost, one closed early pays nothing; confirming offline combat quits the game (not the host), the
// page says so, and the next start shows the offline reward.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  freshDataDir, removeDir, startServer, launchBrowser, serveAndOpenPage, widget, textOf, waitForText, waitShown, waitHidden,
  openMainScreen,
} from './support.mjs';

const kVideoSeconds = 4;

// Presses the watch button until a video plays (the first one loads for a moment).
async function startVideo(page) {
  const overlay = page.locator('#video');
  for (let attempt = 0; attempt < 20; attempt += 1) {
    await widget(page, 'AdsSystem.ViewBtn').click();
    try {
      await overlay.waitFor({ state: 'visible', timeout: 1000 });
      return;
    } catch {
      if (await widget(page, 'AdsSystem.无广告重试提醒').isVisible()) await widget(page, 'Screen.无广告重试提醒Close').click();
    }
  }
  throw new Error('no video ever played');
}

test('a video watched on the boost page starts the boost; one closed early pays nothing', async (t) => {
  const dataDir = freshDataDir();
  const gameData = path.join(dataDir, '..', `${path.basename(dataDir)}-data.json`);
  writeFileSync(gameData, JSON.stringify({ ads: { loadSeconds: 1, videoSeconds: kVideoSeconds } }));
  const server = await startServer({ dataDir, args: ['--data', gameData, '--seed', '7'] });
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.stop();
    removeDir(dataDir);
    removeDir(gameData);
  });
  const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
  await openMainScreen(page, server);
  await waitHidden(page, 'AdsSystem.TopDurationText');

  await widget(page, 'BottomBtn[Boost].button').click();
  await waitShown(page, 'AdsSystem.ViewBtn');
  assert.match(await textOf(page, 'AdsSystem.ExplainText'), /即时增益\s*1\.战斗速度X200%/);
  assert.equal(await textOf(page, 'AdsSystem.AddDurationText'), '( 0 ):');

  await startVideo(page);
  const counter = page.locator('#video .video-seconds');
  const first = Number(await counter.textContent());
  assert.ok(first >= 1 && first <= kVideoSeconds, `the countdown starts at the video's length, not ${first}`);
  await page.waitForFunction((start) => Number(document.querySelector('#video .video-seconds').textContent) < start, first);
  assert.equal(await textOf(page, 'AdsSystem.AddDurationText'), '( 0 ):', 'nothing before the end');
  await page.locator('#video').waitFor({ state: 'hidden', timeout: (kVideoSeconds + 5) * 1000 });

  await waitForText(page, 'AdsSystem.AddDurationText', /^\( 3[56]\d\d \):$/);
  await waitShown(page, 'AdsSystem.TopDurationText');
  assert.match(await textOf(page, 'AdsSystem.TopDurationText'), /^增益 (01:00:00|00:59:\d\d)$/);
  assert.match(await textOf(page, 'AdsSystem.ExplainText'), /每次胜利等级额外增加1\(/);

  // A second video, closed before its end.
  await startVideo(page);
  const before = await textOf(page, 'AdsSystem.ExplainText');
  await page.locator('#video .video-close').click();
  await page.locator('#video').waitFor({ state: 'hidden' });
  await page.waitForTimeout((kVideoSeconds + 1) * 1000);
  assert.equal(await textOf(page, 'AdsSystem.ExplainText'), before, 'a video closed early counts no view');
  assert.match(await textOf(page, 'AdsSystem.AddDurationText'), /^\( 3[56]\d\d \):$/);
});

test('confirming offline combat quits the game, not the host; starting it again shows the offline reward', async (t) => {
  const { page, server } = await serveAndOpenPage(t);
  await openMainScreen(page, server);

  // The player starts a battle and opens the offer while it runs; its end measures the rate.
  await widget(page, 'BattleSystem.Battle').click();
  await waitForText(page, 'BattleSystem.BattleStateText', '战斗中...');
  await widget(page, 'BattleSystem.OfflineBtn').click();
  await waitShown(page, 'BattleSystem.OfflineInfCanvas');
  assert.equal(await textOf(page, 'BattleSystem.OfflineCombatCountText'), '战斗次数: 0 次/分钟');
  await waitForText(page, 'BattleSystem.OfflineCombatCountText', /^战斗次数:[1-9]\d*次\/分钟$/);
  await widget(page, 'BattleSystem.ConfiremOfflineBtn').click();

  await waitForText(page, 'Screen.QuitTitle', '游戏已退出');
  assert.equal(server.child.exitCode, null, `the host runs on when the game quits\n${server.log()}`);
  await page.waitForTimeout(1500); // some time away
  await widget(page, 'Screen.RestartGameBtn').click();
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitShown(page, 'BattleSystem.OfflineRewardCanvas');
  assert.match(await textOf(page, 'BattleSystem.OfflineRewardText'), /^经历了\d+场战斗/);
  await widget(page, 'Screen.OfflineRewardClose').click();
  await waitHidden(page, 'BattleSystem.OfflineRewardCanvas');
});
