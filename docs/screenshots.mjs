// Makes the screenshots of the README from the real page: it starts `lunhui serve` on a free
// port with a fresh save folder, plays a little in headless chromium and photographs the start
// screen, the battle page and the pages of the sacrifice (with its confirmation), the equipment,
// the bosses, the progress charts with the lifetime totals (统计) and the settings (设置) at phone
// size (390×844) and the battle page on a desktop (1280×800);
// then the top of the pace report page of a game day of `lunhui autoplay` (its facts, two charts),
// the 存档 section of the settings page on a phone and the breakdown panel of the stats on the
// save of a whole game.
//
//   scripts/setup && cmake --preset release && cmake --build --preset release
//   node docs/screenshots.mjs            # LUNHUI_BIN=... to photograph another build
//   node docs/screenshots.mjs saves      # only the shots named (phone, desktop, pages, stats, pace, saves, breakdown)
//
// Chinese texts need a CJK font in the system (scripts/setup installs fonts-noto-cjk).
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
process.env.LUNHUI_BIN ??= path.resolve(here, '../build/release/lunhui');
const { startServer, launchBrowser, freshDataDir, removeDir, openMainScreen, widget, waitShown, writeProgressSave,
  lunhuiBinary } = await import('../tests/e2e/support.mjs');

const out = (name) => path.join(here, 'images', name);

// Waits until every animation that ends has ended (an entering modal, a bar catching up); the
// endless ones (the wheel, the glow) go on.
async function waitForStillness(page) {
  await page.waitForFunction(() => document.getAnimations().every((a) =>
    a.effect?.getTiming().iterations === Infinity || a.playState !== 'running'), null, { polling: 'raf' });
}

// A player of the first minutes, with the settlement panel off so that battles follow each other.
function seededSave() {
  const dir = freshDataDir();
  writeFileSync(path.join(dir, 'IsOpenSettleUI'), 'false\n');
  return dir;
}

// A player at the sacrifice threshold: every page has something to show, and 献祭 asks first.
function thresholdSave() {
  const dir = freshDataDir();
  writeFileSync(path.join(dir, 'soulRank'), '1e+12\n');
  writeFileSync(path.join(dir, 'IsConfirmImmo'), 'true\n');
  writeFileSync(path.join(dir, '桃木剑Own'), '12\n');
  writeFileSync(path.join(dir, '桃木剑IsEquiping'), 'true\n');
  writeFileSync(path.join(dir, 'BOSS01Live'), 'false\n');
  return dir;
}

// The question a press of 献祭 asks with 献祭前确认 on; 取消 closes it.
async function photographConfirmation(page) {
  await widget(page, 'ImmoSystem.ImmoBtn').click();
  await waitShown(page, 'ResetConfirmation[Immo].ConfirmPanel');
  await waitForStillness(page);
  await page.screenshot({ path: out('phone-confirm.png') });
  await widget(page, 'ResetConfirmation[Immo].CancelBtn').click();
}

// The pages a player opens after the battle page: 献祭 under 灵魂, 装备 and BOSS.
async function photographPages(browser) {
  const dataDir = thresholdSave();
  const server = await startServer({ dataDir, args: ['--seed', '7'] });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
    const page = await context.newPage();
    await openMainScreen(page, server);
    const shots = [
      { tabs: ['BottomBtn[Soul].button', 'SoulUIBottonBtn[Immo].button'], shown: 'ImmoSystem.ImmoBtn', name: 'phone-immo.png' },
      { tabs: ['BottomBtn[Equipment].button'], shown: 'EquipmentItemUI[桃木剑].BugBtn', name: 'phone-equipment.png' },
      { tabs: ['BottomBtn[BOSS].button'], shown: 'BOSSSystem.BattleBtn', name: 'phone-boss.png' },
    ];
    for (const shot of shots) {
      for (const tab of shot.tabs) await widget(page, tab).click();
      await waitShown(page, shot.shown);
      await waitForStillness(page);
      await page.screenshot({ path: out(shot.name) });
      if (shot.name === 'phone-immo.png') await photographConfirmation(page);
    }
    await context.close();
  } finally {
    await server.stop();
    removeDir(dataDir);
  }
}

// Lifetime totals of a player five hours in.
function writeTotals(dataDir) {
  const totals = { TotalBattles: '48210', TotalImmo: '37', TotalSublimations: '2', TotalBossVictories: '412', TotalVideos: '9' };
  for (const [key, value] of Object.entries(totals)) writeFileSync(path.join(dataDir, key), `${value}\n`);
}

// The 统计 page of a player five hours in, from a save with a recorded series.
async function photographStats(browser) {
  const dataDir = freshDataDir();
  writeProgressSave(dataDir);
  writeTotals(dataDir);
  const server = await startServer({ dataDir, args: ['--seed', '7'] });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
    const page = await context.newPage();
    await openMainScreen(page, server);
    await widget(page, 'BottomBtn[Stats].button').click();
    await page.locator('[data-id="StatsRecorder.CurrencyChart"][data-drawn="true"] canvas').waitFor({ state: 'visible' });
    await waitForStillness(page);
    await page.screenshot({ path: out('phone-stats.png') });
    await context.close();
  } finally {
    await server.stop();
    removeDir(dataDir);
  }
}

// The 设置 page of the same player, with numbers in the scientific notation.
async function photographSettings(browser) {
  const dataDir = freshDataDir();
  writeProgressSave(dataDir);
  writeFileSync(path.join(dataDir, 'Notation'), '1\n');
  const server = await startServer({ dataDir, args: ['--seed', '7'] });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
    const page = await context.newPage();
    await openMainScreen(page, server);
    await widget(page, 'BottomBtn[Settings].button').click();
    await waitShown(page, 'NotationSetting.SwitchBtn');
    await waitForStillness(page);
    await page.screenshot({ path: out('phone-settings.png') });
    await context.close();
  } finally {
    await server.stop();
    removeDir(dataDir);
  }
}

