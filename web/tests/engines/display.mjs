// An X display of the tests' own (Xvfb) for the engines that want one: WebKitGTK always, and
// Firefox for WebGL, which it offers headless only through a GPU.
import { spawn } from "node:child_process";
import { once } from "node:events";

/// Starts Xvfb on a display number nobody uses (it picks one and writes it to fd 3).
export async function startDisplay(width, height) {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  let errors = "";
  xvfb.stderr.on("data", (d) => (errors += d));
  const number = await Promise.race([
    once(xvfb.stdio[3], "data").then(([d]) => d.toString().trim()),
    once(xvfb, "exit").then(() => {
      throw new Error("Xvfb did not start: " + errors.trim());
    }),
  ]);
  // A test that dies takes its display along (and with it the browser on it).
  const stop = () => {
    process.off("exit", stop);
    xvfb.kill();
  };
  process.on("exit", stop);
  return { display: ":" + number, stop };
}
