// Helpers of the browser tests and of the screenshot script: start the real `lunhui serve` on a
// free port with its own save folder, and launch Debian's chromium through playwright-core.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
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
  child.stderr.on('data', (chunk) => { stderr += chunk; });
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
        exited,
        async stop(signal = 'SIGINT') {
          if (child.exitCode === null && child.signalCode === null) child.kill(signal);
          return exited;
        },
      });
    });
  });
}
