// The HTML page that `vwv --html` writes, drawn by headless chromium at a
// phone's width (390 x 844) and a desktop's (1280 x 800), in light and in
// dark mode, for the fixture logs and the real logs beside the repository,
// and the biggest log's at widths between.
// At each it checks that the page itself does not scroll sideways, that no
// text is smaller than 10 CSS pixels, that no number runs out of its tile or
// cell, that the text of the maps and heatmaps has a contrast of 4.5:1, that
// an empty tile differs from a shaded one by more than its colour, and that
// axe-core finds nothing of moderate impact or worse.
//
//   node report_page_test.mjs VWV SOURCE_DIR [--screenshots DIR]
//
// --screenshots writes the page of the biggest log in light mode at both
// widths to DIR: its first screen to html_page_desktop.png and
// html_page_phone.png, the whole page to html_page_8P5A.png and
// html_page_8P5A_phone.png. Exits 77
// (skipped) when chromium, puppeteer-core or axe-core (npm ci in this
// folder) is missing.
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import {
  axeFaults, axeSource, findChromium, launchChromium, loadPuppeteer,
} from "./chromium.mjs";

const kSkipped = 77;
const kViewports = [
  { name: "phone", width: 390, height: 844 },
  { name: "desktop", width: 1280, height: 800 },
];
// Widths between, where the page changes its layout, for the biggest log.
const kBetween = [480, 600, 700, 800, 1000].map((width) =>
  ({ name: `${width} px`, width, height: 900 }));
const kSchemes = ["light", "dark"];
const kSmallestFont = 10;
const kContrast = 4.5;

const args = process.argv.slice(2);
const [vwv, sourceDir] = args.slice(0, 2).map((a) => resolve(a));
const shotsAt = args.indexOf("--screenshots");
const shotDir = shotsAt >= 0 ? resolve(args[shotsAt + 1]) : null;

const chromium = findChromium();
const puppeteer = await loadPuppeteer();
const axe = axeSource();
for (const [missing, what] of [
  [!chromium, "chromium not found (set VWV_CHROMIUM)"],
  [!puppeteer, "puppeteer-core not installed: npm ci in tests/browser"],
  [!axe, "axe-core not installed: npm ci in tests/browser"],
]) {
  if (missing) {
    console.log(`${what}: the page layout test is skipped`);
    process.exit(kSkipped);
  }
}

function logsToDraw() {
  const logs = ["examples/sample_cabrillo.log", "tests/data/late_start.log",
                "tests/data/busy_hours.log", "tests/data/call_signs.log"]
    .map((l) => join(sourceDir, l));
  const shared = join(sourceDir, "..", "shared");
  for (const folder of [process.env.VWV_REAL_LOGS || join(shared, "real-logs"),
                        join(shared, "other-contests")]) {
    if (!existsSync(folder)) continue;
    for (const name of readdirSync(folder).sort()) {
      if (name.endsWith(".log")) logs.push(join(folder, name));
    }
  }
  return logs;
}

// Returns the path of the page vwv writes for a copy of `log` in `work`.
function writePage(log, work) {
  const name = basename(log);
  copyFileSync(log, join(work, name));
  execFileSync(vwv, ["--html", name], { cwd: work, stdio: "ignore" });
  return join(work, name.slice(0, -4) + ".html");
}

