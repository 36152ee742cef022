#!/usr/bin/env bash
# CI: builds the browser page build-web/vwv.html (Release) with Debian's
# emscripten, with compiler warnings as errors as CI's native build has
# them, and installs the node packages of the browser tests, so that the
# README's test command drives the page in chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVWV_WERROR=ON
cmake --build build-web -j
npm ci --prefix tests/browser --no-audit --no-fund
