// The browser build on a mid-range phone, as Chromium throttles one: the CPU 4x slower, and a Fast
// 4G line (about 1 MB/s down, 165 ms round trip) or a Fast 3G one (180 KB/s, 562 ms). Each figure
// beside the bare SDL page under the same throttling, in turns with it (bench/web/run.mjs --only
// phone runs this part alone):
//
//   first visit   navigation to the first frame in a fresh browser context (empty cache, storage,
//                 no service worker), and the bytes on the wire by file, before the first frame
//                 and in all (the offline copy made)
//   return visit  a new tab of the same context once the offline copy is made
//   frames        main-thread time of the game's frame callback at 4x CPU while a finger aims and
//                 while the balls roll, and the main thread's busy time over each
//   rest          the main thread's busy time with the table at rest and no finger down, against
//                 the same during play
import { createRequire } from "node:module";
import { launch, phonePage, phones } from "../../web/tests/browser.mjs";
import * as g from "../../web/tests/game.mjs";

const require = createRequire(import.meta.url);
const { PredefinedNetworkConditions } = require("puppeteer-core");
const lines = { "Fast 4G": PredefinedNetworkConditions["Fast 4G"], "Fast 3G": PredefinedNetworkConditions["Fast 3G"] };
const kCpu = 4;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs, digits = 0) => `${median(xs).toFixed(digits)} (${Math.min(...xs).toFixed(digits)}-${Math.max(...xs).toFixed(digits)})`;
const kb = (bytes) => (bytes / 1024).toFixed(0) + " KB";

/// Counts what `server` sends, by file: the page's fetches and its service worker's alike.
export function countBytes(server) {
  const sent = { byFile: {} };
  server.on("request", (request, response) => {
    response.on("finish", () => {
      const file = new URL(request.url, "http://x").pathname.split("/").pop() || "index.html";
      const bytes = Number(response.getHeader("content-length") || 0);
      sent.byFile[file] = (sent.byFile[file] || 0) + bytes;
    });
  });
  sent.reset = () => { sent.byFile = {}; };
  sent.total = () => Object.values(sent.byFile).reduce((a, b) => a + b, 0);
  return sent;
}

/// A page in `context` (a fresh one of `browser` if none), throttled, counting the bytes of the
/// page's own responses as they land.
async function throttledPage(browser, line, context = null) {
  context = context || (await browser.createBrowserContext());
  const page = await context.newPage();
  await page.emulate({ viewport: phones.small, userAgent: (await browser.userAgent()).replace("Headless", "") + " Mobile" });
  await page.emulateCPUThrottling(kCpu);
  // The game's raster workers are slowed as much by the page itself (DevTools slows pages only).
  await page.evaluateOnNewDocument((rate) => { window.caromSlowWorkers = rate; }, kCpu);
  if (line) await page.emulateNetworkConditions(line);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  page.landed = 0;
  cdp.on("Network.loadingFinished", (e) => { page.landed += e.encodedDataLength; });
  page.context = context;
  return page;
}

const firstFrameOf = (page) =>
  page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 180000, polling: 20 })
    .then(() => page.evaluate(() => window.caromFirstFrame));

/// One first visit and one return visit of `url` on `line`: times, and the wire's bytes by file.
async function visit(browser, url, line, sent) {
  const page = await throttledPage(browser, line);
  try {
    sent.reset();
    await page.goto(url, { waitUntil: "load", timeout: 180000 });
    const first = await firstFrameOf(page);
    const early = page.landed;
    // What comes after the first frame, and what the service worker fetches.
    await page.evaluate(() => "serviceWorker" in navigator && navigator.serviceWorker.getRegistration()
      .then((r) => r && navigator.serviceWorker.ready));
    await g.sleep(4000);
    const all = sent.total();
    const byFile = { ...sent.byFile };
    // Coming back: a new tab of the same profile (a reload would also pay for tearing down the
    // game it replaces, some 450 ms at 4x).
    await page.close();
    const back = await throttledPage(browser, line, page.context);
    await back.goto(url, { waitUntil: "load", timeout: 180000 });
    const again = await firstFrameOf(back);
    return { first, again, early, all, byFile };
  } finally {
    await page.context.close();
  }
}

/// `site.sent` and `bench.sent` count what each server sends (countBytes).
export async function visits(site, bench, runs) {
  const browser = await launch();
  const out = [];
  try {
    await (await browser.newPage()).goto(bench.url + "bare/");  // the GPU process is up from here on
    for (const [name, line] of Object.entries(lines)) {
      const got = { game: [], bare: [] };
      for (let i = 0; i < runs; i++) {
        got.game.push(await visit(browser, site.url, line, site.sent));
        got.bare.push(await visit(browser, bench.url + "bare/", line, bench.sent));
      }
      const of = (side, key) => got[side].map((r) => r[key]);
      const files = Object.entries(got.game[0].byFile).sort((a, b) => b[1] - a[1]).map(([f, b]) => `${f} ${kb(b)}`).join(", ");
      out.push(`${name}, CPU ${kCpu}x: first visit ${spread(of("game", "first"))} ms (bare ${spread(of("bare", "first"))}); ` +
        `return visit ${spread(of("game", "again"))} ms (bare ${spread(of("bare", "again"))}); ` +
        `on the wire ${kb(median(of("game", "early")))} before the first frame, ${kb(median(of("game", "all")))} in all ` +
        `(bare ${kb(median(of("bare", "all")))}): ${files}`);
      console.log(out[out.length - 1]);
    }
  } finally {
    await browser.close();
  }
  return out;
}

