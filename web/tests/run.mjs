// carom's browser tests: the site in headless Chromium held as a phone, driven by touch, and the
// browser's game against the desktop's. Run by scripts/web-test.sh (part of scripts/test.sh).
//
//   node web/tests/run.mjs [NAME...]      every test, or those whose names contain a NAME
//
// CAROM_DESKTOP: the desktop build folder (build/debug) for the comparisons; CAROM_WEB: the
// browser build's CMake folder (build/web/cmake); CAROM_TEST_OUTPUT: where screenshots go.
import { execFileSync } from "node:child_process";
import { mkdirSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { launch, phonePage, phones } from "./browser.mjs";
import * as g from "./game.mjs";
import { serve } from "../serve.mjs";
import { phoneTests } from "./phone.mjs";
import { engineTests } from "./engines/core.mjs";
import { savesTests } from "./saves.mjs";
import * as builds from "./builds.mjs";

const desktop = g.desktop;
const web = process.env.CAROM_WEB || join(g.repo, "build", "web", "cmake");
const shots = process.env.CAROM_TEST_OUTPUT || join(g.repo, "build", "web", "test-output");
mkdirSync(shots, { recursive: true });

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}
function clean(page) {
  check(page.problems.length === 0, "the page reported problems:\n  " + page.problems.join("\n  "));
}

async function screenshot(page, name) {
  await g.frames(page, 4);
  await page.screenshot({ path: join(shots, name + ".png") });
}

const tests = {};

tests["menu opens cleanly at both phone sizes"] = async (site) => {
  for (const [name, phone] of Object.entries(phones)) {
    const browser = await launch();
    try {
      const page = await phonePage(browser, phone);
      await g.openGame(page, site.url);
      const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
      const want = [Math.floor(phone.width * phone.deviceScaleFactor), Math.floor(phone.height * phone.deviceScaleFactor)];
      check(Math.abs(canvas[0] - want[0]) <= 1 && Math.abs(canvas[1] - want[1]) <= 1,
        `canvas ${canvas} is not the ${name} phone's pixels ${want}`);
      check((await g.output(page))[0] === "@scene StartScene", "the menu did not open first");
      const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
      check(scroll[0] <= phone.width && scroll[1] <= phone.height, `the page scrolls (${scroll})`);
      await screenshot(page, `StartScene-${phone.width}x${phone.height}`);
      clean(page);
    } finally {
      await browser.close();
    }
  }
};

tests["a Campaign level played by touch scores, sounds, and is kept across reloads and offline"] = async (site) => {
  const browser = await launch();
  try {
    const page = await phonePage(browser, phones.small);
    await g.listenToSpeakers(page);
    await g.openGame(page, site.url);
    await page.evaluate(() => navigator.serviceWorker.ready);

    const campaign = await g.object(page, "buttoncampaign");
    await g.tap(page, campaign.x, campaign.y);
    let at = await g.waitForLine(page, "^@scene GameScene");
    await g.frames(page, 5);
    check((await g.object(page, "TextLevel")).text === "Paris - Level 1", "Campaign did not open at level 1");
    const loudBefore = await page.evaluate(() => window.caromSpeakers.loud);
    await g.strokeByTouch(page, g.level(1));
    at = await g.waitForLine(page, "^Balls are stopped", { from: at });
    const win = await g.waitForLine(page, "^@sound Play(Simple|Bonus|ExtraBonus)Win$", { from: at });
    const lines = await g.output(page);
    check(lines.slice(0, win).includes("@sound PlayCueHit"), "the stroke made no cue sound");
    check(lines.slice(0, win).includes("Red Ball hit") && lines.slice(0, win).includes("Yellow Ball hit"),
      "the cue ball did not touch both balls");
    await g.sleep(1500);
    const hud = await g.object(page, "TextScore");
    check(/^Score [1-9]/.test(hud.text), `the HUD shows "${hud.text}" after a carom`);
    const speakers = await page.evaluate(() => window.caromSpeakers);
    check(speakers.buffers > 0 && speakers.loud > loudBefore, "nothing reached the speakers after the stroke");
    await screenshot(page, "GameScene-after-carom-800x360");
    check((await g.state(page)).prefs.LastLevel === 2, "level 2 was not unlocked");

    // The phone's back gesture is the browser's back: the game's back key, to the menu.
    await page.evaluate(() => new Promise((done) => Module.caromStorage.whenSynced(done)));
    check((await page.evaluate(() => window.caromSyncs)) > 0, "nothing was written to the browser's storage");
    await page.goBack();
    await g.waitForLine(page, "^@scene StartScene", { from: win });
    check((await page.evaluate(() => location.href)) === site.url, "back left the page");

    // A reload keeps the progress: the store and both files came back from IndexedDB.
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000 });
    check((await g.state(page)).prefs.LastLevel === 2, "the unlocked level was lost on reload");
    const again = await g.object(page, "buttoncampaign");
    await g.tap(page, again.x, again.y);
    await g.waitForLine(page, "^@scene GameScene");
    await g.waitForLine(page, "^Level = 2$");
    await g.waitForLine(page, "^Deserialized SUCCESSFULLY$").catch(() => {
      throw new Failure("the saved star record did not read back after the reload");
    });

    // With the network gone the page starts from its service worker.
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000 });
    check((await g.state(page)).prefs.LastLevel === 2, "offline, the progress was not there");
    await page.setOfflineMode(false);
    clean(page);
  } finally {
    await browser.close();
  }
};

