// The offline copy: every file of the game, stored under a name made of the
// game's version and a digest of its files, answered from the store before
// the network. A site with other files has another name, so its worker is new
// to the browser: it stores the new files, takes over, and drops the old store;
// the visit after that plays the new version.
'use strict';

// Filled in when the site is laid out (web/make_site.py).
const STORE = '__PILORA_STORE__';
const FILES = __PILORA_FILES__;

// "page.1f2e3d4c5b.js": a file whose name carries a digest of its content.
const CONTENT_NAMED = /\.[0-9a-f]{10}\.[A-Za-z0-9]+$/;

// Where storing failed (a refused quota, say), the game still plays from the
// network; the pages are told why, once.
async function store() {
  const cache = await caches.open(STORE);
  try {
    // The others past the browser's own cache, so a new version never mixes
    // in old files; a file named after its content is the same wherever it
    // comes from, and the one the page has just fetched (the program, the
    // pictures, the songs: a megabyte on a phone's line) is not fetched again.
    await cache.addAll(FILES.map((file) =>
      new Request(file, { cache: CONTENT_NAMED.test(file) ? 'force-cache' : 'reload' })));
  } catch (error) {
    await caches.delete(STORE);
    throw error;
  }
}

async function tellPages(message) {
  const pages = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
  for (const page of pages) page.postMessage(message);
}

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(
    store().catch((error) =>
      tellPages({ type: 'storage-refused', reason: (error && error.name) || String(error) })),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      await Promise.all(
        names.filter((name) => name.startsWith('pilora-') && name !== STORE).map((name) => caches.delete(name)),
      );
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const stored = await caches.match(request, { cacheName: STORE, ignoreSearch: true });
      return stored || fetch(request);
    })(),
  );
});
