// Serves a folder over HTTP for the browser build: the site for scripts/web.sh, and the site with
// test files beside it for the browser tests. Plain Node.js, no packages. A file the build
// compressed beside itself (NAME.br, NAME.gz) goes out compressed to a browser that takes it
// (Accept-Encoding); a file named by its content (carom.1a2b3c4d5e6f.wasm) never changes, so the
// browser may keep it; everything else it asks again for, and gets a 304 when nothing changed.
//
//   node web/serve.mjs FOLDER [--host H] [--port P] [--also URLPATH=FOLDER ...]
import { createServer } from "node:http";
import { createReadStream, existsSync, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8", ".replay": "text/plain; charset=utf-8",
};

// A name with a hash of the content in it: the same name is always the same bytes.
const named = /\.[0-9a-f]{12}\.[a-z]+$/;

/// The stored file, or its compressed copy where the browser takes that encoding.
function pick(request, file) {
  const accepted = (request.headers["accept-encoding"] || "").split(",").map((e) => e.trim().split(";")[0]);
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]])
    if (accepted.includes(encoding) && existsSync(file + suffix)) return { path: file + suffix, encoding };
  return { path: file, encoding: null };
}

function send(request, response, file) {
  const { path, encoding } = pick(request, file);
  const stat = statSync(path);
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? "-" + encoding : ""}"`;
  const headers = {
    "Content-Type": types[extname(file)] || "application/octet-stream",
    // The service worker keeps the offline copy; the browser's own cache would only hide a new
    // build, but for files whose name changes with their content.
    "Cache-Control": named.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
    "ETag": tag,
    "Vary": "Accept-Encoding",
  };
  if (encoding) headers["Content-Encoding"] = encoding;
  if (request.headers["if-none-match"] !== tag) headers["Content-Length"] = stat.size;
  for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
  if (request.headers["if-none-match"] === tag) {
    response.writeHead(304);
    return response.end();
  }
  response.writeHead(200);
  if (request.method === "HEAD") return response.end();
  return createReadStream(path).pipe(response);
}

/// Starts serving; resolves to the server once it listens. `mounts` maps URL prefixes to folders.
export function serve(root, { host = "127.0.0.1", port = 8000, mounts = {} } = {}) {
  const folders = [...Object.entries(mounts), ["/", root]].map(([prefix, dir]) => [prefix, resolve(dir)]);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      path = "";  // a malformed address names no file
    }
    for (const [prefix, dir] of folders) {
      if (!path.startsWith(prefix)) continue;
      let file = normalize(join(dir, path.slice(prefix.length)));
      if (file !== dir && !file.startsWith(dir + sep)) break;  // no way out of the folder
      try {
        if (statSync(file).isDirectory()) file = join(file, "index.html");
        return send(request, response, file);
      } catch {
        break;
      }
    }
    response.writeHead(404, { "Content-Type": "text/plain" });
    response.end("not found\n");
  });
  return new Promise((ready, failed) => {
    server.once("error", failed);
    server.listen(port, host, () => ready(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const options = { mounts: {} };
  let root = null;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--host") options.host = args[++i];
    else if (args[i] === "--port") options.port = Number(args[++i]);
    else if (args[i] === "--also") {
      const [prefix, dir] = args[++i].split("=");
      options.mounts[prefix] = dir;
    } else root = args[i];
  }
  if (!root) {
    console.error("usage: node web/serve.mjs FOLDER [--host H] [--port P]");
    process.exit(2);
  }
  serve(root, options).then((server) => {
    const { address, port } = server.address();
    const shown = address === "0.0.0.0" || address === "::" ? "<this machine's address>" : address;
    console.log(`carom: serving ${root} at http://${shown}:${port}/ (Ctrl+C stops)`);
  }, (e) => {
    console.error(`carom: cannot serve on ${options.host || "127.0.0.1"}:${options.port || 8000}: ${e.message}`);
    process.exit(1);
  });
}
