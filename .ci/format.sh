#!/usr/bin/env bash
# CI: fail when a tracked C++ file differs from what clang-format makes of it.
# The version is pinned: another version formats some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
if ! command -v "$format" >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "$format"
fi

git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror
echo "$format: every tracked C++ file is formatted"
