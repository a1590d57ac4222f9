// The page build (build/web, made by scripts/build-web) in a real browser: served by a plain
// static server, it installs its service worker, then plays with the page's network cut, keeps
// its save in the browser's storage across a reload, and starts again from the cache.
// Run by the ctest test page_build_browser_tests (label web), which skips without build/web.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  launchBrowser, widget, textOf, waitForText, waitShown, startServer, freshDataDir, removeDir,
} from './support.mjs';
import { buildDir, startStaticServer, startTheGame } from './page_support.mjs';

let statics;
let browser;
let context;
let page;
let base;

before(async () => {
  statics = await startStaticServer();
  base = statics.base;
  browser = await launchBrowser();
  context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  page = await context.newPage();
});

after(async () => {
  await browser?.close();
  statics?.server.close();
});

test('the first visit shows the start screen and installs the service worker', async () => {
  await page.goto(base);
  await waitShown(page, 'LoadingText.StartGameBtn', 30000);
  assert.equal(await textOf(page, 'Screen.Title'), '轮回');
  const firstFrameMs = await page.evaluate(() => globalThis.lunhuiPageHost.status.firstFrameMs);
  assert.ok(firstFrameMs > 0, 'the game ran its first frame');
  console.log(`page build: first frame at ${Math.round(firstFrameMs)} ms after the page's start`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith('lunhui-')));
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  });
  assert.ok(cached.includes('/lunhui/lunhui.wasm') && cached.includes('/lunhui/index.html'), `cached: ${cached}`);
  const manifest = await page.evaluate(() => document.querySelector('link[rel=manifest]')?.href);
  assert.equal(manifest, `${base}manifest.webmanifest`);
  // Chromium's own verdict on "install app"; a test browser's context is always incognito-like.
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  await cdp.detach();
});

test('with the network cut, a battle is played and the settings are saved to the browser', async () => {
  await context.setOffline(true);
  await startTheGame(page);
  await widget(page, 'BattleSystem.Battle').click();
  await waitForText(page, 'BattleSystem.BattleStateText', '战斗中...');
  await waitShown(page, 'BattleSystem.SettleUI', 30000);
  assert.match(await textOf(page, 'BattleSystem.SettleUITitle'), /^(胜利|失败)$/);
  await waitForText(page, 'BattleSystem.BattleStateText', '开始战斗', 30000);
  await widget(page, 'BattleSystem.AutoRecurrent').click();
  await waitForText(page, 'BattleSystem.AutoRecurrentBtnText', '自动轮回:开');
  await widget(page, 'BottomBtn[Settings].button').click();
  // The store lands a frame's writes at its end, and the page copies them to IndexedDB after it.
  const stored = await page.evaluate(() => globalThis.lunhuiPageHost.status.savesStored);
  await widget(page, 'SFXControlBtn.SwithcBtn').click();
  await waitForText(page, 'SFXControlBtn.BtnText', '音效:按键');
  await page.waitForFunction((seen) => globalThis.lunhuiPageHost.status.savesStored > seen, stored, { timeout: 10000 });
  const keys = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/lunhui');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      all.onsuccess = () => resolve(all.result);
    };
  }));
  assert.ok(keys.length > 1, `the save folder is in IndexedDB: ${keys}`);
});

test('a reload with no network starts from the cache and finds the save', async () => {
  const before = statics.requests.length;
  await page.reload();
  await startTheGame(page);
  assert.equal(statics.requests.length, before, 'nothing reached the server');
  assert.equal(await textOf(page, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开');
  assert.equal(await textOf(page, 'SFXControlBtn.BtnText'), '音效:按键');
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker serves the page');
  assert.equal(await page.evaluate(() => globalThis.lunhuiPageHost.status.error), null);
});

test('a newer build on the server is installed in the background and runs at the next start', async () => {
  await context.setOffline(false);
  const sw = readFileSync(path.join(buildDir, 'sw.js'), 'utf8');
  const oldBuild = /const build = '([0-9a-f]+)'/.exec(sw)[1];
  statics.published.set('sw.js', sw.replace(`'${oldBuild}'`, "'newer'"));
  statics.published.set('index.html', readFileSync(path.join(buildDir, 'index.html'), 'utf8')
    .replace('<title>轮回</title>', '<title>轮回 newer</title>'));
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const taken = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    await registration.update();
    await taken;
  });
  await page.waitForFunction(async () => (await caches.keys()).join() === 'lunhui-newer', null,
    { timeout: 30000, polling: 200 });
  assert.equal(await page.title(), '轮回', 'the running page keeps its build');
  await context.setOffline(true);
  await page.reload();
  await startTheGame(page);
  assert.equal(await page.title(), '轮回 newer');
  assert.equal(await textOf(page, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开', 'the save outlives the update');
});

test('a second tab waits for the first instead of playing the same save beside it', async () => {
  const second = await context.newPage();
  try {
    await second.goto(base);
    await second.locator('#connection').waitFor({ state: 'visible', timeout: 30000 });
    assert.match(await second.locator('#connection').textContent(), /另一个标签页/);
    assert.equal(await widget(second, 'LoadingText.StartGameBtn').count(), 0, 'no game runs in the second tab');
    await page.close();
    await waitShown(second, 'LoadingText.StartGameBtn', 30000);
    assert.ok(await second.locator('#connection').isHidden());
    await widget(second, 'LoadingText.StartGameBtn').click();
    await waitShown(second, 'BattleSystem.Battle');
    assert.equal(await textOf(second, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开', 'it plays the same save');
  } finally {
    await second.close();
  }
});

test('lunhui serve serves the same build at /offline/, without the token', async () => {
  const dataDir = freshDataDir();
  const server = await startServer({ dataDir, args: ['--offline-dir', buildDir] });
  const errors = [];
  const other = await browser.newContext({ viewport: { width: 390, height: 844 } });
  try {
    const served = await other.newPage();
    served.on('pageerror', (error) => errors.push(error.message));
    served.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    await served.goto(`${server.base}offline`);
    assert.equal(new URL(served.url()).pathname, '/offline/', 'the bare name leads into the folder');
    await waitShown(served, 'LoadingText.StartGameBtn', 30000);
    await served.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    assert.deepEqual(errors, [], 'the policy lets the page compile its WebAssembly and run its worker');
  } finally {
    await other.close();
    await server.stop();
    removeDir(dataDir);
  }
});