/// Times every pass of the page's main loop (Module.preMainLoop/postMainLoop) from now on.
async function timeFrames(page) {
  await page.evaluate(() => {
    window.frameTimes = [];
    Module.preMainLoop = () => { window.frameStart = performance.now(); };
    Module.postMainLoop = () => window.frameTimes.push(performance.now() - window.frameStart);
  });
}

/// Over `ms` of what `during` does: the frame callback's median and 95th percentile, and the main
/// thread's busy time a second (DevTools TaskDuration).
async function measure(page, ms, during = () => g.sleep(ms)) {
  await page.evaluate(() => { window.frameTimes = []; });
  const t0 = (await page.metrics()).TaskDuration, w0 = Date.now();
  await during();
  const t1 = (await page.metrics()).TaskDuration, w1 = Date.now();
  const times = await page.evaluate(() => window.frameTimes.slice());
  const sorted = [...times].sort((a, b) => a - b);
  return {
    median: sorted[Math.floor(sorted.length / 2)] || 0,
    p95: sorted[Math.floor(sorted.length * 0.95)] || 0,
    frames: times.length,
    busy: ((t1 - t0) * 1000) / ((w1 - w0) / 1000),  // ms of main thread a second
  };
}

/// A finger on the table, circling round the cue ball for `ms`.
async function aim(page, ms) {
  const white = await g.object(page, "ballwhite");
  const at = async (a) => g.cssPoint(page, white.x + 1.2 * Math.sin(a), white.y + 1.2 * Math.cos(a));
  let p = await at(0);
  await page.touchscreen.touchStart(p.x, p.y);
  const start = Date.now();
  for (let a = 0; Date.now() - start < ms; a += 0.05) {
    p = await at(a);
    await page.touchscreen.touchMove(p.x, p.y);
  }
  await page.touchscreen.touchEnd();
}

/// A strong stroke along the slider, the balls left rolling.
async function stroke(page) {
  const slider = await g.object(page, "shooter");
  const bottom = slider.y - slider.halfHeight, top = slider.y + slider.halfHeight;
  await g.swipe(page, [[slider.x, top - 0.02], [slider.x, bottom + 0.1 * (top - bottom)]]);
}

async function play(bench) {
  const browser = await launch();
  try {
    const page = await phonePage(browser, phones.small);
    await g.openGame(page, bench.site.url);
    // A build that fetches everything before the menu has no rest to wait for.
    await page.waitForFunction(() => window.caromRestIn !== undefined || !window.caromPage.files, { timeout: 60000 });
    const practice = await g.object(page, "buttonpractice");
    await g.tap(page, practice.x, practice.y);
    await g.waitForLine(page, "^@scene GameScene");
    await g.sleep(1000);
    await page.emulateCPUThrottling(kCpu);
    await timeFrames(page);
    const aiming = await measure(page, 5000, () => aim(page, 5000));
    const from = (await g.output(page)).length;
    const rolling = await measure(page, 4000, async () => {
      await stroke(page);
      await g.waitForLine(page, "^Balls started moving", { from, timeout: 10000 });
      await g.sleep(4000);
    });
    await g.waitForLine(page, "^Balls are stopped", { from, timeout: 120000 });
    await g.sleep(1000);
    const rest = await measure(page, 5000);
    const bare = await browser.newPage();
    await bare.emulate({ viewport: phones.small, userAgent: (await browser.userAgent()) + " Mobile" });
    await bare.goto(bench.url + "bare/", { waitUntil: "load" });
    await bare.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000 });
    await bare.emulateCPUThrottling(kCpu);
    await timeFrames(bare);
    const bareFrames = await measure(bare, 5000);
    return { aiming, rolling, rest, bare: bareFrames };
  } finally {
    await browser.close();
  }
}

export async function frames(site, bench, runs) {
  const got = [];
  for (let i = 0; i < runs; i++) got.push(await play({ ...bench, site }));
  const of = (part, key) => got.map((r) => r[part][key]);
  const restShare = got.map((r) => r.rest.busy / Math.max(r.aiming.busy, r.rolling.busy));
  const out = [
    `frames at CPU ${kCpu}x, ms of the frame callback, median and 95th percentile: aiming ${spread(of("aiming", "median"), 2)}, ` +
      `${spread(of("aiming", "p95"), 2)}; rolling ${spread(of("rolling", "median"), 2)}, ${spread(of("rolling", "p95"), 2)}; ` +
      `bare page ${spread(of("bare", "median"), 2)}, ${spread(of("bare", "p95"), 2)}`,
    `main thread busy, ms a second at CPU ${kCpu}x: aiming ${spread(of("aiming", "busy"))}, rolling ${spread(of("rolling", "busy"))}, ` +
      `at rest ${spread(of("rest", "busy"))} (${spread(restShare, 3)} of play), bare page ${spread(of("bare", "busy"))}; ` +
      `frames a second aiming ${spread(of("aiming", "frames").map((f) => f / 5))}, at rest ${spread(of("rest", "frames").map((f) => f / 5))}`,
  ];
  for (const line of out) console.log(line);
  return out;
}
