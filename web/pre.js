// Runs inside the game's module before main(): the command line the page gives the game, the
// profile folder kept in IndexedDB, the game's files for this screen (assets.json lists a pack
// per kind of screen; the game itself says which picture folders its screen uses), and the
// optional test script named by ?script=FILE (or ?autoplay=N battles played on their own).
Module.arguments = ["--assets", "/assets", "--data-dir", "/profile"];
// The sealed site names its files after their content (flakFiles, set by the page): such a
// file never changes, so the browser's own cache may answer for it.
function flakFileName(name) {
  return (typeof flakFiles !== "undefined" && flakFiles[name]) || name;
}
Module.locateFile = function (path, prefix) {
  return prefix + flakFileName(path);
};
// Asked at once, so the answer is in by the time the module is compiled.
var flakCatalogue = fetch(flakFileName("assets.json")).then(function (response) {
  if (!response.ok) throw new Error("assets.json: HTTP " + response.status);
  return response.json();
});

// The picture folder choices whose files are in the file system (the game asks before it
// switches to another: web/WebPage.cpp), and the downloads of others under way.
var flakPictureChoices = {};
var flakPictureDownloads = {};
Module.engineHasPictures = function (folders) {
  return flakPictureChoices[folders] === true || flakPictureChoices["*"] === true;
};
Module.flakPictureDownloads = function () {
  return Object.keys(flakPictureDownloads).length;
};
Module.engineFetchPictures = function (folders) {
  if (flakPictureDownloads[folders]) return;
  flakPictureDownloads[folders] = true;
  flakCatalogue
    .then(function (catalogue) {
      var pack = catalogue.choices[folders] || catalogue.full;
      // A choice's battle part comes with it: the battle reads what the first part lacks.
      return flakFetchPack(pack)
        .then(function (bytes) {
          flakWritePack(pack, bytes);
          if (pack.late) return flakFetchPack(pack.late).then(function (lateBytes) {
            flakWritePack(pack.late, lateBytes);
          });
        })
        .then(function () {
          flakPictureChoices[pack === catalogue.full ? "*" : folders] = true;
        });
    })
    .then(function () {
      delete flakPictureDownloads[folders];
      Module._engine_web_pictures_arrived();
    })
    .catch(function (error) {
      // The pictures in use stay; the next change of window asks again.
      delete flakPictureDownloads[folders];
      console.error("flak: the pictures for this window could not be downloaded: " + error);
    });
};

function flakFetchPack(pack) {
  return flakRead(pack.pack, pack.size, function () {});
}

// The loading bar counts the bytes of the wasm and of the first pack together, from the first
// second on; until the catalogue names this screen's pack, its size is the largest one's.
var flakLoading = { wasm: 0, wasmSize: 0, pack: 0, packSize: 0, shown: 0 };
function flakShowLoading() {
  var total = flakLoading.wasmSize + flakLoading.packSize;
  if (!total || !Module.setStatus) return;
  // Never moving back when the estimate of the pack's size is replaced by its own.
  flakLoading.shown = Math.max(flakLoading.shown, Math.min(flakLoading.wasm + flakLoading.pack, total) / total);
  Module.setStatus("Downloading (" + Math.round(1000 * flakLoading.shown) + "/1000)");
}
flakCatalogue.then(function (catalogue) {
  if (flakLoading.packSize) return;
  Object.keys(catalogue.choices).forEach(function (key) {
    flakLoading.packSize = Math.max(flakLoading.packSize, catalogue.choices[key].size);
  });
  flakShowLoading();
}).catch(function () {});

// Reads a download whole, telling progress(bytes so far) as it comes.
function flakRead(url, size, progress) {
  return fetch(url).then(function (response) {
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    var bytes = new Uint8Array(size);
    var received = 0;
    var reader = response.body.getReader();
    function next() {
      return reader.read().then(function (chunk) {
        if (chunk.done) {
          if (received !== size) throw new Error(url + ": " + received + " of " + size + " bytes");
          return bytes;
        }
        if (received + chunk.value.length > size) throw new Error(url + ": longer than listed");
        bytes.set(chunk.value, received);
        received += chunk.value.length;
        progress(received);
        return next();
      });
    }
    return next();
  });
}

// The wasm is fetched here rather than by the runtime, so its bytes move the bar (the sealed page
// gives its size); it is still compiled as it streams in. Without the size the runtime fetches it.
if (typeof flakFiles !== "undefined" && flakFiles.wasmSize) {
  flakLoading.wasmSize = flakFiles.wasmSize;
  Module.instantiateWasm = function (imports, receiveInstance) {
    var counted = fetch(flakFileName("index.wasm")).then(function (response) {
      if (!response.ok) throw new Error("index.wasm: HTTP " + response.status);
      var reader = response.body.getReader();
      var stream = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (chunk) {
            if (chunk.done) return controller.close();
            flakLoading.wasm += chunk.value.length;
            flakShowLoading();
            controller.enqueue(chunk.value);
          });
        },
      });
      return new Response(stream, { headers: { "Content-Type": "application/wasm" } });
    });
    WebAssembly.instantiateStreaming(counted, imports)
      .then(function (result) {
        receiveInstance(result.instance, result.module);
      })
      .catch(function (error) {
        console.error("flak: the game could not be downloaded: " + error);
        if (Module.onLoadFailed) Module.onLoadFailed(String(error));
      });
    return {};
  };
}

