"use strict";
// Reads a chosen or dropped log, runs a fresh instance of the counting core
// on it as the command line `vwv --csv --html -- NAME` runs, and shows what
// that run wrote: its console, the HTML page, and the three files as
// downloads. A fresh instance per log gives each run clean memory, and one
// that failed takes nothing down with it.

const kMaxLogBytes = 200 * 1000 * 1000;
const kSliceBytes = 16 * 1024 * 1024;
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

let compiledCore = null;
let runNumber = 0;
let objectUrls = [];

function coreModule() {
  if (!compiledCore) {
    const bytes = Uint8Array.from(atob(kCoreWasm), (c) => c.charCodeAt(0));
    compiledCore = WebAssembly.compile(bytes);
  }
  return compiledCore;
}

async function newCore() {
  const module = await coreModule();
  // The core waits for its instance without end when none comes.
  let failed;
  const noInstance = new Promise((_, reject) => { failed = reject; });
  const core = createVwvCore({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports)
          .then((instance) => receive(instance, module), failed);
      return {};
    },
    print() {},
    printErr() {},
  });
  return Promise.race([core, noInstance]);
}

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

// Reads the whole file, in slices read side by side, which the browser
// serves faster than one read. Returns the slices, or null when the file is
// not what its size said.
async function readSlices(file) {
  const reads = [];
  for (let at = 0; at < file.size; at += kSliceBytes) {
    reads.push(file.slice(at, at + kSliceBytes).arrayBuffer());
  }
  const slices = (await Promise.all(reads)).map((b) => new Uint8Array(b));
  const complete = slices.every((slice, i) =>
    slice.length === Math.min(kSliceBytes, file.size - i * kSliceBytes));
  return complete ? slices : null;
}

// Returns the core's reader of the log held as `slices`: it copies up to
// `capacity` bytes from `offset` to `dst` in the core's memory.
function sliceReader(core, slices) {
  return (offset, dst, capacity) => {
    let n = 0;
    while (n < capacity) {
      const slice = slices[Math.floor((offset + n) / kSliceBytes)];
      if (!slice) break;
      const from = (offset + n) % kSliceBytes;
      const piece = slice.subarray(from, from + capacity - n);
      core.HEAPU8.set(piece, dst + n);
      n += piece.length;
    }
    return n;
  };
}

// Returns the bytes of the core's text `index`, or null past the last.
function coreText(core, index) {
  const at = core._vwvText(index);
  if (!at) return null;
  const [data, size] = new Uint32Array(core.HEAPU8.buffer, at, 2);
  return core.HEAPU8.slice(data, data + size);
}

function showRun(core, status) {
  const utf8 = new TextDecoder();
  const files = new Map();
  for (let i = 2; ; i += 2) {
    const name = coreText(core, i);
    if (!name) break;
    files.set(utf8.decode(name), coreText(core, i + 1));
  }
  // Standard error after standard output, as a terminal shows them, set
  // apart.
  const errors = document.createElement("span");
  errors.className = "errors";
  errors.textContent = utf8.decode(coreText(core, 1));
  consoleText.replaceChildren(utf8.decode(coreText(core, 0)), errors);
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
  const run = ++runNumber;
  clearResult(file.name);
  result.setAttribute("aria-busy", "true");
  try {
    await readAndCount(file, run);
  } catch (error) {
    if (run === runNumber) {
      // The core throws what C++ throws as a bare number.
      const why = error instanceof Error ? error.message : "an internal error";
      setStatus(`Not counted: ${why}. The next log starts afresh.`, true);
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
  const [core, slices] = await Promise.all([newCore(), readSlices(file)]);
  if (run !== runNumber) return;
  if (!slices) {
    setStatus("Not counted: the file changed while it was read. Try it " +
              "again.", true);
    return;
  }
  const name = new TextEncoder().encode(file.name);
  core.HEAPU8.set(name, core._vwvPrepare(name.length, file.size));
  core.readLog = sliceReader(core, slices);
  // Lets the status show before the count holds the page.
  await new Promise((done) => setTimeout(done, 0));
  if (run !== runNumber) return;
  showRun(core, core._vwvRun());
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
