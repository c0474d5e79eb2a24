// The game in a phone's hands: at three phones' sizes, every control's press zone and every text
// measured in CSS pixels, taps a finger's width off a control's centre, aiming by sub-pixel touch
// moves, the safe area of a notch kept clear, the end screen after quitting, and the buzz of a
// carom. Registered in run.mjs.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { launch, phonePage } from "./browser.mjs";
import * as g from "./game.mjs";

/// Phones held sideways: a 2:1 at 3x, a larger one at 2.625x, and a 21:9.
export const sizes = {
  "800x360@3": { width: 800, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  "915x412@2.625": { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true },
  "960x411@3": { width: 960, height: 411, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
};
// A notch on the left, rounded corners and a home bar, as a phone held sideways has them.
const notch = { top: 0, left: 44, right: 20, bottom: 21 };

// Each button's hit factor: its press zone is the factor times its picture.
const factors = { NextLevel: 2, PrevLevel: 2, ToLeftCorner: 2, ToRightCorner: 2, StartCampaign: 1, StartPractice: 1,
  StartStages: 1, StartSound: 1, StartAimAid: 1, HintButton: 2, HelpButton: 2 };
for (let k = 1; k <= 24; k++) factors["Load" + String(k).padStart(2, "0")] = 1;

/// Every control of the scene with its press zone, in world units, by its own rule.
function controls(state) {
  const out = [];
  for (const o of state.objects) {
    if (!o.active) continue;
    for (const b of o.behaviours) {
      const f = factors[b];
      if (f) out.push({ name: o.name, x: o.x, y: o.y, zone: [f * o.halfWidth, f * o.halfHeight], dy: 0 });
      else if (b === "ShooterCue") out.push({ name: o.name, x: o.x, y: o.y, zone: [3 * o.halfWidth, 1.5 * o.halfHeight], dy: 0.5 * o.halfHeight });
      else if (b === "SpinAim") out.push({ name: o.name, x: o.x, y: o.y, zone: [1.1 * o.halfWidth, o.halfHeight], dy: 0 });
    }
  }
  return out;
}

/// What is wrong with the scene on the screen as it is now, for a finger and an eye.
async function faults(page) {
  const state = await g.state(page);
  const view = await page.evaluate(() => window.caromView());
  const ratio = view.pixelRatio;
  const css = view.height / view.worldHeight / ratio;  // CSS px per world unit
  const halfW = view.worldHeight * view.width / view.height / 2, halfH = view.worldHeight / 2;
  const screen = { l: view.centerX - halfW, r: view.centerX + halfW, b: view.centerY - halfH, t: view.centerY + halfH };
  const inset = view.safeArea;
  const u = view.worldHeight / view.height;  // world units per screen pixel
  const safe = { l: screen.l + inset.left * u, r: screen.r - inset.right * u, b: screen.b + inset.bottom * u, t: screen.t - inset.top * u };
  const out = [];
  const found = controls(state);
  if (found.length === 0) out.push(`no controls found in ${state.scene}`);
  for (const c of found) {
    const cy = c.y + c.dy;
    const l = Math.max(c.x - c.zone[0], screen.l), r = Math.min(c.x + c.zone[0], screen.r);
    const b = Math.max(cy - c.zone[1], screen.b), t = Math.min(cy + c.zone[1], screen.t);
    const w = (r - l) * css, h = (t - b) * css;
    if (w < 47.99 || h < 47.99) out.push(`${state.scene}: ${c.name}'s zone is ${w.toFixed(1)} x ${h.toFixed(1)} CSS px`);
    const o = state.objects.find((p) => p.name === c.name);
    const drawn = { l: o.x - o.halfWidth, r: o.x + o.halfWidth, b: o.y - o.halfHeight, t: o.y + o.halfHeight };
    if (drawn.l < safe.l - 1e-4 || drawn.r > safe.r + 1e-4 || drawn.b < safe.b - 1e-4 || drawn.t > safe.t + 1e-4)
      out.push(`${state.scene}: ${c.name} is drawn outside the safe area`);
  }
  for (const o of state.objects)
    if (o.active && o.text && o.textHeight !== undefined && o.textHeight * css < 11.99)
      out.push(`${state.scene}: text "${o.text}" (${o.name}) is ${(o.textHeight * css).toFixed(1)} CSS px`);
  return out;
}

/// A CSS point of a world point, kept to the fraction of a pixel.
const cssOf = (page, x, y) => g.cssPoint(page, x, y);

/// Touches as the browser reports a real finger, to a fraction of a CSS pixel (puppeteer's own
/// touchscreen rounds them).
async function finger(page) {
  const cdp = await page.createCDPSession();
  let id = 0;
  let point = null;
  const send = (type) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: [point] });
  const at = (p) => ({ x: p.x, y: p.y, radiusX: 0.5, radiusY: 0.5, force: 0.5, id });
  const self = {
    down: async (p) => { id++; point = at(p); await send("touchStart"); await g.frames(page, 2); },
    move: async (p) => { point = at(p); await send("touchMove"); await g.frames(page, 2); },
    up: async () => { await send("touchEnd"); await g.frames(page, 3); },
    tap: async (p) => { await self.down(p); await self.up(); },
  };
  return self;
}

