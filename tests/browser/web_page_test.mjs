// The one-file page in headless chromium, opened from disk: each log of the
// sample folder and of the real-log folders beside the repository goes in
// through the page's file input, and the three downloads must be the
// command line's files byte for byte, its console text the command line's.
// An unknown file, an empty one, a binary one and a PNG are dropped on the
// page and must show the command line's message, the sentence that names
// what the page reads, and no download; a file over the
// page's limit is refused unread; a file changed on disk after it was chosen
// fails to read and leaves the page usable; a core that cannot be
// instantiated ends the run with its message; axe-core finds nothing of
// moderate impact or worse before and after a count, 390 and 1280 pixels
// wide; and the page must ask for nothing but itself.
//
//   node web_page_test.mjs VWV PAGE SOURCE_DIR
//
// Exits 77 (skipped) when chromium, puppeteer-core (npm ci in this folder)
// or the page is missing.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import {
  appendFileSync, copyFileSync, existsSync, mkdtempSync, readdirSync,
  readFileSync, rmSync, truncateSync, writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { basename, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import {
  axeFaults, axeSource, findChromium, launchChromium, loadPuppeteer,
} from "./chromium.mjs";

const kSkipped = 77;
const kOutputEnds = [".vwv", ".csv", ".html"];

const [vwv, pagePath, sourceDir] = process.argv.slice(2).map((a) => resolve(a));
const chromium = findChromium();
const puppeteer = await loadPuppeteer();
const axe = axeSource();
for (const [missing, what] of [
  [!chromium, "chromium not found (set VWV_CHROMIUM)"],
  [!puppeteer, "puppeteer-core not installed: npm ci in tests/browser"],
  [!axe, "axe-core not installed: npm ci in tests/browser"],
  [!existsSync(pagePath || ""), `no page ${pagePath}: build the web target`],
]) {
  if (missing) {
    console.log(`${what}: the page test is skipped`);
    process.exit(kSkipped);
  }
}

// The logs to count: the samples and a CQ WW log with charts by call sign,
// then each folder beside the repository that is there, without the notes
// and licences beside them.
function logsToCount() {
  const shared = join(sourceDir, "..", "shared");
  const folders = [
    join(sourceDir, "examples"),
    process.env.VWV_REAL_LOGS || join(shared, "real-logs"),
    join(shared, "other-contests"),
    process.env.VWV_REAL_ADIF || join(shared, "adif"),
  ];
  const logs = [join(sourceDir, "tests", "data", "call_signs.log")];
  for (const folder of folders.filter((f) => existsSync(f))) {
    for (const name of readdirSync(folder).sort()) {
      if (/\.(md|vwv|csv|html)$|^LICENSE/i.test(name)) continue;
      logs.push(join(folder, name));
    }
  }
  return logs;
}

// Runs the command line on a copy of `log` in a directory of its own, as
// `vwv --csv --html NAME`; returns what it wrote on standard output, then
// on standard error, as the page shows them, and the files it wrote.
function commandLineRun(log, work) {
  const dir = mkdtempSync(join(work, "cli-"));
  const name = basename(log);
  copyFileSync(log, join(dir, name));
  const run = spawnSync(vwv, ["--csv", "--html", name],
                        { cwd: dir, stdio: ["ignore", "pipe", "pipe"] });
  assert.ok(run.status === 0 || run.status === 1, `vwv exited ${run.status}`);
  const files = new Map();
  for (const file of readdirSync(dir)) {
    if (file !== name) files.set(file, readFileSync(join(dir, file)));
  }
  return { console: Buffer.concat([run.stdout, run.stderr]).toString("utf8"),
           files };
}

// Waits for the page to finish the run of the file named `name`.
async function runDone(page, name) {
  await page.waitForFunction((n) => {
    const result = document.getElementById("result");
    return document.getElementById("result-title").textContent === n &&
        result.getAttribute("aria-busy") === "false";
  }, { timeout: 120000 }, name);
}

// Returns what the page shows for its last run.
function shown(page) {
  return page.evaluate(() => ({
    console: document.getElementById("console").textContent,
    status: document.getElementById("status").textContent,
    downloads: [...document.querySelectorAll("a[download]")]
        .map((a) => a.getAttribute("download")),
    frame: document.getElementById("page").getAttribute("srcdoc"),
    notALog: !document.getElementById("not-a-log").hidden,
  }));
}

// Has chromium save downloads in `dir` and tell when each is complete.
// Returns a function that clicks the link of each of `names` on a page and
// returns the files saved.
async function downloader(browser, dir) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior",
                 { behavior: "allow", downloadPath: dir, eventsEnabled: true });
  const begun = new Map();  // file name -> resolve
  const waiting = new Map();  // file name -> resolve
  const names = new Map();  // guid -> file name
  cdp.on("Browser.downloadWillBegin", (event) => {
    names.set(event.guid, event.suggestedFilename);
    begun.get(event.suggestedFilename)?.(true);
  });
  cdp.on("Browser.downloadProgress", (event) => {
    if (event.state !== "completed") return;
    waiting.get(names.get(event.guid))?.();
  });
  return async (page, wanted) => {
    rmSync(dir, { recursive: true, force: true });
    const files = new Map();
    for (const name of wanted) {
      let timer;
      const saved = new Promise((done, fail) => {
        waiting.set(name, done);
        timer = setTimeout(() => fail(new Error(`${name}: no download`)),
                           30000);
      });
      const started = new Promise((done) => {
        begun.set(name, done);
        setTimeout(() => done(false), 5000);
      });
      const link = `a[download="${name}"]`;
      await page.click(link);
      // Under load, chromium now and then starts no download for a click
      // while the page has a worker; a user clicks again, and so does this.
      if (!await started) {
        console.log(`${name}: no download began; clicked again`);
        await page.click(link);
      }
      await saved.finally(() => clearTimeout(timer));
      files.set(name, readFileSync(join(dir, name)));
    }
    return files;
  };
}

