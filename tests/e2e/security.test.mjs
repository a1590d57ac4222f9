// Who may talk to the web host: the server's own name in one Host header on every request; the
// session token (never a cookie) and the server's own pages as the Origin on the WebSocket, the
// game's door. The client's files hold no secret.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { randomBytes } from 'node:crypto';
import net from 'node:net';
import { freshDataDir, removeDir, startServer, launchBrowser, waitShown } from './support.mjs';

let dataDir;
let server;

before(async () => {
  dataDir = freshDataDir();
  server = await startServer({ dataDir });
});

after(async () => {
  await server?.stop();
  if (dataDir) removeDir(dataDir);
});

// One request; resolves with { status, headers, body } or, for an accepted upgrade, status 101.
function request(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port: server.port, path, headers, agent: false });
    req.on('response', (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    });
    req.on('upgrade', (response, socket) => {
      socket.destroy();
      resolve({ status: response.statusCode, headers: response.headers, body: '' });
    });
    req.on('error', reject);
    req.end();
  });
}

// Raw bytes in, the whole answer out (until the server closes).
function rawExchange(bytes) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(server.port, '127.0.0.1', () => socket.end(bytes));
    let answer = '';
    socket.setEncoding('utf8');
    socket.on('data', (chunk) => { answer += chunk; });
    socket.on('close', () => resolve(answer));
    socket.on('error', reject);
  });
}

function upgradeHeaders(origin, extra = {}) {
  return {
    Connection: 'Upgrade',
    Upgrade: 'websocket',
    'Sec-WebSocket-Version': '13',
    'Sec-WebSocket-Key': randomBytes(16).toString('base64'),
    ...(origin ? { Origin: origin } : {}),
    ...extra,
  };
}

const own = () => `http://127.0.0.1:${server.port}`;

test('the client files are served without a token, and no cookie is ever set', async () => {
  for (const path of ['/', `/?token=${server.token}`, '/app.js', '/?token=0123456789abcdef0123456789abcdef']) {
    const response = await request(path);
    assert.equal(response.status, 200, path);
    assert.equal(response.headers['set-cookie'], undefined, path);
    assert.match(response.headers['content-security-policy'], /default-src 'self'/);
    assert.ok(!response.body.includes(server.token));
  }
  // The cookie an earlier version handed out is expired, so browsers stop sending it around.
  const stale = await request('/', { Cookie: `lunhui-${server.port}=${server.token}` });
  assert.match(String(stale.headers['set-cookie']), new RegExp(`^lunhui-${server.port}=; .*Max-Age=0`));
});

test('the game without the right token gets 403, whatever cookie comes along', async () => {
  const cases = [
    ['/ws', {}],
    ['/ws?token=0123456789abcdef0123456789abcdef', {}],
    ['/ws', { Cookie: `lunhui-${server.port}=${server.token}` }],
  ];
  for (const [path, headers] of cases) {
    for (const upgrade of [false, true]) {
      const response = await request(path, upgrade ? upgradeHeaders(own(), headers) : headers);
      assert.equal(response.status, 403, `${path} ${JSON.stringify(headers)} upgrade=${upgrade}`);
      assert.ok(!response.body.includes(server.token));
    }
  }
  assert.equal((await request(`/ws?token=${server.token}`)).status, 426, 'the right token, but no upgrade');
});

test('a Host header that does not name the server is refused (DNS rebinding)', async () => {
  for (const host of [`evil.example:${server.port}`, `127.0.0.1:${server.port + 1}`, 'localhost']) {
    for (const path of ['/', `/ws?token=${server.token}`]) {
      const response = await request(path, { Host: host });
      assert.equal(response.status, 403, `${host} ${path}`);
    }
  }
  const byName = await request(`/?token=${server.token}`, { Host: `localhost:${server.port}` });
  assert.equal(byName.status, 200);
});

test('a WebSocket upgrade is accepted only from a page of the server, with the token', async () => {
  const cases = [
    { origin: own(), path: `/ws?token=${server.token}`, status: 101 },
    { origin: `http://localhost:${server.port}`, path: `/ws?token=${server.token}`, host: `localhost:${server.port}`, status: 101 },
    { origin: 'http://evil.example', path: `/ws?token=${server.token}`, status: 403 },
    { origin: `http://127.0.0.1:${server.port + 1}`, path: `/ws?token=${server.token}`, status: 403 },
    { origin: `https://127.0.0.1:${server.port}`, path: `/ws?token=${server.token}`, status: 403 },
    { origin: null, path: `/ws?token=${server.token}`, status: 403 },
    { origin: own(), path: '/ws', status: 403 },
  ];
  for (const c of cases) {
    const response = await request(c.path, upgradeHeaders(c.origin, c.host ? { Host: c.host } : {}));
    assert.equal(response.status, c.status, JSON.stringify(c));
  }
});

test('the WebSocket compresses its messages when the page offers to', async () => {
  const offered = await request(`/ws?token=${server.token}`,
    upgradeHeaders(own(), { 'Sec-WebSocket-Extensions': 'permessage-deflate; client_max_window_bits' }));
  assert.equal(offered.status, 101);
  assert.match(offered.headers['sec-websocket-extensions'] ?? '', /^permessage-deflate\b/);
  const plain = await request(`/ws?token=${server.token}`, upgradeHeaders(own()));
  assert.equal(plain.status, 101);
  assert.equal(plain.headers['sec-websocket-extensions'], undefined, 'a page that does not offer it gets plain messages');
});

test('two Host headers get 400', async () => {
  const answer = await rawExchange(`GET / HTTP/1.1\r\nHost: 127.0.0.1:${server.port}\r\nHost: evil.example\r\n\r\n`);
  assert.match(answer, /^HTTP\/1\.1 400 /);
});

test('the page keeps the token in its own storage and sends it itself, never as a cookie', async (t) => {
  const browser = await launchBrowser();
  t.after(() => browser.close());
  const context = await browser.newContext();
  const page = await context.newPage();
  const sockets = [];
  page.on('websocket', (socket) => sockets.push(socket.url()));
  await page.goto(`${server.url}`);
  await waitShown(page, 'LoadingText.StartGameBtn');
  assert.ok(!page.url().includes('token='), 'the address bar drops the token');
  assert.equal(await page.evaluate(() => localStorage.getItem('lunhui-token')), server.token);
  assert.ok(sockets.some((url) => url.endsWith(`/ws?token=${server.token}`)), sockets.join(' '));
  assert.deepEqual(await context.cookies(), [], 'no cookie at all');

  // The bare address, later: the page finds the token it kept.
  const later = await context.newPage();
  await later.goto(server.base);
  await waitShown(later, 'LoadingText.StartGameBtn');

  // A browser that never had the printed address is shown where the token comes from.
  const stranger = await (await browser.newContext()).newPage();
  await stranger.goto(server.base);
  await stranger.waitForFunction(
    () => document.querySelector('#connection .connection-detail')?.textContent.includes('?token='),
    null, { timeout: 20000 });
});

test('the log never shows the token', async () => {
  assert.ok(server.log().includes('refused'), 'refusals are logged');
  assert.ok(!server.log().includes(server.token));
});
