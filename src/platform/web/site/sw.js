// Offline play after the first visit: the site's files come from this cache, which a new build
// replaces (its name carries the build's stamp). The page itself puts the wasm and the packed data in it
// from the bytes it downloaded, so they are never fetched twice.
const CACHE = "grideater-@BUILD_STAMP@";
const FILES = ["./", "index.html", "grideater.js", "manifest.webmanifest", "icon.svg", "icon-192.png",
               "icon-512.png", "favicon.ico"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("grideater-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's address may carry parameters (?autoplay...): they name the same files.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
