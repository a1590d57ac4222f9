// The save text between the web host (`lunhui serve`, its save in a folder) and the page build
// (its save in the browser's IndexedDB), both ways, through the start screen's 获取存档 and
// 加载存档 and the browser's clipboard, as a player moves the game from the computer to a phone
// and back. Run by the ctest test page_build_browser_tests, which skips without build/web.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  freshDataDir, removeDir, startServer, launchBrowser, widget, waitForText, waitShown, textOf, lateSaveCopy,
} from './support.mjs';
import { startStaticServer, openStartScreen, startTheGame, storedSaveKeys, waitSaved } from './page_support.mjs';

// Neither the transfer file nor the export mark travels.
const leftBehind = ['SourceTree.', 'HasGetSaveData'];

// A save of a player some way in: a battle rank, stones, reincarnation points and upgrades,
// equipment and a boss won.
function writeSave(dir) {
  const keys = {
    battleRank: '321', soulRank: '4567.5', HealthStone: '12', IsAutoCombating: 'false', IsAutoRecurrent: 'true',
    RecurrentNumber: '88', UpgradeCount: '3', 桃木剑Own: '2', BOSS01战胜次数: '1',
  };
  for (const [key, value] of Object.entries(keys)) writeFileSync(path.join(dir, key), value);
}

// The save keys of a folder with their texts: its plain files (the hidden folders are the host's).
function folderKeys(dir) {
  const keys = {};
  for (const name of readdirSync(dir)) {
    if (name.startsWith('.') || leftBehind.includes(name) || !statSync(path.join(dir, name)).isFile()) continue;
    keys[name] = readFileSync(path.join(dir, name), 'utf8');
  }
  return keys;
}

function without(keys, names) {
  return Object.fromEntries(Object.entries(keys).filter(([name]) => !names.includes(name)));
}

// What the battle page shows of a save.
const shownIds = [
  'BattleSystem.BattleRankText', 'BattleSystem.BattleCountText', 'BattleSystem.AutoRecurrentBtnText',
  'RecurrentSystem.RecurrentNumberText',
];

async function shownState(page) {
  return Object.fromEntries(await Promise.all(shownIds.map(async (id) => [id, await textOf(page, id)])));
}

// A web host on `dataDir`, the page build on a static server (another origin), one browser
// whose context may use the clipboard on both.
async function webHostAndPageBuild(t, dataDir) {
  const host = await startServer({ dataDir });
  const statics = await startStaticServer();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await host.stop();
    statics.server.close();
    removeDir(dataDir);
  });
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  for (const origin of [host.origin, statics.origin])
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  return { host, statics, context };
}

async function exportSave(page) {
  await widget(page, 'SaveLoadWithOneTxt.获取存档').click();
  await waitForText(page, 'SaveLoadWithOneTxt.Tips', '存档本文已复制到黏贴板');
  const text = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(text, /^[\u4e00-\u9fff]+$/u, 'the save text is one run of ideographs');
  return text;
}

async function importSave(page) {
  await widget(page, 'SaveLoadWithOneTxt.加载存档').click();
  await waitForText(page, 'SaveLoadWithOneTxt.Tips', '存档加载成功');
}

test('a save text of the web host imports in the page build, which plays on with it', async (t) => {
  const dataDir = freshDataDir();
  writeSave(dataDir);
  const { host, statics, context } = await webHostAndPageBuild(t, dataDir);

  const web = await context.newPage();
  await web.goto(host.url);
  await waitShown(web, 'SaveLoadWithOneTxt.获取存档');
  await exportSave(web);
  const exported = folderKeys(dataDir);
  await widget(web, 'LoadingText.StartGameBtn').click();
  await waitForText(web, 'BattleSystem.BattleRankText', '321');
  const shownOnTheHost = await shownState(web);
  await web.close();
  await host.stop();

  const phone = await context.newPage();
  await openStartScreen(phone, statics.base);
  await importSave(phone);
  await startTheGame(phone);
  assert.deepEqual(await shownState(phone), shownOnTheHost, 'the page build shows the game the host showed');
  const stored = await storedSaveKeys(phone);
  for (const [key, value] of Object.entries(exported)) assert.equal(stored[key], value, key);
  assert.equal(stored.HasGetSaveData, undefined, 'the export mark stays behind');

  // It plays on from there, and keeps what it plays across a reload.
  await widget(phone, 'BattleSystem.Battle').click();
  await waitShown(phone, 'BattleSystem.SettleUI', 30000);
  await waitForText(phone, 'BattleSystem.BattleStateText', '开始战斗', 30000);
  const played = await shownState(phone);
  assert.notEqual(played['BattleSystem.BattleCountText'], shownOnTheHost['BattleSystem.BattleCountText']);
  await waitSaved(phone);
  await phone.reload();
  await startTheGame(phone);
  assert.deepEqual(await shownState(phone), played);
});

