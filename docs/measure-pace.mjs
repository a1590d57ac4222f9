// Measures the pace of three players over five seeds with `lunhui autoplay` and prints the
// tables of docs/game-data.md ("Pace: a player who checks in"):
//   always there   plays every second, a video whenever the boost runs low (--hours 16)
//   3 × 30 min     three sessions of 30 minutes a day, a video a session (--schedule 30m/7h30m)
//   1 × 20 min     one session of 20 minutes a day, no videos (--schedule 20m/23h40m --no-videos)
// Usage: node docs/measure-pace.mjs [path/to/lunhui] [--seeds 5] [--days 60]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const binary = args.find((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1].startsWith('--'))) ??
  'build/release/lunhui';
const seeds = option('--seeds', 5);
const days = option('--days', 60);

const players = [
  { name: 'always there, a video an hour', flags: ['--hours', '16'] },
  { name: '3 × 30 min a day, a video a session', flags: ['--schedule', '30m/7h30m', '--days', String(days)] },
  { name: '1 × 20 min a day, no videos', flags: ['--schedule', '20m/23h40m', '--days', String(days), '--no-videos'] },
  // A player in sessions stops at the end of the game (a run that does not get there exits 1).
].map((p) => (p.flags.includes('--schedule') ? { ...p, flags: [...p.flags, '--until', '最终的升华'] } : p));
const milestones = ['第一次轮回', '击败 轮回守门人', '第一次献祭', '第一次升华', '解锁 自动升华', '解锁 提前轮回', '最终的升华'];

const folder = mkdtempSync(join(tmpdir(), 'lunhui-pace-'));
const clock = (s) => `${Math.floor(s / 3600)}:${String(Math.floor(s / 60) % 60).padStart(2, '0')}`;
const day = (s) => `${Math.floor(s / 86400)}d ${String(Math.floor(s / 3600) % 24).padStart(2, '0')}h`;
const range = (values, show) => {
  if (values.some((v) => v === undefined)) {
    const reached = values.filter((v) => v !== undefined);
    return reached.length ? `${range(reached, show)} (${values.length - reached.length} not reached)` : 'not reached';
  }
  const lo = Math.min(...values), hi = Math.max(...values);
  return lo === hi ? show(lo) : `${show(lo)}–${show(hi)}`;
};

try {
  for (const player of players) {
    const reports = [];
    for (let seed = 1; seed <= seeds; ++seed) {
      const file = join(folder, `report-${seed}.json`);
      const run = spawnSync(binary, ['autoplay', '--seed', String(seed), '--no-progress', '--report', file, ...player.flags],
        { stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8' });
      if (run.status !== 0 && !run.stderr.includes('was not reached')) throw new Error(`${binary}: ${run.stderr}`);
      reports.push(JSON.parse(readFileSync(file, 'utf8')));
    }
    const inSessions = reports[0].schedule !== undefined;
    console.log(`\n${player.name} (${seeds} seeds)\n`);
    console.log(inSessions ? '| milestone | game time played | day | session |\n|---|---|---|---|'
      : '| milestone | game time |\n|---|---|');
    for (const name of milestones) {
      const found = reports.map((r) => r.milestones.find((m) => m.name === name));
      const cell = (pick, show) => range(found.map((m) => (m ? pick(m) : undefined)), show);
      const row = [name, cell((m) => m.gameSeconds, clock)];
      if (inSessions) row.push(cell((m) => m.worldSeconds, day), cell((m) => m.session, String));
      console.log(`| ${row.join(' | ')} |`);
    }
    console.log(`\nlongest wait without news (game time): ${range(reports.map((r) => r.longestWait.seconds), clock)}`);
    if (inSessions) {
      const s = reports.map((r) => r.schedule);
      console.log(`longest run of sessions without news: ${range(s.map((x) => x.longestSessionsWithoutNews.sessions), String)}`);
      const share = s.map((x) => x.offline.battles / (x.offline.battles + x.sessionBattles));
      console.log(`battles fought offline: ${range(share, (v) => `${Math.round(v * 100)} %`)} of all battles`);
      console.log(`sessions played: ${range(s.map((x) => x.sessions), String)}`);
    }
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
