#!/usr/bin/env bash
# CI: runs the vwv of the build directory given as the argument (default
# build) on the real contest logs in ../shared/real-logs/ (or $VWV_REAL_LOGS)
# and ../shared/other-contests/ (or $VWV_OTHER_CONTESTS), and the real ADIF
# logs in ../shared/adif/ (or $VWV_REAL_ADIF), each skipped when a clone
# lacks them, and checks its counts against a count made another way.
#
# Cabrillo: awk takes each QSO line's received exchange from the field where
# the log's contest (its CONTEST: line) puts it: the 14th after "QSO:" for
# Sweepstakes (number, precedence, check, section), the 10th for the others
# here; in any letter case. Its band comes from the frequency's range in kHz
# and its hour from the time. The report's State chart must agree cell by
# cell and in its Sum row, the Area time chart's SUM rows hour by hour, and
# the console must say "worked N lines" with N the number of QSO lines.
# Standard error must hold the note when fewer than half of the QSO lines
# have a code there, with the three texts most common among the others
# (numbers as one), and nothing otherwise.
#
# ADIF: awk splits the log at its "<" characters and takes each data
# specifier's value by its length; a record's state is the last word of
# SRX_STRING when it is a code, else STATE when DXCC is absent or a W/VE
# entity, else VE_PROV when there is no STATE; its band is BAND, or FREQ in
# MHz when BAND names no band. The State chart must agree cell by cell and in
# its Sum row, and the console must say "worked N lines" with N the number of
# records, and standard error nothing when at least half of the records have
# a state. A log with a Cabrillo twin of the same name in the real contest
# logs must give the twin's report, all but its logfile= line, and the same
# console.
#
# Charts by call sign: awk reads the country file the build compiled in
# (named in BUILD/country_file) whole, with none of its entries left out, and
# finds each worked call's area by the rule of the call's parts: the field
# after the sent exchange where the log's contest puts it (the 10th after
# "QSO:" for Sweepstakes, the 8th for the others here), or ADIF's CALL. A
# log must have the charts by call sign, and standard error their line with
# the number of QSO lines with a W/VE call, exactly when fewer than half of
# those lines have a state or province; their Area chart must agree cell by
# cell and their time chart's SUM rows hour by hour with the awk count. Each
# ADIF log is read again without its STATE fields, as a logbook exports it
# that keeps no state.
set -euo pipefail
cd "$(dirname "$0")/.."

logs=${VWV_REAL_LOGS:-../shared/real-logs}
others=${VWV_OTHER_CONTESTS:-../shared/other-contests}
adif=${VWV_REAL_ADIF:-../shared/adif}
build=${1:-build}
[ -x "$build/vwv" ] || { echo "real logs: no $build/vwv: build it first" >&2; exit 2; }
vwv=$(realpath "$build/vwv")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The exchange codes and their slots' labels, for both counts: the states'
# and provinces' own codes, then older codes and the ARRL and RAC sections
# that lie in one state or province, with the label they count for.
codes="CT MA ME NH RI VT NY NJ DE PA MD DC AL GA KY NC FL SC TN VA AR LA MS NM
  TX OK CA AZ ID MT NV OR UT WA WY MI OH WV IL IN WI CO IA KS MN MO NE ND SD AK
  HI NB NS PEI NF LAB PQ ON MB SK AB BC NMT YU"
aliases="DL=DE QU=PQ QC=PQ PE=PEI NL=NF LB=LAB NT=NMT NU=NMT YT=YU
  EMA=MA WMA=MA ENY=NY NLI=NY NNY=NY WNY=NY NNJ=NJ SNJ=NJ EPA=PA WPA=PA
  MDC=MD NFL=FL SFL=FL WCF=FL WCFL=FL NTX=TX STX=TX WTX=TX EB=CA LAX=CA ORG=CA SB=CA
  SCV=CA SDG=CA SF=CA SJV=CA SV=CA PAC=HI EWA=WA WWA=WA ONE=ON ONN=ON ONS=ON
  GTA=ON GH=ON"
