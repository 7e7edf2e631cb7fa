// Runs inside the game's module: after the first frame (so its downloads do not compete with
// the game's own) the page registers the site's service worker (sw.js), which keeps this build
// for playing offline, and tells it which picture pack this device read, so that pack is kept
// too (with its battle pack) and a later build's worker fetches the same ones while installing.
(function () {
  if (!("serviceWorker" in navigator) || typeof flakFiles === "undefined") return;
  var firstFrame = Module.onFirstFrame;
  Module.onFirstFrame = function () {
    if (firstFrame) firstFrame();
    navigator.serviceWorker
      .register("sw.js")
      .then(function () {
        return navigator.serviceWorker.ready;
      })
      .then(function (registration) {
        var pack = Module.flakAssetPack;
        if (pack && registration.active)
          registration.active.postMessage({ kind: "flak-pack", pack: pack.pack, late: pack.late, folders: pack.folders });
      })
      .catch(function (error) {
        console.error("flak: the game cannot be kept for playing offline: " + error);
      });
  };
})();
