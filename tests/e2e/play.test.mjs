// Plays lunhui in a real browser as a person would: the start screen, a battle won, holding +
// on the battle rank, the pages of the bottom row, a reload, and input the host must shrug off.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  freshDataDir, removeDir, startServer, launchBrowser, widget, textOf, waitForText, waitShown, waitHidden,
  openMainScreen, hold,
} from './support.mjs';

let dataDir;
let server;
let browser;
let page;
const effects = []; // every effect message the host sent to the page

before(async () => {
  dataDir = freshDataDir();
  // A returning player's soul rank: strong enough that the battle rank can be raised at once.
  writeFileSync(path.join(dataDir, 'soulRank'), '1000\n');
  server = await startServer({ dataDir });
  browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  page = await context.newPage();
  page.on('websocket', (socket) => socket.on('framereceived', ({ payload }) => {
    const message = JSON.parse(String(payload));
    if (message.type === 'effect') effects.push(message);
  }));
});

after(async () => {
  await browser?.close();
  const exit = await server?.stop();
  if (dataDir) removeDir(dataDir);
  assert.equal(exit?.code, 0, `lunhui should exit cleanly on Ctrl-C\n${server?.log()}`);
});

test('the start screen leads to the main screen', async () => {
  await page.goto(server.url);
  await waitShown(page, 'LoadingText.StartGameBtn');
  assert.equal(await textOf(page, 'Screen.Title'), '轮回');
  assert.equal(await textOf(page, 'LoadingText.StartGameBtn'), '开始游戏');
  assert.match(await textOf(page, 'VersionText.versiontext'), /^v\d+\.\d+\.\d+$/);
  assert.ok(!page.url().includes('token='), 'the token leaves the address bar once the page keeps it');

  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitShown(page, 'BattleSystem.Battle');
  assert.equal(await textOf(page, 'BattleSystem.Battle'), '开始战斗');
  assert.equal(await widget(page, 'LoadingText.StartGameBtn').count(), 0, 'the start screen is gone');
  await waitShown(page, 'BottomBtn[Battle].button');
});

test('tapping 开始战斗 shows 战斗中... and then a victory in the settlement panel', async () => {
  await widget(page, 'BattleSystem.Battle').click();
  await waitForText(page, 'BattleSystem.BattleStateText', '战斗中...');
  assert.equal(await widget(page, 'BattleSystem.Battle').getAttribute('aria-disabled'), 'true',
    'the start button is unclickable while the battle runs');

  await waitShown(page, 'BattleSystem.SettleUI');
  assert.equal(await textOf(page, 'BattleSystem.SettleUITitle'), '胜利');
  assert.match(await textOf(page, 'BattleSystem.SettleUIInf'), /\S/);
  const shaken = await page.evaluate(() =>
    ['Enemy.Figure', 'Player.Figure'].some((id) => document.querySelector(`[data-id="${id}"]`).classList.contains('shake')));
  assert.ok(shaken, 'a hit shakes a combatant');
  await waitForText(page, 'BattleSystem.BattleStateText', '开始战斗');
});

test('holding + raises the battle rank repeatedly, and stops at the release', async () => {
  await waitHidden(page, 'BattleSystem.SettleUI');
  const before = Number(await textOf(page, 'BattleSystem.BattleRankText'));
  await page.evaluate(() => {
    window.rankSeen = [];
    const el = document.querySelector('[data-id="BattleSystem.BattleRankText"]');
    new MutationObserver(() => window.rankSeen.push(el.textContent)).observe(el, { childList: true, characterData: true, subtree: true });
  });
  await hold(page, 'BattleSystem.PlusOneButton', 1600);
  await page.waitForTimeout(400);
  const seen = (await page.evaluate(() => window.rankSeen)).map(Number);
  const after = Number(await textOf(page, 'BattleSystem.BattleRankText'));
  assert.ok(seen.length >= 5, `several steps while held, saw ${JSON.stringify(seen)}`);
  assert.ok(seen.every((value, i) => i === 0 || value > seen[i - 1]), `each step raises the rank: ${seen}`);
  assert.ok(after > before, `${after} > ${before}`);
  await page.waitForTimeout(500);
  assert.equal(Number(await textOf(page, 'BattleSystem.BattleRankText')), after, 'no step after the release');
});

test('holding + with a finger on a touch screen raises the rank too', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const phone = await context.newPage();
  try {
    await openMainScreen(phone, server);
    const before = Number(await textOf(phone, 'BattleSystem.BattleRankText'));
    const box = await widget(phone, 'BattleSystem.PlusOneButton').boundingBox();
    const finger = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const cdp = await context.newCDPSession(phone);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger] });
    await phone.waitForTimeout(1200);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await phone.waitForTimeout(300);
    const after = Number(await textOf(phone, 'BattleSystem.BattleRankText'));
    // A short press would add one step; a hold of 1.2 s adds several.
    assert.ok(after >= before + 3 * 5, `${before} → ${after}`);
  } finally {
    await context.close();
  }
});

