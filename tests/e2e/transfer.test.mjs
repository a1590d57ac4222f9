// The save text carried between two save folders through the page: exported on one host and
// imported on another, once through the browser's clipboard (a secure page on 127.0.0.1) and once
// through the boxes a page without clipboard access offers (plain http on the LAN address).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  freshDataDir, removeDir, startServer, launchBrowser, widget, waitForText, waitShown, textOf, lunhuiBinary,
  lateSaveCopy,
} from './support.mjs';

// A save with something of every kind of value.
function writeSave(dir) {
  const keys = {
    battleRank: '321', soulRank: '4567.5', HealthStone: '12', IsAutoCombating: 'false', UpgradeCount: '3',
    桃木剑Own: '2', BOSS01战胜次数: '1', OfflineTime: '2026-12-22T10:00:00.000Z',
  };
  for (const [key, value] of Object.entries(keys)) writeFileSync(path.join(dir, key), value);
}

// A folder with a few keys, or with the save of a whole game (some 67 KB of save text, more than
// one message of a page may hold).
function smallSave() {
  const dir = freshDataDir();
  writeSave(dir);
  return dir;
}
const saves = [['a few keys', smallSave], ['a whole game', lateSaveCopy]];

// Neither the transfer file nor the export mark travels.
const leftBehind = ['SourceTree.', 'HasGetSaveData'];

// The save keys of a folder with their texts: its plain files (the hidden folders are the host's).
function saveKeys(dir, leaveOut = []) {
  const keys = {};
  for (const name of readdirSync(dir)) {
    if (name.startsWith('.') || leaveOut.includes(name) || !statSync(path.join(dir, name)).isFile()) continue;
    keys[name] = readFileSync(path.join(dir, name), 'utf8');
  }
  return keys;
}

async function twoHosts(t, args = [], source = smallSave()) {
  const target = freshDataDir();
  const from = await startServer({ dataDir: source, args });
  const to = await startServer({ dataDir: target, args });
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await from.stop();
    await to.stop();
    removeDir(source);
    removeDir(target);
  });
  return { source, target, from, to, browser };
}

async function startScreen(context, server) {
  const page = await context.newPage({ viewport: { width: 390, height: 844 } });
  await page.goto(server.url);
  await waitShown(page, 'SaveLoadWithOneTxt.获取存档');
  return page;
}

// The target starts on the carried save, and its folder holds the source's keys.
async function assertCarried({ source, target, to }, page) {
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitForText(page, 'BattleSystem.BattleRankText', '321');
  await to.stop();
  const carried = saveKeys(target, ['SourceTree.']);
  const original = saveKeys(source, ['SourceTree.', 'HasGetSaveData']);
  for (const [key, value] of Object.entries(original)) assert.equal(carried[key], value, key);
  assert.equal(carried.HasGetSaveData, undefined, 'the export mark stays behind');
}

test('a save text goes through the browser clipboard from one host to another', async (t) => {
  const hosts = await twoHosts(t);
  const context = await hosts.browser.newContext();
  for (const server of [hosts.from, hosts.to])
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });

  const exporter = await startScreen(context, hosts.from);
  assert.ok(await exporter.evaluate(() => window.isSecureContext), '127.0.0.1 is a secure context');
  await widget(exporter, 'SaveLoadWithOneTxt.获取存档').click();
  await waitForText(exporter, 'SaveLoadWithOneTxt.Tips', '存档本文已复制到黏贴板');
  await exporter.locator('#toast', { hasText: '已复制到剪贴板' }).waitFor({ state: 'visible' });
  const text = await exporter.evaluate(() => navigator.clipboard.readText());
  assert.match(text, /^[\u4e00-\u9fff]+$/u, 'the save text is one run of ideographs');
  assert.ok(await exporter.locator('#clipboard-box').isHidden(), 'no box where the clipboard works');

  const importer = await startScreen(context, hosts.to);
  await widget(importer, 'SaveLoadWithOneTxt.加载存档').click();
  await waitForText(importer, 'SaveLoadWithOneTxt.Tips', '存档加载成功');
  await assertCarried(hosts, importer);
});

