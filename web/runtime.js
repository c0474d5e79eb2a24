// The page's side of the game, run inside carom.js before the game starts (emscripten's
// --pre-js): the command line from the page's URL, the game's output for tools, the player's
// files (which the page began to load: storage.js), and the end of a run. index.html's hooks are
// in window.caromPage.
(function () {
  "use strict";
  const page = window.caromPage || {};
  const params = new URLSearchParams(location.search);
  const replay = params.get("replay");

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

  // index.html?replay=NAME[&seed=N][&scene=S] runs as carom --headless --replay NAME --seed N --scene S,
  // on files of its own that start empty and go with the page, as a headless run with its own
  // --prefs and --data-dir: a link never touches the player's saves. Only a replay file of this
  // site, by a plain name (no scheme, no host, no ".."), is fetched. The game takes its files
  // from /assets, where they are packed; a page without a query has no command line at all.
  const args = [];
  const replayFile = replay === null ? null : "/replay/" + (replay.split("/").pop() || "replay");
  const plainName = (name) =>
    /^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$/.test(name) &&
    !name.split("/").some((part) => part === "." || part === "..");
  let replayUrl = null;
  if (replay !== null) {
    args.push("--headless", "--replay", replayFile);
    if (params.has("seed")) args.push("--seed", params.get("seed"));
    // Laid out as the game would be on this page: its size in pixels, and its pixel ratio.
    const ratio = window.devicePixelRatio || 1;
    args.push("--size", Math.floor(innerWidth * ratio) + "x" + Math.floor(innerHeight * ratio), "--pixel-ratio", String(ratio));
    const url = plainName(replay) ? new URL(replay, location.href) : null;
    if (url && url.origin === location.origin) replayUrl = url;
    else refuse("carom: the replay " + JSON.stringify(replay.slice(0, 200)) + " is refused: only a replay file of this site, by a plain name, is played");
  }
  function refuse(line) {
    window.caromOutput.push(line);
    console.warn(line);
  }
  if (params.has("scene")) args.push("--scene", params.get("scene"));
  Module.arguments = args;

  // The saves, held and being read since the page began (storage.js, in index.html); a replay's
  // page has none.
  const storage = page.storage;
  Module.caromStorage = storage;
  Object.defineProperty(window, "caromSyncs", { configurable: true, get: () => storage.commits });
  const saves = page.saves || null;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    // The game makes its window meanwhile, and starts playing once they are in its folder.
    if (saves) Module.caromSavesIn = saves.then((putIn) => putIn());

    if (replayFile) {
      addRunDependency("carom-replay");
      FS.mkdir("/replay");
      (replayUrl ? fetch(replayUrl, { credentials: "same-origin", redirect: "error" }) : Promise.reject(new Error("refused")))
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
    // SDL takes the mouse and the keys itself, in the game's next pass: a game resting on a still
    // screen is told to make that pass at the next displayed frame.
    const wake = () => Module._carom_wake && Module._carom_wake();
    canvas.addEventListener("mousedown", wake, { passive: true });
    addEventListener("keydown", wake, { passive: true, capture: true });
  }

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
    storage.whenSynced(() => {
      window.caromExitCode = exitCode;
      window.caromDone = true;
      if (page.ended) page.ended(exitCode);
    });
  };
})();
