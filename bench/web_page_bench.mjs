// Times the one-file page in headless chromium against the command line on
// the same log, a Cabrillo log made by the project's generator or a given
// one, and prints both medians, their ratio and the size of the page's
// WebAssembly.
//
//   node bench/web_page_bench.mjs BUILD_DIR WEB_BUILD_DIR [LINES|LOG] [RUNS]
//
// BUILD_DIR holds vwv and make_log, WEB_BUILD_DIR the browser build
// (vwv.html and web/vwv_core.wasm); LINES defaults to 1,000,000, LOG names a
// log to time instead, and RUNS defaults to 9. The command line runs as
// `vwv --csv --html LOG` with its console to a regular file. The page's time
// runs from the file input's change event to the end of the run, with the
// downloads in place, as a user waits for it: reading the file, the count in
// the page's worker and the three files. Runs alternate between the two, so
// that a change in the machine's load hits both alike; the page cache is
// warm. A real log of about 1 MB is to be counted and shown within 500 ms.
import { spawnSync } from "node:child_process";
import {
  closeSync, copyFileSync, existsSync, mkdtempSync, openSync, rmSync, statSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { basename, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import {
  findChromium, launchChromium, loadPuppeteer,
} from "../tests/browser/chromium.mjs";

const [build, webBuild] = process.argv.slice(2, 4).map((a) => resolve(a));
const given = process.argv[4] && existsSync(process.argv[4]) ?
  resolve(process.argv[4]) : null;
const lines = given ? 0 : Number(process.argv[4] || 1000000);
const runs = Number(process.argv[5] || 9);
const puppeteer = await loadPuppeteer();
const chromium = findChromium();
if (!puppeteer || !chromium) {
  console.error("needs chromium and puppeteer-core (npm ci in tests/browser)");
  process.exit(2);
}

const work = mkdtempSync(join(tmpdir(), "vwv-web-bench-"));
const log = join(work, given ? basename(given) : "bench.log");
if (given) {
  copyFileSync(given, log);
} else {
  spawnSync(join(build, "make_log"), ["cabrillo", String(lines), log],
            { stdio: "inherit" });
}
const logBytes = statSync(log).size;

function commandLineMs() {
  const console = openSync(join(work, "console.txt"), "w");
  const start = process.hrtime.bigint();
  const run = spawnSync(join(build, "vwv"), ["--csv", "--html", basename(log)],
                        { cwd: work, stdio: ["ignore", console, "inherit"] });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  closeSync(console);
  if (run.status !== 0) throw new Error(`vwv exited ${run.status}`);
  return ms;
}

async function pageMs(page, input) {
  const done = page.evaluate(() => new Promise((resolveRun) => {
    const result = document.getElementById("result");
    let start = null;
    document.getElementById("log").addEventListener("change", (event) => {
      start = event.timeStamp;
    }, { once: true, capture: true });
    const watch = new MutationObserver(() => {
      if (start !== null && result.getAttribute("aria-busy") === "false") {
        watch.disconnect();
        resolveRun({ ms: performance.now() - start,
                     links: document.querySelectorAll("a[download]").length });
      }
    });
    watch.observe(result, { attributes: true, attributeFilter: ["aria-busy"] });
  }));
  await input.uploadFile(log);
  const { ms, links } = await done;
  if (links !== 3) throw new Error(`the page offered ${links} downloads`);
  return ms;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const browser = await launchChromium(puppeteer, chromium);
const cli = [];
const web = [];
try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(join(webBuild, "vwv.html")).href);
  const input = await page.$("input[type=file]");
  await pageMs(page, input);  // compiles the core once, as a user's first log
  commandLineMs();
  for (let i = 0; i < runs; ++i) {
    cli.push(commandLineMs());
    web.push(await pageMs(page, input));
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}

const wasm = statSync(join(webBuild, "web", "vwv_core.wasm")).size;
const html = statSync(join(webBuild, "vwv.html")).size;
const fmt = (ms) => ms.toFixed(0).padStart(6);
console.log(`${given ? basename(given) : `${lines} Cabrillo lines`}, ` +
            `${logBytes} bytes, median of ${runs} runs`);
console.log(`command line vwv --csv --html: ${fmt(median(cli))} ms`);
console.log(`page in chromium:              ${fmt(median(web))} ms`);
const ratio = median(web) / median(cli);
console.log(`ratio: ${ratio.toFixed(2)}`);
console.log(`wasm: ${wasm} bytes; vwv.html: ${html} bytes`);