test('the bottom buttons switch pages, and the sound toggle cycles', async () => {
  await widget(page, 'BottomBtn[Soul].button').click();
  await waitShown(page, 'Screen.SoulPage');
  await waitHidden(page, 'Screen.BattlePage');
  await waitShown(page, 'RecurrentSystem.UpgradeBtn');
  assert.equal(await widget(page, 'BottomBtn[Soul].button').evaluate((el) => el.style.getPropertyValue('--h')), '95.5',
    'the selected tab is lifted');

  await widget(page, 'BottomBtn[Settings].button').click();
  await waitShown(page, 'Screen.SettingsPage');
  await waitHidden(page, 'Screen.SoulPage');
  assert.equal(await textOf(page, 'SFXControlBtn.BtnText'), '音效:按键,战斗');
  await widget(page, 'SFXControlBtn.SwithcBtn').click();
  await waitForText(page, 'SFXControlBtn.BtnText', '音效:按键');

  await widget(page, 'BottomBtn[Battle].button').click();
  await waitShown(page, 'Screen.BattlePage');
  await waitHidden(page, 'Screen.SettingsPage');
});

test('a page reload keeps the game as it is', async () => {
  const rank = await textOf(page, 'BattleSystem.BattleRankText');
  const battles = await textOf(page, 'BattleSystem.BattleCountText');
  await widget(page, 'BattleSystem.AutoRecurrent').click();
  await waitForText(page, 'BattleSystem.AutoRecurrentBtnText', '自动轮回:开');

  await page.reload();
  await waitShown(page, 'BattleSystem.Battle');
  assert.equal(await widget(page, 'LoadingText.StartGameBtn').count(), 0, 'no start screen after a reload');
  assert.equal(await textOf(page, 'BattleSystem.BattleRankText'), rank);
  assert.equal(await textOf(page, 'BattleSystem.BattleCountText'), battles);
  assert.equal(await textOf(page, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开');
  assert.equal(await widget(page, 'BattleSystem.AutoRecurrent').getAttribute('data-switch'), 'on', 'drawn as a switch that is on');
  assert.equal(await textOf(page, 'SFXControlBtn.BtnText'), '音效:按键');
});

test('hits and taps sound at the volumes the sound toggle sets', async () => {
  // The toggle was left at 音效:按键: taps sound, hits are silent.
  assert.equal(await textOf(page, 'SFXControlBtn.BtnText'), '音效:按键');
  const fight = async () => {
    effects.length = 0;
    await widget(page, 'BattleSystem.Battle').click();
    await waitShown(page, 'BattleSystem.SettleUI');
    await waitHidden(page, 'BattleSystem.SettleUI');
    const volumes = (id) => effects.filter((e) => e.id === id).map((e) => e.volume);
    return { hits: volumes('BattleSystem.HitEffect'), taps: volumes('Screen.ButtonSfx'), targets: effects.map((e) => e.target) };
  };
  let heard = await fight();
  assert.ok(heard.hits.length >= 1 && heard.hits.every((v) => v === 0), `silent hits: ${heard.hits}`);
  assert.ok(heard.taps.length >= 1 && heard.taps.every((v) => v > 0), `audible taps: ${heard.taps}`);
  assert.ok(heard.targets.some((t) => t === 'Enemy.Figure' || t === 'Player.Figure'), 'a hit names the figure it shakes');

  await widget(page, 'BottomBtn[Settings].button').click();
  await widget(page, 'SFXControlBtn.SwithcBtn').click();
  await waitForText(page, 'SFXControlBtn.BtnText', '音效:战斗');
  await widget(page, 'BottomBtn[Battle].button').click();
  await waitShown(page, 'Screen.BattlePage');
  heard = await fight();
  assert.ok(heard.hits.length >= 1 && heard.hits.every((v) => v > 0), `audible hits: ${heard.hits}`);
  assert.ok(heard.taps.every((v) => v === 0), `silent taps: ${heard.taps}`);
});

test('malformed, oversized and unknown input is dropped and the game plays on', async () => {
  await page.evaluate(async () => {
    const address = new URL('/ws', location.href);
    address.searchParams.set('token', localStorage.getItem('lunhui-token'));
    const socket = new WebSocket(address.href.replace('http', 'ws'));
    await new Promise((resolve) => socket.addEventListener('open', resolve));
    socket.send('not json');
    socket.send('[1,2,3]');
    socket.send(JSON.stringify({ type: 'teleport' }));
    socket.send(JSON.stringify({ type: 'click', id: 'No.SuchButton' }));
    socket.send(JSON.stringify({ type: 'click', id: 'BattleSystem.BattleRankText' }));
    socket.send(JSON.stringify({ type: 'key', key: 'F13' }));
    socket.send(JSON.stringify({ type: 'clipboard', text: 'x'.repeat(70 * 1024) }));
    await new Promise((resolve) => setTimeout(resolve, 300));
    socket.close();
  });
  await page.keyboard.press('Escape');
  await widget(page, 'BottomBtn[Settings].button').click();
  await waitShown(page, 'Screen.SettingsPage');
  await widget(page, 'BottomBtn[Battle].button').click();
  await waitShown(page, 'Screen.BattlePage');
  const log = server.log();
  for (const reason of ['not JSON', 'not a JSON object', 'unknown message type', 'No.SuchButton', 'no button',
    'only Escape', 'over the limit']) {
    assert.ok(log.includes(reason), `the log names "${reason}":\n${log}`);
  }
});
