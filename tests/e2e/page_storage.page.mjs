// The page build's save in IndexedDB under faults: a record that cannot be read or lies outside
// the save folder is skipped and the game starts without it; a copy that fails (a full quota) is
// shown on the top bar and lands once it can; a save that cannot be opened at all stops the game
// with a banner that says so. Run by the ctest test page_build_browser_tests, which skips
// without build/web.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, widget, textOf, waitForText, waitShown, waitHidden } from './support.mjs';
import { startStaticServer, startTheGame, waitSaved, storedSaveKeys } from './page_support.mjs';

async function pageBuildBrowser(t) {
  const statics = await startStaticServer();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    statics.server.closeAllConnections();
    statics.server.close();
  });
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  return { statics, base: statics.base, origin: statics.origin, context };
}

async function openGame(context, base) {
  const page = await context.newPage();
  await page.goto(base);
  await startTheGame(page);
  return page;
}

async function toggleAutoRecurrent(page, to) {
  await widget(page, 'BattleSystem.AutoRecurrent').click();
  await waitForText(page, 'BattleSystem.AutoRecurrentBtnText', `自动轮回:${to}`);
}

// Runs fn(db) in a page of the site outside the build, on the save's database opened at
// `version` (its current one when absent; a new database gets the store).
async function withSaveDatabase(context, origin, fn, arg, version) {
  const site = await context.newPage();
  try {
    await site.goto(`${origin}/`);
    return await site.evaluate(async ({ body, arg, version }) => {
      const db = await new Promise((resolve, reject) => {
        const open = version ? indexedDB.open('/lunhui', version) : indexedDB.open('/lunhui');
        open.onupgradeneeded = () => {
          if (!open.result.objectStoreNames.contains('FILE_DATA')) {
            open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
          }
        };
        open.onerror = () => reject(open.error);
        open.onsuccess = () => resolve(open.result);
      });
      try {
        return await new Function('db', 'arg', `return (${body})(db, arg);`)(db, arg);
      } finally {
        db.close();
      }
    }, { body: fn.toString(), arg, version });
  } finally {
    await site.close();
  }
}

// Puts records into the save's store: { key, value } where the value's "@now" is the time now
// and { "@bytes": TEXT } the bytes of TEXT.
function plantRecords(context, origin, records, version) {
  return withSaveDatabase(context, origin, (db, planted) => new Promise((resolve, reject) => {
    const revive = (v) => {
      if (v === '@now') return new Date();
      if (v && typeof v === 'object' && '@bytes' in v) return new TextEncoder().encode(v['@bytes']);
      return v;
    };
    const transaction = db.transaction('FILE_DATA', 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    for (const { key, value } of planted) {
      store.put(value && typeof value === 'object'
        ? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, revive(v)])) : value, key);
    }
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
  }), records, version);
}

// Every key of the save's store with its contents as text (null where there are none).
function storedRecords(context, origin) {
  return withSaveDatabase(context, origin, (db) => new Promise((resolve, reject) => {
    const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
    const keys = store.getAllKeys();
    const values = store.getAll();
    values.onerror = () => reject(values.error);
    values.onsuccess = () => resolve(keys.result.map((key, i) => [String(key),
      ArrayBuffer.isView(values.result[i]?.contents) ? new TextDecoder().decode(values.result[i].contents) : null]));
  })).then((entries) => new Map(entries));
}

const fileMode = 0o100666;
const goodFile = { timestamp: '@now', mode: fileMode, contents: { '@bytes': 'true' } };

// Each case plants records beside a save that has 自动轮回 on, then starts the game.
const badRecords = [
  {
    what: "a save key's record whose contents are null: the game starts without that key",
    records: [{ key: '/lunhui/IsAutoRecurrent', value: { ...goodFile, contents: null } }],
    autoRecurrent: '关',
  },
  {
    what: 'records keyed outside the save folder',
    records: [
      { key: '/etc/evil', value: goodFile },
      { key: '/lunhui/../etc/evil', value: goodFile },
      { key: '/lunhuiX/evil', value: goodFile },
      { key: 7, value: goodFile },
    ],
    autoRecurrent: '开',
    leftAlone: ['/etc/evil', '/lunhui/../etc/evil', '/lunhuiX/evil', '7'],
  },
  {
    what: 'a record whose timestamp is not a time',
    records: [{ key: '/lunhui/Stray', value: { ...goodFile, timestamp: 'yesterday' } }],
    autoRecurrent: '开',
    leftAlone: ['/lunhui/Stray'],
  },
  {
    what: 'records that are not records of a file',
    records: [
      { key: '/lunhui/NotARecord', value: 'text' },
      { key: '/lunhui/NoMode', value: { ...goodFile, mode: 'file' } },
      { key: '/lunhui/ALink', value: { ...goodFile, mode: 0o120777 } },
    ],
    autoRecurrent: '开',
    leftAlone: ['/lunhui/NotARecord', '/lunhui/NoMode', '/lunhui/ALink'],
  },
];

