// Sprites rasterized in workers, run inside carom.js before the game starts (emscripten's
// --pre-js, ahead of runtime.js). Each worker instantiates the game's own compiled module and
// calls its rasterizer (carom_raster), so a picture comes out exactly as the game would draw it,
// while the page's one thread goes on with the WebGL context, the scene and the frames. Only
// carom_raster runs there: nothing of the game starts, and an import it was not meant to reach
// fails the job, which the game then draws itself. The game asks for the pool once it runs
// (Module.caromRaster); a page that cannot make workers has none, and the game draws as before.
(function () {
  "use strict";
  const page = window.caromPage || {};

  // The worker's whole code; it sees nothing of the page.
  function rasterWorker() {
    let instance = null;
    const refuse = (name) => () => {
      throw new Error("carom: " + name + " is not for a worker");
    };
    const memory = () => instance.exports.memory;
    const known = {
      emscripten_memcpy_big: (to, from, count) => {
        const heap = new Uint8Array(memory().buffer);
        heap.copyWithin(to, from, from + count);
      },
      emscripten_resize_heap: (bytes) => {
        try {
          memory().grow(Math.ceil((bytes - memory().buffer.byteLength) / 65536));
          return 1;
        } catch (e) {
          return 0;
        }
      },
    };
    // A call through the table that may throw: called straight, as nothing it reaches here
    // throws; if something does, the job fails and the instance is made again (fresh).
    const invoke = (index, ...args) => instance.exports.__indirect_function_table.get(index)(...args);
    function importsOf(module) {
      const imports = {};
      for (const i of WebAssembly.Module.imports(module)) {
        if (i.kind !== "function") continue;
        const call = known[i.name] || (i.name.startsWith("invoke_") ? invoke : refuse(i.name));
        (imports[i.module] = imports[i.module] || {})[i.name] = call;
      }
      return imports;
    }
    let slowdown = 1;
    // A bench's phone: DevTools slows the page's CPU but cannot slow a worker's, so the worker
    // waits out the rest of the time a CPU `slowdown` times slower would take.
    const slow = (start) => {
      const until = performance.now() + (performance.now() - start) * (slowdown - 1);
      while (performance.now() < until);
    };
    function raster(job, quiet) {
      const x = instance.exports, start = performance.now();
      const svg = new Uint8Array(job.svg);
      const text = x.malloc(svg.length + 12);
      const sizes = (text + svg.length + 3) & ~3;
      let pixels = 0;
      try {
        new Uint8Array(memory().buffer).set(svg, text);
        pixels = x.carom_raster(text, svg.length, job.width, job.height, sizes, sizes + 4);
        if (slowdown > 1) slow(start);
        if (quiet) return;
        if (!pixels) return postMessage({ job: job.job, failed: true });
        const [width, height] = new Int32Array(memory().buffer, sizes, 2);
        const copy = new Uint8Array(memory().buffer, pixels, width * height * 4).slice();
        const ms = performance.now() - start;
        postMessage({ job: job.job, width, height, pixels: copy.buffer, ms }, [copy.buffer]);
      } finally {
        if (pixels) x.free(pixels);
        x.free(text);
      }
    }
    let ready = null, module = null;
    // A first picture drawn at once, while the game still starts: the rasterizer's code runs cold
    // the first time in each worker, at a fraction of its speed.
    const WARM =
      '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><defs>' +
      '<linearGradient id="l"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#000" stop-opacity=".5"/></linearGradient>' +
      '<radialGradient id="r"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></radialGradient></defs>' +
      '<rect x="2" y="2" width="60" height="30" rx="8" fill="url(#l)" stroke="#123" stroke-width="2"/>' +
      '<circle cx="32" cy="44" r="16" fill="url(#r)" opacity=".8"/>' +
      '<path d="M4 60 C 20 40, 40 80, 60 50 Q 50 30 30 34 z" fill="#abc" stroke="#fed" stroke-linejoin="round"/></svg>';
    const warm = () => raster({ job: 0, svg: new TextEncoder().encode(WARM).buffer, width: 64, height: 64 }, true);
    const instantiate = () => WebAssembly.instantiate(module, importsOf(module)).then((made) => (instance = made));
    onmessage = (e) => {
      if (e.data.module) {
        module = e.data.module;
        slowdown = e.data.slowdown;
        ready = instantiate().then(warm);
        ready.catch((error) => postMessage({ broken: String(error) }));
        return;
      }
      const job = e.data;
      ready = ready.then(() => raster(job)).catch((error) => {
        postMessage({ job: job.job, failed: String(error) });
        return instantiate();
      });
    };
  }

  // A job not back in this long is drawn by the game itself (a worker stuck or gone).
  const TIMEOUT_MS = 4000;
  const WAITING = 0, DONE = 1, FAILED = -1;

  function makePool(compiled) {
    if (typeof Worker !== "function" || !compiled || !window.Blob || !window.URL) return null;
    const count = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
    const source = URL.createObjectURL(new Blob(["(" + rasterWorker.toString() + ")()"], { type: "text/javascript" }));
    const jobs = new Map();  // job -> { worker, sentAt, result }
    const workers = [];
    let broken = false, toldFailure = false;
    const stats = { drawn: 0, failed: 0, ms: 0 };  // for tools: how the pictures came back, and their time there
    const breakAll = (why) => {
      if (!broken) console.info("carom: the game draws its pictures itself (" + why + ")");
      broken = true;
      for (const job of jobs.values()) if (!job.result) job.result = { failed: true };
    };
    try {
      for (let i = 0; i < count; i++) {
        const worker = new Worker(source);
        worker.busy = 0;
        worker.onmessage = (e) => {
          const m = e.data;
          if (m.broken) return breakAll(m.broken);
          worker.busy--;
          stats[m.failed ? "failed" : "drawn"]++;
          stats.ms += m.ms || 0;
          if (m.failed && !toldFailure) console.info("carom: a picture is drawn by the game itself (" + m.failed + ")");
          toldFailure = toldFailure || !!m.failed;
          const job = jobs.get(m.job);
          if (job && !job.result) job.result = m;
        };
        worker.onerror = (e) => breakAll(e.message || "a worker failed");
        workers.push(worker);
      }
    } catch (e) {
      breakAll(e.message);
      return null;
    }
    const slowdown = Math.max(1, Number(window.caromSlowWorkers) || 1);  // set by the bench only
    compiled.then((module) => workers.forEach((w) => w.postMessage({ module, slowdown })), () => breakAll("no module"));
    return {
      stats,
      /// The workers are up (as far as the page knows).
      usable: () => !broken,
      /// Sends the SVG text at [at, at + length) of the game's memory away, drawn at width x height.
      post(job, at, length, width, height) {
        if (broken) return false;
        const worker = workers.reduce((a, b) => (b.busy < a.busy ? b : a));
        const svg = HEAPU8.slice(at, at + length).buffer;
        try {
          worker.postMessage({ job, svg, width, height }, [svg]);
        } catch (e) {
          breakAll(e.message);
          return false;
        }
        worker.busy++;
        jobs.set(job, { worker, sentAt: performance.now(), result: null });
        return true;
      },
      /// WAITING, DONE (its size at sizes[0..1], Int32) or FAILED, which forgets the job.
      state(job, sizes) {
        const j = jobs.get(job);
        if (!j) return FAILED;
        if (!j.result && performance.now() - j.sentAt > TIMEOUT_MS) j.result = { failed: true };
        if (!j.result) return WAITING;
        if (j.result.failed) {
          jobs.delete(job);
          return FAILED;
        }
        HEAP32[sizes >> 2] = j.result.width;
        HEAP32[(sizes >> 2) + 1] = j.result.height;
        return DONE;
      },
      /// A job the game has given up on (no memory for its pixels), forgotten.
      drop(job) {
        jobs.delete(job);
      },
      /// A DONE job's pixels into the game's memory at `into`, rows `pitch` bytes apart; the job
      /// is forgotten.
      copy(job, into, pitch) {
        const r = jobs.get(job).result;
        jobs.delete(job);
        const row = r.width * 4, pixels = new Uint8Array(r.pixels);
        if (pitch === row) return HEAPU8.set(pixels, into);
        for (let y = 0; y < r.height; y++) HEAPU8.set(pixels.subarray(y * row, (y + 1) * row), into + y * pitch);
      },
    };
  }

  Module.caromRaster = makePool(page.wasm);
})();