test('a save text of the page build imports in the web host', async (t) => {
  const dataDir = freshDataDir();
  const { host, statics, context } = await webHostAndPageBuild(t, dataDir);

  // A fresh game on the phone: a battle fought, the automatic reincarnation switched on.
  const phone = await context.newPage();
  await openStartScreen(phone, statics.base);
  await startTheGame(phone);
  await widget(phone, 'BattleSystem.Battle').click();
  await waitShown(phone, 'BattleSystem.SettleUI', 30000);
  await waitForText(phone, 'BattleSystem.BattleStateText', '开始战斗', 30000);
  await widget(phone, 'BattleSystem.AutoRecurrent').click();
  await waitForText(phone, 'BattleSystem.AutoRecurrentBtnText', '自动轮回:开');
  const shownOnThePhone = await shownState(phone);
  await openStartScreen(phone, statics.base);
  await exportSave(phone);
  const phoneSave = without(await storedSaveKeys(phone), leftBehind);
  assert.ok(Object.keys(phoneSave).length > 1, `the page build stored its save: ${Object.keys(phoneSave)}`);

  const web = await context.newPage();
  await web.goto(host.url);
  await waitShown(web, 'SaveLoadWithOneTxt.加载存档');
  await importSave(web);
  await widget(web, 'LoadingText.StartGameBtn').click();
  await waitShown(web, 'BattleSystem.Battle');
  assert.deepEqual(await shownState(web), shownOnThePhone, 'the host shows the game the phone showed');
  await web.close();
  await host.stop();
  const carried = folderKeys(dataDir);
  for (const [key, value] of Object.entries(phoneSave)) assert.equal(carried[key], value, key);
  assert.equal(carried.HasGetSaveData, undefined, 'the export mark stays behind');
});

// A whole game's save text (some 67 KB, more than one message of a page may hold) from the web
// host to the page build and from there to a fresh web host: the same text all the way, and the
// same save at the end.
test('the save text of a whole game goes from the web host to the page build and back', async (t) => {
  const source = lateSaveCopy();
  const target = freshDataDir();
  const { host, statics, context } = await webHostAndPageBuild(t, source);
  const back = await startServer({ dataDir: target });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: back.origin });
  t.after(async () => {
    await back.stop();
    removeDir(target);
  });

  const web = await context.newPage();
  await web.goto(host.url);
  await waitShown(web, 'SaveLoadWithOneTxt.获取存档');
  const text = await exportSave(web);
  assert.ok(Buffer.byteLength(text) > 64 * 1024, `a save text of ${Buffer.byteLength(text)} bytes`);

  const phone = await context.newPage();
  await openStartScreen(phone, statics.base);
  await importSave(phone);
  const stored = without(await storedSaveKeys(phone), leftBehind);
  assert.deepEqual(stored, folderKeys(source), 'the page build keeps the whole save');
  assert.equal(await exportSave(phone), text, 'and gives the same text back');

  const other = await context.newPage();
  await other.goto(back.url);
  await waitShown(other, 'SaveLoadWithOneTxt.加载存档');
  await importSave(other);
  await back.stop();
  assert.deepEqual(folderKeys(target), folderKeys(source));
});
