// Measures how often the web host lands the save: flushes (fsync, fdatasync) and renames per
// second of `lunhui serve` playing a save, with one page open, counted by strace attached to the
// host. Make a late save first and run it against a release build:
//
//   build/release/lunhui autoplay --until 最终的升华 --data-dir /tmp/late-save
//   node docs/measure-save-landings.mjs /tmp/late-save [SECONDS]   # LUNHUI_BIN=... for another build
//
// The save folder is copied; the copy is played and removed.
import { spawn } from 'node:child_process';
import { cpSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
process.env.LUNHUI_BIN ??= path.resolve(here, '../build/release/lunhui');
const { startServer, launchBrowser, freshDataDir, removeDir, openMainScreen } = await import('../tests/e2e/support.mjs');

const save = process.argv[2];
const seconds = Number(process.argv[3] ?? 30);
if (!save) {
  console.error('usage: node docs/measure-save-landings.mjs SAVE_FOLDER [SECONDS]');
  process.exit(2);
}

// strace -c's table for the host and its threads over `seconds`: calls per system call.
function countCalls(pid) {
  return new Promise((resolve, reject) => {
    const strace = spawn('strace', ['-c', '-f', '-p', String(pid), '-e', 'trace=fsync,fdatasync,rename,renameat,renameat2']);
    let table = '';
    strace.stderr.on('data', (chunk) => (table += chunk));
    strace.on('error', reject);
    strace.on('exit', () => {
      const calls = {};
      for (const line of table.split('\n')) {
        const cells = line.trim().split(/\s+/);
        if (cells.length >= 5 && /^\d+$/.test(cells[3])) calls[cells.at(-1)] = Number(cells[3]);
      }
      resolve(calls);
    });
    setTimeout(() => strace.kill('SIGINT'), seconds * 1000);
  });
}

const dataDir = freshDataDir();
cpSync(save, dataDir, { recursive: true, filter: (from) => !from.includes(`${path.sep}.lock`) });
const server = await startServer({ dataDir, args: ['--seed', '1'] });
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
  await openMainScreen(page, server);
  await page.waitForTimeout(3000); // past the first frames of the loaded save
  const calls = await countCalls(server.child.pid);
  const flushes = (calls.fsync ?? 0) + (calls.fdatasync ?? 0);
  const renames = (calls.rename ?? 0) + (calls.renameat ?? 0) + (calls.renameat2 ?? 0);
  console.log(`${process.env.LUNHUI_BIN}: over ${seconds} s, ${(flushes / seconds).toFixed(1)} flushes/s, ` +
              `${(renames / seconds).toFixed(1)} renames/s`);
} finally {
  await browser.close();
  await server.stop();
  removeDir(dataDir);
}