labels_awk='
  function read_labels(   n, i, c, a) {
    n = split(codes, c, /[ \n]+/)
    for (i = 1; i <= n; ++i) if (c[i] != "") label[c[i]] = c[i]
    n = split(aliases, a, /[ \n]+/)
    for (i = 1; i <= n; ++i) label[substr(a[i], 1, index(a[i], "=") - 1)] = \
      substr(a[i], index(a[i], "=") + 1)
  }'

country=$(cat "$build/country_file")

# The country file's prefixes and exact calls, by entity: "USA", "KL7",
# "KH6", "VE" or "" for any other; the first entry of a text counts.
country_awk='
  function read_country(file,   rs, rec, head, i, n, e, x, cls, name) {
    rs = RS
    RS = ";"
    while ((getline rec < file) > 0) {
      for (i = 0; i < 8; ++i) {
        head = index(rec, ":")
        if (i == 0) name = substr(rec, 1, head - 1)
        rec = substr(rec, head + 1)
      }
      gsub(/^[ \t\r\n]+|[ \t\r\n]+$/, "", name)
      cls = name == "United States of America" ? "USA" : \
            name == "Alaska" ? "KL7" : name == "Hawaii" ? "KH6" : \
            name == "Canada" ? "VE" : ""
      n = split(rec, e, ",")
      for (i = 1; i <= n; ++i) {
        x = e[i]
        gsub(/[ \t\r\n]/, "", x)
        gsub(/\([^)]*\)|\[[^]]*\]|<[^>]*>|\{[^}]*\}|~[^~]*~/, "", x)
        x = toupper(x)
        if (x == "") continue
        if (substr(x, 1, 1) == "=") {
          x = substr(x, 2)
          if (!(x in exact)) exact[x] = cls
        } else if (!(x in prefix)) {
          prefix[x] = cls
        }
      }
    }
    close(file)
    RS = rs
  }
  # The call area of `call`: W1..W0, VE, KL7, KH6, or "" for none.
  function area_of(call,   n, part, digit, cls, look, i) {
    call = toupper(call)
    if (call == "" || length(call) > 13) return ""
    n = split(call, part, "/")
    if (n > 1 && (part[n] == "P" || part[n] == "M" || part[n] == "QRP" ||
                  part[n] == "A")) --n
    digit = n == 2 && part[2] ~ /^[0-9]$/ ? part[2] : ""
    if (call in exact) {
      cls = exact[call]
      look = call
    } else {
      if (n > 2) return ""
      for (i = 1; i <= n; ++i) if (part[i] == "MM" || part[i] == "AM") return ""
      look = n == 1 || digit != "" || length(part[1]) <= length(part[2]) ? \
             part[1] : part[2]
      cls = ""
      for (i = length(look); i > 0; --i)
        if (substr(look, 1, i) in prefix) {
          cls = prefix[substr(look, 1, i)]
          break
        }
    }
    if (cls != "USA") return cls
    if (digit == "" && match(look, /[0-9]/)) digit = substr(look, RSTART, 1)
    return digit == "" ? "" : "W" digit
  }'

# Runs vwv on a copy of "$1" in the work directory; leaves its console and
# standard error, with CR LF made LF, in $work/console and $work/errors and
# its report in $work/<base>.vwv.
run_vwv() {
  local name
  name=$(basename "$1")
  cp "$1" "$work/$name"
  (cd "$work" && "$vwv" "$name" 2>"$work/errors.crlf") |
    tr -d '\r' >"$work/console"
  tr -d '\r' <"$work/errors.crlf" >"$work/errors"
}

