// The served page's service worker: it keeps this build's files, so that the
// page opens, and tells every story, with no network. Each build has a cache
// of its own (the name below is made from the build's files); a new build's
// worker takes over and drops the caches of the builds before it.
'use strict';

const CACHE = 'backstory-@VERSION@';
const FILES = ['./', 'index.html', 'backstory.wasm', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

// The files are fetched from the server, past the browser's HTTP cache:
// a server that sends no Cache-Control (python3 -m http.server) would
// otherwise let the new build's cache be filled with the old build's page.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('backstory-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Looked up in every cache there is, not opened by name: a worker that a
  // new build's has just replaced may still answer a request, and opening
  // its cache would make it anew, empty, and send the request to the old
  // build's files in the browser's HTTP cache. A link may carry a query
  // (?utm=...): the page is the page all the same.
  event.respondWith((async () => (await caches.match(request, { ignoreSearch: true })) || fetch(request))());
});
