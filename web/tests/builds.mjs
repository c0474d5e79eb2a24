// The site's files as builds: each fetched once and kept whole, and a new build deployed over an
// old one taken as a whole, when the player taps, between shots. Registered in run.mjs.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, phonePage, phones } from "./browser.mjs";
import * as g from "./game.mjs";
import { serve } from "../serve.mjs";

/// Serves `folder` on a port of its own, counting the requests answered with a body, by file.
async function countingSite(folder) {
  const server = await serve(folder, { port: 0 });
  const bodies = {};
  server.on("request", (request, response) => response.on("finish", () => {
    if (response.statusCode !== 200) return;
    const file = new URL(request.url, "http://x").pathname.split("/").pop() || "index.html";
    bodies[file] = (bodies[file] || 0) + 1;
  }));
  return { server, bodies, url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((d) => server.close(d)) };
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
// The files a page of this build loads, as its index.html names them.
const buildFiles = (folder) => {
  const named = /const files = \{([^}]*)\}/.exec(readFileSync(join(folder, "index.html"), "utf8"))[1];
  return Object.fromEntries([...named.matchAll(/(\w+): "([^"]+)"/g)].map((m) => [m[1], m[2]]));
};
const buildVersion = (folder) => /const version = "([^"]+)"/.exec(readFileSync(join(folder, "sw.js"), "utf8"))[1];

/// The page's offline copy: every file's SHA-256, by name.
const keptHashes = (page, version) => page.evaluate(async (name) => {
  const cache = await caches.open(name);
  const out = {};
  for (const request of await cache.keys()) {
    const bytes = await (await cache.match(request)).arrayBuffer();
    const digest = await crypto.subtle.digest("SHA-256", bytes);
    out[new URL(request.url).pathname.split("/").pop() || "index.html"] =
      [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, "0")).join("");
  }
  return out;
}, version);

