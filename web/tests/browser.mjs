// Headless Chromium for the browser tests and benches, held as a phone: Debian's chromium,
// driven over the DevTools protocol by puppeteer-core (no browser of its own is downloaded).
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");

export const chromium = process.env.CAROM_CHROMIUM || "/usr/bin/chromium";

/// The phone the tests hold, in landscape: CSS pixels, device pixel ratio, touch.
export const phones = {
  small: { width: 800, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  large: { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true },
};

export function chromiumArgs() {
  const args = [
    "--headless=new",
    // WebGL without a GPU: SwiftShader, which Chromium no longer falls back to by itself.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist",
    // Nothing but the page under test goes to the network.
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-default-apps",
    "--disable-extensions",
    "--disable-features=Translate,MediaRouter,OptimizationHints",
    // Frames keep coming when the page is not in front (no real display here).
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    "--autoplay-policy=no-user-gesture-required",
  ];
  // Chromium's sandbox cannot run as root; CI runs as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

/// A fresh browser with a profile of its own (so storage and the service worker start empty).
export async function launch(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), "carom-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    args: [...chromiumArgs(), ...extraArgs],
    userDataDir: profile,
    defaultViewport: null,
    protocolTimeout: 600000,
    // The game's raster workers (blob: URLs, which Chromium reports as "other") are left alone:
    // the DevTools protocol has no network settings for them, so offline mode, throttling and
    // interception failed on them.
    targetFilter: (target) => target.type() !== "worker" && !target.url().startsWith("blob:"),
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/// A page held as the given phone, with every console message, page error and failed request
/// collected in page.problems (and every console line in page.lines).
export async function phonePage(browser, phone) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: (await browser.userAgent()).replace("Headless", "") + " Mobile" });
  page.lines = [];
  page.problems = [];
  page.on("console", (m) => {
    page.lines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error") page.problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => page.problems.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => page.problems.push(`failed request: ${r.url()} ${r.failure()?.errorText}`));
  page.on("response", (r) => {
    if (r.status() >= 400) page.problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return page;
}