# Prints the note vwv must write for the Cabrillo log "$1", or nothing.
expected_note() {
  awk -v codes="$codes" -v aliases="$aliases" -v field="$(exchange_field "$1")" \
    "$labels_awk"'
    BEGIN { read_labels() }
    toupper(substr($0, 1, 4)) == "QSO:" {
      ++lines
      if (toupper($field) in label) { ++named; next }
      text = $field ~ /^[0-9]+$/ ? "a number" : $field == "" ? "nothing" : $field
      if (!(text in seen)) order[++texts] = text
      ++seen[text]
    }
    END {
      if (2 * named >= lines) exit
      list = ""
      for (n = 1; n <= 3 && n <= texts; ++n) {
        best = 0
        for (i = 1; i <= texts; ++i)
          if (!(i in taken) && (!best || seen[order[i]] > seen[order[best]]))
            best = i
        taken[best] = 1
        list = list (n > 1 ? ", " : "") order[best] " (" seen[order[best]] ")"
      }
      printf "vwv: %d of %d QSO lines name a W/VE state, province or " \
        "section; the other %d most often send: %s\n", named, lines,
        lines - named, list
    }' "$1"
}

# The charted band of a Cabrillo frequency in kHz; "" for any other.
band_awk='
  function hf_band(khz) {
    if (khz >= 1800 && khz < 2000) return "1.9"
    if (khz >= 3500 && khz < 4000) return "3.5"
    if (khz >= 7000 && khz < 7300) return "7"
    if (khz >= 14000 && khz < 14350) return "14"
    if (khz >= 21000 && khz < 21450) return "21"
    if (khz >= 28000 && khz < 29700) return "28"
    return ""
  }'

# Prints the field of a QSO line, counted from 1 at "QSO:", that holds the
# received exchange in the contest of the Cabrillo log "$1".
exchange_field() {
  case $(tr -d '\r' <"$1" | awk -F': *' 'toupper($1) == "CONTEST" {
      print toupper($2); exit }') in
    ARRL-SS-*) echo 15 ;;
    *) echo 11 ;;
  esac
}

# Prints the field of a QSO line, counted from 1 at "QSO:", that holds the
# worked call in the contest of the Cabrillo log "$1".
call_field() {
  case $(exchange_field "$1") in
    15) echo 11 ;;
    *) echo 9 ;;
  esac
}

# Prints "band label count" for every QSO of the log with a state or province
# exchange on an HF band, and "hour band hh count" by hour of day, where the
# first QSO line counts whatever its exchange (the report's unknown slot).
count_log() {
  awk -v codes="$codes" -v aliases="$aliases" -v field="$(exchange_field "$1")" \
    "$labels_awk$band_awk"'
    BEGIN { read_labels() }
    toupper(substr($0, 1, 4)) == "QSO:" {
      exch = toupper($field)
      known = exch in label
      if (qsos++ && !known) next
      band = hf_band($2 + 0)
      if (band == "") next
      if (known) ++cell[band " " label[exch]]
      ++hour[band " " substr($5, 1, 2) + 0]
    }
    END {
      for (k in cell) print "state", k, cell[k]
      for (k in hour) print "hour", k, hour[k]
    }' "$1" | sort
}

# Prints "area band label count" for every QSO line of the Cabrillo log "$1"
# with a W/VE call on an HF band in an hour of the day, and "hour band hh
# count" by hour, then "call_lines N" and "call_named N": the QSO lines with
# a W/VE call, and those of them with a state or province exchange.
count_calls() {
  awk -v codes="$codes" -v aliases="$aliases" -v field="$(exchange_field "$1")" \
    -v call="$(call_field "$1")" -v country="$country" \
    "$labels_awk$country_awk$band_awk"'
    BEGIN { read_labels(); read_country(country) }
    toupper(substr($0, 1, 4)) == "QSO:" {
      area = area_of($call)
      if (area == "") next
      ++lines
      if (toupper($field) in label) ++named
      band = hf_band($2 + 0)
      if (band == "") next
      h = substr($5, 1, 2) + 0
      if (h > 23) next
      ++cell[band " " area]
      ++hour[band " " h]
    }
    END {
      for (k in cell) print "area", k, cell[k]
      for (k in hour) print "hour", k, hour[k]
      print "call_lines", lines + 0
      print "call_named", named + 0
    }' "$1" | sort
}

