// Measures what the page costs the browser tab at phone size (390×844) during automatic combat:
// the share of one core the tab's main thread is busy (Chromium's performance metrics), what the
// tab's processes take in all (the renderer and, in the page build, its workers), and the long
// tasks (over 50 ms). Run it against a release build, for the web host's page or the page build:
//
//   node docs/measure-tab-cpu.mjs [SECONDS] [--page-build] [--save DIR] [--throttle N] [--profile]
//
// --save DIR starts from a copy of the save folder DIR (`lunhui autoplay --until 最终的升华
// --data-dir DIR` makes a late one); without it the game is fresh. --throttle N slows the tab's
// CPU N times, as a cheap phone would be (Emulation.setCPUThrottlingRate). --page-build measures
// build/web (scripts/build-web; LUNHUI_WEB_DIR for another) served from a static server, with the
// save planted in its IndexedDB; otherwise the page of `lunhui serve` (LUNHUI_BIN, by default
// build/release/lunhui). --profile also records the main thread's JavaScript (and WebAssembly)
// over the window and prints where its time went, by function and by script. --reduced-motion
// measures the page as a browser asking for reduced motion shows it (no animations).
import { cpSync, readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
process.env.LUNHUI_BIN ??= path.resolve(here, '../build/release/lunhui');
const { startServer, launchBrowser, freshDataDir, removeDir, widget, textOf, waitShown } =
  await import('../tests/e2e/support.mjs');
const { startStaticServer } = await import('../tests/e2e/page_support.mjs');

const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : undefined;
};
const seconds = Number(args.find((a, i) => /^\d+$/.test(a) && !['--throttle'].includes(args[i - 1])) ?? 60);
const pageBuild = args.includes('--page-build');
const saveDir = option('--save');
const throttle = Number(option('--throttle') ?? 1);
const profile = args.includes('--profile');

// The save folder's plain files (its keys), name → text.
function saveKeys(dir) {
  const keys = {};
  if (!dir) return keys;
  for (const name of readdirSync(dir)) {
    const file = path.join(dir, name);
    if (!name.startsWith('.') && statSync(file).isFile()) keys[name] = readFileSync(file, 'utf8');
  }
  return keys;
}

// Writes the keys into the page build's IndexedDB the way emscripten's IDBFS keeps a folder, from
// a page of the same origin before the game has opened it.
async function plantSave(page, keys) {
  await page.evaluate((files) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/lunhui', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      const now = new Date();
      store.put({ timestamp: now, mode: 0o40777 }, '/lunhui');
      for (const [name, text] of Object.entries(files))
        store.put({ timestamp: now, mode: 0o100666, contents: new TextEncoder().encode(text) }, `/lunhui/${name}`);
      transaction.oncomplete = () => {
        open.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), keys);
}

// A phone's touch screen: taps, and no mouse pointer resting over the page, which would make the
// browser test what it hovers after every change of the layout.
async function openMainScreen(page, address) {
  await page.goto(address);
  await waitShown(page, 'LoadingText.StartGameBtn', 30000);
  await widget(page, 'LoadingText.StartGameBtn').tap();
  await waitShown(page, 'BattleSystem.Battle', 30000);
}

