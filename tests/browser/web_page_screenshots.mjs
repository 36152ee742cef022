// Takes the screenshots of the one-file page that the documentation shows:
// the page as it opens, and after it counted LOG.
//
//   node web_page_screenshots.mjs PAGE LOG OUTDIR
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { findChromium, launchChromium, loadPuppeteer } from "./chromium.mjs";

const [page, log, outDir] = process.argv.slice(2).map((a) => resolve(a));
const browser = await launchChromium(await loadPuppeteer(), findChromium());
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1280, height: 800 });
  await tab.emulateMediaFeatures([{ name: "prefers-color-scheme",
                                    value: "light" }]);
  await tab.goto(pathToFileURL(page).href);
  await tab.screenshot({ path: join(outDir, "web_page_before.png") });
  await (await tab.$("input[type=file]")).uploadFile(log);
  await tab.waitForSelector("#result[aria-busy=false]");
  await tab.waitForSelector("#page:not([hidden])");
  await new Promise((done) => setTimeout(done, 500));  // the frame's layout
  await tab.screenshot({ path: join(outDir, "web_page_after.png"),
                        clip: { x: 0, y: 0, width: 1280, height: 1300 },
                        captureBeyondViewport: true });
} finally {
  await browser.close();
}
