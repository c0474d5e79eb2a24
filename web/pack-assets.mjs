// Splits the game's assets for the page (run by web/CMakeLists.txt while building): what the menu
// draws and sounds goes into OUT/menu/, which the link packs into carom.data, fetched before the
// first frame; everything else (the table's pictures, the sounds of play, the levels) into
// OUT/rest.pack, which the page fetches once the menu shows.
//
//   node web/pack-assets.mjs ASSETS OUT NAME...     NAME: a path under ASSETS the menu needs
//
// rest.pack: a 4-byte little-endian length, that many bytes of JSON ([{"path", "size"}, ...],
// paths under /assets), then the files' bytes one after another in that order.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";

const [assets, out, ...menu] = process.argv.slice(2);
if (!assets || !out || menu.length === 0) {
  console.error("usage: node web/pack-assets.mjs ASSETS OUT NAME...");
  process.exit(2);
}

function every(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? every(path) : [path];
  });
}

const files = every(assets).map((path) => relative(assets, path).split("\\").join("/"))
  .filter((name) => !name.endsWith("README.md")).sort();
for (const name of menu) {
  if (!files.includes(name)) {
    console.error(`carom: pack-assets: the menu's ${name} is not in ${assets}`);
    process.exit(1);
  }
}

rmSync(join(out, "menu"), { recursive: true, force: true });
for (const name of menu) {
  mkdirSync(dirname(join(out, "menu", name)), { recursive: true });
  copyFileSync(join(assets, name), join(out, "menu", name));
}

const rest = files.filter((name) => !menu.includes(name));
const index = rest.map((name) => ({ path: "/assets/" + name, size: statSync(join(assets, name)).size }));
const header = Buffer.from(JSON.stringify(index));
const length = Buffer.alloc(4);
length.writeUInt32LE(header.length);
writeFileSync(join(out, "rest.pack"), Buffer.concat([length, header, ...rest.map((name) => readFileSync(join(assets, name)))]));
