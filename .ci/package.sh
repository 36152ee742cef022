#!/usr/bin/env bash
# CI: install into a temporary prefix, check the manual page renders without
# warnings, then build the Debian package, check its files, install it, run
# the installed vwv from PATH on the sample logs against the build tree's
# vwv, and remove the package again. A vwv package that is installed already
# stops the script before it changes anything: it removes only what it
# installed itself.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${1:-build}

fail() {
  echo "package: $*" >&2
  exit 1
}

# True while the package vwv is installed (not just known to dpkg).
vwv_installed() {
  dpkg-query -W -f='${Status}' vwv 2>/dev/null | grep -q ' installed$'
}

vwv_installed &&
  fail "a vwv package is installed already; remove it (apt-get remove vwv)" \
    "before this round trip, which installs and removes its own"

. .ci/install_missing.sh
install_missing dpkg-dev file man-db groff-base

tmp=$(mktemp -d)
installed_here=false
cleanup() {
  if $installed_here && vwv_installed; then
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get remove -y vwv >/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# Renders a manual page and fails on any warning from man or groff.
check_manpage() {
  local warnings
  warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
  warnings+=$(groff -ww -man -Tutf8 -z "$1" 2>&1 | sed 's/^/\n/')
  [ -z "$warnings" ] || fail "$1 renders with warnings:"$'\n'"$warnings"
  MANWIDTH=80 man -l "$1" | grep -q '^NAME' || fail "$1 renders no NAME"
}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

# cmake --install into a temporary prefix, staged below DESTDIR.
DESTDIR="$tmp/stage" cmake --install "$build" --prefix /opt/vwv >/dev/null
for file in bin/vwv share/man/man1/vwv.1; do
  [ -f "$tmp/stage/opt/vwv/$file" ] || fail "cmake --install left out $file"
done
check_manpage "$tmp/stage/opt/vwv/share/man/man1/vwv.1"

# The Debian package and its files.
rm -f "$build"/vwv_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/vwv_*.deb)
[ "${#debs[@]}" -eq 1 ] || fail "expected one package, found ${debs[*]}"
deb=$(realpath "${debs[0]}")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Package)" = vwv ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "package version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no shared-library deps"
dpkg-deb -f "$deb" Description | grep -q 'License: MIT' || fail "no license"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort \
  >"$tmp/contents"
diff -u - "$tmp/contents" <<'EOF' || fail "unexpected package contents"
./usr/bin/vwv
./usr/share/doc/vwv/CHANGELOG.md
./usr/share/doc/vwv/README.md
./usr/share/doc/vwv/copyright
./usr/share/doc/vwv/examples/sample_cabrillo.log
./usr/share/doc/vwv/examples/sample_vexo.txt
./usr/share/man/man1/vwv.1
EOF

# Install it, run it from PATH, and compare with the build tree's run.
installed_here=true
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "$deb" >/dev/null
hash -r
[ "$(command -v vwv)" = /usr/bin/vwv ] || fail "vwv is not on PATH"
check_manpage "$(man -w vwv)"
for sample in sample_cabrillo.log sample_vexo.txt; do
  report=${sample%????}.vwv
  for side in installed built; do
    mkdir -p "$tmp/$side"
    cp "examples/$sample" "$tmp/$side/"
  done
  (cd "$tmp/installed" && vwv "$sample" >console)
  (cd "$tmp/built" && "$repo/$build/vwv" "$sample" >console)
  cmp "$tmp/installed/$report" "$tmp/built/$report" ||
    fail "installed vwv writes another $report"
  cmp "$tmp/installed/console" "$tmp/built/console" ||
    fail "installed vwv shows another console for $sample"
done

# Remove it: nothing of it may stay behind.
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get remove -y vwv >/dev/null
installed_here=false
hash -r
if vwv_installed; then fail "vwv is still installed"; fi
for path in /usr/bin/vwv /usr/share/man/man1/vwv.1 /usr/share/doc/vwv; do
  [ ! -e "$path" ] || fail "$path stayed after apt-get remove"
done
echo "package: install, manual page and $(basename "$deb") round trip work"
