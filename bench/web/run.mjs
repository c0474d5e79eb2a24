// The browser build's benches, each figure set against a yardstick measured beside it in the same
// run (bench/web/run.sh builds everything and runs this):
//
//   site_size    every file of the site as the server sends it (compressed where the build compressed it)
//   page_load    page load to the first frame of the menu, against the bare SDL page's first frame
//   frame_cpu    CPU of a frame of the table at rest at 2400x1080, against the same page drawing
//                the very draw calls of one of those frames again, bare, on the same textures
//   heap         the wasm heap over 1000 shots of a replay
//   phone        first and return visits, bytes on the wire, frames and rest at 4x CPU on Fast
//                4G and Fast 3G (phone.mjs)
//
//   node bench/web/run.mjs [--runs N] [--phone-runs N] [--only size|load|frames|heap|phone|visits|phone-frames]
import { readdirSync, readFileSync, statSync, writeFileSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { launch, phonePage, phones } from "../../web/tests/browser.mjs";
import * as g from "../../web/tests/game.mjs";
import { serve } from "../../web/serve.mjs";
import * as phone from "./phone.mjs";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 7;
const benchSite = process.env.CAROM_BENCH_SITE || join(g.repo, "build", "web", "cmake", "bench-site");
const logs = join(g.repo, "build", "web", "bench-logs");
mkdirSync(logs, { recursive: true });
const lines = [];
function target(name, figure, baseline, ratio, limit, holds) {
  const line = `TARGET ${name} | ${figure} | baseline ${baseline} | ratio ${ratio} | limit ${limit} | ${holds ? "PASS" : "FAIL"}`;
  lines.push(line);
  console.log(line);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";

/// Every file of the site as a server sends it: its brotli copy where the build made one.
function siteSize() {
  let raw = 0, packed = 0;
  const rows = [];
  const names = readdirSync(g.siteDir);
  for (const name of names.filter((n) => !/\.(br|gz)$/.test(n)).sort()) {
    const bytes = readFileSync(join(g.siteDir, name));
    const z = names.includes(name + ".br") ? statSync(join(g.siteDir, name + ".br")).size : bytes.length;
    raw += bytes.length;
    packed += z;
    rows.push(`  ${name.padEnd(28)} ${String(bytes.length).padStart(9)} ${String(z).padStart(9)}`);
  }
  console.log(`site files, bytes as stored and as sent:\n${rows.join("\n")}`);
  target("site_size", `${mb(packed)} as sent (${mb(raw)} as stored)`, "-", "-", "<= 3 MB", packed <= 3 * 1048576);
}

/// Milliseconds from navigation to the first frame in a page of a fresh browser context (an empty
/// cache and storage, no service worker: a first visit).
async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ viewport: phones.small, userAgent: (await browser.userAgent()) + " Mobile" });
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 120000, polling: 10 });
    return await page.evaluate(() => window.caromFirstFrame);
  } finally {
    await context.close();
  }
}

/// The same in a browser started for it alone: its GPU process (SwiftShader) starts with the page.
async function firstFrameCold(url) {
  const browser = await launch();
  try {
    return await firstFrame(browser, url);
  } finally {
    await browser.close();
  }
}

async function pageLoad(site, bench) {
  const cold = { game: [], bare: [] }, warm = { game: [], bare: [] };
  for (let i = 0; i < runs; i++) {
    // In turns, so a change in the machine's load falls on both.
    cold.game.push(await firstFrameCold(site.url));
    cold.bare.push(await firstFrameCold(bench.url + "bare/"));
  }
  const browser = await launch();
  try {
    await firstFrame(browser, bench.url + "bare/");  // the GPU process is up from here on
    for (let i = 0; i < runs; i++) {
      warm.game.push(await firstFrame(browser, site.url));
      warm.bare.push(await firstFrame(browser, bench.url + "bare/"));
    }
  } finally {
    await browser.close();
  }
  const show = (xs) => xs.map((t) => t.toFixed(0)).join(" ");
  console.log(`first frames, ms, each page in a fresh browser: game ${show(cold.game)}; bare ${show(cold.bare)}`);
  console.log(`first frames, ms, fresh contexts of a running browser: game ${show(warm.game)}; bare ${show(warm.bare)}`);
  const ratio = median(cold.game) / median(cold.bare);
  target("page_load", `${median(cold.game).toFixed(0)} ms to the menu's first frame (800x360 at 3x, a fresh browser)`,
    `${median(cold.bare).toFixed(0)} ms (bare SDL page)`, ratio.toFixed(2), "<= 1.5x", ratio <= 1.5);
  const warmRatio = median(warm.game) / median(warm.bare);
  console.log(`INFO page_load_running_browser | ${median(warm.game).toFixed(0)} ms | baseline ${median(warm.bare).toFixed(0)} ms | ratio ${warmRatio.toFixed(2)}`);
  lines.push(`INFO page_load_running_browser ${median(warm.game).toFixed(0)} ms, bare ${median(warm.bare).toFixed(0)} ms, ratio ${warmRatio.toFixed(2)}`);
}

