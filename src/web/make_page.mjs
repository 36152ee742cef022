// Writes the one-file page: the page's template with the core's script and
// the worker's, the core's WebAssembly as base64 and the page's script put
// in their places.
//
//   node make_page.mjs TEMPLATE PAGE_JS WORKER_JS CORE_JS CORE_WASM OUTPUT
import { readFileSync, writeFileSync, renameSync } from "node:fs";

const [template, pageJs, workerJs, coreJs, coreWasm, output] =
    process.argv.slice(2);
const pieces = {
  "/*@vwv-core-js@*/": readFileSync(coreJs, "utf8"),
  "/*@vwv-worker-js@*/": readFileSync(workerJs, "utf8"),
  "@vwv-core-wasm@": readFileSync(coreWasm).toString("base64"),
  "/*@vwv-page-js@*/": readFileSync(pageJs, "utf8"),
};
let page = readFileSync(template, "utf8");
for (const [mark, text] of Object.entries(pieces)) {
  // A script that held "</script" would end its element early, and one
  // that held "<!--" could make the parser look for another end.
  if (/<\/script|<!--/i.test(text)) {
    throw new Error(`${mark}: holds </script or <!--`);
  }
  const at = page.indexOf(mark);
  if (at < 0 || page.indexOf(mark, at + 1) >= 0) {
    throw new Error(`${template}: ${mark} must appear once`);
  }
  page = page.slice(0, at) + text + page.slice(at + mark.length);
}
writeFileSync(`${output}.tmp`, page);
renameSync(`${output}.tmp`, output);
