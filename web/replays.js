// Runs inside the game's module: replays in the page, as --record and --replay on the desktop.
// index.html?record=NAME records the session into the page's file system as /replays/NAME
// (the game writes it line by line; the end line comes when the game ends) and shows a small
// button to download it. index.html?replay=FILE fetches FILE from beside the page and plays it
// back headless, verifying it as `flak --replay` does; the exit status goes to
// Module.onReplayDone(status) (0: it ended as recorded). Names are plain file names only.
(function () {
  var params = new URLSearchParams(location.search);
  var record = params.get("record");
  var replay = params.get("replay");
  var plain = /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/;
  if (record === null && replay === null) return;
  var name = replay !== null ? replay : record;
  if (!plain.test(name)) {
    console.error("flak: ?record= and ?replay= take a plain file name, not " + JSON.stringify(name));
    return;
  }
  var path = "/replays/" + name;
  Module.preRun = Module.preRun || [];

  if (replay !== null) {
    // Everything that decides the session comes from the file, the window too: the pictures of
    // every screen shape are fetched, for whichever the recording's window (and any resize in
    // it) chooses.
    Module.arguments = ["--assets", "/assets", "--replay", path];
    Module.flakEveryPicture = true;
    if (!Module.onReplayDone)
      Module.onReplayDone = function (status) {
        window.flakReplayResult = { status: status };
      };
    Module.preRun.push(function () {
      FS.mkdirTree("/replays");
      addRunDependency("flak-replay");
      fetch(name, { cache: "no-store" })
        .then(function (response) {
          if (!response.ok) throw new Error("HTTP " + response.status);
          return response.text();
        })
        .then(function (text) {
          FS.writeFile(path, text);
        })
        .catch(function (error) {
          // The game reports the missing file as a replay that cannot be read.
          console.error("flak: replay " + name + " could not be fetched: " + error);
        })
        .finally(function () {
          removeRunDependency("flak-replay");
        });
    });
    return;
  }

  Module.arguments.push("--record", path);
  // With the pictures of every screen shape, as the desktop has them: a session resized to
  // another shape then draws what a desktop replay of it draws.
  Module.flakEveryPicture = true;
  Module.preRun.push(function () {
    FS.mkdirTree("/replays");
  });
  Module.flakDownloadReplay = function () {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (error) {
      return false;
    }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    setTimeout(function () {
      URL.revokeObjectURL(link.href);
      link.remove();
    }, 1000);
    return true;
  };
  function addButton() {
    var button = document.createElement("button");
    button.id = "flak-replay-download";
    button.type = "button";
    button.textContent = "下载录像";
    button.title = name;
    button.style.cssText =
      "position:fixed;right:2px;bottom:2px;z-index:11;font:bold 12px 'Noto Sans CJK SC','Noto Sans SC',sans-serif;" +
      "color:#fff;padding:4px 12px;border:2px solid #1b2117;border-radius:10px;opacity:.8;" +
      "background:linear-gradient(#7cc4ff,#2f7fc1 55%,#184a7a);text-shadow:0 1px 0 #1b2117;cursor:pointer";
    button.addEventListener("click", function () {
      Module.flakDownloadReplay();
    });
    document.body.appendChild(button);
  }
  if (document.readyState === "loading") window.addEventListener("DOMContentLoaded", addButton);
  else addButton();
})();
