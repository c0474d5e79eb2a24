// Firefox (Gecko) for the engine tests: Debian's firefox-esr driven by puppeteer-core over
// WebDriver BiDi. On an Xvfb display it draws with WebGL (Mesa's llvmpipe), as a phone's Firefox
// does on its GPU; headless it has no WebGL at all, as a browser that blocks it.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";
import { startDisplay } from "./display.mjs";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");

export const firefox = process.env.CAROM_FIREFOX || "/usr/bin/firefox-esr";

// Nothing but the page under test goes to the network, and nothing asks the player anything.
const quiet = {
  "app.update.disabledForTesting": true,
  "browser.shell.checkDefaultBrowser": false,
  "datareporting.policy.dataSubmissionEnabled": false,
  "toolkit.telemetry.reportingpolicy.firstRun": false,
  "browser.safebrowsing.malware.enabled": false,
  "browser.safebrowsing.phishing.enabled": false,
  "network.captive-portal-service.enabled": false,
  "network.connectivity-service.enabled": false,
  "extensions.update.enabled": false,
  "media.autoplay.default": 0,
  // The page asks for fullscreen at the first tap; here that would leave the phone's viewport for
  // the window's. So Firefox plays as a browser that refuses it (WebKit's goes fullscreen).
  "full-screen-api.enabled": false,
};

/// A fresh Firefox (a profile of its own) with one page showing `width`×`height` CSS px at the
/// given pixel ratio, its console errors, page errors and failed requests in page.problems.
export async function launchFirefox({ width, height, scale, webgl = true }) {
  const profile = mkdtempSync(join(tmpdir(), "carom-firefox-"));
  const screen = webgl ? await startDisplay(Math.ceil(width * scale) + 400, Math.ceil(height * scale) + 400) : null;
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: firefox,
      headless: !webgl,
      userDataDir: profile,
      extraPrefsFirefox: quiet,
      env: screen ? { ...process.env, DISPLAY: screen.display } : process.env,
      protocolTimeout: 600000,
    });
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: scale });
    page.version = await browser.version();
    page.problems = [];
    page.on("console", (m) => {
      if (m.type() === "error") page.problems.push(`console error: ${m.text()}`);
    });
    page.on("pageerror", (e) => page.problems.push(`page error: ${e.message}`));
    page.on("requestfailed", (r) => page.problems.push(`failed request: ${r.url()} ${r.failure()?.errorText}`));
    page.on("response", (r) => {
      if (r.status() >= 400) page.problems.push(`HTTP ${r.status()}: ${r.url()}`);
    });
    page.collectProblems = async () => {};
    page.pointer = async (kind, x, y) => {
      await page.mouse.move(x, y);
      if (kind === "down") await page.mouse.down();
      if (kind === "up") await page.mouse.up();
    };
    page.close = async () => {
      await browser.close();
      if (screen) screen.stop();
      rmSync(profile, { recursive: true, force: true });
    };
    return page;
  } catch (e) {
    if (browser) await browser.close().catch(() => {});
    if (screen) screen.stop();
    rmSync(profile, { recursive: true, force: true });
    throw e;
  }
}