# Prints the same from the report on standard input: the State chart's cells
# and the Area time chart's SUM rows, split on blanks, added up over the
# contest days by the hour heading each column; with the argument "call",
# the cells of the Area chart by call sign and the SUM rows of the Area time
# chart by call sign.
read_report() {
  awk -v want="${1:-exchange}" '
    BEGIN { split("1.9 3.5 7 14 21 28", bands, " "); part = "exchange" }
    / W\.VE Area Chart by Call Sign / { part = "call"; chart = "area"; next }
    / W\.VE Area Time Chart by Call Sign / { chart = "time"; next }
    part != want { next }
    / W\.VE State Chart / { chart = "state"; next }
    / W\.VE Area Chart / { chart = "" }
    / W\.VE Area Time Chart / { chart = "time"; next }
    (chart == "state" || chart == "area") && /^...\|/ && !/^Sum\|/ {
      split($0, parts, "|")
      lbl = substr(parts[1], 1, 3); gsub(/ /, "", lbl)
      n = split(parts[2], cells, " ")
      for (i = 1; i <= n; ++i)
        if (cells[i] != "-") print chart, bands[i], lbl, cells[i]
    }
    chart == "time" && /^ ------ / {
      band = $0; gsub(/[- ]|MHz/, "", band)
    }
    chart == "time" && /^-day [0-9]+-/ { getline; split($0, hours, " ") }
    chart == "time" && /^SUM\|/ {
      split($0, parts, "|")
      if (split(parts[2], sums, " ") != 24) print "SUM row of", band, "MHz"
      for (i = 1; i <= 24; ++i)
        if (sums[i] + 0) sum[band " " hours[i]] += sums[i]
    }
    END { for (k in sum) print "hour", k, sum[k] }' | sort
}

# Prints "state band label count" for every record of the ADIF log "$1" with
# a state or province on an HF band and an hour of the day, then "records N"
# and "named N", the records with a state or province; and what count_calls
# prints, by the records' CALL.
count_adif() {
  LC_ALL=C awk -v codes="$codes" -v aliases="$aliases" -v country="$country" \
    "$labels_awk$country_awk"'
    BEGIN {
      RS = "\001"  # the whole log is one awk record
      read_labels()
      read_country(country)
      split("160m 1.9 80m 3.5 40m 7 20m 14 15m 21 10m 28", hf, " ")
      for (i = 1; i < 12; i += 2) hfband[hf[i]] = hf[i + 1]
      n = split("6m 2m 70cm 23cm 2190m 630m 560m 60m 30m 17m 12m 8m 5m " \
                "4m 1.25m 33cm 13cm 9cm 6cm 3cm 1.25cm 6mm 4mm 2.5mm 2mm " \
                "1mm submm", other, " ")
      for (i = 1; i <= n; ++i) otherband[other[i]] = 1
    }
    function trim(x) {
      sub(/^[ \t\r\n]+/, "", x)
      sub(/[ \t\r\n]+$/, "", x)
      return x
    }
    function code(x) {
      x = toupper(trim(x))
      return (x in label) ? label[x] : ""
    }
    function band(name, mhz) {
      name = tolower(trim(name))
      if (name in hfband) return hfband[name]
      if (name in otherband) return ""
      mhz = trim(mhz)
      if (mhz !~ /^[0-9]*[.]?[0-9]*$/ || mhz !~ /[0-9]/) return ""
      mhz += 0
      if (mhz >= 1.8 && mhz <= 2) return "1.9"
      if (mhz >= 3.5 && mhz <= 4) return "3.5"
      if (mhz >= 7 && mhz <= 7.3) return "7"
      if (mhz >= 14 && mhz <= 14.35) return "14"
      if (mhz >= 21 && mhz <= 21.45) return "21"
      if (mhz >= 28 && mhz <= 29.7) return "28"
      return ""
    }
    function entity_ok(d) {
      d = trim(d)
      return d == "" || (d ~ /^[0-9]+$/ && (d + 0 == 1 || d + 0 == 6 ||
                                            d + 0 == 110 || d + 0 == 291))
    }
    function end_record(   n, w, st, b, h) {
      if (!fields) return
      ++records
      n = split(value["srx_string"], w, /[ \t\r\n]+/)
      while (n > 0 && w[n] == "") --n
      st = n ? code(w[n]) : ""
      if (st == "") {
        if (trim(value["state"]) != "")
          st = entity_ok(value["dxcc"]) ? code(value["state"]) : ""
        else
          st = code(value["ve_prov"])
      }
      b = band(value["band"], value["freq"])
      h = substr(trim(value["time_on"]), 1, 2)
      if (st != "") ++named
      if (st != "" && b != "" && h ~ /^[0-9]+$/ && h + 0 < 24)
        ++cell[b " " st]
      a = area_of(trim(value["call"]))
      if (a != "") {
        ++call_lines
        if (st != "") ++call_named
        if (b != "" && h ~ /^[0-9]+$/ && h + 0 < 24) {
          ++call_cell[b " " a]
          ++call_hour[b " " (h + 0)]
        }
      }
      split("", value)
      fields = 0
    }
    {
      text = $0
      if (substr(text, 1, 3) == "\357\273\277") text = substr(text, 4)
      # Every real log here opens with a header.
      text = substr(text, index(tolower(text), "<eoh>") + 5)
      parts = split(text, part, "<")
      for (k = 2; k <= parts; ++k) {
        t = part[k]
        if (match(t, /^[A-Za-z0-9_]+>/)) {
          if (tolower(substr(t, 1, RLENGTH)) == "eor>") end_record()
        } else if (match(t, /^[A-Za-z0-9_]+:[0-9]+(:[A-Za-z])?>/)) {
          head = substr(t, 1, RLENGTH)
          name = tolower(substr(head, 1, index(head, ":") - 1))
          size = substr(head, index(head, ":") + 1) + 0
          data = substr(t, RLENGTH + 1)
          # A value that holds "<" goes on in the next parts.
          while (length(data) < size && k < parts) data = data "<" part[++k]
          if (!(name in value)) value[name] = substr(data, 1, size)
          ++fields
        }
      }
      end_record()
    }
    END {
      for (c in cell) print "state", c, cell[c]
      print "records", records + 0
      print "named", named + 0
      for (c in call_cell) print "area", c, call_cell[c]
      for (c in call_hour) print "hour", c, call_hour[c]
      print "call_lines", call_lines + 0
      print "call_named", call_named + 0
    }' "$1" | sort
}

