#!/usr/bin/env bash
# CI: builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build directory of its own and runs it.
# Any sanitizer report aborts the process it is in, so the test fails: the
# tests that run the built vwv see it end on a signal.
set -euo pipefail
cd "$(dirname "$0")/.."

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=abort_on_error=1:print_stacktrace=1

cmake -S . -B build-sanitize -DVWV_SANITIZE=ON -DVWV_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-sanitize -j"$(nproc)"
# The tests that drive chromium check how the pages draw in a browser,
# which the plain build's run has checked already.
ctest --test-dir build-sanitize --output-on-failure \
  -E '^(HtmlPage\.render|HtmlPage\.layout|WebPage\.downloads)$'
