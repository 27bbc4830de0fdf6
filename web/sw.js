// The served page's service worker: it keeps this build's files, so that the
// page opens, and tells every story, with no network. Each build has a cache
// of its own (the name below is made from the build's files); a new build's
// worker takes over and drops the caches of the builds before it.
'use strict';

const CACHE = 'backstory-@VERSION@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('backstory-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A link may carry a query (?utm=...): the page is the page all the same.
    return (await cache.match(request, { ignoreSearch: true })) || fetch(request);
  })());
});