# Prints the ADIF log "$1" without its STATE fields.
without_state() {
  LC_ALL=C awk '
    BEGIN { RS = "\001" }
    {
      text = $0
      while (match(text, /<[Ss][Tt][Aa][Tt][Ee]:[0-9]+(:[A-Za-z])?>/)) {
        head = substr(text, RSTART, RLENGTH)
        size = substr(head, 8) + 0
        printf "%s", substr(text, 1, RSTART - 1)
        text = substr(text, RSTART + RLENGTH + size)
      }
      printf "%s", text
    }' "$1"
}

# Checks the charts by call sign of the report "$3" and the note on standard
# error against the count "$2" of count_calls or count_adif, for the log
# named "$1"; sets call_note to ", charts by call sign of N" when there are
# some.
check_calls() {
  local lines named section=no expected=no
  lines=$(awk '$1 == "call_lines" { print $2 }' "$2")
  named=$(awk '$1 == "call_named" { print $2 }' "$2")
  call_note=""
  grep -q '^ W\.VE Area Chart by Call Sign ' "$3" && section=yes
  [ "$lines" -gt 0 ] && [ $((2 * named)) -lt "$lines" ] && expected=yes
  if [ "$section" != "$expected" ]; then
    echo "real logs: $1: $named of $lines QSO lines with a W/VE call have a" \
      "state, but charts by call sign: $section"
    return 1
  fi
  local note="vwv: the charts by call sign count $lines QSO lines with a W/VE call;"
  if [ "$expected" = yes ] && ! grep -qF "$note" "$work/errors"; then
    echo "real logs: $1: standard error lacks '$note'"
    return 1
  fi
  if [ "$expected" = no ] && grep -q '^vwv: the charts by call sign' \
      "$work/errors"; then
    echo "real logs: $1: standard error notes charts by call sign"
    return 1
  fi
  [ "$expected" = yes ] || return 0
  if ! diff <(grep -E '^(area|hour) ' "$2") \
      <(tr -d '\r' <"$3" | read_report call) >"$work/diff"; then
    echo "real logs: $1: charts by call sign differ from the awk count:"
    cat "$work/diff"
    return 1
  fi
  call_note=", charts by call sign of $lines"
}

