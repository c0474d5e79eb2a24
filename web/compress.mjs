// Compresses the site's files beside themselves (NAME.br at brotli's best, NAME.gz at gzip's), so
// a server sends them compressed without compressing on every request (web/serve.mjs does; the
// README says how other servers do). A file that does not get smaller gets no copy.
//
//   node web/compress.mjs FOLDER
import { readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node web/compress.mjs FOLDER");
  process.exit(2);
}
// Pictures are compressed already.
const skipped = /\.(br|gz|png)$/;
for (const name of readdirSync(folder)) {
  if (skipped.test(name)) continue;
  const bytes = readFileSync(join(folder, name));
  const copies = {
    ".br": brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }),
    ".gz": gzipSync(bytes, { level: 9 }),
  };
  for (const [suffix, packed] of Object.entries(copies)) {
    if (packed.length < bytes.length) writeFileSync(join(folder, name + suffix), packed);
    else rmSync(join(folder, name + suffix), { force: true });
  }
}
