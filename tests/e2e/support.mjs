// Helpers of the browser tests and of the screenshot script: start the real `lunhui serve` on a
// free port with its own save folder, and launch Debian's chromium through playwright-core.
import { spawn, execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));

export function lunhuiBinary() {
  return process.env.LUNHUI_BIN ?? path.resolve(here, '../../build/dev/lunhui');
}

// The chromium on PATH (Debian's); playwright never downloads a browser here.
export function chromiumExecutable() {
  if (process.env.CHROMIUM_BIN) return process.env.CHROMIUM_BIN;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/setup installs it)');
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumExecutable(),
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
}

export function freshDataDir() {
  return mkdtempSync(path.join(tmpdir(), 'lunhui-e2e-'));
}

// A fresh save folder holding the save of a whole game (every layer open, the longest progress
// series), copied from the one the ctest fixture late_save makes (LUNHUI_LATE_SAVE names it).
export function lateSaveCopy() {
  const from = process.env.LUNHUI_LATE_SAVE ?? path.resolve(here, '../../build/dev/tests/late-save');
  const to = freshDataDir();
  for (const name of readdirSync(from)) {
    if (name.startsWith('.') || !statSync(path.join(from, name)).isFile()) continue;
    copyFileSync(path.join(from, name), path.join(to, name));
  }
  return to;
}

export function removeDir(dir) {
  rmSync(dir, { recursive: true, force: true });
}

// Starts `lunhui serve` and resolves once it printed its address. port 0 lets the system pick
// a free port; the printed address names it.
export function startServer({ dataDir, port = 0, args = [] }) {
  const child = spawn(lunhuiBinary(), ['serve', '--port', String(port), '--data-dir', dataDir, ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stdout = '';
  let stderr = '';
  const logWaiters = new Set(); // { text, resolve }
  child.stderr.on('data', (chunk) => {
    stderr += chunk;
    for (const waiter of logWaiters) {
      if (!stderr.includes(waiter.text)) continue;
      logWaiters.delete(waiter);
      waiter.resolve();
    }
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`lunhui printed no address in time\n${stderr}`)), 30000);
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`lunhui exited with ${code} before serving\n${stderr}`));
    });
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const match = /(http:\/\/[^\s?]+)\?token=([0-9a-f]+)/.exec(stdout);
      if (!match) return;
      clearTimeout(timer);
      const base = new URL(match[1]);
      resolve({
        url: `${match[1]}?token=${match[2]}`,
        base: base.href,
        origin: base.origin,
        port: Number(base.port),
        token: match[2],
        child,
        log: () => stderr,
        // Resolves once the host's log holds text; rejects after timeout ms.
        waitForLog(text, timeout = 20000) {
          if (stderr.includes(text)) return Promise.resolve();
          return new Promise((resolveLog, rejectLog) => {
            const waiter = { text, resolve: () => { clearTimeout(waiter.timer); resolveLog(); } };
            waiter.timer = setTimeout(() => {
              logWaiters.delete(waiter);
              rejectLog(new Error(`the log never said "${text}"\n${stderr}`));
            }, timeout);
            logWaiters.add(waiter);
          });
        },
        exited,
        async stop(signal = 'SIGINT') {
          if (child.exitCode === null && child.signalCode === null) child.kill(signal);
          return exited;
        },
      });
    });
  });
}

// --- Reading and playing the page like a person -------------------------------------------------

export function widget(page, id) {
  return page.locator(`[data-id="${id}"]`);
}

export async function textOf(page, id) {
  return (await widget(page, id).textContent()) ?? '';
}

// Waits until the widget's text satisfies want (a text, a RegExp or a predicate).
export async function waitForText(page, id, want, timeout = 20000) {
  const handle = await page.waitForFunction(
    ([selector, kind, source]) => {
      const el = document.querySelector(selector);
      if (!el) return false;
      const text = el.textContent ?? '';
      if (kind === 'text') return text === source;
      return new RegExp(source).test(text);
    },
    [`[data-id="${id}"]`, want instanceof RegExp ? 'regexp' : 'text', want instanceof RegExp ? want.source : want],
    { timeout, polling: 'raf' },
  );
  await handle.dispose();
  return textOf(page, id);
}

export async function waitShown(page, id, timeout = 20000) {
  await widget(page, id).waitFor({ state: 'visible', timeout });
}

export async function waitHidden(page, id, timeout = 20000) {
  await widget(page, id).waitFor({ state: 'hidden', timeout });
}