# Checks the run of vwv on the ADIF log "$1", named "$2", against the awk
# count, and prints what it found.
check_adif() {
  local log=$1 name=$2 report records counted charted named
  run_vwv "$log"
  report="$work/${name%????}.vwv"
  count_adif "$log" >"$work/count"
  records=$(awk '$1 == "records" { print $2 }' "$work/count")
  counted=$(awk '$1 == "state" { n += $4 } END { print n + 0 }' "$work/count")
  charted=$(tr -d '\r' <"$report" | awk '/^Sum\|/ { print $NF }')
  if ! grep -qx "file type = ADIF" "$work/console"; then
    echo "real logs: $name: console does not say 'file type = ADIF'"
    status=1
  fi
  if ! grep -qx "worked $records lines" "$work/console"; then
    echo "real logs: $name: console does not say 'worked $records lines'"
    status=1
  fi
  named=$(awk '$1 == "named" { print $2 }' "$work/count")
  if [ $((2 * named)) -ge "$records" ] &&
      grep -q '^vwv: [0-9]* of ' "$work/errors"; then
    echo "real logs: $name: $named of $records records have a state," \
      "but standard error says:"
    cat "$work/errors"
    status=1
  fi
  if ! diff <(grep '^state' "$work/count") \
      <(tr -d '\r' <"$report" | read_report | grep '^state') >"$work/diff"; then
    echo "real logs: $name: State chart differs from the awk count:"
    cat "$work/diff"
    status=1
  fi
  if [ "$counted" != "$charted" ]; then
    echo "real logs: $name: State chart total $charted, awk counted $counted"
    status=1
  fi
  check_calls "$name" "$work/count" "$report" || status=1
  twin="$logs/${name%.adi}.log"
  same=""
  if [ -e "$twin" ]; then
    mv "$report" "$work/adif.vwv"
    mv "$work/console" "$work/adif.console"
    run_vwv "$twin"
    if ! diff <(grep -v logfile= "$work/adif.vwv") \
        <(grep -v logfile= "$work/${name%.adi}.vwv") >/dev/null ||
      ! diff <(grep -v '^file type' "$work/adif.console") \
        <(grep -v '^file type' "$work/console") >/dev/null; then
      echo "real logs: $name: report or console differs from its twin's"
      status=1
    fi
    same=", the same report as $(basename "$twin")"
  fi
  echo "real logs: $name: $records records, $counted counted by awk," \
    "$charted in the State chart$call_note$same"
}

status=0
for log in "$logs"/*.log "$others"/*.log; do
  [ -e "$log" ] || { echo "real logs: $(dirname "$log") not there, skipped"; continue; }
  name=$(basename "$log")
  run_vwv "$log"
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
  if ! diff <(expected_note "$log") \
      <(grep -v -e '^vwv: the charts by call sign' \
          -e '^vwv: [0-9]* QSO lines are on bands' "$work/errors") \
      >"$work/diff"; then
    echo "real logs: $name: standard error differs from the awk note:"
    cat "$work/diff"
    status=1
  fi
  note=""
  grep -q '^vwv: [0-9]* of ' "$work/errors" && note=", a note"
  count_calls "$log" >"$work/calls"
  check_calls "$name" "$work/calls" "$report" || status=1
  echo "real logs: $name: $lines QSO lines, $counted counted by awk," \
    "$charted in the State chart$note$call_note"
done

for log in "$adif"/*.adi; do
  [ -e "$log" ] || { echo "real logs: $adif not there, skipped"; break; }
  name=$(basename "$log")
  check_adif "$log" "$name"
  # As a logbook exports it that keeps no STATE; no twin has that name.
  copy="$work/copies/${name%.adi}-without-STATE.adi"
  mkdir -p "$work/copies"
  without_state "$log" >"$copy"
  check_adif "$copy" "$(basename "$copy")"
done
exit "$status"
