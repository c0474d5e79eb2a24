// The player's saves in the browser: no link touches them, one tab holds them at a time and
// hands them over, a save lands in one transaction, storage cleared under the game is written
// back, and a store that did not load is never written over. Registered in run.mjs.
import { createServer } from "node:http";
import { join } from "node:path";
import { launch, phonePage, phones } from "./browser.mjs";
import * as g from "./game.mjs";

const HOME = "/home/web_user";

/// Every record of the page's store, as texts (folders as "folder"); {} when there is none.
function storeContents(page) {
  return page.evaluate((home) => new Promise((resolve, reject) => {
    const request = indexedDB.open(home);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) {
        db.close();
        return resolve({});
      }
      const out = {};
      const transaction = db.transaction(["FILE_DATA"], "readonly");
      const cursor = transaction.objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        out[String(c.primaryKey)] = c.value.contents ? new TextDecoder().decode(c.value.contents) : "folder";
        c.continue();
      };
      transaction.oncomplete = () => {
        db.close();
        resolve(out);
      };
    };
  }), HOME);
}
const prefsIn = (store) => JSON.parse(store[HOME + "/.config/carom/prefs.json"] || "{}");
const synced = (page) => page.evaluate(() => new Promise((done) => Module.caromStorage.whenSynced(done)));

async function waitFor(what, test, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error("timed out waiting for " + what);
    await g.sleep(100);
  }
}

async function tapObject(page, name) {
  const o = await g.object(page, name);
  await g.tap(page, o.x, o.y);
}

async function notice(page) {
  const s = await g.state(page);
  const line = s && s.objects.find((o) => o.name === "savenotice" && o.active);
  return line ? line.text : "";
}

const coverText = (page) =>
  page.evaluate(() => {
    const c = document.getElementById("carom-elsewhere");
    return c && !c.hidden ? c.querySelector(".note").textContent : "";
  });

/// The menu open with the sound switched off, and that saved.
async function openWithSoundOff(page, url) {
  await g.openGame(page, url);
  await tapObject(page, "soundon");
  await waitFor("the sound switched off", async () => (await g.state(page)).prefs.Sound === "Off");
  await synced(page);
  await waitFor("the switch saved", async () => prefsIn(await storeContents(page)).Sound === "Off");
}

