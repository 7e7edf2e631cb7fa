// Runs inside the game's module before main(): the command line the page gives the game, the
// profile folder kept in IndexedDB, and the optional test script named by ?script=FILE.
Module.arguments = ["--assets", "/assets", "--data-dir", "/profile"];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/profile");
  FS.mount(FS.filesystems.IDBFS, {}, "/profile");
  addRunDependency("flak-profile");
  FS.syncfs(true, function (error) {
    // Without a stored copy the game starts with a fresh profile, as on a first visit.
    if (error) console.error("flak: the saved profile could not be read from the browser: " + error);
    removeRunDependency("flak-profile");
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
