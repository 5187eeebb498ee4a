// The offline copy of one build of the game. Every file of the build is
// cached together under the build's own name (the files' names carry their
// contents' hashes), so a page never mixes two builds; an older build's
// copy goes once this one has taken over. Favourites live in IndexedDB,
// which no update touches.
var BUILD = '__BUILD__';
var FILES = __FILES__;
var CACHE = 'plattery-' + BUILD;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('plattery-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The build's own files from its copy (a page's query, ?seed=..., does not
// matter); anything else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
