// Runs inside the game's module before main(): the command line the page gives the game, the
// profile folder kept in IndexedDB, the game's files for this screen (assets.json lists a pack
// per kind of screen; the game itself says which picture folders its screen uses), and the
// optional test script named by ?script=FILE.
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
function flakWritePack(pack, bytes) {
  pack.files.forEach(function (entry) {
    var path = "/assets/" + entry[0];
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes.subarray(entry[1], entry[2]));
  });
}
Module.engineFetchPictures = function (folders) {
  if (flakPictureDownloads[folders]) return;
  flakPictureDownloads[folders] = true;
  flakCatalogue
    .then(function (catalogue) {
      var pack = catalogue.choices[folders] || catalogue.full;
      return flakFetchPack(pack).then(function (bytes) {
        flakWritePack(pack, bytes);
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
  return fetch(pack.pack).then(function (response) {
    if (!response.ok) throw new Error(pack.pack + ": HTTP " + response.status);
    var bytes = new Uint8Array(pack.size);
    var received = 0;
    var reader = response.body.getReader();
    function next() {
      return reader.read().then(function (chunk) {
        if (chunk.done) {
          if (received !== pack.size) throw new Error(pack.pack + ": " + received + " of " + pack.size + " bytes");
          return bytes;
        }
        if (received + chunk.value.length > pack.size) throw new Error(pack.pack + ": longer than listed");
        bytes.set(chunk.value, received);
        received += chunk.value.length;
        if (Module.setStatus) Module.setStatus("Downloading (" + received + "/" + pack.size + ")");
        return next();
      });
    }
    return next();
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
  flakCatalogue
    .then(function (catalogue) {
      // A choice the catalogue does not know still gets every file, only a larger download; so
      // do a replay and a recording (web/replays.js), which take the desktop's every picture.
      var pack = (!Module.flakEveryPicture && catalogue.choices[folders]) || catalogue.full;
      Module.flakAssetPack = { folders: folders, pack: pack.pack, size: pack.size };
      return flakFetchPack(pack).then(function (bytes) {
        flakWritePack(pack, bytes);
        flakPictureChoices[pack === catalogue.full ? "*" : folders] = true;
      });
    })
    .then(function () {
      removeRunDependency("flak-assets");
    })
    .catch(function (error) {
      console.error("flak: the game's files could not be downloaded: " + error);
      if (Module.onLoadFailed) Module.onLoadFailed(String(error));
    });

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