tests["the stage select and the table look right at both phone sizes"] = async (site) => {
  for (const phone of Object.values(phones)) {
    const browser = await launch();
    try {
      const page = await phonePage(browser, phone);
      await g.openGame(page, site.url);
      const stages = await g.object(page, "buttonstages");
      await g.tap(page, stages.x, stages.y);
      await g.waitForLine(page, "^@scene LevelScene");
      await screenshot(page, `LevelScene-${phone.width}x${phone.height}`);
      await page.goBack();
      await g.waitForLine(page, "^@scene StartScene", { from: 2 });
      const practice = await g.object(page, "buttonpractice");
      await g.tap(page, practice.x, practice.y);
      await g.waitForLine(page, "^@scene GameScene");
      const white = await g.object(page, "ballwhite");
      const red = await g.object(page, "ballred");
      await g.swipe(page, [[white.x + 0.3, white.y + 0.1], [red.x, red.y]]);
      await screenshot(page, `GameScene-aiming-${phone.width}x${phone.height}`);
      clean(page);
    } finally {
      await browser.close();
    }
  }
};

tests["the pictures drawn in workers are those the page draws itself, pixel for pixel"] = async (site) => {
  const browser = await launch();
  try {
    for (const scene of ["LevelScene", "GameScene"]) {
      const shots = {};
      for (const mode of ["workers", "no workers"]) {
        const page = await phonePage(browser, phones.small);
        if (mode === "no workers") await page.evaluateOnNewDocument(() => { window.Worker = undefined; });
        await g.openGame(page, site.url + "?scene=" + scene);
        await g.frames(page, 10);
        const stats = await page.evaluate(() => Module.caromRaster && Module.caromRaster.stats);
        if (mode === "workers") check(stats && stats.drawn > 0 && stats.failed === 0, `${scene}: the workers drew ${JSON.stringify(stats)}`);
        else check(!stats, `${scene}: a page without workers still made a pool`);
        shots[mode] = await page.screenshot();
        clean(page);
        await page.close();
      }
      check(shots["workers"].equals(shots["no workers"]), `${scene} looks different when its pictures come from workers`);
    }
  } finally {
    await browser.close();
  }
};

tests["a phone held upright is asked to turn, and the game starts once it is"] = async (site) => {
  const browser = await launch();
  try {
    const page = await phonePage(browser, { ...phones.small, width: 360, height: 800, isLandscape: false });
    await page.goto(site.url, { waitUntil: "load" });
    // The files are in once the loader hands them to the game, which then waits for landscape.
    await page.waitForFunction(() => window.Module && window.Module.instantiateWasm, { timeout: 60000, polling: 50 });
    await g.sleep(1500);
    check(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none"),
      "no prompt to turn the phone");
    check(await page.evaluate(() => window.caromFirstFrame === undefined), "the game started upright");
    await page.screenshot({ path: join(shots, "upright-360x800.png") });
    await page.setViewport(phones.small);
    await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000 });
    check(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display === "none"),
      "the prompt stayed in landscape");
    clean(page);
  } finally {
    await browser.close();
  }
};