test('without clipboard access the page shows the save text to copy and a box to paste it', async (t) => {
  const hosts = await twoHosts(t, ['--host', '0.0.0.0']);
  const context = await hosts.browser.newContext();
  const exporter = await startScreen(context, hosts.from);
  assert.equal(await exporter.evaluate(() => window.isSecureContext), false, `${hosts.from.url} is plain http on the LAN`);

  await widget(exporter, 'SaveLoadWithOneTxt.获取存档').click();
  await waitForText(exporter, 'SaveLoadWithOneTxt.Tips', '存档本文已复制到黏贴板');
  const box = exporter.locator('#clipboard-box');
  await box.waitFor({ state: 'visible' });
  assert.ok(await box.locator('.clipboard-copy').isVisible(), 'the box offers a copy button');
  assert.ok(await box.locator('.clipboard-send').isHidden(), 'nothing to send back');
  const text = await box.locator('.clipboard-text').inputValue();
  assert.match(text, /^[\u4e00-\u9fff]+$/u);
  await box.locator('.clipboard-copy').click();
  await exporter.locator('#toast').waitFor({ state: 'visible' });
  await box.locator('.clipboard-close').click();
  await box.waitFor({ state: 'hidden' });

  const importer = await startScreen(context, hosts.to);
  // A wrong paste is refused and changes nothing.
  await widget(importer, 'SaveLoadWithOneTxt.加载存档').click();
  const paste = importer.locator('#clipboard-box');
  await paste.waitFor({ state: 'visible' });
  assert.equal(await paste.locator('.clipboard-title').textContent(), '无法读取剪贴板，请把存档文本粘贴到下面');
  assert.ok(await paste.locator('.clipboard-copy').isHidden());
  await paste.locator('.clipboard-text').fill('这不是存档');
  await paste.locator('.clipboard-send').click();
  await waitForText(importer, 'SaveLoadWithOneTxt.Tips', '黏贴板的文本非存档文本');
  assert.deepEqual(saveKeys(hosts.target, ['SourceTree.']), {});

  await widget(importer, 'SaveLoadWithOneTxt.加载存档').click();
  await paste.waitFor({ state: 'visible' });
  await paste.locator('.clipboard-text').fill(text);
  await paste.locator('.clipboard-send').click();
  await waitForText(importer, 'SaveLoadWithOneTxt.Tips', '存档加载成功');
  assert.equal(await textOf(importer, 'SaveLoadWithOneTxt.Tips'), '存档加载成功');
  await assertCarried(hosts, importer);
});

// The headless host's start screen, one command a line; its JSON answers.
function sim(dataDir, commands) {
  const out = execFileSync(lunhuiBinary(), ['sim', '--screen', 'start', '--data-dir', dataDir], {
    input: commands.join('\n') + '\n',
    encoding: 'utf8',
  });
  return out.trim().split('\n').map((line) => JSON.parse(line));
}

for (const [name, makeSave] of saves) {
  test(`the save text of the headless host imports in the web host and back: ${name}`, async (t) => {
    const source = makeSave();
    const web = freshDataDir();
    const back = freshDataDir();
    const server = await startServer({ dataDir: web });
    const browser = await launchBrowser();
    t.after(async () => {
      await browser.close();
      await server.stop();
      for (const dir of [source, web, back]) removeDir(dir);
    });
    const [, fromSim] = sim(source, ['click SaveLoadWithOneTxt.获取存档', 'clipboard']);
    assert.ok(fromSim.clipboard, 'the sim prints its clipboard');

    const context = await browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
    const page = await startScreen(context, server);
    await page.evaluate((text) => navigator.clipboard.writeText(text), fromSim.clipboard);
    await widget(page, 'SaveLoadWithOneTxt.加载存档').click();
    await waitForText(page, 'SaveLoadWithOneTxt.Tips', '存档加载成功');
    await widget(page, 'SaveLoadWithOneTxt.获取存档').click();
    await waitForText(page, 'SaveLoadWithOneTxt.Tips', '存档本文已复制到黏贴板');
    const fromWeb = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(fromWeb, fromSim.clipboard, 'the same save gives the same text');

    const answers = sim(back, [`clipboard ${fromWeb}`, 'click SaveLoadWithOneTxt.加载存档', 'text SaveLoadWithOneTxt.Tips']);
    assert.equal(answers[2].text, '存档加载成功');
    assert.deepEqual(saveKeys(back, ['SourceTree.']), saveKeys(source, leftBehind));
  });
}

