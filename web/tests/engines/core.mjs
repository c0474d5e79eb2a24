// The browser tests' core in every engine a phone has besides Chromium's: Firefox's (Gecko) and
// Safari's (WebKit). In each, held as the small phone: the menu shows and fills the screen, a
// Campaign level played with the mouse scores, its save is there after a reload, and every test
// replay ends line for line as `carom --headless` ends it on the desktop. Each engine's menu
// first-frame time is printed. What a browser may lack the game does without: Firefox plays with
// Web Locks, vibration, fullscreen, the orientation lock and persistent storage taken away (this
// WebKitGTK has no vibration, orientation API or persistent storage of its own), and a Firefox
// without WebGL still shows the whole menu under the taps.
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { phones } from "../browser.mjs";
import * as g from "../game.mjs";
import { launchFirefox } from "./firefox.mjs";
import { launchWebKit } from "./webkit.mjs";

const shots = process.env.CAROM_TEST_OUTPUT || join(g.repo, "build", "web", "test-output");
const replays = join(g.repo, "web", "tests", "replays");

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

const phone = phones.small;
const screen = { width: phone.width, height: phone.height, scale: phone.deviceScaleFactor };

/// A press and a release at a world point, a few frames apart.
async function click(page, x, y) {
  const at = await g.cssPoint(page, x, y);
  await page.pointer("down", at.x, at.y);
  await g.frames(page, 2);
  await page.pointer("up", at.x, at.y);
  await g.frames(page, 2);
}

/// A stroke by mouse: a click in the table far along the aim from the cue ball (so that whole
/// pixels still aim true), then the slider pulled down to the strength and let go.
async function strokeByMouse(page, { angle, strength }) {
  const white = await g.object(page, "ballwhite");
  const slider = await g.object(page, "shooter");
  const bounds = {};
  for (const side of ["Up", "Down", "Left", "Right"]) bounds[side] = await g.object(page, side);
  const dx = Math.sin(angle), dy = Math.cos(angle);
  const inside = (d) => {
    const x = white.x + d * dx, y = white.y + d * dy;
    return x > bounds.Left.x + 0.3 && x < bounds.Right.x - 0.3 && y > bounds.Down.y + 0.3 && y < bounds.Up.y - 0.3;
  };
  let reach = 0.3;
  while (inside(reach + 0.1)) reach += 0.1;
  await click(page, white.x + reach * dx, white.y + reach * dy);

  const bottom = slider.y - slider.halfHeight, top = slider.y + slider.halfHeight;
  const y = bottom + (1 - strength) * (top - bottom);
  const from = await g.cssPoint(page, slider.x, y + 0.05), to = await g.cssPoint(page, slider.x, y);
  await page.pointer("down", from.x, from.y);
  await g.frames(page, 2);
  await page.pointer("move", to.x, to.y);
  await g.frames(page, 2);
  await page.pointer("up", to.x, to.y);
  await g.frames(page, 2);
}

async function screenshot(page, engine, name) {
  await g.frames(page, 4);
  await page.screenshot({ path: join(shots, `${engine}-${name}.png`) });
}


async function menu(page, site, engine) {
  await g.openGame(page, site.url);
  const started = await page.evaluate(() => window.caromFirstFrame);
  check((await g.output(page))[0] === "@scene StartScene", "the menu did not open first");
  // The game draws the canvas whole: its screen is the canvas's pixels, and the canvas the page's.
  const [canvas, view, css] = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return [[c.width, c.height], window.caromView(), [c.clientWidth, c.clientHeight]];
  });
  check(view.width === canvas[0] && view.height === canvas[1], `the game draws ${view.width}×${view.height} of a ${canvas} canvas`);
  check(css[0] === phone.width && css[1] === phone.height, `the canvas shows at ${css} CSS px, not the screen's`);
  await screenshot(page, engine, `StartScene-${phone.width}x${phone.height}`);
  return started;
}

async function campaignLevel(page, engine) {
  const campaign = await g.object(page, "buttoncampaign");
  await click(page, campaign.x, campaign.y);
  let at = await g.waitForLine(page, "^@scene GameScene");
  await g.frames(page, 5);
  check((await g.object(page, "TextLevel")).text === "Paris - Level 1", "Campaign did not open at level 1");
  await strokeByMouse(page, g.level(1));
  at = await g.waitForLine(page, "^Balls are stopped", { from: at });
  const win = await g.waitForLine(page, "^@sound Play(Simple|Bonus|ExtraBonus)Win$", { from: at }).catch(() => {
    throw new Failure("the stroke scored no carom");
  });
  const lines = (await g.output(page)).slice(0, win);
  check(lines.includes("@sound PlayCueHit"), "the stroke made no cue sound");
  check(lines.includes("Red Ball hit") && lines.includes("Yellow Ball hit"), "the cue ball did not touch both balls");
  await g.sleep(1500);
  const hud = await g.object(page, "TextScore");
  check(/^Score [1-9]/.test(hud.text), `the HUD shows "${hud.text}" after a carom`);
  check((await g.state(page)).prefs.LastLevel === 2, "level 2 was not unlocked");
  await screenshot(page, engine, `GameScene-after-carom-${phone.width}x${phone.height}`);
  await page.evaluate(() => new Promise((done) => Module.caromStorage.whenSynced(done)));
  check((await page.evaluate(() => window.caromSyncs)) > 0, "nothing was written to the browser's storage");
}