/// CPU seconds used so far by the browser and every process under it (renderer, GPU, ...).
function browserCpu(pid) {
  const ticks = 100;  // USER_HZ
  const children = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      const cpu = (Number(fields[11]) + Number(fields[12])) / ticks;
      children.set(Number(name), { parent, cpu });
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  const within = (p) => { for (let q = p; q > 1; q = children.get(q)?.parent ?? 0) if (q === pid) return true; return false; };
  for (const [p, { cpu }] of children) if (within(p)) total += cpu;
  return total;
}

async function frameCpu(bench) {
  const browser = await launch();
  try {
    const page = await phonePage(browser, phones.small);
    // The table at rest is drawn again every frame here: the drawing is what is timed.
    await page.evaluateOnNewDocument(() => { window.caromEveryFrame = true; });
    await g.openGame(page, bench.url + "game/");
    const practice = await g.object(page, "buttonpractice");
    await g.tap(page, practice.x, practice.y);
    await g.waitForLine(page, "^@scene GameScene");
    await g.sleep(1500);
    await page.evaluate(() => {
      window.bench = { bare: false, times: [] };
      Module.preMainLoop = () => {
        const start = performance.now();
        if (window.bench.bare) {
          Module._carom_bench_bare_frame();
          window.bench.times.push(performance.now() - start);
          return false;
        }
        window.bench.start = start;
        return true;
      };
      Module.postMainLoop = () => window.bench.times.push(performance.now() - window.bench.start);
      Module._carom_bench_catch();
    });
    await g.frames(page, 5);
    const heapBefore = await page.evaluate(() => UTF8ToString(Module._carom_bench_heap()));
    const pid = browser.process().pid;
    const measured = { game: { main: [], all: [] }, bare: { main: [], all: [] } };
    for (let round = 0; round < 10; round++) {
      const side = round % 2 ? "bare" : "game";
      await page.evaluate((bare) => { window.bench.bare = bare; }, side === "bare");
      await g.frames(page, 5);
      await page.evaluate(() => { window.bench.times = []; });
      const task0 = (await page.metrics()).TaskDuration, cpu0 = browserCpu(pid);
      await g.sleep(6000);
      const task1 = (await page.metrics()).TaskDuration, cpu1 = browserCpu(pid);
      const frames = await page.evaluate(() => window.bench.times.length);
      measured[side].main.push(((task1 - task0) * 1000) / frames);
      measured[side].all.push(((cpu1 - cpu0) * 1000) / frames);
      measured[side].fps = (measured[side].fps || []).concat((frames / 6).toFixed(1));
    }
    const heapAfter = await page.evaluate(() => UTF8ToString(Module._carom_bench_heap()));
    const calls = await page.evaluate(() => Module._carom_bench_bare_frame());
    const m = (side, kind) => median(measured[side][kind]);
    console.log(`frames a second: game ${measured.game.fps}, bare ${measured.bare.fps}`);
    console.log(`frames at 2400x1080: ${calls} draw calls each; renderer main thread (DevTools TaskDuration) ms a frame: game ${measured.game.main.map((v) => v.toFixed(2))}, bare ${measured.bare.main.map((v) => v.toFixed(2))}; all of the browser's processes: game ${measured.game.all.map((v) => v.toFixed(2))}, bare ${measured.bare.all.map((v) => v.toFixed(2))}; heap in use before ${heapBefore}, after ${heapAfter}`);
    const main = m("game", "main") / m("bare", "main"), all = m("game", "all") / m("bare", "all");
    target("frame_cpu", `${m("game", "main").toFixed(2)} ms main thread a frame, ${m("game", "all").toFixed(2)} ms CPU of the whole browser`,
      `${m("bare", "main").toFixed(2)} ms, ${m("bare", "all").toFixed(2)} ms (bare loop, same draw calls and textures)`,
      `${main.toFixed(2)} main, ${all.toFixed(2)} whole`, "<= 1.3x", main <= 1.3 && all <= 1.3);
  } finally {
    await browser.close();
  }
}