// The target host exported its own save first: the import takes the text the page read at the
// press, however long, and never the host's own earlier text.
test('the save text of a whole game goes from one host to another that exported before', async (t) => {
  const hosts = await twoHosts(t, [], lateSaveCopy());
  const context = await hosts.browser.newContext();
  for (const server of [hosts.from, hosts.to])
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  const importer = await startScreen(context, hosts.to);
  await widget(importer, 'SaveLoadWithOneTxt.获取存档').click();
  await waitForText(importer, 'SaveLoadWithOneTxt.Tips', '存档本文已复制到黏贴板');

  const exporter = await startScreen(context, hosts.from);
  await widget(exporter, 'SaveLoadWithOneTxt.获取存档').click();
  await waitForText(exporter, 'SaveLoadWithOneTxt.Tips', '存档本文已复制到黏贴板');
  const text = await exporter.evaluate(() => navigator.clipboard.readText());
  assert.ok(Buffer.byteLength(text) > 64 * 1024, `a save text of ${Buffer.byteLength(text)} bytes`);

  await widget(importer, 'SaveLoadWithOneTxt.加载存档').click();
  await waitShown(importer, 'SaveLoadWithOneTxt.警告');
  await widget(importer, 'SaveLoadWithOneTxt.加载存档').click();
  await waitForText(importer, 'SaveLoadWithOneTxt.Tips', '存档加载成功');
  assert.ok(await widget(importer, 'SaveLoadWithOneTxt.警告').isHidden(), 'no warning beside the success');
  await hosts.to.stop();
  assert.deepEqual(saveKeys(hosts.target, ['SourceTree.']), saveKeys(hosts.source, leftBehind));
});

test('a clipboard text longer than any save text is refused as too long and changes nothing', async (t) => {
  const dataDir = smallSave();
  const server = await startServer({ dataDir });
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.stop();
    removeDir(dataDir);
  });
  const before = saveKeys(dataDir);
  const context = await browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  const page = await startScreen(context, server);
  // One ideograph more than a save text of 1 MiB has.
  await page.evaluate(() => navigator.clipboard.writeText('一'.repeat(1048577)));
  await widget(page, 'SaveLoadWithOneTxt.加载存档').click();
  await waitForText(page, 'SaveLoadWithOneTxt.Tips', '存档文本太长（超过 1048576 个字），存档未改动', 60000);
  assert.deepEqual(saveKeys(dataDir), before);
});

test('the settings page restores a backup after a confirmation and the game starts afresh on it', async (t) => {
  const dataDir = freshDataDir();
  writeSave(dataDir);
  // The developer's save clear backs the save up first, then clears it.
  sim(dataDir, ['calc 清楚存档']);
  assert.equal(saveKeys(dataDir).battleRank, undefined, 'the save was cleared');
  const server = await startServer({ dataDir });
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.stop();
    removeDir(dataDir);
  });
  const page = await startScreen(await browser.newContext(), server);
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitForText(page, 'BattleSystem.BattleRankText', '1');
  await widget(page, 'BottomBtn[Settings].button').click();
  const entry = widget(page, 'SaveBackupSystem.Entry[0]');
  assert.match(await waitForText(page, 'SaveBackupSystem.Entry[0]', /^#1 清除存档前/), /^#1 清除存档前/);
  await entry.click();
  await waitShown(page, 'SaveBackupSystem.ConfirmPanel');
  await widget(page, 'SaveBackupSystem.ConfirmBtn').click();
  await waitForText(page, 'SaveLoadWithOneTxt.Tips', '已恢复存档备份 #1');
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitForText(page, 'BattleSystem.BattleRankText', '321');
});
