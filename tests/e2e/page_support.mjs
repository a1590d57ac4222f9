// Helpers of the page build's browser tests (*.page.mjs): the build folder served by a plain
// static server, the game started in a page of it, and the save the page keeps in IndexedDB.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { widget, waitShown } from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const buildDir = process.env.LUNHUI_WEB_DIR ?? path.resolve(here, '../../build/web');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
};

// A static server of the build folder under /lunhui/, as any web space would host it.
// `published` replaces files by name, as a newer build put on the server would. A request of
// /hold is never answered: `held()` resolves once one came (a page that waits on it is stuck).
// / is an empty page of the same site, outside the build.
export function startStaticServer() {
  const requests = [];
  const published = new Map();
  let holdCame;
  const held = new Promise((resolve) => { holdCame = resolve; });
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    requests.push(url.pathname);
    if (url.pathname === '/hold') {
      holdCame();
      return;
    }
    if (url.pathname === '/') {
      response.writeHead(200, { 'Content-Type': types['.html'] }).end('<!doctype html><title>site</title>');
      return;
    }
    const name = url.pathname === '/lunhui/' ? 'index.html' : url.pathname.replace(/^\/lunhui\//, '');
    const file = path.join(buildDir, name);
    if (!url.pathname.startsWith('/lunhui/') || name.includes('/') || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] ?? 'application/octet-stream' });
    response.end(published.get(name) ?? readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    // localhost, not 127.0.0.1: another origin than `lunhui serve`, and a secure one.
    resolve({ server, requests, published, held: () => held, base: `http://localhost:${port}/lunhui/`, origin: `http://localhost:${port}` });
  }));
}

// Opens the page build's start screen (the game compiles and reads its save first).
export async function openStartScreen(page, base) {
  await page.goto(base);
  await waitShown(page, 'LoadingText.StartGameBtn', 30000);
}

export async function startTheGame(page) {
  await waitShown(page, 'LoadingText.StartGameBtn', 30000);
  await widget(page, 'LoadingText.StartGameBtn').click();
  await waitShown(page, 'BattleSystem.Battle');
}

// Waits until IndexedDB holds the page's save folder as it is now.
export async function waitSaved(page) {
  await page.waitForFunction(() => globalThis.lunhuiPageHost.saved(), null, { timeout: 10000 });
}

// The save keys the page keeps in IndexedDB with their texts, once the copy there has caught up
// with the game: the plain files of the save folder (the hidden folders are the host's).
export async function storedSaveKeys(page) {
  await waitSaved(page);
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/lunhui');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const keys = {};
      const cursor = store.openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) {
          open.result.close();
          resolve(keys);
          return;
        }
        const name = /^\/lunhui\/([^/]+)$/.exec(entry.key)?.[1];
        if (name && !name.startsWith('.') && entry.value.contents) keys[name] = new TextDecoder().decode(entry.value.contents);
        entry.continue();
      };
    };
  }));
}