/// A replay of 1000 Practice shots from the menu: aim around the table, a medium stroke, rest.
function thousandShots() {
  const out = ["carom-replay 1", "seed 11", "frames 10", "press 0 -1.3", "release 0 -1.3", "wait 0.5"];
  for (let k = 0; k < 1000; k++) {
    const a = (k * 47 * Math.PI) / 180;
    const x = (-0.9 + 1.5 * Math.cos(a)).toFixed(3), y = (-0.6 + 1.5 * Math.sin(a)).toFixed(3);
    const strength = 0.3 + 0.4 * ((k * 7) % 10) / 10;  // 0.3 .. 0.66
    const pull = (-0.7 + (1 - strength) * 3).toFixed(3);
    out.push(`press ${x} ${y}`, `release ${x} ${y}`, `press 6.6 ${(Number(pull) + 0.05).toFixed(3)}`,
      `move 6.6 ${pull}`, `release 6.6 ${pull}`, "wait 13");
  }
  out.push("quit");
  return out.join("\n") + "\n";
}

async function heap(bench) {
  const folder = join(g.repo, "build", "web", "bench-replays");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "thousand-shots.replay"), thousandShots());
  const server = await serve(benchSite, { port: 0, mounts: { "/replays/": folder } });
  const url = `http://127.0.0.1:${server.address().port}/game/?replay=/replays/thousand-shots.replay`;
  const browser = await launch();
  try {
    const page = await phonePage(browser, phones.small);
    await page.goto(url, { waitUntil: "load" });
    const samples = [];
    const started = Date.now();
    for (;;) {
      const s = await page.evaluate(() => ({
        shots: (window.caromOutput || []).filter((l) => l === "Balls are stopped").length,
        heap: window.Module && Module._carom_bench_heap ? UTF8ToString(Module._carom_bench_heap()) : null,
        memory: typeof HEAP8 !== "undefined" ? HEAP8.length : 0,
        done: window.caromDone,
      }));
      if (s.heap) samples.push(s);
      if (s.done || Date.now() - started > 900000) break;
      await g.sleep(200);
    }
    const ending = await page.evaluate(() => [window.caromExitCode, window.caromErrors]);
    if (ending[0] !== 0) console.log(`the replay ended with ${ending[0]}: ${ending[1].join("; ")}`);
    const at = (n) => samples.find((s) => s.shots >= n) || samples[samples.length - 1];
    const used = (s) => Number(s.heap.split(" ")[0]);
    const last = samples[samples.length - 1];
    const rows = [10, 100, 250, 500, 750, 1000].map((n) => `${n}: ${(used(at(n)) / 1024).toFixed(0)} KiB in use, ${mb(at(n).memory)} wasm memory`);
    console.log(`heap over ${last.shots} shots (${((Date.now() - started) / 1000).toFixed(0)} s): ${rows.join("; ")}`);
    const growth = used(last) - used(at(100));
    const grew = last.memory - at(100).memory;
    target("heap", `${(growth / 1024).toFixed(1)} KiB more in use and ${grew} bytes more wasm memory after shot 1000 than after shot 100 (${last.shots} shots)`,
      `${(used(at(100)) / 1024).toFixed(0)} KiB in use at shot 100`, "-", "flat: <= 16 KiB, no memory growth",
      last.shots >= 1000 && growth <= 16384 && grew === 0);
  } finally {
    await browser.close();
    server.close();
  }
}

const site = await g.startSite();
const benchServer = await serve(benchSite, { port: 0 });
const bench = { url: `http://127.0.0.1:${benchServer.address().port}/` };
// --only NAME runs one part: size, load, frames or heap.
const only = process.argv.includes("--only") ? process.argv[process.argv.indexOf("--only") + 1] : null;
const part = (name) => !only || only === name;
if (part("size")) siteSize();
if (part("load")) await pageLoad(site, bench);
if (part("frames")) await frameCpu(bench);
if (part("heap")) await heap(bench);
// "phone" is both of its parts: "visits" and "phone-frames".
const phoneRuns = Number(process.argv[process.argv.indexOf("--phone-runs") + 1]) || 3;
if (part("phone") || only === "visits") {
  site.sent = phone.countBytes(site.server);
  bench.sent = phone.countBytes(benchServer);
  for (const line of await phone.visits(site, bench, phoneRuns)) lines.push("INFO phone " + line);
}
if (part("phone") || only === "phone-frames")
  for (const line of await phone.frames(site, bench, phoneRuns)) lines.push("INFO phone " + line);
await site.close();
benchServer.close();
writeFileSync(join(logs, "summary.txt"), lines.join("\n") + "\n");
process.exit(lines.every((l) => !l.startsWith("TARGET") || l.endsWith("PASS")) ? 0 : 1);
