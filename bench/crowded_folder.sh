#!/usr/bin/env bash
# Times one run of vwv over many small logs whose outputs go into a folder
# that already holds many other files, against the same run into an empty
# folder, on logs made by the project's own generator.
#
#   bench/crowded_folder.sh [BUILD_DIR] [LOGS] [FILES]
#
# BUILD_DIR holds the vwv and make_log binaries (default: build). LOGS
# Cabrillo logs (default 1,000) of 20 QSO lines each, and a folder of FILES
# empty files (default 100,000), are made in $TMPDIR. The two commands, each
# with standard output to a regular file:
#   crowded: vwv -o CROWDED LOG...
#   empty:   vwv -o EMPTY LOG...
# Runs alternate between them and the medians are compared, so that a change
# in the machine's load hits both alike; the reports of the first run are in
# place for the others, as in a repeated run. Every report is flushed to disk
# as usual. A run's cost should grow with its logs, not with the files
# beside its outputs: prints a Markdown table and the ratio of the two.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
count=${2:-1000}
files=${3:-100000}
runs=${RUNS:-5}
vwv=$build/vwv
make_log=$build/make_log
for tool in "$vwv" "$make_log"; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/logs" "$work/crowded" "$work/empty"
console=$work/console.txt

logs=()
for ((i = 1; i <= count; i++)); do
  log=$(printf '%s/logs/log%04d.log' "$work" "$i")
  "$make_log" cabrillo 20 "$log" "$i"
  logs+=("$log")
done
(cd "$work/crowded" && seq -f 'file%06.0f' 1 "$files" | xargs touch)

run_us() {
  local start=$EPOCHREALTIME
  "$vwv" -o "$1" "${logs[@]}" >"$console"
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }

run_us "$work/crowded" >/dev/null
run_us "$work/empty" >/dev/null
declare -A times
for ((r = 0; r < runs; r++)); do
  for folder in crowded empty; do
    times[$folder]+="$(run_us "$work/$folder") "
  done
done
declare -A med
for folder in crowded empty; do
  med[$folder]=$(tr ' ' '\n' <<<"${times[$folder]}" | grep . | median)
done

cpu=$(lscpu | awk -F': +' '
  /^Model name/ {name = $2} /^CPU\(s\)/ {n = $2} /^Hypervisor vendor/ {vm = $2}
  END {printf "%s, %s CPUs%s", name, n, vm ? ", " vm " guest" : ""}')
echo "CPU: $cpu; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$count logs of 20 QSO lines; $runs runs of each; file system:" \
  "$(df -T "$work" | awk 'NR == 2 {print $2}')"
echo
printf '| %-48s | %9s |\n' "command" "median ms"
printf '| %-48s | %9s |\n' "------------------------------------------------" "--------:"
printf '| %-48s | %9s |\n' "vwv -o CROWDED LOG... (folder of $files files)" \
  "$(ms "${med[crowded]}")"
printf '| %-48s | %9s |\n' "vwv -o EMPTY LOG... (empty folder)" \
  "$(ms "${med[empty]}")"
echo
echo "crowded / empty: $(awk -v a="${med[crowded]}" -v b="${med[empty]}" \
  'BEGIN {printf "%.2f", a / b}')"
