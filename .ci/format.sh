#!/usr/bin/env bash
# CI: fail when a tracked C++ file differs from what clang-format makes of it.
# The version is pinned: another version formats some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
. .ci/install_missing.sh
install_missing "$format"

git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror
echo "$format: every tracked C++ file is formatted"
