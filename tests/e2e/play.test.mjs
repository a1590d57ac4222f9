// Plays lunhui in a real browser as a person would: the start screen, a battle won, holding +
// on the battle rank, the pages of the bottom row, a reload, and input the host must shrug off.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  freshDataDir, removeDir, startServer, launchBrowser, widget, textOf, waitForText, waitShown, waitHidden,
  openMainScreen, holdUntil, rankOf, waitForRankAtLeast,
} from './support.mjs';

let dataDir;
let server;
let browser;
let page;
const effects = []; // every effect the host's messages said played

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
    if (message.type === 'diff') effects.push(...(message.effects ?? []));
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
  const before = await rankOf(page);
  await page.evaluate(() => {
    window.rankSeen = [];
    const el = document.querySelector('[data-id="BattleSystem.BattleRankText"]');
    new MutationObserver(() => window.rankSeen.push(el.textContent)).observe(el, { childList: true, characterData: true, subtree: true });
  });
  // Held until the page has shown five steps.
  await holdUntil(page, 'BattleSystem.PlusOneButton', () => page.waitForFunction(() => window.rankSeen.length >= 5, null, { polling: 'raf' }));
  const seen = (await page.evaluate(() => window.rankSeen)).map(Number);
  assert.ok(seen.every((value, i) => i === 0 || value > seen[i - 1]), `each step raises the rank: ${seen}`);
  const after = await rankOf(page);
  assert.ok(after >= before + 5, `${after} ≥ ${before} + 5`);

  // A whole battle at the new rank, seconds of the host's time, brings no further step.
  await widget(page, 'BattleSystem.Battle').click();
  await waitShown(page, 'BattleSystem.SettleUI');
  await waitHidden(page, 'BattleSystem.SettleUI');
  await waitForText(page, 'BattleSystem.BattleStateText', '开始战斗');
  assert.equal(await rankOf(page), after, 'no step after the release');
});

test('holding + with a finger on a touch screen raises the rank too', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const phone = await context.newPage();
  try {
    await openMainScreen(phone, server);
    const before = await rankOf(phone);
    const box = await widget(phone, 'BattleSystem.PlusOneButton').boundingBox();
    const finger = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const cdp = await context.newCDPSession(phone);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger] });
    // A short press adds one step; the finger stays until the page shows several.
    try {
      await waitForRankAtLeast(phone, before + 5);
    } finally {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    assert.ok(await rankOf(phone) >= before + 5);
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

test('each widget is drawn by the role its builder gave it', async () => {
  const classes = (id) => widget(page, id).evaluate((el) => [...el.classList].filter((c) => c.startsWith('role-')));
  assert.deepEqual(await classes('BattleSystem.SettleUI'), ['role-notice']);
  assert.deepEqual(await classes('ImmoAblity_OnBtnSetRank.未解锁提醒'), ['role-modal']);
  assert.deepEqual(await classes('Screen.BottomBar'), ['role-tab-bar']);
  assert.deepEqual(await classes('BattleSystem.Battle'), ['role-primary-action']);
  assert.deepEqual(await classes('BattleSystem.CloseAutoCombat'), []);
  assert.equal(await widget(page, 'ImmoAblity_OnBtnSetRank.未解锁提醒').evaluate((el) => getComputedStyle(el).position), 'fixed',
    'a modal lies over the page');
  assert.equal(await widget(page, 'BattleSystem.SettleUI').evaluate((el) => getComputedStyle(el).pointerEvents), 'none',
    'a notice takes no taps');
  // A switch is a switch to a screen reader too, and shows its state.
  const toggle = widget(page, 'BattleSystem.AutoCombat');
  assert.equal(await toggle.getAttribute('role'), 'switch');
  assert.equal(await toggle.getAttribute('aria-checked'), 'false');
  assert.equal(await widget(page, 'BattleSystem.AutoCombatBtnText').locator('.sw-state').textContent(), '关');
  assert.equal(await textOf(page, 'BattleSystem.AutoCombatBtnText'), '自动战斗:关', 'the text stays whole');
  // The sound toggle cycles through more than on and off: a button, not a switch.
  assert.equal(await widget(page, 'SFXControlBtn.SwithcBtn').getAttribute('role'), null);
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
    // The closing handshake follows every message sent before it.
    const closed = new Promise((resolve) => socket.addEventListener('close', resolve));
    socket.close();
    await closed;
  });
  await page.keyboard.press('Escape');
  await widget(page, 'BottomBtn[Settings].button').click();
  await waitShown(page, 'Screen.SettingsPage');
  await widget(page, 'BottomBtn[Battle].button').click();
  await waitShown(page, 'Screen.BattlePage');
  for (const reason of ['not JSON', 'not a JSON object', 'unknown message type', 'No.SuchButton', 'no button',
    'only Escape', 'over the limit']) {
    await server.waitForLog(reason);
  }
});
