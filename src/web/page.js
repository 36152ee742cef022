"use strict";
// Reads a chosen or dropped log, runs a fresh instance of the counting core
// on it as the command line `vwv --csv --html -- NAME` runs, and shows what
// that run wrote: its console, the HTML page, and the three files as
// downloads. A worker (core_worker.js) counts each log in a fresh instance of
// the core, which the page hands the file's bytes a slice at a time as it
// reads them: the page stays free while the log counts, each run has clean
// memory, and one that failed takes nothing down with it.

const kMaxLogBytes = 200 * 1000 * 1000;
// Slices read in order, a few at a time, reach the core soon after the
// start and keep ahead of its count; all at once, they would all come at
// the end.
const kSliceBytes = 4 * 1024 * 1024;
const kSlicesInFlight = 4;
// The outputs in the order they are offered, by the end of their name.
const kOutputs = [
  [".vwv", "Report"],
  [".csv", "CSV"],
  [".html", "HTML page"],
];

const input = document.getElementById("log");
const drop = document.getElementById("drop");
const result = document.getElementById("result");
const title = document.getElementById("result-title");
const statusLine = document.getElementById("status");
const downloads = document.getElementById("downloads");
const consoleText = document.getElementById("console");
const pageFrame = document.getElementById("page");
// The worker's script, the core's with the worker's own, which the page
// carries as text.
const workerUrl = URL.createObjectURL(new Blob(
    [document.getElementById("core-worker").textContent],
    { type: "text/javascript" }));

// Whether WebAssembly may wait on a promise here, which lets the count
// start before the whole file is read. A worker has its page's features.
const canWait = typeof WebAssembly.Suspending === "function";

// Returns a new worker with the compiled core `module`.
function startWorker(module) {
  const worker = new Worker(workerUrl);
  worker.postMessage({ module, canWait });
  return worker;
}

let runNumber = 0;
let stopRun = () => {};
let objectUrls = [];
// The worker for the next log, started as the page opens and kept from one
// log to the next; one whose run failed or was stopped is ended, and the
// next log starts another.
let idleWorker = null;
const compiledCore = WebAssembly.compile(
    Uint8Array.from(atob(kCoreWasm), (c) => c.charCodeAt(0)));
// A failure shows when a log comes.
compiledCore.then((module) => { idleWorker ??= startWorker(module); },
                  () => {});

function setStatus(text, bad) {
  statusLine.textContent = text;
  statusLine.classList.toggle("bad", Boolean(bad));
}

function megabytes(bytes) {
  return (bytes / 1e6).toLocaleString("en", { maximumFractionDigits: 1 });
}

function sizeText(bytes) {
  if (bytes < 1000) return `${bytes} bytes`;
  return `${(bytes / 1e3).toLocaleString("en", { maximumFractionDigits: 1 })} kB`;
}

function clearResult(name) {
  for (const url of objectUrls) URL.revokeObjectURL(url);
  objectUrls = [];
  downloads.replaceChildren();
  consoleText.textContent = "";
  pageFrame.hidden = true;
  pageFrame.removeAttribute("srcdoc");
  title.textContent = name;
  result.hidden = false;
}

// Reads `file` in slices and posts each to `worker` for the run `run` as it
// comes, until `stopped()`. Throws when the file cannot be read to its end.
async function sendSlices(file, worker, run, stopped) {
  const count = Math.ceil(file.size / kSliceBytes);
  let next = 0;
  async function sendNext() {
    while (next < count && !stopped()) {
      const index = next++;
      const from = index * kSliceBytes;
      const want = Math.min(kSliceBytes, file.size - from);
      const bytes = await file.slice(from, from + want).arrayBuffer()
          .catch(() => null);
      if (!bytes || bytes.byteLength !== want) {
        throw new Error("the file could not be read to its end; it may " +
                        "have changed since it was chosen");
      }
      if (stopped()) return;
      worker.postMessage({ run, index, bytes }, [bytes]);
    }
  }
  await Promise.all(Array.from({ length: kSlicesInFlight }, sendNext));
}

