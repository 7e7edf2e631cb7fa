// Runs inside the game's module: one tab of the site saves the profile, as one copy of the
// desktop game does with its lock file. Before the game starts the tab asks the browser for the
// site's lock "flak-profile" (Web Locks API) if it is free, and holds it for as long as the page
// lives; a tab without it plays on the stored profile but saves nothing, and the game says so
// (KeyValueStore asks Module.engineProfileHeld). Taking over (Module.engineTakeOverProfile) reloads
// the tab, which then takes the lock from the other tab and reads the profile afresh; the tab
// it was taken from stops saving and is told on screen.
(function () {
  var TAKE_OVER = "flak-take-over";
  // Without Web Locks (an old browser) a tab saves, as before.
  Module.engineProfileHeld = true;
  if (!navigator.locks || !navigator.locks.request) return;
  var stealing = false;
  try {
    stealing = sessionStorage.getItem(TAKE_OVER) === "1";
    sessionStorage.removeItem(TAKE_OVER);
  } catch (error) {}
  Module.flakProfileLock = new Promise(function (decided) {
    navigator.locks
      .request("flak-profile", stealing ? { steal: true } : { ifAvailable: true }, function (lock) {
        Module.engineProfileHeld = lock !== null;
        decided();
        // Held until the page goes.
        if (lock) return new Promise(function () {});
      })
      .catch(function () {
        // Another tab took the lock: nothing this one holds may be saved over its progress.
        Module.engineProfileHeld = false;
        if (Module._engine_web_profile_lost) Module._engine_web_profile_lost();
        decided();
      });
  });
  Module.engineTakeOverProfile = function () {
    try {
      sessionStorage.setItem(TAKE_OVER, "1");
    } catch (error) {}
    location.reload();
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency("flak-profile-lock");
    Module.flakProfileLock.then(function () {
      removeRunDependency("flak-profile-lock");
    });
  });
})();
