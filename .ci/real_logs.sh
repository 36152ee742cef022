#!/usr/bin/env bash
# CI: runs the vwv of the build directory given as the argument (default
# build) on the real contest logs in ../shared/real-logs/ (or $VWV_REAL_LOGS;
# skipped when a clone lacks them) and checks its counts against a count
# made another way. awk takes each QSO line's received exchange as the tenth
# field after "QSO:" (where these contests put it), in any letter case, its
# band from the frequency's range in kHz and its hour from the time; the
# report's State chart must agree cell by cell and in its Sum row, the Area
# time chart's SUM rows hour by hour, and the console must say "worked N
# lines" with N the number of QSO lines.
set -euo pipefail
cd "$(dirname "$0")/.."

logs=${VWV_REAL_LOGS:-../shared/real-logs}
if [ ! -d "$logs" ]; then
  echo "real logs: $logs not there, skipped"
  exit 0
fi
build=${1:-build}
[ -x "$build/vwv" ] || { echo "real logs: no $build/vwv: build it first" >&2; exit 2; }
vwv=$(realpath "$build/vwv")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "band label count" for every QSO of the log with a state or province
# exchange on an HF band, and "hour band hh count" by hour of day.
count_log() {
  awk '
    BEGIN {
      n = split("CT MA ME NH RI VT NY NJ DE PA MD DC AL GA KY NC FL SC TN VA " \
                "AR LA MS NM TX OK CA AZ ID MT NV OR UT WA WY MI OH WV IL IN " \
                "WI CO IA KS MN MO NE ND SD AK HI NB NS PEI NF LAB PQ ON MB " \
                "SK AB BC NMT YU", codes, " ")
      for (i = 1; i <= n; ++i) label[codes[i]] = codes[i]
      label["DL"] = "DE"; label["QU"] = "PQ"; label["QC"] = "PQ"
      label["PE"] = "PEI"; label["NL"] = "NF"; label["LB"] = "LAB"
      label["NT"] = "NMT"; label["NU"] = "NMT"; label["YT"] = "YU"
    }
    toupper(substr($0, 1, 4)) == "QSO:" && (toupper($11) in label) {
      exch = toupper($11)
      khz = $2 + 0
      if (khz >= 1800 && khz < 2000) band = "1.9"
      else if (khz >= 3500 && khz < 4000) band = "3.5"
      else if (khz >= 7000 && khz < 7300) band = "7"
      else if (khz >= 14000 && khz < 14350) band = "14"
      else if (khz >= 21000 && khz < 21450) band = "21"
      else if (khz >= 28000 && khz < 29700) band = "28"
      else next
      ++cell[band " " label[exch]]
      ++hour[band " " substr($5, 1, 2) + 0]
    }
    END {
      for (k in cell) print "state", k, cell[k]
      for (k in hour) print "hour", k, hour[k]
    }' "$1" | sort
}

# Prints the same from the report on standard input: the State chart's cells and the Area time
# chart's SUM rows added up over the contest days, by the hour heading each
# column.
read_report() {
  awk '
    BEGIN { split("1.9 3.5 7 14 21 28", bands, " ") }
    / W\.VE State Chart / { chart = "state"; next }
    / W\.VE Area Chart / { chart = "" }
    / W\.VE Area Time Chart / { chart = "time"; next }
    chart == "state" && /^...\|/ && !/^Sum\|/ {
      split($0, parts, "|")
      lbl = substr(parts[1], 1, 3); gsub(/ /, "", lbl)
      n = split(parts[2], cells, " ")
      for (i = 1; i <= n; ++i)
        if (cells[i] != "-") print "state", bands[i], lbl, cells[i]
    }
    chart == "time" && /^ ------ / {
      band = $0; gsub(/[- ]|MHz/, "", band)
    }
    chart == "time" && /^-day [0-9]+-/ { getline; split($0, hours, " ") }
    chart == "time" && /^SUM\|/ {
      for (i = 1; i <= 24; ++i) {
        v = substr($0, 5 + 3 * (i - 1), 3) + 0
        if (v) sum[band " " hours[i]] += v
      }
    }
    END { for (k in sum) print "hour", k, sum[k] }' | sort
}

status=0
for log in "$logs"/*.log; do
  name=$(basename "$log")
  cp "$log" "$work/$name"
  (cd "$work" && "$vwv" "$name") | tr -d '\r' >"$work/console"
  report="$work/${name%????}.vwv"
  lines=$(grep -ci '^qso:' "$log")
  counted=$(count_log "$log" |
    awk '$1 == "state" { n += $4 } END { print n + 0 }')
  charted=$(tr -d '\r' <"$report" | awk '/^Sum\|/ { print $NF }')
  if ! grep -qx "worked $lines lines" "$work/console"; then
    echo "real logs: $name: console does not say 'worked $lines lines'"
    status=1
  fi
  if ! diff <(count_log "$log") <(tr -d '\r' <"$report" | read_report) \
      >"$work/diff"; then
    echo "real logs: $name: report differs from the awk count:"
    cat "$work/diff"
    status=1
  fi
  if [ "$counted" != "$charted" ]; then
    echo "real logs: $name: State chart total $charted, awk counted $counted"
    status=1
  fi
  echo "real logs: $name: $lines QSO lines, $counted counted by awk," \
    "$charted in the State chart"
done
exit "$status"