tests["the same replay ends the same in the browser and on the desktop"] = async (site) => {
  const folder = join(g.repo, "web", "tests", "replays");
  const runs = [];
  for (const name of readdirSync(folder).filter((n) => n.endsWith(".replay")).sort()) {
    runs.push({ name, query: "", args: [], phone: phones.small });
    runs.push({ name, query: "", args: [], phone: phones.large });
    runs.push({ name, query: "&seed=5&scene=GameScene", args: ["--seed", "5", "--scene", "GameScene"], phone: phones.small });
  }
  for (const run of runs) {
    const browser = await launch();
    try {
      const page = await phonePage(browser, run.phone);
      await page.goto(`${site.url}?replay=tests/replays/${run.name}${run.query}`, { waitUntil: "load" });
      await page.waitForFunction(() => window.caromDone === true, { timeout: 300000, polling: 100 });
      const browserLines = (await g.output(page)).join("\n") + "\n";
      // The page lays the replay out for itself, as the desktop does with the same screen.
      const [w, h, ratio] = await page.evaluate(() =>
        [Math.floor(innerWidth * devicePixelRatio), Math.floor(innerHeight * devicePixelRatio), devicePixelRatio]);
      const screen = ["--size", `${w}x${h}`, "--pixel-ratio", String(ratio)];
      const desktopLines = g.desktopRun(join(folder, run.name), [...run.args, ...screen]);
      const a = desktopLines.split("\n"), b = browserLines.split("\n");
      const first = a.findIndex((line, i) => line !== b[i]);
      check(first === -1 && a.length === b.length,
        `${run.name}${run.query}: line ${first + 1} differs:\n  desktop: ${(a[first] || "").slice(0, 300)}\n  browser: ${(b[first] || "").slice(0, 300)}`);
      check(await page.evaluate(() => window.caromExitCode === 0), `${run.name}: the browser's run did not end well`);
      clean(page);
    } finally {
      await browser.close();
    }
  }
};

tests["every level's stroke ends bit for bit the same in Chromium, under Node.js and on the desktop"] = async () => {
  const args = ["--levels", join(g.repo, "assets", "levelballdata"), "--assets", join(g.repo, "assets")];
  const native = execFileSync(join(desktop, "tools", "strokeends", "carom_strokeends"), args, { encoding: "utf8", maxBuffer: 1 << 26 });
  const node = execFileSync("node", [join(web, "tools", "strokeends", "carom_strokeends.js"), ...args], { encoding: "utf8", maxBuffer: 1 << 26 });
  const server = await serve(join(g.repo, "web", "tests"), { port: 0, mounts: { "/strokeends/": join(web, "tools", "strokeends", "page") } });
  const browser = await launch();
  let page;
  let inBrowser;
  try {
    page = await phonePage(browser, phones.small);
    await page.goto(`http://127.0.0.1:${server.address().port}/strokeends.html`, { waitUntil: "load" });
    await page.waitForFunction(() => window.strokeDone === true, { timeout: 600000, polling: 200 });
    inBrowser = (await page.evaluate(() => window.strokeLines)).join("\n");
    clean(page);
  } finally {
    await browser.close();
    server.close();
  }
  const a = native.trim().split("\n");
  for (const [name, other] of [["Node.js", node], ["Chromium", inBrowser]]) {
    const b = other.trim().split("\n");
    const apart = a.filter((line, i) => line !== b[i]);
    console.log(`    ${name}: ${b.length} levels played; ${apart.length} end apart from the desktop`);
    check(a.length === 2400 && b.length === 2400, `expected 2400 levels, got ${a.length} and ${b.length}`);
    check(apart.length === 0, `${name}: levels ending apart, first: ${apart[0]}`);
  }
};

Object.assign(tests, phoneTests({ check, clean, shots }));
// The core again in Firefox and WebKit.
Object.assign(tests, engineTests);
Object.assign(tests, savesTests({ check, clean }));
builds.register(tests, { check, clean, web, shots });

const wanted = process.argv.slice(2);
const chosen = Object.entries(tests).filter(([name]) => !wanted.length || wanted.some((w) => name.includes(w)));
const site = await g.startSite();
let failed = 0;
for (const [name, run] of chosen) {
  const started = Date.now();
  try {
    await run(site);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}\n    ${e instanceof Failure ? e.message : e.stack}`);
  }
}
await site.close();
console.log(`${chosen.length - failed} of ${chosen.length} browser tests passed; screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
