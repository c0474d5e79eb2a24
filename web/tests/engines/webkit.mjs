// WebKit (Safari's engine) for the engine tests: Debian's WebKitWebDriver driving its MiniBrowser
// on an Xvfb display of its own, over the W3C WebDriver protocol (plain HTTP and JSON, so no
// client package is needed). GTK's own scale factor gives the page a phone's pixel ratio.
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { startDisplay } from "./display.mjs";

export const webkitDriver = process.env.CAROM_WEBKITDRIVER || "/usr/bin/WebKitWebDriver";
export const miniBrowser = process.env.CAROM_MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

const freePort = () => new Promise((done, failed) => {
  const probe = createServer().once("error", failed).listen(0, "127.0.0.1", () => {
    const { port } = probe.address();
    probe.close(() => done(port));
  });
});

// The page asks for fullscreen at the first tap. MiniBrowser's keeps its window's size (there is
// no window manager), so the page grows by the toolbar it hides, away from the phone's size, and
// with frames as slow as they are here that tap's release can reach the game after the new size
// and miss its button. It plays as a browser without fullscreen, as Safari on an iPhone is.
const browserArgs = ["--enable-fullscreen=false"];

/// The driver's answer, or its error as an exception.
async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json; charset=utf-8" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (answer.value && answer.value.error) throw new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
  return answer.value;
}

/// A MiniBrowser session whose page shows `width`×`height` CSS px at the given whole pixel ratio.
export async function launchWebKit({ width, height, scale }) {
  const screen = await startDisplay(Math.ceil((width + 200) * scale), Math.ceil((height + 200) * scale));
  const port = await freePort();
  const driver = spawn(webkitDriver, [`--port=${port}`],
    { env: { ...process.env, DISPLAY: screen.display, GDK_SCALE: String(scale), GDK_DPI_SCALE: "1" }, stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const stop = () => {
    process.off("exit", stop);
    driver.kill();
    screen.stop();
  };
  process.on("exit", stop);
  try {
    for (let tries = 0; ; tries++) {
      try {
        await request(base, "GET", "/status");
        break;
      } catch (e) {
        if (tries > 100) throw new Error("WebKitWebDriver did not answer: " + e.message);
        await new Promise((done) => setTimeout(done, 100));
      }
    }
    const session = await request(base, "POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation", ...browserArgs] } } },
    });
    const s = new Session(base, session.sessionId, session.capabilities, stop);
    await s.fitViewport(width, height);
    return s;
  } catch (e) {
    stop();
    throw e;
  }
}

/// The few of puppeteer's Page operations the engine tests use, over WebDriver.
class Session {
  constructor(base, id, capabilities, stop) {
    this.base = base;
    this.path = `/session/${id}`;
    this.version = `${capabilities.browserName} ${capabilities.browserVersion}`;
    this.stop = stop;
    this.problems = [];
  }
  call(method, path, body) {
    return request(this.base, method, this.path + path, body);
  }
  script(body, ...args) {
    return this.call("POST", "/execute/sync", { script: body, args });
  }

  /// Sizes the window so that the page itself (inside the browser's own bars) has the size asked.
  async fitViewport(width, height) {
    await this.call("POST", "/timeouts", { script: 600000, pageLoad: 120000 });
    for (let i = 0; i < 3; i++) {
      const [w, h] = await this.script("return [innerWidth, innerHeight]");
      if (w === width && h === height) return;
      const rect = await this.call("GET", "/window/rect");
      await this.call("POST", "/window/rect", { width: rect.width + width - w, height: rect.height + height - h });
    }
    const [w, h] = await this.script("return [innerWidth, innerHeight]");
    if (w !== width || h !== height) throw new Error(`MiniBrowser shows ${w}×${h}, not ${width}×${height}`);
  }

  /// Runs `fn(...args)` in the page and resolves to its (awaited) value, as puppeteer's evaluate.
  async evaluate(fn, ...args) {
    const answer = await this.call("POST", "/execute/async", {
      script: `const args = Array.prototype.slice.call(arguments); const done = args.pop();
        Promise.resolve().then(() => (${fn})(...args)).then(
          (value) => done({ value: value === undefined ? null : value }),
          (e) => done({ error: String((e && e.stack) || e) }));`,
      args,
    });
    if (answer.error) throw new Error("in the page: " + answer.error);
    return answer.value;
  }

  /// Polls `fn(...args)` in the page until it is truthy, as puppeteer's waitForFunction.
  async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return { jsonValue: async () => value };
      if (Date.now() > until) throw new Error(`waited ${timeout} ms for ${String(fn).slice(0, 120)}`);
      await new Promise((done) => setTimeout(done, polling));
    }
  }

  async goto(url) {
    await this.call("POST", "/url", { url });
    await this.watchProblems();
  }
  async reload() {
    await this.call("POST", "/refresh", {});
    await this.watchProblems();
  }
  /// WebDriver has no console to listen to: errors are gathered in the page from its load on
  /// (one thrown while the page's own scripts first run shows as a game that never starts).
  async watchProblems() {
    await this.script(`window.caromEngineProblems = [];
      addEventListener("error", (e) => caromEngineProblems.push("page error: " + e.message));
      addEventListener("unhandledrejection", (e) => caromEngineProblems.push("page error: " + e.reason));
      const error = console.error.bind(console);
      console.error = (...a) => { caromEngineProblems.push("console error: " + a.join(" ")); error(...a); };`);
  }
  async collectProblems() {
    this.problems.push(...((await this.script("return window.caromEngineProblems || []")) || []));
    await this.script("window.caromEngineProblems = []");
  }

  async screenshot({ path }) {
    writeFileSync(path, Buffer.from(await this.call("GET", "/screenshot"), "base64"));
  }

  /// The mouse at a CSS px of the page: "down", "move" or "up" there (WebKit's mouse events
  /// come in whole CSS px).
  pointer(kind, x, y) {
    const actions = [{ type: "pointerMove", origin: "viewport", x: Math.round(x), y: Math.round(y), duration: 0 }];
    if (kind === "down") actions.push({ type: "pointerDown", button: 0 });
    if (kind === "up") actions.push({ type: "pointerUp", button: 0 });
    return this.call("POST", "/actions", { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions }] });
  }

  async close() {
    await this.call("DELETE", "").catch(() => {});
    this.stop();
  }
}
