// Measures what the web host costs: the bytes and messages per second it sends to one page
// during automatic combat, and its CPU use with no page, with a page open on the idle battle
// page, and during automatic combat. Run it against a release build:
//
//   cmake --preset release && cmake --build --preset release
//   node docs/measure-web-host.mjs [SECONDS] [--back-to-back] [--save DIR]   # LUNHUI_BIN=... for another build
//
// --save DIR starts from a copy of the save folder DIR (`lunhui autoplay --until 最终的升华
// --data-dir DIR` makes a late one); without it the game is fresh.
// CPU is the host process's user + system time from /proc over the wall time of each window. The
// bytes are counted twice: the messages as the page reads them (Chromium's network events), and
// what went over the connection (the TCP bytes sent from the host's port, from `ss`), which is
// less where the WebSocket compresses the messages.
import { execFileSync } from 'node:child_process';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
process.env.LUNHUI_BIN ??= path.resolve(here, '../build/release/lunhui');
const { startServer, launchBrowser, freshDataDir, removeDir, openMainScreen, widget, waitForText, textOf } =
  await import('../tests/e2e/support.mjs');

// --back-to-back: the settlement panel off, so that each battle starts as the last one ends.
const seconds = Number(process.argv.find((a) => /^\d+$/.test(a)) ?? 60);
const backToBack = process.argv.includes('--back-to-back');
const saveAt = process.argv.indexOf('--save');
const saveDir = saveAt > 0 ? process.argv[saveAt + 1] : null;
const ticksPerSecond = 100; // USER_HZ on Linux

function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond; // utime, stime
}

// The bytes each of the host's connections on its port has sent so far (TCP payload), by the
// peer's address: `ss -i` prints each socket's line, then a line of its counters.
function bytesSentFrom(port) {
  const lines = execFileSync('ss', ['-tinH', 'state', 'established', '(', 'sport', '=', `:${port}`, ')'], { encoding: 'utf8' })
    .split('\n');
  const sent = new Map();
  let peer = null;
  for (const line of lines) {
    const sent_ = /bytes_sent:(\d+)/.exec(line);
    if (sent_ && peer) sent.set(peer, Number(sent_[1]));
    else if (line.trim()) peer = line.trim().split(/\s+/).at(-1);
  }
  return sent;
}

// What the connections open at both readings sent in between: the WebSocket's bytes.
function bytesSentBetween(before, after) {
  let bytes = 0;
  for (const [peer, sent] of after) if (before.has(peer)) bytes += sent - before.get(peer);
  return bytes;
}

async function cpuOver(pid, windowSeconds, during = async () => {}) {
  const cpu0 = cpuSeconds(pid);
  const t0 = performance.now();
  await during();
  await new Promise((resolve) => setTimeout(resolve, windowSeconds * 1000));
  return (cpuSeconds(pid) - cpu0) / ((performance.now() - t0) / 1000);
}

const dataDir = freshDataDir();
// The copy leaves out the folder's lock and the host's token: this host makes its own.
if (saveDir) cpSync(saveDir, dataDir, { recursive: true, filter: (src) => !/[/\\]\.(lock|web-host)$/.test(src) });
if (backToBack) writeFileSync(path.join(dataDir, 'IsOpenSettleUI'), 'false\n');
const server = await startServer({ dataDir, args: ['--seed', '1'] });
const browser = await launchBrowser();
try {
  const pid = server.child.pid;
  const idleAlone = await cpuOver(pid, Math.min(seconds, 20));

  const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
  await openMainScreen(page, server);
  const idleWithPage = await cpuOver(pid, Math.min(seconds, 20));

  const traffic = { messages: 0, bytes: 0, counting: false };
  page.on('websocket', () => {});
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  cdp.on('Network.webSocketFrameReceived', ({ response }) => {
    if (!traffic.counting) return;
    traffic.messages += 1;
    traffic.bytes += Buffer.byteLength(response.payloadData, 'utf8');
  });
  if (await textOf(page, 'BattleSystem.AutoCombatBtnText') !== '自动战斗:开') await widget(page, 'BattleSystem.AutoCombat').click();
  await waitForText(page, 'BattleSystem.AutoCombatBtnText', '自动战斗:开');
  const battle = widget(page, 'BattleSystem.Battle');
  if (await battle.getAttribute('aria-disabled') !== 'true') await battle.click();
  await page.waitForTimeout(2000); // into the rhythm of battles
  const t0 = performance.now();
  const tcp0 = bytesSentFrom(server.port);
  traffic.counting = true;
  const combat = await cpuOver(pid, seconds);
  traffic.counting = false;
  const tcp = bytesSentBetween(tcp0, bytesSentFrom(server.port));
  const wall = (performance.now() - t0) / 1000;
  const battles = await page.textContent('[data-id="BattleSystem.BattleCountText"]');

  const pct = (share) => `${(share * 100).toFixed(2)} %`;
  console.log(`host CPU, no page connected:           ${pct(idleAlone)} of one core`);
  console.log(`host CPU, a page on the idle battle page: ${pct(idleWithPage)} of one core`);
  console.log(`host CPU, automatic combat:             ${pct(combat)} of one core`);
  console.log(`sent to the page in automatic combat:   ${(traffic.bytes / wall).toFixed(0)} bytes/s, ` +
    `${(traffic.messages / wall).toFixed(1)} messages/s over ${wall.toFixed(0)} s (battles of this life: ${battles})`);
  console.log(`over the connection (TCP, compressed):  ${(tcp / wall).toFixed(0)} bytes/s`);
} finally {
  await browser.close();
  await server.stop();
  const sent = /sent \d+ messages, \d+ bytes/.exec(server.log());
  if (sent) console.log(`the host's own count for the whole run: ${sent[0]}`);
  removeDir(dataDir);
}
