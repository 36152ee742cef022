"use strict";
// Reads a chosen or dropped log, has the counting core run on it as the
// command line `vwv --csv --html -- NAME` runs, and shows what that run
// wrote: its console, the HTML page, and the three files as downloads. The
// core counts in a worker (core_worker.js), so that the page answers while a
// big log counts.

const kMaxLogBytes = 200 * 1000 * 1000;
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
const notALog = document.getElementById("not-a-log");
// The worker's script, the core's with the worker's own, which the page
// carries as text.
const workerUrl = URL.createObjectURL(new Blob(
    [document.getElementById("core-worker").textContent],
    { type: "text/javascript" }));

let runNumber = 0;  // of the log being shown
let objectUrls = [];

// Returns a new worker, which shows its answers for the log being shown.
function startWorker() {
  const started = new Worker(workerUrl);
  started.onmessage = (event) => {
    const { run, error, status, texts } = event.data;
    // A log chosen since takes the place of this one.
    if (run !== runNumber) return;
    if (error) {
      notCounted(error);
    } else {
      showRun(status, texts);
    }
  };
  started.onerror = (event) => {
    event.preventDefault();
    // A worker that failed counts nothing more: the next log starts another.
    started.terminate();
    worker = null;
    if (result.getAttribute("aria-busy") === "true") {
      notCounted("the counting stopped");
    }
  };
  return started;
}

// Started as the page opens, so that it is ready for the first log.
let worker = startWorker();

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
  notALog.hidden = true;
  pageFrame.hidden = true;
  pageFrame.removeAttribute("srcdoc");
  title.textContent = name;
  result.hidden = false;
}

// Ends the run being shown with the status `text`.
function endRun(text, bad) {
  setStatus(text, bad);
  result.setAttribute("aria-busy", "false");
}

function notCounted(why) {
  endRun(`Not counted: ${why}. The next log starts afresh.`, true);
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
  const said = utf8.decode(texts[0]);
  consoleText.replaceChildren(said, errors);
  // The command line's message for a file of no layout it reads.
  notALog.hidden = status === 0 || !said.includes(" file type = unknown ! ");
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
    endRun("Counted. The files below are the command line's, byte for byte.");
  } else {
    endRun("vwv stopped: its message is below.", true);
  }
}

async function countLog(file) {
  const run = ++runNumber;
  clearResult(file.name);
  result.setAttribute("aria-busy", "true");
  if (file.size > kMaxLogBytes) {
    endRun(`Not read: this file is ${megabytes(file.size)} MB, and the ` +
           `page counts logs of up to ${megabytes(kMaxLogBytes)} MB. ` +
           "The command line vwv has no such limit.", true);
    return;
  }
  setStatus(`Reading and counting ${file.name}…`);
  const bytes = await file.arrayBuffer().catch(() => null);
  if (run !== runNumber) return;
  if (!bytes) {
    notCounted("the file could not be read to its end; it may have " +
               "changed since it was chosen");
    return;
  }
  worker ??= startWorker();
  worker.postMessage({ run, name: file.name, bytes }, [bytes]);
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
