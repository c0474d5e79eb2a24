// Helpers for driving the game's page: waiting for its lines, reading its state, touching world
// points, and listening to what it sends to the speakers.
import { serve } from "../serve.mjs";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const siteDir = process.env.CAROM_SITE || join(repo, "build", "web", "site");

/// The site on a free port, with the test files (replays) under /tests/.
export async function startSite() {
  const server = await serve(siteDir, { port: 0, mounts: { "/tests/": join(repo, "web", "tests") } });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { server, url, close: () => new Promise((done) => server.close(done)) };
}

/// Counts the sound the page really sends out: SDL mixes into a ScriptProcessorNode, whose every
/// buffer is looked at for samples above silence. Installed before the page's own scripts run.
export async function listenToSpeakers(page) {
  await page.evaluateOnNewDocument(() => {
    window.caromSpeakers = { buffers: 0, loud: 0, lastLoud: 0 };
    const make = AudioContext.prototype.createScriptProcessor;
    const native = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = make.apply(this, args);
      let handler = null;
      Object.defineProperty(node, "onaudioprocess", {
        get: () => handler,
        set: (h) => {
          handler = h;
          native.set.call(node, h && ((event) => {
            h(event);
            const s = window.caromSpeakers;
            s.buffers++;
            const samples = event.outputBuffer.getChannelData(0);
            if (samples.some((v) => Math.abs(v) > 1e-3)) {
              s.loud++;
              s.lastLoud = performance.now();
            }
          }));
        },
      });
      return node;
    };
  });
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/// Waits until the page's output holds a line matching `pattern` (a RegExp source) after the first
/// `from` lines; returns its index.
export async function waitForLine(page, pattern, { from = 0, timeout = 60000 } = {}) {
  const handle = await page.waitForFunction(
    (source, start) => {
      const re = new RegExp(source);
      const lines = window.caromOutput || [];
      for (let i = start; i < lines.length; i++) if (re.test(lines[i])) return i + 1;
      return 0;
    },
    { timeout, polling: 50 }, pattern, from);
  return (await handle.jsonValue()) - 1;
}

export const output = (page) => page.evaluate(() => window.caromOutput.slice());
export const state = (page) => page.evaluate(() => window.caromState());

export async function object(page, name) {
  const s = await state(page);
  const found = s.objects.find((o) => o.name === name);
  if (!found) throw new Error(`no object ${name} in ${s.scene}`);
  return found;
}

/// A world point of the current scene in the page's CSS pixels, as the camera shows it.
export async function cssPoint(page, x, y) {
  return page.evaluate((wx, wy) => {
    const v = window.caromView();
    const canvas = document.getElementById("canvas");
    const perPixel = canvas.clientWidth / v.width;  // CSS pixels per screen pixel
    const ppu = v.height / v.worldHeight;
    return {
      x: ((wx - v.centerX) * ppu + v.width / 2) * perPixel,
      y: (v.height / 2 - (wy - v.centerY) * ppu) * perPixel,
    };
  }, x, y);
}

/// Waits for the browser to show a few more frames, so the game has taken what came before.
export const frames = (page, n = 3) =>
  page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);

/// A finger down at one world point, drawn to others, and lifted at the last.
export async function swipe(page, points) {
  const css = [];
  for (const [x, y] of points) css.push(await cssPoint(page, x, y));
  await page.touchscreen.touchStart(css[0].x, css[0].y);
  await frames(page, 2);
  for (const p of css.slice(1)) {
    await page.touchscreen.touchMove(p.x, p.y);
    await frames(page, 2);
  }
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

export const tap = (page, x, y) => swipe(page, [[x, y]]);

/// Opens the page and waits for the game's first frame.
export async function openGame(page, url) {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 120000, polling: 50 });
}

/// A level's proving stroke from the shipped catalogue: the fields after the layout.
export function level(n) {
  const f = readFileSync(join(repo, "assets", "levelballdata"), "utf8").split("\n")[n].split(";").map(Number);
  return { angle: f[6], strength: f[7] };
}

/// Plays a stroke from the current table by touch: a press by the cue ball along the aim, then
/// the slider pulled down to the strength and let go.
export async function strokeByTouch(page, { angle, strength }) {
  const white = await object(page, "ballwhite");
  const slider = await object(page, "shooter");
  const ax = white.x + 0.1 * Math.sin(angle), ay = white.y + 0.1 * Math.cos(angle);
  await swipe(page, [[ax, ay], [ax, ay]]);
  const bottom = slider.y - slider.halfHeight, top = slider.y + slider.halfHeight;
  const y = bottom + (1 - strength) * (top - bottom);
  await swipe(page, [[slider.x, y + 0.05], [slider.x, y]]);
}

/// The desktop build the browser's runs are compared with.
export const desktop = process.env.CAROM_DESKTOP || join(repo, "build", "debug");

/// What `carom --headless` prints for a replay on the desktop, on files of its own, with the rest
/// of the command line the page gave the game (its size and pixel ratio, say).
export function desktopRun(replay, args) {
  const folder = mkdtempSync(join(tmpdir(), "carom-desktop-"));
  try {
    return execFileSync(join(desktop, "src", "carom"),
      ["--headless", "--replay", replay, "--prefs", join(folder, "prefs.json"), "--data-dir", join(folder, "data"), ...args],
      { encoding: "utf8", env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