// Drops the file `name` with `bytes` on the page as a drag from outside.
async function dropFile(page, name, bytes) {
  await page.evaluate((n, b) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(b)], n));
    window.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer,
                                                  bubbles: true }));
  }, name, [...bytes]);
}

// Gives `page` the log through its file input and checks that it shows the
// command line's console and offers the command line's three files.
async function countsAsCommandLine(page, log) {
  const name = basename(log);
  const expected = commandLineRun(log, work);
  await (await page.$("input[type=file]")).uploadFile(log);
  await runDone(page, name);
  const seen = await shown(page);
  assert.equal(seen.console, expected.console);
  const outputs = kOutputEnds.map((end) => name.slice(0, -4) + end);
  assert.deepEqual(seen.downloads, outputs);
  assert.deepEqual([...expected.files.keys()].sort(), [...outputs].sort());
  const saved = await download(page, outputs);
  for (const output of outputs) {
    assert.ok(saved.get(output).equals(expected.files.get(output)),
              `${output} differs from the command line's`);
  }
  assert.equal(seen.frame, expected.files.get(outputs[2]).toString());
}

const work = mkdtempSync(join(tmpdir(), "vwv-page-test-"));
const downloadDir = join(work, "downloads");
const browser = await launchChromium(puppeteer, chromium);
const download = await downloader(browser, downloadDir);
const pageUrl = pathToFileURL(pagePath).href;
const requests = [];
const failures = [];

async function check(what, body) {
  try {
    await body();
    console.log(`ok ${what}`);
  } catch (error) {
    failures.push(what);
    console.log(`FAILED ${what}\n${error.stack || error}`);
  }
}