/// After a scene load, until the page has made the new scene's pictures ready: a touch that
/// arrives while the page is busy comes in uncancelable, and Chromium says so in the console.
const settle = async (page) => {
  await g.frames(page, 5);
  await g.sleep(1000);
};

async function open(browser, phone, url, inset) {
  const page = await phonePage(browser, phone);
  if (inset) {
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: inset });
  }
  await g.openGame(page, url);
  await settle(page);
  return page;
}

export function phoneTests({ check, clean: cleanPage, shots }) {
  const tests = {};
  // Now and then Chromium hands a touchstart in as uncancelable (its own intervention, seen here at
  // 915x412 on the spin selector) and then reports that SDL's browser backend tried to cancel it.
  // The touch itself still works, which these tests check; every other problem still counts.
  const intervention = /Ignored attempt to cancel a touchstart event with cancelable=false/;
  const clean = (page) => {
    page.problems = page.problems.filter((p) => !intervention.test(p));
    cleanPage(page);
  };
  const shot = async (page, name) => {
    await g.frames(page, 4);
    await page.screenshot({ path: join(shots, name + ".png") });
  };

  tests["at three phone sizes, with and without a notch, every control fits a finger and every text an eye"] = async (site) => {
    for (const [size, phone] of Object.entries(sizes)) {
      for (const inset of [null, notch]) {
        const browser = await launch();
        try {
          const tag = `${size}${inset ? "-notch" : ""}`;
          const page = await open(browser, phone, site.url, inset);
          const view = await page.evaluate(() => window.caromView());
          check(view.pixelRatio === phone.deviceScaleFactor, `${tag}: the game has the pixel ratio ${view.pixelRatio}`);
          if (inset) check(Math.abs(view.safeArea.left - inset.left * view.width / phone.width) < 1,
            `${tag}: the game was told a safe area of ${JSON.stringify(view.safeArea)}`);
          const wrong = [...(await faults(page))];
          await shot(page, `phone-StartScene-${tag}`);
          const stages = await g.object(page, "buttonstages");
          await g.tap(page, stages.x, stages.y);
          await g.waitForLine(page, "^@scene LevelScene");
          await settle(page);
          wrong.push(...(await faults(page)));
          await shot(page, `phone-LevelScene-${tag}`);
          const paris = await g.object(page, "stage1");
          await g.tap(page, paris.x, paris.y);
          await g.waitForLine(page, "^@scene GameScene");
          await settle(page);
          wrong.push(...(await faults(page)));
          await shot(page, `phone-GameScene-${tag}`);
          const spin = await g.object(page, "spinselector");
          const f = await finger(page);
          await f.down(await cssOf(page, spin.x, spin.y));
          await f.move(await cssOf(page, 0.8, 1.0));
          await shot(page, `phone-GameScene-spin-${tag}`);
          await f.up();
          check(wrong.length === 0, `${tag}:\n    ` + wrong.join("\n    "));
          clean(page);
        } finally {
          await browser.close();
        }
      }
    }
  };

  tests["a tap 20 CSS px off a control's centre works it, at three phone sizes"] = async (site) => {
    for (const [size, phone] of Object.entries(sizes)) {
      const browser = await launch();
      try {
        const page = await open(browser, phone, site.url);
        const f = await finger(page);
        const off = async (name, dx, dy) => {
          const o = await g.object(page, name);
          const c = await cssOf(page, o.x, o.y);
          return { x: c.x + dx, y: c.y + dy };
        };
        // The sound toggle turns over at a tap 20 px off its centre, each way.
        let sound = (await g.state(page)).prefs.Sound;
        for (const [dx, dy] of [[20, 0], [-20, 0], [0, 20], [0, -20]]) {
          await f.tap(await off("soundon", dx, dy));
          const now = (await g.state(page)).prefs.Sound;
          check(now !== sound, `${size}: a tap ${dx},${dy} px off the sound toggle did nothing`);
          sound = now;
        }
        let from = (await g.output(page)).length;
        await f.tap(await off("buttonstages", 20, 20));
        await g.waitForLine(page, "^@scene LevelScene", { from });
        await settle(page);
        from = (await g.output(page)).length;
        await f.tap(await off("buttonback", -20, 20));
        await g.waitForLine(page, "^@scene StartScene", { from });
        await settle(page);
        from = (await g.output(page)).length;
        await f.tap(await off("buttonpractice", 20, -20));
        await g.waitForLine(page, "^@scene GameScene", { from });
        await settle(page);
        // The spin selector opens its overlay, the slider follows a pull and shows its strength.
        await f.down(await off("spinselector", 20, 20));
        check((await g.object(page, "fademask")).active, `${size}: a press 20 px off the spin selector did not open it`);
        await f.up();
        const slider = await g.object(page, "shooter");
        const top = await cssOf(page, slider.x, slider.y + slider.halfHeight);
        await f.down({ x: top.x - 20, y: top.y - 2 });
        await f.move({ x: top.x - 20, y: top.y + 30 });
        const power = await g.object(page, "powerlabel");
        check(/^\d+%$/.test(power.text), `${size}: a pull 20 px off the slider shows "${power.text}", not its strength`);
        await shot(page, `phone-GameScene-pulling-${size}`);
        await f.move({ x: top.x - 20, y: top.y - 10 });  // back above its rest: no stroke
        await f.up();
        clean(page);
      } finally {
        await browser.close();
      }
    }
  };

  tests["the aim follows sub-pixel touch moves"] = async (site) => {
    const browser = await launch();
    try {
      const page = await open(browser, sizes["800x360@3"], site.url);
      const practice = await g.object(page, "buttonpractice");
      await g.tap(page, practice.x, practice.y);
      await g.waitForLine(page, "^@scene GameScene");
      await settle(page);
      const white = await g.object(page, "ballwhite");
      const f = await finger(page);
      const start = await cssOf(page, white.x + 1, white.y + 0.1);
      await f.down(start);
      const ends = [];
      for (let i = 0; i < 5; i++) {
        await f.move({ x: start.x + 0.3, y: start.y + 0.2 * i });
        const line = await g.object(page, "Line");
        check(line.lineEnabled, "no aim line while aiming");
        ends.push(JSON.stringify(line.linePoints[1]));
      }
      await f.up();
      check(new Set(ends).size === ends.length, `moves of 0.2 CSS px left the aim where it was: ${ends.join(" ")}`);
      clean(page);
    } finally {
      await browser.close();
    }
  };

  // A still screen has the loop rest on a timer of 150 ms; a finger must not wait for it.
  tests["a touch on a still table is taken at the next displayed frame"] = async (site) => {
    const browser = await launch();
    try {
      const page = await open(browser, sizes["800x360@3"], site.url);
      const practice = await g.object(page, "buttonpractice");
      await g.tap(page, practice.x, practice.y);
      await g.waitForLine(page, "^@scene GameScene");
      await settle(page);
      // emscripten's own loop, global in the page: "timeout" while it rests.
      check(await page.evaluate(() => Browser.mainLoop.method === "timeout"), "the still table does not rest");
      const white = await g.object(page, "ballwhite");
      const at = await cssOf(page, white.x + 1, white.y + 0.1);
      const cdp = await page.createCDPSession();
      for (let round = 0; round < 3; round++) {
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y, id: round }] });
        // The press frame, then the first frame of aiming, which shows the line.
        await g.frames(page, 2);
        check((await g.object(page, "Line")).lineEnabled, `round ${round}: two frames after the touch the game had not taken it`);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await settle(page);
      }
      clean(page);
    } finally {
      await browser.close();
    }
  };

  tests["quit on the table shows the end screen, and a carom buzzes the phone"] = async (site) => {
    const browser = await launch();
    try {
      const page = await phonePage(browser, sizes["800x360@3"]);
      await page.evaluateOnNewDocument(() => {
        window.caromBuzzes = [];
        navigator.vibrate = (pattern) => { window.caromBuzzes.push(pattern); return true; };
      });
      await g.openGame(page, site.url);
      const campaign = await g.object(page, "buttoncampaign");
      await g.tap(page, campaign.x, campaign.y);
      await g.waitForLine(page, "^@scene GameScene");
      await settle(page);
      // Level 1's proving stroke, by touch: a carom.
      const f = readFileSync(join(g.repo, "assets", "levelballdata"), "utf8").split("\n")[1].split(";").map(Number);
      const white = await g.object(page, "ballwhite");
      const aim = await cssOf(page, white.x + 0.1 * Math.sin(f[6]), white.y + 0.1 * Math.cos(f[6]));
      const touch = await finger(page);
      await touch.tap(aim);
      const slider = await g.object(page, "shooter");
      const top = slider.y + slider.halfHeight;
      const y = top - f[7] * 2 * slider.halfHeight;
      await touch.down(await cssOf(page, slider.x, top - 0.02));
      await touch.move(await cssOf(page, slider.x, y));
      await touch.up();
      await g.waitForLine(page, "^@sound Play(Simple|Bonus|ExtraBonus)Win$");
      const buzzes = await page.evaluate(() => window.caromBuzzes);
      check(buzzes.length === 1, `the carom buzzed ${JSON.stringify(buzzes)}`);

      const quit = await g.object(page, "buttonquit");
      const url = await page.evaluate(() => location.href);
      await g.tap(page, quit.x, quit.y);
      await page.waitForFunction(() => window.caromDone === true, { timeout: 20000 });
      await g.sleep(500);
      check((await page.evaluate(() => location.href)) === url, "quitting left the page");
      check(await page.evaluate(() => !document.getElementById("ended").hidden &&
        document.getElementById("endedText").textContent === "Tap to play again"), "no end screen after quit");
      await page.screenshot({ path: join(shots, "phone-ended-800x360.png") });
      clean(page);
    } finally {
      await browser.close();
    }
  };
  return tests;
}