// Runs in the page: returns the faults of its layout, each as a line.
function layoutFaults(smallestFont, contrast) {
  const faults = [];
  const channel = (c) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  const rgb = (colour) => (colour.match(/[\d.]+/g) || []).map(Number);
  const luminance = ([r, g, b]) =>
    0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(rgb(a)), luminance(rgb(b))].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  const pageBackground = getComputedStyle(document.documentElement).backgroundColor;
  const opaque = (colour) => {
    const parts = rgb(colour);
    return parts.length === 3 || (parts.length === 4 && parts[3] === 1);
  };
  const describe = (el) => {
    const tile = el.closest("g[data-count]");
    const title = tile?.querySelector("title")?.textContent;
    return `${el.tagName.toLowerCase()}.${el.getAttribute("class") || ""}` +
      ` "${(title || el.textContent).trim().slice(0, 40)}"`;
  };

  const width = document.documentElement.clientWidth;
  const scrollWidth = document.documentElement.scrollWidth;
  if (scrollWidth !== width) {
    faults.push(`the page is ${scrollWidth} px wide in a ${width} px viewport`);
  }

  // The size each piece of text is drawn at: SVG text scales with its
  // picture.
  let smallest = { size: Infinity, where: "" };
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const el = node.parentElement;
    if (!node.textContent.trim() || el.closest("title")) continue;
    if (!el.getClientRects().length) continue;
    let size = parseFloat(getComputedStyle(el).fontSize);
    if (el instanceof SVGElement) size *= el.getScreenCTM().a;
    if (size < smallest.size) smallest = { size, where: describe(el) };
  }
  if (smallest.size < smallestFont) {
    faults.push(`text of ${smallest.size.toFixed(1)} px: ${smallest.where}`);
  }

  // Tiles: the label and the number inside the square; text that reads on
  // it; an empty tile drawn differently from a shaded one, not only in
  // another colour.
  for (const tile of document.querySelectorAll("svg.map g[data-count]")) {
    const rect = tile.querySelector("rect");
    const box = rect.getBBox();
    const rectStyle = getComputedStyle(rect);
    for (const text of tile.querySelectorAll("text")) {
      const b = text.getBBox();
      if (b.x < box.x - 0.5 || b.x + b.width > box.x + box.width + 0.5) {
        faults.push(`runs out of its tile: ${describe(text)}`);
      }
      const ink = getComputedStyle(text).fill;
      const ground = rectStyle.fill === "none" ? pageBackground : rectStyle.fill;
      if (ratio(ink, ground) < contrast) {
        faults.push(`contrast ${ratio(ink, ground).toFixed(2)}: ${describe(text)}`);
      }
    }
    const empty = tile.dataset.count === "0";
    const hollow = rectStyle.fill === "none" && rectStyle.strokeDasharray !== "none";
    if (empty !== hollow) {
      faults.push(`${empty ? "empty" : "shaded"} tile ${hollow ? "" : "not "}` +
                  `drawn hollow: ${describe(rect)}`);
    }
  }

  // Table cells: the text inside the box, and text that reads on the cell's
  // own background or the page's.
  // A heatmap's numbers keep a pixel from the edge of their cell, so that
  // two of them never touch.
  for (const cell of document.querySelectorAll("table th, table td")) {
    if (!cell.textContent.trim()) continue;
    const range = document.createRange();
    range.selectNodeContents(cell);
    const text = range.getBoundingClientRect();
    const box = cell.getBoundingClientRect();
    const margin = cell.closest(".heat") && cell.tagName === "TD" ? 1 : -0.5;
    if (text.left < box.left + margin || text.right > box.right - margin) {
      faults.push(`text runs out of its cell: ${describe(cell)} ` +
                  `(${text.width.toFixed(1)} px in ${box.width.toFixed(1)})`);
    }
    const style = getComputedStyle(cell);
    const ground = opaque(style.backgroundColor) ? style.backgroundColor : pageBackground;
    if (ratio(style.color, ground) < contrast) {
      faults.push(`contrast ${ratio(style.color, ground).toFixed(2)}: ${describe(cell)}`);
    }
  }
  return { faults, smallest: smallest.size };
}

const work = mkdtempSync(join(tmpdir(), "vwv-page-"));
const browser = await launchChromium(puppeteer, chromium);
let failures = 0;
try {
  const page = await browser.newPage();
  // The page refers to nothing outside itself.
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().startsWith("file:")) {
      request.continue();
    } else {
      console.log(`FAILED: the page asked for ${request.url()}`);
      ++failures;
      request.abort();
    }
  });
  const logs = logsToDraw();
  // axe-core takes seconds a page: it audits the biggest log's, whose page
  // has every part the others have but the charts by call sign, and the
  // page of a log with those.
  const widest = logs.find((l) => basename(l).startsWith("8P5A_")) ||
    logs.find((l) => basename(l) === "busy_hours.log");
  const audited = [widest, logs.find((l) => basename(l) === "call_signs.log")];
  for (const log of logs) {
    const dir = mkdtempSync(join(work, "log-"));
    await page.goto(pathToFileURL(writePage(log, dir)).href, { waitUntil: "load" });
    const between = log === widest ? kBetween : [];
    for (const viewport of [...kViewports, ...between]) {
      for (const scheme of between.includes(viewport) ? ["light"] : kSchemes) {
        await page.setViewport({ width: viewport.width, height: viewport.height });
        await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
        const where = `${basename(log)}, ${viewport.name}, ${scheme}`;
        const { faults, smallest } = await page.evaluate(layoutFaults, kSmallestFont, kContrast);
        const audit = audited.includes(log) && !between.includes(viewport);
        if (audit) faults.push(...await axeFaults(page, axe));
        for (const fault of faults.slice(0, 10)) console.log(`FAILED: ${where}: ${fault}`);
        if (faults.length > 10) console.log(`FAILED: ${where}: ${faults.length - 10} more`);
        failures += faults.length;
        console.log(`${where}: ${faults.length} faults, smallest text ` +
                    `${smallest.toFixed(1)} px${audit ? ", audited" : ""}`);
        if (shotDir && scheme === "light" && audit && log === widest) {
          for (const [file, fullPage] of [[`html_page_${viewport.name}.png`, false],
                                          [`html_page_8P5A${viewport.name === "phone" ? "_phone" : ""}.png`, true]]) {
            await page.screenshot({ path: join(shotDir, file), fullPage });
            console.log(`wrote ${join(shotDir, file)}`);
          }
        }
      }
    }
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures) console.log(`${failures} faults`);
process.exit(failures ? 1 : 0);