async function openAndKeep(page, url) {
  await g.openGame(page, url);
  await page.waitForFunction(() => window.caromRestIn !== undefined, { timeout: 60000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
}

/// A second build beside the first: the same game with a carom.js that differs by a comment,
/// put together by the build's own MakeSite.cmake.
function secondBuild(web, into) {
  const game = mkdtempSync(join(tmpdir(), "carom-game-"));
  try {
    for (const name of ["carom.js", "carom.wasm", "carom.data"]) cpSync(join(web, "src", name), join(game, name));
    writeFileSync(join(game, "carom.js"), readFileSync(join(game, "carom.js"), "utf8") + "\n// the next build\n");
    execFileSync("cmake", [`-DPAGE=${join(g.repo, "web", "site")}`, `-DGAME=${game}`,
      `-DREST=${join(web, "web", "packed", "rest.pack")}`, `-DICONS=${join(web, "web", "icons")}`,
      `-DICON_SVG=${join(g.repo, "assets", "icon", "carom.svg")}`, `-DOUT=${into}`, "-DVERSION=next",
      `-DTOOLS=${join(g.repo, "web")}`, "-P", join(g.repo, "web", "MakeSite.cmake")], { stdio: "pipe" });
  } finally {
    rmSync(game, { recursive: true, force: true });
  }
}

function deploy(from, to) {
  for (const name of readdirSync(to)) rmSync(join(to, name), { recursive: true, force: true });
  cpSync(from, to, { recursive: true });
}

export function register(tests, { check, clean, web, shots }) {
  tests["a first visit fetches every file once and compressed, and the offline copy holds each whole"] = async () => {
    const site = await countingSite(g.siteDir);
    const browser = await launch();
    try {
      const page = await phonePage(browser, phones.small);
      await openAndKeep(page, site.url);
      await g.sleep(1000);
      const twice = Object.entries(site.bodies).filter(([, n]) => n > 1);
      check(twice.length === 0, `fetched more than once: ${twice.map(([f, n]) => `${f} ${n}x`).join(", ")}`);
      // The server takes any address: a malformed one is not found, and it goes on serving.
      check((await fetch(site.url + "%E0%A4%A")).status === 404, "a malformed address was not a 404");
      const page2 = await fetch(site.url, { headers: { "Accept-Encoding": "br" } });
      check(page2.status === 200 && page2.headers.get("content-encoding") === "br", "the page is not sent compressed");
      const kept = await keptHashes(page, buildVersion(g.siteDir));
      for (const name of [...Object.values(buildFiles(g.siteDir)), "index.html", "manifest.webmanifest", "icon.svg"]) {
        check(kept[name] !== undefined, `${name} is not in the offline copy`);
        check(kept[name] === sha256(readFileSync(join(g.siteDir, name))), `the offline copy of ${name} is not the file`);
      }
      clean(page);
    } finally {
      await browser.close();
      await site.close();
    }
  };

  tests["a new build deployed over the old one is offered between shots and taken whole"] = async () => {
    const folder = mkdtempSync(join(tmpdir(), "carom-deploy-"));
    const next = mkdtempSync(join(tmpdir(), "carom-next-"));
    secondBuild(web, next);
    deploy(g.siteDir, folder);
    const site = await countingSite(folder);
    const browser = await launch();
    try {
      const page = await phonePage(browser, phones.small);
      const [oldFiles, newFiles] = [buildFiles(g.siteDir), buildFiles(next)];
      check(oldFiles.script !== newFiles.script, "the second build's carom.js has the first one's name");
      const seen = [];
      page.on("response", (r) => seen.push(new URL(r.url()).pathname.split("/").pop()));
      await openAndKeep(page, site.url);
      deploy(next, folder);

      // A reload still plays the first build whole, from its offline copy, and offers the next.
      seen.length = 0;
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000 });
      check((await page.evaluate(() => window.caromPage.files.script)) === oldFiles.script, "the reload left the first build");
      const onlyNew = Object.values(newFiles).filter((f) => !Object.values(oldFiles).includes(f));
      check(!seen.some((f) => onlyNew.includes(f)), `the first build's page loaded the next one's files: ${seen}`);
      await page.waitForFunction(() => !document.getElementById("update").hidden, { timeout: 60000 });

      // Not in the middle of a shot: the offer hides while the balls roll.
      const practice = await g.object(page, "buttonpractice");
      await g.tap(page, practice.x, practice.y);
      await g.waitForLine(page, "^@scene GameScene");
      await g.frames(page, 5);
      const slider = await g.object(page, "shooter");
      const bottom = slider.y - slider.halfHeight, top = slider.y + slider.halfHeight;
      const from = (await g.output(page)).length;
      await g.swipe(page, [[slider.x, top - 0.02], [slider.x, bottom + 0.2 * (top - bottom)]]);
      await g.waitForLine(page, "^Balls started moving", { from });
      await g.sleep(700);
      check(await page.evaluate(() => document.getElementById("update").hidden), "the update was offered while the balls rolled");
      await g.waitForLine(page, "^Balls are stopped", { from, timeout: 120000 });
      await page.waitForFunction(() => !document.getElementById("update").hidden, { timeout: 10000 });
      await page.screenshot({ path: join(shots, "update-offered-800x360.png") });

      // The tap moves everything to the next build, and nothing of the first is left or loaded.
      seen.length = 0;
      const reloaded = page.waitForNavigation({ waitUntil: "load" });
      await page.click("#update");
      await reloaded;
      await page.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000 });
      check((await page.evaluate(() => window.caromPage.files.script)) === newFiles.script, "the tap did not load the next build");
      const stale = seen.filter((f) => Object.values(oldFiles).includes(f) && !Object.values(newFiles).includes(f));
      check(stale.length === 0, `the next build's page loaded the first one's files: ${stale}`);
      const names = await page.evaluate(() => caches.keys());
      check(names.length === 1 && names[0] === buildVersion(next), `offline copies after the update: ${names}`);
      clean(page);
    } finally {
      await browser.close();
      await site.close();
      rmSync(folder, { recursive: true, force: true });
      rmSync(next, { recursive: true, force: true });
    }
  };
}