try {
  const page = await browser.newPage();
  page.on("request", (request) => requests.push(request.url()));
  page.on("pageerror", (error) => failures.push(`page error: ${error}`));
  await page.goto(pageUrl);
  const input = await page.$("input[type=file]");
  assert.equal((await page.$$("input[type=file]")).length, 1);

  // Checks the page with axe-core at both widths.
  const audit = async (when) => {
    for (const width of [390, 1280]) {
      await page.setViewport({ width, height: 900 });
      assert.deepEqual(await axeFaults(page, axe), [], `${when}, ${width} px`);
    }
  };
  await check("axe-core before a count", () => audit("before a count"));

  // Bad input first, so that the logs after it show the page still works.
  const bad = [
    ["unknown.log", Buffer.from("Dear contest committee,\r\nsee you.\r\n")],
    ["empty.log", Buffer.alloc(0)],
    ["binary.log", Buffer.from(Array.from({ length: 600 }, (_, i) =>
                                          (i * 37) % 256))],
    ["picture.png", Buffer.concat([
      Buffer.from("89504e470d0a1a0a0000000d49484452", "hex"),
      Buffer.alloc(200, 7)])],
  ];
  for (const [name, bytes] of bad) {
    await check(`drop ${name}`, async () => {
      const path = join(work, name);
      writeFileSync(path, bytes);
      const expected = commandLineRun(path, work);
      await dropFile(page, name, bytes);
      await runDone(page, name);
      const seen = await shown(page);
      assert.equal(seen.console, expected.console);
      assert.deepEqual(seen.downloads, []);
      assert.equal(expected.files.size, 0);
      assert.ok(seen.notALog, "no sentence on what the page reads");
    });
  }

  await check("a file over the limit is refused unread", async () => {
    const path = join(work, "huge.log");
    writeFileSync(path, "");
    truncateSync(path, 200 * 1000 * 1000 + 1);  // sparse: costs no disk
    await input.uploadFile(path);
    await runDone(page, "huge.log");
    const seen = await shown(page);
    assert.match(seen.status, /up to 200 MB/);
    assert.equal(seen.console, "");
    assert.deepEqual(seen.downloads, []);
  });

  await check("a file changed after it was chosen is not counted",
              async () => {
    const path = join(work, "changed.log");
    copyFileSync(join(sourceDir, "examples", "sample_cabrillo.log"), path);
    // Keeps the File that the input hands over, then changes the file on
    // disk under it, so that reading it again fails.
    await page.evaluate(() => {
      document.getElementById("log").addEventListener("change", (event) => {
        window.keptFile = event.target.files[0];
      }, { once: true, capture: true });
    });
    await input.uploadFile(path);
    await runDone(page, "changed.log");
    appendFileSync(path, "QSO: 14000 CW 2024-02-17 0000 X 599 NY\n");
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(window.keptFile);
      window.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer,
                                                    bubbles: true }));
    });
    await runDone(page, "changed.log");
    const seen = await shown(page);
    assert.match(seen.status, /could not be read to its end/);
    assert.deepEqual(seen.downloads, []);
  });

  for (const log of logsToCount()) {
    await check(`log ${basename(log)}`, () => countsAsCommandLine(page, log));
  }
  await check("no sentence on what the page reads after a log", async () => {
    assert.equal((await shown(page)).notALog, false);
  });
  await check("axe-core after a count", () => audit("after a count"));

  // A browser that has no room for the core's instance refuses it.
  await check("a core that cannot be instantiated ends the run", async () => {
    const tab = await browser.newPage();
    tab.on("request", (request) => requests.push(request.url()));
    tab.on("pageerror", (error) => failures.push(`page error: ${error}`));
    await tab.evaluateOnNewDocument(() => {
      const makeUrl = URL.createObjectURL;
      URL.createObjectURL = (blob) => makeUrl(blob.type !== "text/javascript"
        ? blob
        : new Blob(["WebAssembly.instantiate = () => Promise.reject(" +
                    "new RangeError('no room for the instance'));\n", blob],
                   { type: blob.type }));
    });
    await tab.goto(pageUrl);
    const log = join(sourceDir, "examples", "sample_cabrillo.log");
    for (let i = 0; i < 2; ++i) {
      await (await tab.$("input[type=file]")).uploadFile(log);
      await runDone(tab, basename(log));
      const seen = await shown(tab);
      assert.equal(seen.status, "Not counted: no room for the instance. " +
                   "The next log starts afresh.");
      assert.deepEqual(seen.downloads, []);
    }
    await tab.close();
  });

  await check("no request but the page itself", async () => {
    const others = requests.filter((url) => url !== pageUrl &&
                                            !url.startsWith("blob:"));
    assert.deepEqual(others, []);
    assert.ok(requests.includes(pageUrl));
  });
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}

console.log(`${requests.length} requests: ` +
            `${[...new Set(requests.map((u) => u.split(":")[0]))].join(", ")}`);
if (failures.length) {
  console.log(`${failures.length} failed: ${failures.join("; ")}`);
  process.exit(1);
}
console.log("all passed");
