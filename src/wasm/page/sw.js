// The service worker of the page build: it keeps every file of one build in a cache named
// after the build, and serves the page from it, so that the game starts with no network. The
// browser looks for a newer sw.js on each visit; a new build installs its files in the
// background, takes over, and drops the older cache. The page in use keeps running the build it
// started with; the next start runs the new one.
const build = '@BUILD@';
const cacheName = `lunhui-${build}`;
const files = [
  '@FILES@',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      // Fresh from the network, not from the HTTP cache: the files must all be of this build.
      await cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith('lunhui-') && name !== cacheName) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

// The build's own files come from the cache; the folder's address is its index.html. Anything
// else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!files.includes(name)) return;
  event.respondWith(
    (async () => {
      // A match in this build's cache only (opening it would make it again once dropped).
      const cached = await caches.match(new URL(name, scope).href, { cacheName });
      return cached ?? fetch(request);
    })(),
  );
});
