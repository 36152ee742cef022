"use strict";
// The worker that counts the page's logs, one after another, away from the
// page's thread, in one instance of the counting core: the core's script
// and its WebAssembly (kCoreWasm, in base64) come before this one. The page
// posts each log's number, name and bytes; the worker posts back the number
// with the run's exit status and texts, or with what stopped it.

let runs = Promise.resolve();  // the logs posted so far, counted in turn

// Returns the promise of a new instance of the core.
function newCore() {
  const wasm = Uint8Array.from(atob(kCoreWasm), (c) => c.charCodeAt(0));
  return new Promise((resolve, reject) => {
    createVwvCore({
      // The core waits for its instance without end when none comes.
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then(
            ({ instance, module }) => receive(instance, module), reject);
        return {};
      },
      print() {},
      printErr() {},
    }).then(resolve, reject);
  });
}

// The promise of the core's instance: made as the worker starts, so that it
// is ready for the first log, and again for the log after a run that failed.
let core = newCore();
core.catch(() => {});  // a failure shows when a log comes

// Runs the tool on the log `name` with `bytes` and returns its exit status
// and texts: the console, standard error, then each file's name and bytes.
async function countLog(name, bytes) {
  core ??= newCore();
  const instance = await core;
  const nameBytes = new TextEncoder().encode(name);
  const places = instance._vwvPrepare(nameBytes.length, bytes.byteLength);
  const [nameAt, logAt] = new Uint32Array(instance.HEAPU8.buffer, places, 2);
  instance.HEAPU8.set(nameBytes, nameAt);
  instance.HEAPU8.set(new Uint8Array(bytes), logAt);
  const status = instance._vwvRun();
  const texts = [];
  for (let i = 0; ; ++i) {
    const at = instance._vwvText(i);
    if (!at) break;
    const [data, size] = new Uint32Array(instance.HEAPU8.buffer, at, 2);
    texts.push(instance.HEAPU8.slice(data, data + size));
  }
  return { status, texts };
}

async function answer({ run, name, bytes }) {
  try {
    const { status, texts } = await countLog(name, bytes);
    postMessage({ run, status, texts }, texts.map((text) => text.buffer));
  } catch (error) {
    // A run that failed may have left the instance in any state.
    core = null;
    // The core throws what C++ throws as a bare number.
    postMessage({
      run,
      error: error instanceof Error ? error.message : "an internal error",
    });
  }
}

onmessage = (event) => {
  runs = runs.then(() => answer(event.data));
};
