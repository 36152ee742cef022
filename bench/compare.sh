#!/usr/bin/env bash
# Times vwv against `wc -l` (and `cat` for a tiny log) on the same files,
# and reports its peak memory, on logs made by the project's own generator.
#
#   bench/compare.sh [BUILD_DIR]
#
# BUILD_DIR holds the vwv and make_log binaries (default: build). One run
# measures a Cabrillo log on the template's columns at 10, 10,000, 1,000,000
# and 10,000,000 QSO lines, and at 1,000,000 lines the same log with one blank
# between fields, a Vexo export and an ADIF log of one record a line.
# The logs are made in $TMPDIR (the largest takes 820 MB) one at a time.
# Runs alternate between the two commands and the medians are compared, so
# that a change in the machine's load hits both alike; the page cache is warm
# and standard output goes to a regular file, as when a script keeps what the
# tool says. Prints a Markdown table and whether each target holds.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
vwv=$build/vwv
make_log=$build/make_log
for tool in "$vwv" "$make_log"; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 2; }
done
[ -x /usr/bin/time ] ||
  { echo "missing /usr/bin/time: install the Debian package time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
console=$work/console.txt

# Runs "$@" once with standard output to the regular file $console and
# prints the wall time in microseconds. $EPOCHREALTIME is read without
# starting a process.
run_us() {
  local start=$EPOCHREALTIME
  "$@" >"$console"
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Peak resident memory of one run of "$@", in KiB.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 >"$console" |
    awk -F': ' '/Maximum resident set size/ {print $2}'
}

ms() { awk -v us="$1" 'BEGIN {printf "%.2f", us / 1000}'; }

# The number $1 with commas between groups of three digits.
grouped() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }

# compare NAME KIND LINES RUNS BASE...: makes a log of LINES QSO lines of
# make_log's KIND, alternates "BASE... LOG" and "vwv LOG" RUNS times each and
# prints one table row; keeps the ratio and the peak under NAME.
compare() {
  local name=$1 kind=$2 lines=$3 runs=$4 file=$work/log.log
  shift 4
  local base=("$@")
  "$make_log" "$kind" "$lines" "$file"
  cat "$file" >/dev/null  # warm the page cache
  "$vwv" "$file" >"$console"
  local i base_times=() vwv_times=()
  for ((i = 0; i < runs; i++)); do
    base_times+=("$(run_us "${base[@]}" "$file")")
    vwv_times+=("$(run_us "$vwv" "$file")")
  done
  local base_med vwv_med
  base_med=$(printf '%s\n' "${base_times[@]}" | median)
  vwv_med=$(printf '%s\n' "${vwv_times[@]}" | median)
  ratio[$name]=$(awk -v a="$vwv_med" -v b="$base_med" \
    'BEGIN {printf "%.2f", a / b}')
  peak[$name]=$(peak_kib "$vwv" "$file")
  row "$(grouped "$lines") $kind" "$(grouped "$(stat -c %s "$file")")" \
    "$runs" "${base[*]}" "$(ms "$base_med")" "$(ms "$vwv_med")" \
    "${ratio[$name]}" "${peak[$name]}"
  rm -f "$file" "${file%.log}.vwv"
}

row() { printf '| %-26s | %11s | %4s | %-5s | %8s | %8s | %5s | %8s |\n' "$@"; }

# check TEXT CONDITION: prints whether a target holds.
check() {
  if awk "BEGIN {exit !($2)}"; then echo "met:     $1"; else echo "NOT MET: $1"; fi
}

declare -A ratio peak
cpu=$(lscpu | awk -F': +' '
  /^Model name/ {name = $2} /^CPU\(s\)/ {n = $2} /^Hypervisor vendor/ {vm = $2}
  END {printf "%s, %s CPUs%s", name, n, vm ? ", " vm " guest" : ""}')
echo "CPU: $cpu; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "standard output of every command: a regular file in $work"
echo
row "QSO lines, kind" "bytes" "runs" "vs" "base ms" "vwv ms" "ratio" "peak KiB"
row "--------------------------:" "----------:" "---:" ":----" "-------:" \
  "-------:" "----:" "-------:"
compare tiny cabrillo 10 201 cat
compare small cabrillo 10000 101 wc -l
compare template cabrillo 1000000 21 wc -l
compare single cabrillo-single 1000000 21 wc -l
compare vexo vexo 1000000 21 wc -l
compare adif adif 1000000 21 wc -l
compare huge cabrillo 10000000 5 wc -l
echo
check "10 lines: vwv at most 3 x cat (${ratio[tiny]})" "${ratio[tiny]} <= 3"
check "1,000,000 template lines: vwv at most 4 x wc -l (${ratio[template]})" \
  "${ratio[template]} <= 4"
check "1,000,000 single-blank lines: vwv at most 8 x wc -l (${ratio[single]})" \
  "${ratio[single]} <= 8"
check "1,000,000 ADIF records: vwv at most 6 x wc -l (${ratio[adif]})" \
  "${ratio[adif]} <= 6"
check "10,000,000 lines: peak at most 8 MiB (${peak[huge]} KiB)" \
  "${peak[huge]} <= 8192"
check "10,000,000 lines: peak at most 5% above 10,000 lines" \
  "${peak[huge]} <= 1.05 * ${peak[small]}"
