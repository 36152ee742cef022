// Starts Debian's chromium headless under puppeteer-core for the browser
// tests: the program from $VWV_CHROMIUM or PATH, a fresh profile, and none
// of the browser's own network traffic; and audits a page with axe-core.
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";

// Returns the path of the chromium to drive, or null when there is none.
export function findChromium() {
  const candidates = process.env.VWV_CHROMIUM
    ? [process.env.VWV_CHROMIUM]
    : (process.env.PATH || "").split(delimiter).filter(Boolean)
        .map((dir) => join(dir, "chromium"));
  for (const program of candidates) {
    try {
      accessSync(program, constants.X_OK);
      return program;
    } catch {
      // not this one
    }
  }
  return null;
}

// Returns puppeteer-core, or null when `npm ci` has not put it beside this
// file.
export async function loadPuppeteer() {
  try {
    return (await import("puppeteer-core")).default;
  } catch {
    return null;
  }
}

// Launches `program` headless with a fresh profile, which close() removes.
// `options` go to puppeteer's launch.
export async function launchChromium(puppeteer, program, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), "vwv-chromium-"));
  const args = [
    "--disable-gpu", "--no-first-run",
    "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--disable-dev-shm-usage",
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  // headless: true passes --headless.
  const browser = await puppeteer.launch({
    executablePath: program, headless: true, args, ...options,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// Returns axe-core's source, or null when `npm ci` has not put it beside
// this file.
export function axeSource() {
  try {
    return createRequire(import.meta.url)("axe-core").source;
  } catch {
    return null;
  }
}

// Returns the violations that axe-core, whose source is `axe`, finds on
// `page` of moderate impact or worse, each as a line.
export async function axeFaults(page, axe) {
  if (!(await page.evaluate(() => "axe" in globalThis))) await page.evaluate(axe);
  const violations = await page.evaluate(async () =>
    (await globalThis.axe.run(document, { resultTypes: ["violations"] })).violations);
  return violations.filter((v) => v.impact !== "minor").map((v) =>
    `axe ${v.id} (${v.impact}): ${v.help}, at ` +
    v.nodes.slice(0, 3).map((n) => n.target.join(" ")).join("; "));
}
