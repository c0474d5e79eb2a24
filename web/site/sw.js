// The offline copy of carom: every file of the site is kept on the first visit, and the page
// starts from it, with or without a network. A new build has a new version, whose files replace
// the old ones once fetched whole.
"use strict";
const version = "carom-@VERSION@";
const files = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("carom-") && n !== version).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  // The page itself, with whatever query it carries, is index.html.
  const key = request.mode === "navigate" ? "index.html" : request;
  event.respondWith(
    caches.open(version)
      .then((cache) => cache.match(key, { ignoreSearch: request.mode === "navigate" }))
      .then((kept) => kept || fetch(request)));
});
