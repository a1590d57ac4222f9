// The pace report page of `lunhui autoplay --report-html`: opened from its file with the network
// shut, it draws its three charts with the milestones, shows the table of the JSON report with the
// longest wait marked, and names a milestone under the pointer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { freshDataDir, removeDir, launchBrowser, lunhuiBinary } from './support.mjs';

// One game hour: the first reincarnation, the first bosses and pieces of equipment.
function writeReport(dir) {
  const html = path.join(dir, 'pace.html');
  const json = path.join(dir, 'pace.json');
  execFileSync(lunhuiBinary(), ['autoplay', '--hours', '1', '--seed', '1', '--no-progress',
    '--report-html', html, '--report', json], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
  return { url: pathToFileURL(html).href, report: JSON.parse(readFileSync(json, 'utf8')) };
}

// What a drawn chart shows: its title, its legend and how many pixels of its plot are inked.
function chartsOnPage(page) {
  return page.evaluate(() => [...document.querySelectorAll('#charts .w-chart')].map((el) => {
    const canvas = el.querySelector('canvas');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let inked = 0;
    for (let i = 3; i < pixels.length; i += 4) if (pixels[i] > 0) inked += 1;
    return {
      title: el.querySelector('.chart-title').textContent,
      legend: [...el.querySelectorAll('.u-legend .u-series .u-label')].map((l) => l.textContent).filter((n) => n !== '时间'),
      scale: el.dataset.scale,
      inked,
    };
  }));
}

test('the pace report page draws its charts and table offline', async (t) => {
  const dir = freshDataDir();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    removeDir(dir);
  });
  const { url, report } = writeReport(dir);
  assert.ok(report.milestones.length >= 3, 'an hour reaches a few milestones');

  const context = await browser.newContext({ viewport: { width: 1000, height: 900 }, offline: true });
  const outside = [];
  await context.route(/^(?!file:)/, (route) => {
    outside.push(route.request().url());
    return route.abort();
  });
  const page = await context.newPage();
  page.on('request', (r) => { if (!r.url().startsWith('file:')) outside.push(r.url()); });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);

  await page.locator('#charts .w-chart[data-drawn="true"] canvas').nth(2).waitFor({ timeout: 20000 });
  const charts = await chartsOnPage(page);
  assert.deepEqual(charts.map((c) => c.title), ['等级', '货币', '轮回次数']);
  assert.deepEqual(charts.map((c) => c.legend), [['灵魂等级', '挑战等级'], ['灵魂原型', '灵魂结晶', '轮回点'], ['轮回次数']]);
  for (const c of charts) {
    assert.equal(c.scale, 'log', c.title);
    assert.ok(c.inked > 2000, `${c.title} is drawn (${c.inked} pixels)`);
  }

  // The table holds the JSON report's milestones in order; the longest wait's row alone is marked.
  const rows = await page.locator('#milestones tbody tr').evaluateAll((trs) =>
    trs.map((tr) => ({ cells: [...tr.cells].map((c) => c.textContent), longest: tr.classList.contains('longest') })));
  assert.deepEqual(rows.map((r) => r.cells[1]), report.milestones.map((m) => m.name));
  assert.deepEqual(rows.filter((r) => r.longest).map((r) => r.cells[1]), [report.longestWait.before]);
  assert.match(await page.locator('#facts').textContent(), /seed1/);

  // Pointing along the first chart finds the first milestone's mark and names it.
  const plot = await page.locator('#charts .w-chart .u-over').first().boundingBox();
  const tip = page.locator('.mark-tip');
  for (let x = plot.x; x < plot.x + plot.width / 5 && !(await tip.isVisible()); x += 2)
    await page.mouse.move(x, plot.y + plot.height / 2);
  assert.match(await tip.textContent(), new RegExp(`^1  ${report.milestones[0].name}  0:0`));

  assert.deepEqual(outside, [], 'the page asks for nothing outside its file');
  assert.deepEqual(errors, []);
});
