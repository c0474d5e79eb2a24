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
  Module.onRuntimeInitialized = () => page.started && page.started();

  // rest.pack: the assets the menu does not need (web/pack-assets.mjs says how it is laid out).
  // A menu fetches it once it shows, with the player's touches held (in order) until it is in,
  // so that nothing the player can reach waits on a file; any other start fetches it first.
  function unpack(bytes) {
    const length = new DataView(bytes).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(bytes, 4, length)));
    let at = 4 + length;
    for (const file of index) {
      FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf("/")));
      FS.writeFile(file.path, new Uint8Array(bytes, at, file.size));
      at += file.size;
    }
  }
  const fetchRest = () => page.download(page.files.rest).then((r) => r.arrayBuffer()).then(unpack);
  const menuFirst = replay === null && (params.get("scene") || "StartScene") === "StartScene" && page.download;
  Module.caromRestPending = !!menuFirst;
  if (page.download && !menuFirst) {
    Module.preRun.push(() => {
      addRunDependency("carom-rest");
      fetchRest().then(() => removeRunDependency("carom-rest"), (e) => page.failed && page.failed(e));
    });
  }
  const restIn = () => {
    if (!menuFirst) return Promise.resolve();
    return fetchRest().then(() => {
      Module.caromRestPending = false;
      Module._carom_hold_input(0);
    });
  };

  // For tools driving the page: the scene as the replay command "state" prints it, and the time
  // of the first frame drawn (performance.now()).
  window.caromState = () => (Module._carom_state ? JSON.parse(UTF8ToString(Module._carom_state())) : null);
  window.caromView = () => (Module._carom_view ? JSON.parse(UTF8ToString(Module._carom_view())) : null);
  Module.caromFirstFrame = () => {
    window.caromFirstFrame = performance.now();
    if (page.firstFrame) page.firstFrame();
    restIn().then(() => {
      window.caromRestIn = performance.now();
      if (page.offline) page.offline();
    }, (e) => page.failed && page.failed(e));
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
