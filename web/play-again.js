// Runs inside the game's module: when the game ends (the exit prompt's OK, as on a phone) the
// profile has been flushed and copied to the browser; the page then shows a box in the game's
// colours with a button to play again, instead of a dead black page. Playing again loads the
// page anew (without a test's ?script= or ?record=, which were for the session that ended) once
// the last copy of the profile is in.
(function () {
  var STYLE =
    "#flak-ended{position:fixed;left:0;top:0;right:0;bottom:0;display:flex;align-items:center;" +
    "justify-content:center;background:rgba(0,0,0,.75);font-family:'Noto Sans CJK SC','Noto Sans SC',sans-serif;" +
    "z-index:10}" +
    "#flak-ended .box{min-width:320px;padding:28px 48px 32px;border:4px solid #c99a3e;border-radius:18px;" +
    "background:linear-gradient(#4a5a6c,#2b3744 55%,#18202a);box-shadow:0 6px 24px rgba(0,0,0,.6);text-align:center}" +
    "#flak-ended .title{color:#fff1a6;font-size:30px;font-weight:bold;letter-spacing:2px;" +
    "text-shadow:0 2px 0 #1b2117,2px 0 0 #1b2117,-2px 0 0 #1b2117,0 -2px 0 #1b2117}" +
    "#flak-ended .text{color:#e4ebee;font-size:18px;margin:12px 0 22px}" +
    "#flak-ended button{font:inherit;font-size:24px;font-weight:bold;color:#fff;padding:10px 40px;" +
    "border:3px solid #1b2117;border-radius:14px;background:linear-gradient(#ffc266,#ea8a23 55%,#9a4f0c);" +
    "text-shadow:0 2px 0 #1b2117;cursor:pointer}";

  function profileCopied() {
    return !Module.engineProfileSaveIdle || Module.engineProfileSaveIdle();
  }

  function playAgain() {
    var waited = 0;
    (function reloadWhenCopied() {
      // A copy still going to IndexedDB would be cut off by the reload.
      if (profileCopied() || waited >= 3000) return location.replace(location.pathname);
      waited += 50;
      setTimeout(reloadWhenCopied, 50);
    })();
  }

  var ended = Module.onGameEnded;
  Module.onGameEnded = function () {
    if (ended) ended();
    var style = document.createElement("style");
    style.textContent = STYLE;
    document.head.appendChild(style);
    var panel = document.createElement("div");
    panel.id = "flak-ended";
    panel.innerHTML =
      '<div class="box"><div class="title">游戏已退出</div><div class="text">进度已保存</div>' +
      '<button type="button" id="flak-play-again">再玩一次</button></div>';
    document.body.appendChild(panel);
    var button = document.getElementById("flak-play-again");
    button.addEventListener("click", playAgain);
    button.focus();
  };
})();
