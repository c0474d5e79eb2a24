// The page's side of the game, run inside carom.js before the game starts (emscripten's
// --pre-js): the command line from the page's URL, the game's output for tools, the player's
// files in IndexedDB, and the end of a run. index.html's hooks are in window.caromPage.
(function () {
  "use strict";
  const page = window.caromPage || {};
  const params = new URLSearchParams(location.search);
  const replay = params.get("replay");
  // Where the player's files live: prefs.json under .config/carom, the progress under
  // .local/share/carom, as on a desktop.
  const home = "/home/web_user";

  // Every line the game writes to standard output, as `carom --headless` prints it.
  window.caromOutput = window.caromOutput || [];
  window.caromErrors = window.caromErrors || [];
  window.caromDone = false;
  const echo = replay !== null || params.has("log");
  Module.print = (line) => {
    window.caromOutput.push(line);
    if (echo) console.log(line);
  };
  Module.printErr = (line) => {
    window.caromErrors.push(line);
    console.warn(line);
  };

  // index.html?replay=NAME[&seed=N][&scene=S] runs as carom --headless --replay NAME --seed N --scene S.
  // The game takes its files from /assets, where they are packed; a page without a query has no
  // command line at all.
  const args = [];
  const replayFile = replay === null ? null : "/replay/" + (replay.split("/").pop() || "replay");
  if (replay !== null) {
    args.push("--headless", "--replay", replayFile);
    if (params.has("seed")) args.push("--seed", params.get("seed"));
    // Laid out as the game would be on this page: its size in pixels, and its pixel ratio.
    const ratio = window.devicePixelRatio || 1;
    args.push("--size", Math.floor(innerWidth * ratio) + "x" + Math.floor(innerHeight * ratio), "--pixel-ratio", String(ratio));
  }
  if (params.has("scene")) args.push("--scene", params.get("scene"));
  Module.arguments = args;

  // One write-back to IndexedDB at a time, and one more after it when files changed meanwhile.
  let syncing = false;
  let again = false;
  const idle = [];
  window.caromSyncs = 0;
  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("carom: cannot keep the saves in the browser's storage: " + error);
      else window.caromSyncs++;
      if (again) {
        again = false;
        sync();
      } else {
        while (idle.length) idle.shift()();
      }
    });
  }
  const whenSynced = (then) => (syncing ? idle.push(then) : then());
  Module.caromStorage = { sync, whenSynced };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mount(IDBFS, {}, home);
    addRunDependency("carom-storage");
    FS.syncfs(true, (error) => {
      if (error) console.warn("carom: no saved games in this browser (" + error + "); progress will not be kept");
      removeRunDependency("carom-storage");
    });
    // The browser may otherwise clear the saves when it runs short of space.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

    if (replayFile) {
      addRunDependency("carom-replay");
      FS.mkdir("/replay");
      fetch(new URL(replay, location.href))
        .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.status))))
        .then((bytes) => FS.writeFile(replayFile, new Uint8Array(bytes)))
        .catch((e) => console.warn("carom: cannot fetch the replay " + replay + " (" + e.message + ")"))
        .finally(() => removeRunDependency("carom-replay"));
    }
    if (page.waitForLandscape && replay === null) {
      addRunDependency("carom-landscape");
      page.waitForLandscape(() => removeRunDependency("carom-landscape"));
    }
  });
  Module.onRuntimeInitialized = () => {
    if (replay === null) fingers();
    if (page.started) page.started();
  };

  // The fingers go to the game from here, at the browser's own position to a fraction of a CSS
  // pixel (the game's browser backend would round it to whole ones, and drop a move within one).
  function fingers() {
    const canvas = Module.canvas;
    const kinds = { touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 2 };
    const hand = (e) => {
      if (!Module._carom_touch) return;
      const box = canvas.getBoundingClientRect();
      for (const t of e.changedTouches) Module._carom_touch(kinds[e.type], t.identifier, t.clientX - box.left, t.clientY - box.top);
    };
    for (const kind of Object.keys(kinds)) canvas.addEventListener(kind, hand, { passive: true });
  }

  // For tools driving the page: the scene as the replay command "state" prints it, and the time
  // of the first frame drawn (performance.now()).
  window.caromState = () => (Module._carom_state ? JSON.parse(UTF8ToString(Module._carom_state())) : null);
  window.caromView = () => (Module._carom_view ? JSON.parse(UTF8ToString(Module._carom_view())) : null);
  Module.caromFirstFrame = () => {
    window.caromFirstFrame = performance.now();
    if (page.firstFrame) page.firstFrame();
  };

  // The run is over (the replay ended, the game quit, or it could not start).
  Module.caromEnded = (exitCode) => {
    whenSynced(() => {
      window.caromExitCode = exitCode;
      window.caromDone = true;
      if (page.ended) page.ended(exitCode);
    });
  };
})();