async function openGame(browser) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.addInitScript(() => {
    globalThis.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) globalThis.__longTasks.push(entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  if (pageBuild) {
    const site = await startStaticServer();
    cleanups.push(() => site.server.close());
    await page.goto(`${site.origin}/`);
    await plantSave(page, saveKeys(saveDir));
    await openMainScreen(page, site.base);
  } else {
    const dataDir = freshDataDir();
    cleanups.push(() => removeDir(dataDir));
    if (saveDir) cpSync(saveDir, dataDir, { recursive: true, filter: (src) => !/[/\\]\.(lock|web-host)$/.test(src) });
    const server = await startServer({ dataDir });
    cleanups.push(() => server.stop());
    await openMainScreen(page, server.url);
  }
  return page;
}

// Automatic combat on, and a battle under way.
async function startAutomaticCombat(page) {
  if (!/开$/.test(await textOf(page, 'BattleSystem.AutoCombatBtnText'))) await widget(page, 'BattleSystem.AutoCombat').tap();
  await page.waitForFunction(() => /开$/.test(document.querySelector('[data-id="BattleSystem.AutoCombatBtnText"]').textContent));
  const battle = widget(page, 'BattleSystem.Battle');
  if (await battle.getAttribute('aria-disabled') !== 'true') await battle.tap();
}

function metricsOf({ metrics }) {
  return Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
}

// The self time of a CPU profile by function and by script, the largest first.
function printProfile({ nodes, samples, timeDeltas }, wall) {
  const byId = new Map(nodes.map((n) => [n.id, n]));
  const self = new Map();
  samples.forEach((id, i) => self.set(id, (self.get(id) ?? 0) + (timeDeltas[i] ?? 0)));
  const byFunction = new Map();
  const byScript = new Map();
  for (const [id, micros] of self) {
    const { functionName, url, lineNumber } = byId.get(id).callFrame;
    if (functionName === '(idle)') continue;
    const script = url ? url.slice(url.lastIndexOf('/') + 1) : '(no script)';
    const name = `${functionName || '(anonymous)'} ${script}:${lineNumber + 1}`;
    byFunction.set(name, (byFunction.get(name) ?? 0) + micros);
    byScript.set(script, (byScript.get(script) ?? 0) + micros);
  }
  const show = (title, table, count) => {
    console.log(title);
    for (const [name, micros] of [...table].sort((a, b) => b[1] - a[1]).slice(0, count))
      console.log(`  ${(micros / 1e4 / wall).toFixed(2).padStart(6)} %  ${name}`);
  };
  // "(program)" is the browser's own work on the thread (style, layout, paint, messages).
  show('profile by script (share of one core):', byScript, 8);
  show('profile by function:', byFunction, 25);
}

// CPU seconds of the tab's renderer processes (their workers included), from the browser.
async function rendererCpu(browserSession) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

const cleanups = [];
const browser = await launchBrowser();
const reduce = args.includes('--reduced-motion');
try {
  const page = await openGame(browser);
  if (reduce) await page.emulateMedia({ reducedMotion: 'reduce' });
  await startAutomaticCombat(page);
  const cdp = await page.context().newCDPSession(page);
  const browserSession = await browser.newBrowserCDPSession();
  if (throttle !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await cdp.send('Performance.enable'); // wall time of tasks: a throttled task takes longer, as on a slow phone
  await page.waitForTimeout(5000); // into the rhythm of battles
  const battles0 = await textOf(page, 'BattleSystem.BattleCountText');
  await page.evaluate(() => { globalThis.__longTasks.length = 0; });
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
  }
  const m0 = metricsOf(await cdp.send('Performance.getMetrics'));
  const cpu0 = await rendererCpu(browserSession);
  const t0 = performance.now();
  await page.waitForTimeout(seconds * 1000);
  const m1 = metricsOf(await cdp.send('Performance.getMetrics'));
  const cpu1 = await rendererCpu(browserSession);
  const wall = (performance.now() - t0) / 1000;
  const longTasks = await page.evaluate(() => globalThis.__longTasks.slice());
  const recorded = profile ? (await cdp.send('Profiler.stop')).profile : null;
  const battles1 = await textOf(page, 'BattleSystem.BattleCountText');

  const share = (name) => (m1[name] - m0[name]) / wall;
  const pct = (v) => `${(v * 100).toFixed(2)} %`;
  console.log(`${pageBuild ? 'page build' : 'web host page'}, ${saveDir ? `save ${path.basename(saveDir)}` : 'fresh save'}, ` +
    `CPU ×${throttle}, ${wall.toFixed(0)} s of automatic combat (battles of this life ${battles0} → ${battles1})`);
  console.log(`main thread busy:   ${pct(share('TaskDuration'))} of one core ` +
    `(script ${pct(share('ScriptDuration'))}, style ${pct(share('RecalcStyleDuration'))}, layout ${pct(share('LayoutDuration'))})`);
  console.log(`renderer processes: ${pct((cpu1 - cpu0) / wall)} of one core`);
  console.log(`long tasks:         ${longTasks.length}, the longest ${longTasks.length ? Math.max(...longTasks).toFixed(0) : 0} ms`);
  if (recorded) printProfile(recorded, wall);
} finally {
  await browser.close();
  for (const cleanup of cleanups.reverse()) await cleanup();
}
