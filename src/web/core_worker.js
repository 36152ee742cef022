"use strict";
// The worker that counts the page's logs, one at a time, each in a fresh
// instance of the counting core, away from the page's thread, which stays
// free to read the file and to answer its user. The page posts the compiled
// core once; then for each log its number, name and size, then its bytes in
// slices, in order, as it reads them. The worker posts back the run's exit
// status and texts, or what stopped it, and makes the instance for the next
// log before it comes.
//
// Where the browser lets WebAssembly wait on a promise (JavaScript promise
// integration), the run starts at once and waits only for a slice that has
// not come yet, so that the count overlaps the reading of the file; without
// it, the run starts once the whole log has come.

let module = null;
let canWait = false;  // as the page found the browser
let fresh = null;  // the promise of the instance for the next log
let log = null;  // the log being counted

// Copies up to `capacity` bytes of the log from `offset` to `dst` in the
// core's memory, as far as the slices that have come hold them.
function copyLog(instance, offset, dst, capacity) {
  const end = Math.min(log.size, offset + capacity);
  let at = offset;
  while (at < end) {
    const slice = log.slices[Math.floor(at / log.sliceBytes)];
    if (!slice) break;
    const from = at % log.sliceBytes;
    const piece = slice.subarray(from, from + end - at);
    instance.HEAPU8.set(piece, dst + at - offset);
    at += piece.length;
  }
  return at - offset;
}

// The core's import: the bytes at once when their slice is here, else a
// promise of them, which only a waiting import may return.
function readLog(instance, offset, dst, capacity) {
  const index = Math.floor(offset / log.sliceBytes);
  if (offset >= log.size || log.slices[index]) {
    return copyLog(instance, offset, dst, capacity);
  }
  return new Promise((resolve) => { log.wanted = [index, resolve]; })
      .then(() => copyLog(instance, offset, dst, capacity));
}

// Returns a fresh instance of the core and its run.
async function newCore() {
  let run;
  let instance;
  // The core waits for its instance without end when none comes.
  let failed;
  const noInstance = new Promise((_, reject) => { failed = reject; });
  const read = (offset, dst, capacity) =>
    readLog(instance, offset, dst, capacity);
  instance = await Promise.race([noInstance, createVwvCore({
    instantiateWasm(imports, receive) {
      if (canWait) imports.env.vwvReadLog = new WebAssembly.Suspending(read);
      WebAssembly.instantiate(module, imports).then((made) => {
        const { vwvRun } = made.exports;
        run = canWait ? WebAssembly.promising(vwvRun) : vwvRun;
        receive(made, module);
      }, failed);
      return {};
    },
    print() {},
    printErr() {},
  })]);
  instance.readLog = read;
  return { instance, run };
}

// Runs the tool on the log and returns its exit status and texts: the
// console, standard error, then each file's name and bytes.
async function countLog() {
  const { instance, run } = await fresh;
  const name = new TextEncoder().encode(log.name);
  instance.HEAPU8.set(name, instance._vwvPrepare(name.length, log.size));
  if (!canWait) await log.whole;
  const status = await run();
  const texts = [];
  for (let i = 0; ; ++i) {
    const at = instance._vwvText(i);
    if (!at) break;
    const [data, size] = new Uint32Array(instance.HEAPU8.buffer, at, 2);
    texts.push(instance.HEAPU8.slice(data, data + size));
  }
  return { status, texts };
}

// Makes the instance for the next log.
function prepareCore() {
  fresh = newCore();
  // A failure shows when the log comes.
  fresh.catch(() => {});
}

function sliceCome(index, bytes) {
  log.slices[index] = new Uint8Array(bytes);
  if (log.wanted && log.wanted[0] === index) {
    log.wanted[1]();
    log.wanted = null;
  }
  if (++log.come === log.slices.length) log.allCome();
}

onmessage = (event) => {
  const message = event.data;
  if (message.module) {
    ({ module, canWait } = message);
    prepareCore();
  } else if (message.bytes) {
    // A run that ended early, as on a log of unknown layout, leaves the
    // rest of its slices on their way.
    if (log && message.run === log.run) sliceCome(message.index, message.bytes);
  } else {
    const { run, name, size, sliceBytes } = message;
    log = { run, name, size, sliceBytes, come: 0, wanted: null,
            slices: new Array(Math.ceil(size / sliceBytes)) };
    log.whole = new Promise((resolve) => { log.allCome = resolve; });
    if (!log.slices.length) log.allCome();
    countLog().then(
        (done) => postMessage(done, done.texts.map((text) => text.buffer)),
        // The core throws what C++ throws as a bare number.
        (error) => postMessage({
          error: error instanceof Error ? error.message : "an internal error",
        })).finally(() => {
      log = null;
      prepareCore();
    });
  }
};
