// Who may talk to the web host: the session token on every request, the server's own name in
// the Host header, the server's own pages as the Origin of a WebSocket.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { randomBytes } from 'node:crypto';
import { freshDataDir, removeDir, startServer } from './support.mjs';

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

test('the page with the token is served and swaps the token for a strict HttpOnly cookie', async () => {
  const response = await request(`/?token=${server.token}`);
  assert.equal(response.status, 200);
  assert.match(response.headers['content-type'], /text\/html/);
  const cookie = String(response.headers['set-cookie']);
  assert.match(cookie, new RegExp(`lunhui-${server.port}=${server.token}`));
  assert.match(cookie, /HttpOnly/);
  assert.match(cookie, /SameSite=Strict/);
  assert.match(response.headers['content-security-policy'], /default-src 'self'/);

  const withCookie = await request('/app.js', { Cookie: `lunhui-${server.port}=${server.token}` });
  assert.equal(withCookie.status, 200);
  assert.match(withCookie.headers['content-type'], /javascript/);
});

test('requests without the right token get 403', async () => {
  const cases = [
    ['/', {}],
    ['/app.js', {}],
    ['/?token=0123456789abcdef0123456789abcdef', {}],
    ['/', { Cookie: `lunhui-${server.port}=0123456789abcdef0123456789abcdef` }],
    ['/', { Cookie: `lunhui-1=${server.token}` }],
  ];
  for (const [path, headers] of cases) {
    const response = await request(path, headers);
    assert.equal(response.status, 403, `${path} ${JSON.stringify(headers)}`);
    assert.ok(!response.body.includes(server.token));
  }
});

test('a Host header that does not name the server is refused (DNS rebinding)', async () => {
  for (const host of [`evil.example:${server.port}`, `127.0.0.1:${server.port + 1}`, 'localhost']) {
    const response = await request(`/?token=${server.token}`, { Host: host });
    assert.equal(response.status, 403, host);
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

test('the log never shows the token', async () => {
  assert.ok(server.log().includes('refused'), 'refusals are logged');
  assert.ok(!server.log().includes(server.token));
});