// Returns what the worker posts when its run is done; rejects when the run
// failed or the worker stopped, or at `stop()`, after which nothing shows.
function workerDone(worker) {
  return new Promise((resolve, reject) => {
    worker.onmessage = (event) => {
      if (event.data.error) {
        reject(new Error(event.data.error));
      } else {
        resolve(event.data);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      reject(new Error("the counting stopped"));
    };
    stopRun = () => reject(new Error("another log was chosen"));
  });
}

// Shows the run's exit status and `texts`: the console, standard error,
// then each file's name and bytes.
function showRun(status, texts) {
  const utf8 = new TextDecoder();
  const files = new Map();
  for (let i = 2; i + 1 < texts.length; i += 2) {
    files.set(utf8.decode(texts[i]), texts[i + 1]);
  }
  // Standard error after standard output, as a terminal shows them, set
  // apart.
  const errors = document.createElement("span");
  errors.className = "errors";
  errors.textContent = utf8.decode(texts[1]);
  consoleText.replaceChildren(utf8.decode(texts[0]), errors);
  consoleText.scrollTop = consoleText.scrollHeight;
  for (const [end, label] of kOutputs) {
    for (const [name, bytes] of files) {
      if (!name.endsWith(end)) continue;
      const url = URL.createObjectURL(
        new Blob([bytes], { type: "application/octet-stream" }));
      objectUrls.push(url);
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      link.textContent = `${label}: ${name} (${sizeText(bytes.length)})`;
      const item = document.createElement("li");
      item.append(link);
      downloads.append(item);
      if (end === ".html") {
        pageFrame.srcdoc = utf8.decode(bytes);
        pageFrame.hidden = false;
      }
    }
  }
  if (status === 0) {
    setStatus("Counted. The files below are the command line's, byte for " +
              "byte.");
  } else {
    setStatus("vwv stopped: its message is below.", true);
  }
}

async function countLog(file) {
  stopRun();
  const run = ++runNumber;
  clearResult(file.name);
  result.setAttribute("aria-busy", "true");
  try {
    await readAndCount(file, run);
  } catch (error) {
    if (run === runNumber) {
      setStatus(`Not counted: ${error.message}. The next log starts afresh.`,
                true);
    }
  } finally {
    if (run === runNumber) result.setAttribute("aria-busy", "false");
  }
}

async function readAndCount(file, run) {
  if (file.size > kMaxLogBytes) {
    setStatus(`Not read: this file is ${megabytes(file.size)} MB, and the ` +
              `page counts logs of up to ${megabytes(kMaxLogBytes)} MB. ` +
              "The command line vwv has no such limit.", true);
    return;
  }
  setStatus(`Reading and counting ${file.name}…`);
  const module = await compiledCore;
  if (run !== runNumber) return;
  const worker = idleWorker || startWorker(module);
  idleWorker = null;
  let over = false;
  let sound = false;
  try {
    const done = workerDone(worker);
    worker.postMessage({ run, name: file.name, size: file.size,
                         sliceBytes: kSliceBytes });
    const [, { status, texts }] = await Promise.all(
        [sendSlices(file, worker, run, () => over), done]);
    sound = true;
    if (run === runNumber) showRun(status, texts);
  } finally {
    over = true;
    if (sound && !idleWorker) {
      idleWorker = worker;
    } else {
      worker.terminate();
    }
  }
}

pageFrame.addEventListener("load", () => {
  const page = pageFrame.contentDocument;
  if (page && page.documentElement && page.body.childElementCount) {
    pageFrame.style.height = `${page.documentElement.scrollHeight + 2}px`;
  }
});

input.addEventListener("change", () => {
  if (input.files.length) countLog(input.files[0]);
  // The same file chosen again counts again.
  input.value = "";
});

// The whole window takes a drop, so that a log dropped beside the zone
// counts too instead of being opened by the browser in place of the page.
window.addEventListener("dragover", (event) => {
  event.preventDefault();
  drop.classList.add("over");
});
for (const leave of ["dragleave", "dragend"]) {
  window.addEventListener(leave, () => drop.classList.remove("over"));
}
window.addEventListener("drop", (event) => {
  event.preventDefault();
  drop.classList.remove("over");
  const files = event.dataTransfer ? event.dataTransfer.files : [];
  if (files.length) {
    countLog(files[0]);
  } else {
    clearResult("Nothing to count");
    setStatus("Drop a log file: what was dropped is no file.", true);
  }
});
