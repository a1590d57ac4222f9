// The 统计 page: from a save with five hours of recorded progress the player opens the tab and
// sees the milestones and the three charts drawn on a log scale; a fresh game's page draws the
// one sample it has taken.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  freshDataDir, serveAndOpenPage, widget, textOf, waitForText, waitShown, openMainScreen, writeProgressSave,
} from './support.mjs';

const CHARTS = ['StatsRecorder.RankChart', 'StatsRecorder.CurrencyChart', 'StatsRecorder.LivesChart'];

// Waits until the chart has drawn its points; returns what it drew: the number of points, the
// legend's names, its y scale and the decades it spans, and how many pixels of the plot are not empty.
async function drawnChart(page, id) {
  const chart = page.locator(`[data-id="${id}"][data-drawn="true"] canvas`);
  await chart.waitFor({ state: 'visible', timeout: 20000 });
  return page.evaluate((chartId) => {
    const el = document.querySelector(`[data-id="${chartId}"]`);
    const canvas = el.querySelector('canvas');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let inked = 0;
    for (let i = 3; i < pixels.length; i += 4) if (pixels[i] > 0) inked += 1;
    return {
      points: Number(el.dataset.points),
      legend: [...el.querySelectorAll('.u-legend .u-series .u-label')].map((l) => l.textContent),
      scale: el.dataset.scale,
      decades: Math.log10(Number(el.dataset.yMax) / Number(el.dataset.yMin)),
      inked,
      width: canvas.getBoundingClientRect().width,
    };
  }, id);
}

async function openStatsPage(page) {
  await widget(page, 'BottomBtn[Stats].button').click();
  await waitShown(page, 'StatsRecorder.RankChart');
}

function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  return errors;
}

test('the 统计 page draws a stored series as charts with the milestones', async (t) => {
  const dataDir = freshDataDir();
  writeProgressSave(dataDir);
  const { page, server } = await serveAndOpenPage(t, { dataDir });
  const errors = watchErrors(page);
  await openMainScreen(page, server);
  await openStatsPage(page);

  assert.equal(await textOf(page, 'BottomBtn[Stats].button'), '统计');
  const milestones = await textOf(page, 'StatsRecorder.MilestoneText');
  assert.match(milestones, /首次轮回 6:00/);
  assert.match(milestones, /首次献祭 1:30:00/);
  assert.match(milestones, /首次升华 4:00:00/);

  const rank = await drawnChart(page, 'StatsRecorder.RankChart');
  assert.equal(rank.points, 151, 'every stored sample is a point');
  assert.deepEqual(rank.legend.filter((name) => name !== '时间'), ['灵魂等级', '挑战等级']);
  assert.ok(rank.inked > 1000, `the lines are drawn (${rank.inked} pixels)`);
  assert.ok(rank.width > 300, 'the chart fills the phone width');
  // Twenty decades of level fit one log axis.
  assert.equal(rank.scale, 'log');
  assert.ok(rank.decades >= 20, `the y axis spans ${rank.decades} decades`);

  const currencies = await drawnChart(page, 'StatsRecorder.CurrencyChart');
  assert.deepEqual(currencies.legend.filter((name) => name !== '时间'), ['灵魂原型', '灵魂结晶', '轮回点']);
  const lives = await drawnChart(page, 'StatsRecorder.LivesChart');
  assert.deepEqual(lives.legend.filter((name) => name !== '时间'), ['轮回次数']);
  assert.deepEqual(errors, []);
});

test('a fresh game records its first sample and the page draws it', async (t) => {
  const { page, server } = await serveAndOpenPage(t);
  const errors = watchErrors(page);
  await openMainScreen(page, server);
  await widget(page, 'BattleSystem.Battle').click();
  await openStatsPage(page);
  assert.match(await textOf(page, 'StatsRecorder.MilestoneText'), /首次轮回 尚未达成/);
  const rank = await drawnChart(page, 'StatsRecorder.RankChart');
  assert.equal(rank.points, 1);
  assert.deepEqual(errors, []);
});

test('the charts write their values in the notation chosen on the settings page', async (t) => {
  const dataDir = freshDataDir();
  writeProgressSave(dataDir);
  const { page, server } = await serveAndOpenPage(t, { dataDir });
  const errors = watchErrors(page);
  await openMainScreen(page, server);
  // The value axis's labels once they match `pattern` (a chart is drawn anew once its page shows).
  const yLabels = async (pattern) => {
    await openStatsPage(page);
    await drawnChart(page, 'StatsRecorder.RankChart');
    await page.waitForFunction((source) => new RegExp(source).test(
      document.querySelector('[data-id="StatsRecorder.RankChart"]').dataset.yLabels ?? ''), pattern.source,
    { timeout: 10000 });
    return page.locator('[data-id="StatsRecorder.RankChart"]').getAttribute('data-y-labels');
  };
  const myriad = await yLabels(/[万亿兆京垓]/);
  assert.doesNotMatch(myriad, /e\d/, `the myriad units by default: ${myriad}`);

  await widget(page, 'BottomBtn[Settings].button').click();
  await widget(page, 'NotationSetting.SwitchBtn').click();
  await waitForText(page, 'NotationSetting.BtnText', '记数法:科学');
  const scientific = await yLabels(/\b1e\d+\b/);
  assert.doesNotMatch(scientific, /[万亿兆京垓]/, `powers of ten: ${scientific}`);
  assert.deepEqual(errors, []);
});
