#!/usr/bin/env bash
# Times one run of vwv over a folder of logs against a run of vwv for each
# log and against `cat` of the same files, on logs made by the project's own
# generator.
#
#   bench/many_logs.sh [BUILD_DIR] [LOGS]
#
# BUILD_DIR holds the vwv and make_log binaries (default: build). LOGS logs
# (default 57, a contest committee's folder) of 3,700 to 3,900 QSO lines
# each, Cabrillo on the template, each of its own seed, are made in $TMPDIR.
# The three commands, each with standard output to a regular file:
#   one run:       vwv -o OUT LOG...
#   separate runs: for LOG in LOG...; do vwv -o OUT LOG; done
#   cat:           cat LOG...
# and once more the one run with --csv=OUT/all.csv, as the README runs a
# folder. Runs alternate between the commands and the medians are compared,
# so that a change in the machine's load hits them alike; the page cache is
# warm. Every report is flushed to disk as usual, in a directory on the same
# file system as the logs. Prints a Markdown table and whether one run is at
# most as slow as the separate runs.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
count=${2:-57}
vwv=$build/vwv
make_log=$build/make_log
for tool in "$vwv" "$make_log"; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/logs" "$work/out"
console=$work/console.txt
runs=21

logs=()
lines=0
for ((i = 1; i <= count; i++)); do
  n=$((3700 + (i * 37) % 201))
  log=$(printf '%s/logs/log%02d.log' "$work" "$i")
  "$make_log" cabrillo "$n" "$log" "$i"
  logs+=("$log")
  lines=$((lines + n))
done
cat "${logs[@]}" >/dev/null  # warm the page cache

one() { "$vwv" -o "$work/out" "${logs[@]}"; }
one_csv() { "$vwv" -o "$work/out" --csv="$work/out/all.csv" "${logs[@]}"; }
separate() {
  local log status=0
  for log in "${logs[@]}"; do "$vwv" -o "$work/out" "$log" || status=$?; done
  return "$status"
}
concatenate() { cat "${logs[@]}"; }

# Runs the function $1 once with standard output to the regular file
# $console and prints the wall time in microseconds.
run_us() {
  local start=$EPOCHREALTIME
  "$1" >"$console"
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }

one >"$console"  # the outputs exist from here on, as in a repeated run
declare -A times
for ((r = 0; r < runs; r++)); do
  for command in one separate concatenate one_csv; do
    times[$command]+="$(run_us "$command") "
  done
done
declare -A med
for command in one separate concatenate one_csv; do
  med[$command]=$(tr ' ' '\n' <<<"${times[$command]}" | grep . | median)
done

row() { printf '| %-40s | %9s | %7s |\n' "$@"; }
cpu=$(lscpu | awk -F': +' '
  /^Model name/ {name = $2} /^CPU\(s\)/ {n = $2} /^Hypervisor vendor/ {vm = $2}
  END {printf "%s, %s CPUs%s", name, n, vm ? ", " vm " guest" : ""}')
echo "CPU: $cpu; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$count logs, $lines QSO lines, $(du -sb "$work/logs" | cut -f1) bytes;" \
  "$runs runs of each; file system of the logs and reports:" \
  "$(df -T "$work" | awk 'NR == 2 {print $2}')"
echo
row "command" "median ms" "vs cat"
row "----------------------------------------" "--------:" "------:"
for command in one separate concatenate one_csv; do
  case $command in
    one) name="one run: vwv -o OUT LOG..." ;;
    separate) name="separate runs: vwv -o OUT LOG, each" ;;
    concatenate) name="cat LOG..." ;;
    one_csv) name="one run with --csv=OUT/all.csv" ;;
  esac
  row "$name" "$(ms "${med[$command]}")" \
    "$(awk -v a="${med[$command]}" -v b="${med[concatenate]}" \
      'BEGIN {printf "%.1f", a / b}')"
done
echo
if ((med[one] <= med[separate])); then
  echo "met:     one run at most as slow as the separate runs"
else
  echo "NOT MET: one run slower than the separate runs"
fi