// Opens the printed address and taps 开始游戏 when the start screen is shown.
export async function openMainScreen(page, server) {
  await page.goto(server.url);
  await Promise.race([
    waitShown(page, 'LoadingText.StartGameBtn'),
    waitShown(page, 'BattleSystem.Battle'),
  ]);
  if (await widget(page, 'LoadingText.StartGameBtn').isVisible()) await widget(page, 'LoadingText.StartGameBtn').click();
  await waitShown(page, 'BattleSystem.Battle');
}

// The battle rank the page shows, as a number.
export async function rankOf(page) {
  return Number(await textOf(page, 'BattleSystem.BattleRankText'));
}

// Waits until the page shows a battle rank of at least `rank`.
export async function waitForRankAtLeast(page, rank, timeout = 20000) {
  const handle = await page.waitForFunction(
    (least) => Number(document.querySelector('[data-id="BattleSystem.BattleRankText"]')?.textContent) >= least,
    rank,
    { timeout, polling: 'raf' },
  );
  await handle.dispose();
}

// Holds a button down with the mouse until shown() resolves (a wait on what the page shows),
// then lets go.
export async function holdUntil(page, id, shown) {
  const box = await widget(page, id).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  try {
    await shown();
  } finally {
    await page.mouse.up();
  }
}

// Starts `lunhui serve` on a fresh save folder holding `save` (key → stored text), opens the
// main screen at phone size and cleans everything up when the test ends.
export async function openWithSave(t, save, viewport = { width: 390, height: 844 }) {
  const opened = await serveAndOpenPage(t, { dataDir: saveFolder(save), viewport });
  await openMainScreen(opened.page, opened.server);
  return opened;
}

// A fresh save folder holding `save` (key → stored text).
export function saveFolder(save) {
  const dataDir = freshDataDir();
  for (const [key, value] of Object.entries(save)) writeFileSync(path.join(dataDir, key), `${value}\n`);
  return dataDir;
}

// Starts `lunhui serve` on `dataDir` (a fresh save folder unless given) and opens a page (at phone
// size unless other context options are given, with the browser permissions named granted for
// the server's origin) on its start screen; the browser, the server and the folder go when the
// test ends.
export async function serveAndOpenPage(t, {
  dataDir = freshDataDir(), viewport = { width: 390, height: 844 }, contextOptions = { viewport }, permissions = [],
} = {}) {
  const browser = await launchBrowser();
  const server = await startServer({ dataDir });
  t.after(async () => {
    await browser.close();
    await server.stop();
    removeDir(dataDir);
  });
  const context = await browser.newContext(contextOptions);
  if (permissions.length > 0) await context.grantPermissions(permissions, { origin: server.origin });
  const page = await context.newPage();
  return { page, server, dataDir };
}

// --- A save with a recorded progress series ------------------------------------------------------

// The stored line of five hours of play sampled every two minutes: the levels climb over many
// decades, the sacrifice opens at 1.5 h and the sublimation at 4 h (the form the game stores
// under "StatsSeries": version|spacing|milestones|time,soul rank,soul prototype,soul crystals,
// reincarnation points,battle rank,reincarnations;...).
export function progressSeriesLine() {
  const samples = [];
  for (let t = 0; t <= 5 * 3600; t += 120) {
    const h = t / 3600;
    const soulRank = h < 0.1 ? 0 : 10 ** (1 + h * 4);
    const prototype = h < 1.5 ? 0 : 10 ** ((h - 1.5) * 2.2);
    const crystals = h < 4 ? 0 : 1 + Math.floor((h - 4) * 6);
    const points = h < 0.1 ? 0 : 10 ** (1 + h * 3.6) * (1.2 - ((t / 120) % 5) / 10);
    const battleRank = 1 + 10 ** (0.5 + h * 4.1);
    const lives = Math.floor(h * 40);
    samples.push([t, soulRank, prototype, crystals, points, battleRank, lives].map((v) => String(+v.toPrecision(6))).join(','));
  }
  return `1|120|${0.1 * 3600},${1.5 * 3600},${4 * 3600}|${samples.join(';')}`;
}

// Writes a save of the player of progressSeriesLine() into dataDir: the series, the reincarnation
// count and the layers its milestones passed.
export function writeProgressSave(dataDir) {
  const keys = {
    StatsSeries: progressSeriesLine(),
    RecurrentCount: '200',
    soulRank: '1e+21',
    HasImmo: 'true',
    SoulPrototype: '2000000',
    HasSublimation: 'true',
    SoulSPAR: '7',
    IsOpenSettleUI: 'false',
  };
  for (const [key, value] of Object.entries(keys)) writeFileSync(path.join(dataDir, key), `${value}\n`);
}