async function afterReload(page) {
  await page.collectProblems();
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000, polling: 50 });
  const started = await page.evaluate(() => window.caromFirstFrame);
  check((await g.state(page)).prefs.LastLevel === 2, "the unlocked level was lost on reload");
  const campaign = await g.object(page, "buttoncampaign");
  await click(page, campaign.x, campaign.y);
  await g.waitForLine(page, "^@scene GameScene");
  await g.waitForLine(page, "^Level = 2$");
  await g.waitForLine(page, "^Deserialized SUCCESSFULLY$").catch(() => {
    throw new Failure("the saved star record did not read back after the reload");
  });
  return started;
}

/// Each replay in a browser of its own, so that it starts from no saves, as on the desktop.
async function replaysAsOnDesktop(site, launch) {
  for (const name of readdirSync(replays).filter((n) => n.endsWith(".replay")).sort()) {
    const page = await launch(screen);
    try {
      await page.goto(`${site.url}?replay=tests/replays/${name}`, { waitUntil: "load" });
      await page.waitForFunction(() => window.caromDone === true, { timeout: 300000, polling: 100 });
      const given = await page.evaluate(() => Module.arguments || []);
      const at = given.indexOf("--replay");
      const rest = given.filter((arg, i) => arg !== "--headless" && (at < 0 || (i !== at && i !== at + 1)));
      const a = g.desktopRun(join(replays, name), rest).split("\n");
      const b = ((await g.output(page)).join("\n") + "\n").split("\n");
      const first = a.findIndex((line, i) => line !== b[i]);
      check(first === -1 && a.length === b.length,
        `${name}: line ${first + 1} differs:\n  desktop: ${(a[first] || "").slice(0, 300)}\n  browser: ${(b[first] || "").slice(0, 300)}`);
      check(await page.evaluate(() => window.caromExitCode === 0), `${name}: the browser's run did not end well`);
      await clean(page);
    } finally {
      await page.close();
    }
  }
}

async function clean(page) {
  await page.collectProblems();
  check(page.problems.length === 0, "the page reported problems:\n  " + page.problems.join("\n  "));
}

/// The menu, a level and a reload in one browser, with the page's last lines on a failure.
async function play(site, engine, launch) {
  const page = await launch(screen);
  try {
    const cold = await menu(page, site, engine);
    if (page.lacksExtras) check(await page.lacksExtras(), "the browser still has what it was to lack");
    await campaignLevel(page, engine);
    const warm = await afterReload(page);
    console.log(`    ${page.version}: menu first frame ${Math.round(cold)} ms, after a reload ${Math.round(warm)} ms`);
    await clean(page);
  } catch (e) {
    const last = await g.output(page).catch(() => []);
    e.message += "\n    the page's last lines:\n      " + last.slice(-8).map((l) => l.slice(0, 200)).join("\n      ");
    throw e;
  } finally {
    await page.close();
  }
}

async function core(site, engine, launch) {
  await play(site, engine, launch);
  await replaysAsOnDesktop(site, launch);
}

/// What a phone's browser may lack, taken away before the page's scripts run: the game goes on
/// without any of it.
async function withoutExtras(page) {
  await page.evaluateOnNewDocument(() => {
    delete Navigator.prototype.locks;
    delete Navigator.prototype.vibrate;
    delete StorageManager.prototype.persist;
    delete ScreenOrientation.prototype.lock;
    delete Element.prototype.requestFullscreen;
  });
  page.lacksExtras = () => page.evaluate(() => !navigator.locks && !navigator.vibrate && !navigator.storage.persist &&
    !screen.orientation.lock && !document.documentElement.requestFullscreen);
  return page;
}

/// The menu's Campaign button in CSS px, as the page shows it.
async function campaignButton(page) {
  const button = await g.object(page, "buttoncampaign");
  const low = await g.cssPoint(page, button.x - button.halfWidth, button.y - button.halfHeight);
  const high = await g.cssPoint(page, button.x + button.halfWidth, button.y + button.halfHeight);
  return { width: high.x - low.x, height: low.y - high.y };
}

/// Without WebGL the game draws in software: the menu still fills the screen, under the taps, laid
/// out as with WebGL.
async function withoutWebGL(site) {
  const drawn = await launchFirefox(screen);
  let wanted;
  try {
    await g.openGame(drawn, site.url);
    wanted = await campaignButton(drawn);
  } finally {
    await drawn.close();
  }
  const page = await launchFirefox({ ...screen, webgl: false });
  try {
    check(await page.evaluate(() => !document.createElement("canvas").getContext("webgl")), "this Firefox has WebGL");
    await menu(page, site, "firefox-no-webgl");
    const got = await campaignButton(page);
    check(Math.abs(got.width - wanted.width) < 1 && Math.abs(got.height - wanted.height) < 1,
      `the Campaign button is ${got.width}×${got.height} CSS px without WebGL, ${wanted.width}×${wanted.height} with it`);
    const campaign = await g.object(page, "buttoncampaign");
    await click(page, campaign.x, campaign.y);
    await g.waitForLine(page, "^@scene GameScene");
    await screenshot(page, "firefox-no-webgl", `GameScene-${phone.width}x${phone.height}`);
    await clean(page);
  } finally {
    await page.close();
  }
}

export const engineTests = {
  "the core in Firefox, lacking Web Locks, vibration, fullscreen, the orientation lock and persistent storage": (site) =>
    core(site, "firefox", async (s) => withoutExtras(await launchFirefox(s))),
  "the core in WebKit": (site) => core(site, "webkit", (s) => launchWebKit(s)),
  "Firefox without WebGL shows the whole menu as with it, and a tap opens the table": withoutWebGL,
};