for (const c of badRecords) {
  test(`the page build starts beside ${c.what}, and goes on saving`, async (t) => {
    const { base, origin, context } = await pageBuildBrowser(t);
    const first = await openGame(context, base);
    await toggleAutoRecurrent(first, '开');
    await waitSaved(first);
    await first.close();
    await plantRecords(context, origin, c.records);

    const game = await openGame(context, base);
    assert.equal(await textOf(game, 'BattleSystem.AutoRecurrentBtnText'), `自动轮回:${c.autoRecurrent}`);

    // The game goes on saving: its next write reaches IndexedDB, and a restart finds it.
    const next = c.autoRecurrent === '开' ? '关' : '开';
    await toggleAutoRecurrent(game, next);
    const keys = await storedSaveKeys(game);
    assert.equal(keys.IsAutoRecurrent, String(next === '开'));
    const skipped = await game.evaluate(() => globalThis.lunhuiPageHost.status.skipped);
    assert.deepEqual(skipped.map((s) => s.key).sort(), c.records.map((r) => String(r.key)).sort(),
      `each bad record is skipped with its reason: ${JSON.stringify(skipped)}`);
    await game.reload();
    await startTheGame(game);
    assert.equal(await textOf(game, 'BattleSystem.AutoRecurrentBtnText'), `自动轮回:${next}`);
    assert.deepEqual(await game.evaluate(() => globalThis.lunhuiPageHost.status.skipped.map((s) => s.key).sort()),
      (c.leftAlone ?? []).sort(), 'a record the game wrote again is read again; the others are skipped again');
    await game.close();

    const stored = await storedRecords(context, origin);
    for (const key of c.leftAlone ?? []) assert.ok(stored.has(key), `${key} is left as it was`);
  });
}

// IndexedDB as it is on a full quota, while the page's `quotaFull` is true: a write is taken,
// then its transaction aborts with a QuotaExceededError instead of committing. (Chromium's own
// quota override of the DevTools protocol holds only for an origin that has not used its
// storage yet.)
async function emulateQuota(page) {
  await page.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      if (globalThis.quotaFull) {
        const { transaction } = this;
        request.addEventListener('success', () => {
          Object.defineProperty(transaction, 'error', {
            configurable: true, get: () => new DOMException('The quota has been exceeded.', 'QuotaExceededError'),
          });
          try {
            transaction.abort();
          } catch {
            // an earlier write aborted it
          }
        });
      }
      return request;
    };
  });
}

const setQuotaFull = (page, full) => page.evaluate((value) => { globalThis.quotaFull = value; }, full);

test('a copy to IndexedDB that fails is shown on the top bar and lands once the storage has room', async (t) => {
  const { base, context } = await pageBuildBrowser(t);
  const game = await context.newPage();
  await emulateQuota(game);
  await game.goto(base);
  await startTheGame(game);
  await waitSaved(game);
  await setQuotaFull(game, true);
  await toggleAutoRecurrent(game, '开');
  await waitShown(game, 'Screen.SaveNotice', 10000);
  assert.match(await textOf(game, 'Screen.SaveNotice'), /^存档失败：磁盘已满/);
  assert.match(await game.evaluate(() => globalThis.lunhuiPageHost.status.copyFault), /QuotaExceededError/);
  assert.equal(await game.evaluate(() => globalThis.lunhuiPageHost.saved()), false);
  const failed = await game.evaluate(() => globalThis.lunhuiPageHost.status.savesStored);
  await game.waitForTimeout(2500); // the retries fail too, and the game plays on
  assert.equal(await game.evaluate(() => globalThis.lunhuiPageHost.status.savesStored), failed);
  assert.ok(await widget(game, 'Screen.SaveNotice').isVisible());

  // Room again: a retry lands the copy with no other write, and the notice goes.
  await setQuotaFull(game, false);
  await waitSaved(game);
  await waitHidden(game, 'Screen.SaveNotice');
  assert.equal(await game.evaluate(() => globalThis.lunhuiPageHost.status.copyFault), null);
  assert.equal((await storedSaveKeys(game)).IsAutoRecurrent, 'true');
  await game.reload();
  await startTheGame(game);
  assert.equal(await textOf(game, 'BattleSystem.AutoRecurrentBtnText'), '自动轮回:开');
});

test('a save that cannot be opened stops the game with a banner that says so, and stays as it was', async (t) => {
  const { base, origin, context } = await pageBuildBrowser(t);
  // A newer build's save: its database has a version this build cannot open.
  await plantRecords(context, origin, [{ key: '/lunhui/IsAutoRecurrent', value: goodFile }], 99);
  const page = await context.newPage();
  await page.goto(base);
  const banner = page.locator('#connection');
  await banner.waitFor({ state: 'visible', timeout: 30000 });
  await page.waitForTimeout(2000); // a client that retried would have said so by now
  assert.equal(await banner.locator('.connection-title').textContent(), '存档无法读取');
  assert.match(await banner.locator('.connection-detail').textContent(), /VersionError.*存档没有改动/);
  assert.equal(await widget(page, 'LoadingText.StartGameBtn').count(), 0, 'no game runs');
  await page.close();
  const stored = await storedRecords(context, origin);
  assert.deepEqual([...stored], [['/lunhui/IsAutoRecurrent', 'true']]);
});
