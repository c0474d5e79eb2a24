// The offline copy of carom: one build's files, kept under that build's version, and the page
// starts from it, with or without a network. The page has put every file it fetched into the
// copy already; this fetches only what is still missing. A new build's worker makes its own copy
// beside the running one and waits: the page tells the player a new version is ready and, when
// the player taps, this one takes over and the page reloads as a whole from the new copy. The old
// copy goes then, never a file of it mixed into the new build.
"use strict";
const version = "carom-@VERSION@";
const files = [@FILES@];
// Kept as the browser first asks for them (the home-screen icons), not before.
const later = /\/icon-\d+\.png$/;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(version)
      .then((cache) => Promise.all(files.map((name) => cache.match(name).then((kept) => kept || cache.add(name)))))
      .then(() => (self.registration.active ? null : self.skipWaiting())));
});

self.addEventListener("message", (event) => {
  if (event.data === "carom-take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("carom-") && n !== version).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  // The page itself, with whatever query it carries, is index.html.
  const key = request.mode === "navigate" ? "./" : request;
  event.respondWith(
    caches.open(version).then((cache) =>
      cache.match(key, { ignoreSearch: request.mode === "navigate" }).then((kept) => {
        if (kept) return kept;
        return fetch(request).then((response) => {
          if (response.ok && later.test(url.pathname)) cache.put(request, response.clone());
          return response;
        });
      })));
});