// The pace report of a game day (`--report-html`) from its file: the facts and the first two charts.
async function photographPaceReport(browser) {
  const dir = freshDataDir();
  try {
    const file = path.join(dir, 'pace.html');
    execFileSync(lunhuiBinary(), ['autoplay', '--hours', '24', '--seed', '1', '--no-progress', '--report-html', file],
      { stdio: ['ignore', 'ignore', 'inherit'] });
    const context = await browser.newContext({ viewport: { width: 900, height: 800 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(`file://${file}`);
    await page.locator('#charts .w-chart[data-drawn="true"] canvas').nth(2).waitFor();
    const second = await page.locator('#charts .w-chart').nth(1).boundingBox();
    await page.screenshot({ path: out('pace-report.png'), fullPage: true,
      clip: { x: 0, y: 0, width: 900, height: Math.ceil(second.y + second.height + 16) } });
    await context.close();
  } finally {
    removeDir(dir);
  }
}

async function photograph(browser, { width, height, scale, prefix, start }) {
  const dataDir = seededSave();
  const server = await startServer({ dataDir, args: ['--seed', '7'] });
  try {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale });
    const page = await context.newPage();
    if (start) {
      await page.goto(server.url);
      await waitShown(page, 'LoadingText.StartGameBtn');
      await waitForStillness(page);
      await page.screenshot({ path: out(`${prefix}-start.png`) });
    }
    await openMainScreen(page, server);
    await widget(page, 'BattleSystem.AutoCombat').click();
    await widget(page, 'BattleSystem.Battle').click();
    // Mid-fight: both combatants hit, neither down yet.
    await page.waitForFunction(() => {
      const ratio = (id) => Number(getComputedStyle(document.querySelector(`[data-id="${id}"]`)).getPropertyValue('--p'));
      const enemy = ratio('Enemy.HealthBar');
      const player = ratio('Player.HealthBar');
      return enemy > 0.3 && enemy < 0.7 && player < 0.97;
    }, null, { timeout: 30000, polling: 'raf' });
    await page.evaluate(() => document.querySelector('[data-id="Screen.BattlePage"]').scrollTo(0, 0));
    await waitForStillness(page);
    await page.screenshot({ path: out(`${prefix}-battle.png`) });
    await context.close();
  } finally {
    await server.stop();
    removeDir(dataDir);
  }
}

// The settings page's 存档 section on a phone (a touch screen: no list of hotkeys), after an
// export and with the backup of a sacrifice in its list.
async function photographSaveSection(browser) {
  const dataDir = thresholdSave();
  const server = await startServer({ dataDir, args: ['--seed', '7'] });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
      hasTouch: true, isMobile: true });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
    const page = await context.newPage();
    await openMainScreen(page, server);
    for (const tab of ['BottomBtn[Soul].button', 'SoulUIBottonBtn[Immo].button']) await widget(page, tab).tap();
    await waitShown(page, 'ImmoSystem.ImmoBtn');
    await widget(page, 'ImmoSystem.ImmoBtn').tap();
    await widget(page, 'BottomBtn[Settings].button').tap();
    await waitShown(page, 'SaveBackupSystem.Entry[0]');
    await widget(page, 'SaveLoadWithOneTxt.获取存档').tap();
    await page.locator('[data-id="SaveLoadWithOneTxt.Tips"]', { hasText: '存档本文已复制到黏贴板' }).waitFor();
    await page.locator('#toast').waitFor({ state: 'hidden' });
    await widget(page, 'Screen.SaveSection').evaluate((el) => el.scrollIntoView({ block: 'center' }));
    await waitForStillness(page);
    await page.screenshot({ path: out('phone-settings-saves.png') });
    await context.close();
  } finally {
    await server.stop();
    removeDir(dataDir);
  }
}

// The breakdown of the stats (ⓘ 属性来源) on the save of a whole game (`lunhui autoplay --until
// 最终的升华`): crystals, equipment and acting pieces among the factors.
async function photographBreakdown(browser) {
  const dataDir = freshDataDir();
  execFileSync(lunhuiBinary(), ['autoplay', '--until', '最终的升华', '--seed', '1', '--no-progress', '--data-dir', dataDir],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  const server = await startServer({ dataDir, args: ['--seed', '7'] });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
    const page = await context.newPage();
    await openMainScreen(page, server);
    await widget(page, 'BreakdownPanel.StatsBtn').click();
    await waitShown(page, 'BreakdownPanel.PanelUI');
    await waitForStillness(page);
    await page.screenshot({ path: out('phone-breakdown.png') });
    await context.close();
  } finally {
    await server.stop();
    removeDir(dataDir);
  }
}

// `node docs/screenshots.mjs breakdown stats` makes only those; no names make them all.
const shots = {
  phone: (browser) => photograph(browser, { width: 390, height: 844, scale: 2, prefix: 'phone', start: true }),
  desktop: (browser) => photograph(browser, { width: 1280, height: 800, scale: 1, prefix: 'desktop', start: false }),
  pages: photographPages,
  stats: photographStats,
  settings: photographSettings,
  pace: photographPaceReport,
  saves: photographSaveSection,
  breakdown: photographBreakdown,
};
const chosen = process.argv.length > 2 ? process.argv.slice(2) : Object.keys(shots);
const browser = await launchBrowser();
try {
  for (const name of chosen) {
    if (!shots[name]) throw new Error(`no screenshot named ${name} (${Object.keys(shots).join(', ')})`);
    await shots[name](browser);
  }
} finally {
  await browser.close();
}
console.log(`screenshots written to ${path.join(here, 'images')}`);
