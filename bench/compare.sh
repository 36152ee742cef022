#!/usr/bin/env bash
# Times vwv against `wc -l` (and `cat` for a tiny log) on the same files,
# and reports its peak memory, on logs made by the project's own generator.
#
#   bench/compare.sh [BUILD_DIR] [KIND]
#
# BUILD_DIR holds the vwv and make_log binaries (default: build); KIND is a
# make_log kind (default: cabrillo). Logs of 10, 10,000, 1,000,000 and
# 10,000,000 QSO lines are made in $TMPDIR (the largest takes 820 MB) one at
# a time. Runs alternate between the two commands and the medians are
# compared, so that a change in the machine's load hits both alike; the page
# cache is warm and standard output goes to /dev/null. Prints a Markdown
# table and whether each target holds.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
kind=${2:-cabrillo}
vwv=$build/vwv
make_log=$build/make_log
for tool in "$vwv" "$make_log"; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 2; }
done
[ -x /usr/bin/time ] ||
  { echo "missing /usr/bin/time: install the Debian package time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs "$@" once with standard output to /dev/null and prints the wall time
# in microseconds. $EPOCHREALTIME is read without starting a process.
run_us() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Peak resident memory of one run of "$@", in KiB.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ {print $2}'
}

ms() { awk -v us="$1" 'BEGIN {printf "%.2f", us / 1000}'; }

# compare RUNS LINES BASE...: makes a log of LINES QSO lines, alternates
# "BASE... LOG" and "vwv LOG" RUNS times each and prints one table row.
compare() {
  local runs=$1 lines=$2 file=$work/log$2.log
  shift 2
  local base=("$@")
  "$make_log" "$kind" "$lines" "$file"
  cat "$file" >/dev/null  # warm the page cache
  "$vwv" "$file" >/dev/null
  local i base_times=() vwv_times=()
  for ((i = 0; i < runs; i++)); do
    base_times+=("$(run_us "${base[@]}" "$file")")
    vwv_times+=("$(run_us "$vwv" "$file")")
  done
  local base_med vwv_med
  base_med=$(printf '%s\n' "${base_times[@]}" | median)
  vwv_med=$(printf '%s\n' "${vwv_times[@]}" | median)
  ratio[$lines]=$(awk -v a="$vwv_med" -v b="$base_med" \
    'BEGIN {printf "%.2f", a / b}')
  peak[$lines]=$(peak_kib "$vwv" "$file")
  row "$lines" "$(stat -c %s "$file")" "$runs" "${base[*]}" "$(ms "$base_med")" \
    "$(ms "$vwv_med")" "${ratio[$lines]}" "${peak[$lines]}"
  rm -f "$file" "${file%.log}.vwv"
}

row() { printf '| %10s | %11s | %4s | %-5s | %8s | %8s | %5s | %8s |\n' "$@"; }

# check TEXT CONDITION: prints whether a target holds.
check() {
  if awk "BEGIN {exit !($2)}"; then echo "met:     $1"; else echo "NOT MET: $1"; fi
}

declare -A ratio peak
cpu=$(lscpu | awk -F': +' '
  /^Model name/ {name = $2} /^CPU\(s\)/ {n = $2} /^Hypervisor vendor/ {vm = $2}
  END {printf "%s, %s CPUs%s", name, n, vm ? ", " vm " guest" : ""}')
echo "CPU: $cpu; load average $(cut -d' ' -f1-3 /proc/loadavg); kind: $kind"
echo
row "QSO lines" "bytes" "runs" "vs" "base ms" "vwv ms" "ratio" "peak KiB"
row "---------:" "----------:" "---:" ":----" "-------:" "-------:" "----:" "-------:"
compare 201 10 cat
compare 101 10000 wc -l
compare 21 1000000 wc -l
compare 5 10000000 wc -l
echo
check "10 lines: vwv at most 3 x cat (${ratio[10]})" "${ratio[10]} <= 3"
check "1,000,000 lines: vwv at most 3 x wc -l (${ratio[1000000]})" \
  "${ratio[1000000]} <= 3"
check "10,000,000 lines: peak at most 8 MiB (${peak[10000000]} KiB)" \
  "${peak[10000000]} <= 8192"
check "10,000,000 lines: peak at most 5% above 10,000 lines" \
  "${peak[10000000]} <= 1.05 * ${peak[10000]}"
