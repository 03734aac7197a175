// Keeps the game's files for play without a connection. The build writes its own file names and
// a cache name of its own into this script, so a new build is a new worker: it fills a new cache
// while the old one serves, takes over, and drops the old cache.
var CACHE = '@CACHE@';
var FILES = @FILES@;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
        .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) { return name.indexOf('timberhold-') === 0 && name !== CACHE; })
            .map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
    var request = event.request;
    if (request.method !== 'GET') return;
    if (request.mode === 'navigate') {
        // The page from the network when there is one, so a new build shows at once; without one,
        // the page this worker keeps, whatever the address carries after it.
        event.respondWith(fetch(request).catch(function () {
            return caches.open(CACHE).then(function (cache) { return cache.match('index.html'); })
                .then(function (page) { return page || Response.error(); });
        }));
        return;
    }
    event.respondWith(caches.open(CACHE).then(function (cache) { return cache.match(request); })
        .then(function (kept) { return kept || fetch(request); }));
});
