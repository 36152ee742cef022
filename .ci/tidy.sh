#!/usr/bin/env bash
# CI: clang-tidy over every C++ source in src/ with the checks of .clang-tidy,
# using the compile commands of the build directory. The version is pinned,
# as each version brings checks of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

tidy=clang-tidy-14
. .ci/install_missing.sh
install_missing "$tidy"

build=${1:-build}
[ -f "$build/compile_commands.json" ] ||
  cmake -S . -B "$build" >/dev/null

# Findings go to standard output; drop the per-file counts of the warnings
# that the checks leave out.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
git ls-files -z 'src/*.cpp' |
  xargs -0 -P"$(nproc)" -n4 "$tidy" -p "$build" --quiet 2>"$log" || status=$?
grep -v 'warnings\? generated\.$' "$log" >&2 || true
[ "$status" -eq 0 ] && echo "$tidy: src/ is clean"
exit "$status"
