// The site kept for playing offline: every file of it is put in a cache named
// after this build (the build writes VERSION, a hash of the files, and FILES),
// and the page's requests are answered from there, the network only for what
// the cache lacks. A new build is a new sw.js: the browser installs it beside
// the old one, it takes over at once, and the old build's cache goes.
const VERSION = null;
const FILES = [];
const CACHE = `grax-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Past any copy the browser keeps of its own: this build's files.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('grax-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  // The page's query (a test's seed) does not make another file.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)),
  );
});