export function savesTests({ check, clean }) {
  const tests = {};

  tests["a replay link of another site or a data: URL is refused, and no replay touches the player's saves"] = async (site) => {
    let asked = 0;
    const other = createServer((request, response) => {
      asked++;
      response.writeHead(200, { "Access-Control-Allow-Origin": "*" });
      response.end("carom-replay 1\nframes 2\nquit\n");
    });
    await new Promise((done) => other.listen(0, "127.0.0.1", done));
    const elsewhere = `127.0.0.1:${other.address().port}`;
    const browser = await launch();
    try {
      const page = await phonePage(browser, phones.small);
      await openWithSoundOff(page, site.url);
      const before = await storeContents(page);
      const refused = [`http://${elsewhere}/evil.replay`, `//${elsewhere}/evil.replay`, "data:text/plain,carom-replay%201%0Aquit",
        "tests/../tests/replays/campaign-first-level.replay", "/tests/replays/campaign-first-level.replay",
        "javascript:alert(1)"];
      for (const link of refused) {
        await page.goto(`${site.url}?replay=${encodeURIComponent(link)}`, { waitUntil: "load" });
        await page.waitForFunction(() => window.caromDone === true, { timeout: 60000, polling: 100 });
        const lines = await g.output(page);
        check(lines.some((l) => l.includes("is refused: only a replay file of this site")), `${link}: not refused:\n${lines.join("\n")}`);
        check(await page.evaluate(() => window.caromExitCode !== 0), `${link}: the refused replay ended well`);
      }
      check(asked === 0, `the other site was asked ${asked} time(s)`);
      // A replay of the site's own, which presses Campaign and plays level 1, plays on files of its own.
      await page.goto(`${site.url}?replay=tests/replays/campaign-first-level.replay`, { waitUntil: "load" });
      await page.waitForFunction(() => window.caromDone === true, { timeout: 120000, polling: 100 });
      check(await page.evaluate(() => window.caromExitCode === 0), "the site's own replay did not end well");
      check((await g.output(page)).some((l) => l.startsWith("@scene GameScene")), "the site's replay did not play");
      check(JSON.stringify(await storeContents(page)) === JSON.stringify(before), "a replay changed the player's saves");
      await g.openGame(page, site.url);
      const prefs = (await g.state(page)).prefs;
      check(prefs.Sound === "Off" && prefs.LastLevel === 1, `the player's saves are not as they were: ${JSON.stringify(prefs)}`);
    } finally {
      await browser.close();
      other.close();
    }
  };

  for (const variant of ["Web Locks", "a BroadcastChannel"]) {
    tests[`two tabs: the second is told and may take the saves over, and the first stops saving (${variant})`] = async (site) => {
      const browser = await launch();
      try {
        const tab = async () => {
          const page = await phonePage(browser, phones.small);
          if (variant !== "Web Locks")
            await page.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
          return page;
        };
        const first = await tab();
        await openWithSoundOff(first, site.url);
        const second = await tab();
        await second.goto(site.url, { waitUntil: "load" });
        await waitFor("the second tab's cover", async () => /open in another tab/.test(await coverText(second)));
        await g.sleep(1000);
        check(await second.evaluate(() => window.caromFirstFrame === undefined), "the second tab started a game anyway");
        await second.screenshot({ path: join(g.repo, "build", "web", "test-output", "another-tab-800x360.png") });
        await second.click("#carom-elsewhere button");
        await second.waitForFunction(() => window.caromFirstFrame !== undefined, { timeout: 60000, polling: 50 });
        check((await g.state(second)).prefs.Sound === "Off", "the saves were not handed over to the second tab");
        await waitFor("the first tab told", async () => /no longer saved/.test(await coverText(first)));
        await first.bringToFront();
        await waitFor("the first tab's notice", async () => (await notice(first)) === "Progress not saved: carom is open in another tab");
        await second.bringToFront();
        // The first writes nothing more, whatever it is asked; the second saves.
        const commits = await first.evaluate(() => window.caromSyncs);
        await first.evaluate(() => Module.caromStorage.commit());
        await tapObject(second, "soundon");
        await synced(second);
        await waitFor("the second tab's save", async () => prefsIn(await storeContents(second)).Sound === "On");
        await g.sleep(500);
        check((await first.evaluate(() => window.caromSyncs)) === commits, "the first tab still saves");
        check(prefsIn(await storeContents(second)).Sound === "On", "the first tab wrote over the second's save");
        clean(second);
      } finally {
        await browser.close();
      }
    };
  }

  tests["a Campaign save lands in one transaction, and storage cleared mid-play is written back"] = async (site) => {
    const browser = await launch();
    try {
      const page = await phonePage(browser, phones.small);
      // Which records each transaction puts, as the page's storage makes them.
      await page.evaluateOnNewDocument(() => {
        window.caromPuts = [];
        let next = 0;
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
          const t = this.transaction;
          if (!t.caromId) t.caromId = ++next;
          window.caromPuts.push([t.caromId, String(key), value && value.contents ? new TextDecoder().decode(value.contents) : ""]);
          return put.call(this, value, key);
        };
      });
      await g.openGame(page, site.url);
      await tapObject(page, "buttoncampaign");
      await g.waitForLine(page, "^@scene GameScene");
      await g.frames(page, 5);
      await g.strokeByTouch(page, g.level(1));
      await waitFor("level 2 unlocked", async () => (await g.state(page)).prefs.LastLevel === 2, 60000);
      await synced(page);
      const puts = await page.evaluate(() => window.caromPuts);
      const unlocking = puts.filter(([, key, text]) => key.endsWith("/prefs.json") && /"LastLevel": 2/.test(text)).map(([t]) => t);
      check(unlocking.length > 0, "no transaction stored LastLevel 2");
      const store = await storeContents(page);
      const stars = store[HOME + "/.local/share/carom/lines.dat"].split("\n")[1];
      for (const t of unlocking) {
        const inIt = puts.filter(([id]) => id === t);
        check(inIt.some(([, key]) => key.endsWith("/gamedata.bin")), `transaction ${t} stored LastLevel 2 without gamedata.bin`);
        const lines = inIt.find(([, key]) => key.endsWith("/lines.dat"));
        check(lines && lines[2].split("\n")[1] === stars, `transaction ${t} stored LastLevel 2 without level 1's stars`);
      }
      // The browser clears the site's storage mid-play: the game writes its saves back at once.
      const cdp = await page.target().createCDPSession();
      await cdp.send("Storage.clearDataForOrigin", { origin: new URL(site.url).origin, storageTypes: "indexeddb" });
      const from = (await g.output(page)).length;
      await page.goBack();
      await g.waitForLine(page, "^@scene StartScene", { from });
      await g.frames(page, 5);
      await tapObject(page, "soundon");
      await waitFor("the saves written back", async () => {
        const now = prefsIn(await storeContents(page));
        return now.LastLevel === 2 && now.Sound === "Off";
      });
      const back = await storeContents(page);
      check(back[HOME + "/.local/share/carom/lines.dat"] === store[HOME + "/.local/share/carom/lines.dat"], "the stars were not written back");
      check((await notice(page)) === "", `a notice after the storage came back: ${await notice(page)}`);
      clean(page);
    } finally {
      await browser.close();
    }
  };

  // Chromium here does not hold a page to a quota it is given (Storage.overrideQuotaForOrigin lets
  // small writes through), so the browser's refusal is played by a seam: every put throws the
  // QuotaExceededError a full store throws.
  tests["a save past the browser's quota is told on screen and tried again at the next save"] = async (site) => {
    const browser = await launch();
    try {
      const page = await phonePage(browser, phones.small);
      await page.evaluateOnNewDocument(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.caromStoreFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
          return put.apply(this, args);
        };
      });
      await g.openGame(page, site.url);
      await synced(page);
      await page.evaluate(() => (window.caromStoreFull = true));
      await tapObject(page, "soundon");
      await waitFor("the notice", async () => (await notice(page)) === "Progress not saved: the browser's storage is full");
      check(prefsIn(await storeContents(page)).Sound === "On", "a save past the quota landed");
      await page.evaluate(() => (window.caromStoreFull = false));
      await tapObject(page, "soundon");
      await tapObject(page, "soundon");
      await waitFor("the next save", async () => (await notice(page)) === "" && prefsIn(await storeContents(page)).Sound === "Off");
    } finally {
      await browser.close();
    }
  };

  tests["a store that does not load is never written over, and the player is told"] = async (site) => {
    const browser = await launch();
    try {
      const page = await phonePage(browser, phones.small);
      await openWithSoundOff(page, site.url);
      await page.goto(site.url + "manifest.webmanifest");
      // A record no folder can hold: a file inside the preferences file.
      await page.evaluate((home) => new Promise((resolve) => {
        const request = indexedDB.open(home);
        request.onsuccess = () => {
          const db = request.result;
          const t = db.transaction(["FILE_DATA"], "readwrite");
          t.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array([1]) },
            home + "/.config/carom/prefs.json/oops");
          t.oncomplete = () => { db.close(); resolve(); };
        };
      }), HOME);
      const before = await storeContents(page);
      await g.openGame(page, site.url);
      await waitFor("the notice", async () => /could not be read/.test(await notice(page)));
      await tapObject(page, "soundon");
      await g.sleep(1500);
      check(JSON.stringify(await storeContents(page)) === JSON.stringify(before), "the store was written after a failed load");
    } finally {
      await browser.close();
    }
  };

  // The saves are read while the wasm is still coming, and go into the game's files once it is in.
  tests["the saves load whole when the wasm comes in after them"] = async (site) => {
    const browser = await launch();
    try {
      const page = await phonePage(browser, phones.small);
      await openWithSoundOff(page, site.url);
      await page.setBypassServiceWorker(true);  // the files from the server, where the wasm is held back
      await page.setRequestInterception(true);
      page.on("request", (request) => {
        if (request.url().endsWith(".wasm")) setTimeout(() => request.continue(), 1500);
        else request.continue();
      });
      await g.openGame(page, site.url);
      check((await g.state(page)).prefs.Sound === "Off", "the saved sound switch was lost");
      check((await notice(page)) === "", `the player is told "${await notice(page)}"`);
    } finally {
      await browser.close();
    }
  };

  return tests;
}
