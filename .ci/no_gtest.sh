#!/usr/bin/env bash
# CI: the README's first command on a machine without GoogleTest: configure
# as if libgtest-dev were missing, build, and run the tool on the sample log;
# the report must be the golden one.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-no-gtest
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON |
  grep -F "GoogleTest not found"
cmake --build "$build" -j"$(nproc)" --target vwv
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/sample_cabrillo.log "$work/"
(cd "$work" && "$OLDPWD/$build/vwv" sample_cabrillo.log >/dev/null)
cmp "$work/sample_cabrillo.vwv" tests/data/sample_cabrillo.vwv
echo "no GoogleTest: vwv builds and writes the sample's report"
