// The page's service worker: the game plays with the network off once it has been visited.
// web/seal-site.py writes the build's lines at the top (FLAK_BUILD, FLAK_PRECACHE, FLAK_PACKS);
// a new build is thus a new sw.js, which the browser installs beside the old one.
//
// One cache per build, named after the build's digest. Installing fills the new cache with the
// page, its script and wasm, the catalogue, the manifest and icons, and the two picture packs
// (the first and the battle's) this device used before (the page names them); only then does
// the new worker take over and delete the older caches. An install that fails halfway leaves
// the old worker and its whole cache in charge, so a page never runs one build's script with
// another's files. Other packs of the
// build are kept on first use; anything else (a test's script) goes to the network.
"use strict";

var CACHE = "flak-" + FLAK_BUILD;
// Which picture folders this device chose last, kept across builds (a Request key -> text).
var DEVICE_CACHE = "flak-device";
var DEVICE_KEY = "device-folders";
var scope = new URL(self.registration.scope);

function relative(url) {
  return url.origin === scope.origin && url.pathname.indexOf(scope.pathname) === 0
    ? url.pathname.substring(scope.pathname.length)
    : null;
}

function catalogueName() {
  return FLAK_PRECACHE.filter(function (name) {
    return /^assets\..*\.json$/.test(name);
  })[0];
}

function devicePack(cache) {
  return caches
    .open(DEVICE_CACHE)
    .then(function (device) {
      return device.match(DEVICE_KEY);
    })
    .then(function (stored) {
      if (!stored) return null;
      return stored.text().then(function (folders) {
        return cache.match(catalogueName()).then(function (response) {
          return response.json().then(function (catalogue) {
            var pack = catalogue.choices[folders] || catalogue.full;
            return pack.late ? [pack.pack, pack.late.pack] : [pack.pack];
          });
        });
      });
    });
}

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      return cache
        .addAll(FLAK_PRECACHE)
        .then(function () {
          // The page fetched must be this build's: a server caught between two builds would
          // otherwise pair this worker with another build's page.
          return cache.match("index.html").then(function (page) {
            return page.text();
          });
        })
        .then(function (page) {
          if (page.indexOf(FLAK_BUILD) < 0) throw new Error("the page is not of build " + FLAK_BUILD);
          return devicePack(cache);
        })
        .then(function (packs) {
          if (packs) return cache.addAll(packs);
        })
        .then(function () {
          return self.skipWaiting();
        })
        .catch(function (error) {
          // Nothing of this build stays: the worker before it keeps serving its own.
          return caches.delete(CACHE).then(function () {
            throw error;
          });
        });
    })
  );
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        return Promise.all(
          names
            .filter(function (name) {
              return name.indexOf("flak-") === 0 && name !== CACHE && name !== DEVICE_CACHE;
            })
            .map(function (name) {
              return caches.delete(name);
            })
        );
      })
      .then(function () {
        return self.clients.claim();
      })
  );
});

// The page says which pack it read: kept for this build and named for the next one's install.
self.addEventListener("message", function (event) {
  var data = event.data || {};
  if (data.kind !== "flak-pack" || FLAK_PACKS.indexOf(data.pack) < 0) return;
  var packs = [data.pack];
  if (data.late && FLAK_PACKS.indexOf(data.late) >= 0) packs.push(data.late);
  event.waitUntil(
    Promise.all([
      caches.open(CACHE).then(function (cache) {
        return Promise.all(
          packs.map(function (pack) {
            return cache.match(pack).then(function (hit) {
              // Immutable, so the browser's HTTP cache usually has it from the page's own download.
              if (!hit) return cache.add(pack);
            });
          })
        );
      }),
      caches.open(DEVICE_CACHE).then(function (device) {
        return device.put(DEVICE_KEY, new Response(String(data.folders)));
      }),
    ])
  );
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var name = relative(new URL(request.url));
  if (name === null) return;
  if (request.mode === "navigate" && (name === "" || name === "index.html")) {
    // The page of this build, whatever its query (?script=, ?record=).
    event.respondWith(
      caches.open(CACHE).then(function (cache) {
        return cache.match("index.html").then(function (hit) {
          return hit || fetch(request);
        });
      })
    );
    return;
  }
  var precached = FLAK_PRECACHE.indexOf(name) >= 0;
  var pack = FLAK_PACKS.indexOf(name) >= 0;
  if (!precached && !pack) return;
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(name).then(function (hit) {
        if (hit) return hit;
        return fetch(request).then(function (response) {
          if (pack && response.ok) cache.put(name, response.clone());
          return response;
        });
      });
    })
  );
});