function flakWritePack(pack, bytes) {
  pack.files.forEach(function (entry) {
    var path = "/assets/" + entry[0];
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes.subarray(entry[1], entry[2]));
  });
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/profile");
  FS.mount(FS.filesystems.IDBFS, {}, "/profile");
  addRunDependency("flak-profile");
  // Read once the tab knows whether it holds the profile (web/profile-lock.js): after a take-over
  // the tab it was taken from has stopped saving.
  Promise.resolve(Module.flakProfileLock).then(function () {
    FS.syncfs(true, function (error) {
      // Without a stored copy the game starts with a fresh profile, as on a first visit.
      if (error) console.error("flak: the saved profile could not be read from the browser: " + error);
      removeRunDependency("flak-profile");
    });
  });

  // The canvas's pixels, as SDL will count them (CSS size times the device's pixel ratio).
  var box = Module.canvas.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  var folders = UTF8ToString(
    Module._engine_web_picture_folders(Math.floor(box.width * ratio), Math.floor(box.height * ratio)));
  addRunDependency("flak-assets");
  // With a test script the battle's files are in before the game starts too, so a script's
  // frames meet the same screens whatever the line's speed.
  var scripted = new URLSearchParams(location.search).get("script") !== null;
  flakCatalogue
    .then(function (catalogue) {
      // A choice the catalogue does not know still gets every file, only a larger download; so
      // do a replay and a recording (web/replays.js), which take the desktop's every picture
      // (the full pack has no late part: all of it is in before the game starts).
      var pack = (!Module.flakEveryPicture && catalogue.choices[folders]) || catalogue.full;
      var late = pack.late || null;
      Module.flakAssetPack = { folders: folders, pack: pack.pack, size: pack.size, late: late && late.pack };
      flakLoading.packSize = pack.size;
      return flakRead(pack.pack, pack.size, function (received) {
        flakLoading.pack = received;
        flakShowLoading();
      }).then(function (bytes) {
        flakWritePack(pack, bytes);
        flakPictureChoices[pack === catalogue.full ? "*" : folders] = true;
        if (!late) return;
        // What only a battle reads is fetched once the start screen shows; the battle's loading
        // screen waits for it (engine AssetArrival asks Module.engineLatePack.done).
        Module.engineLatePack = { pack: late.pack, size: late.size, received: 0, done: false };
        function fetchLate() {
          return flakRead(late.pack, late.size, function (received) {
            Module.engineLatePack.received = received;
          }).then(function (lateBytes) {
            flakWritePack(late, lateBytes);
            Module.engineLatePack.done = true;
          });
        }
        if (scripted) return fetchLate();
        var firstFrame = Module.onFirstFrame;
        Module.onFirstFrame = function () {
          if (firstFrame) firstFrame();
          fetchLate().catch(function (error) {
            console.error("flak: the battle's files could not be downloaded: " + error);
            if (Module.onLoadFailed) Module.onLoadFailed(String(error));
          });
        };
      });
    })
    .then(function () {
      removeRunDependency("flak-assets");
    })
    .catch(function (error) {
      console.error("flak: the game's files could not be downloaded: " + error);
      if (Module.onLoadFailed) Module.onLoadFailed(String(error));
    });

  // ?autoplay=N: the game plays N battles on its own and ends (bench/page-figures' memory run).
  var autoplay = new URLSearchParams(location.search).get("autoplay");
  if (autoplay !== null) {
    if (/^[1-9][0-9]{0,3}$/.test(autoplay)) Module.arguments.push("--autoplay-levels", autoplay);
    else console.error("flak: ?autoplay= takes a number of battles from 1 to 9999, not " + JSON.stringify(autoplay));
  }

  var name = new URLSearchParams(location.search).get("script");
  if (name === null) return;
  // Only a file served beside the page: a plain name, never a path or another site.
  if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name)) {
    console.error("flak: ?script= takes the name of a file beside the page, not " + JSON.stringify(name));
    return;
  }
  FS.mkdir("/scripts");
  Module.arguments.push("--script", "/scripts/" + name);
  addRunDependency("flak-script");
  fetch(name, { cache: "no-store" })
    .then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.text();
    })
    .then(function (text) {
      FS.writeFile("/scripts/" + name, text);
    })
    .catch(function (error) {
      // The game reports the missing file as a script that cannot be read.
      console.error("flak: script " + name + " could not be fetched: " + error);
    })
    .finally(function () {
      removeRunDependency("flak-script");
    });
});
