// The page's service worker: every file the game fetches from its own folder is kept, so that
// after the first visit the game starts and plays without a network. The network is asked
// first, so a new build on the server is what a player gets whenever it can be reached, all of
// its files together; the kept copy answers only when the fetch fails.
const CACHE = 'quillmere-files';
// Fetched by the browser itself (not always through this worker) or before it ran.
const SHELL = ['./', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(SHELL)).then(() => self.skipWaiting()));
});

// The first visit's page waits for this worker to take it over before it loads the game, so
// that even the first visit's files are kept.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (err) {
      // A page address differs only by its options (?seed=, ?lang=, ...): any kept page will do.
      const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
      if (kept) return kept;
      throw err;
    }
  })());
});
