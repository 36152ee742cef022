#!/usr/bin/env python3
"""The one CSV of a run over the real contest logs, read by pandas with no
options: the utc column parses as datetimes in time order within each log's
rows by exchange and within its rows by call sign, band_mhz is float64, the
QSOs by exchange summed by log and state on the HF bands are each log's
State chart, and those by call sign summed by log and area its Area chart
by call sign.

Usage: csv_pandas_test.py VWV SOURCE_DIR
Exits 77 (skipped) without pandas or without the real logs beside the
repository (../shared/real-logs/ and ../shared/other-contests/).
"""

import pathlib
import subprocess
import sys
import tempfile

SKIPPED = 77
HF_TOP_MHZ = 30  # the State chart's bands end at 28 MHz


def chart_totals(report, title):
    """Returns {row: total} of the chart titled `title` of a report's text,
    without the rows of no QSOs; {} when it has no such chart."""
    lines = report.split("\r\n")
    if title not in lines:
        return {}
    start = lines.index(title) + 4
    totals = {}
    for line in lines[start:]:
        if line.startswith("-"):
            break
        total = int(line.rsplit("|", 1)[1])
        if total:
            totals[line[:3].strip()] = total
    return totals


def main():
    vwv, source = sys.argv[1], pathlib.Path(sys.argv[2])
    try:
        import pandas as pd
    except ImportError:
        print("no pandas: skipped")
        return SKIPPED
    shared = source.resolve().parent / "shared"
    logs = sorted(
        path
        for folder in ("real-logs", "other-contests")
        for path in (shared / folder).glob("*.log")
    )
    if not logs:
        print(f"no real logs in {shared}: skipped")
        return SKIPPED

    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        (out / "reports").mkdir()
        run = subprocess.run(
            [vwv, f"--csv={out / 'all.csv'}", "-o", str(out / "reports")]
            + [str(log) for log in logs],
            capture_output=True,
        )
        if run.returncode != 0:
            print(run.stdout.decode(errors="replace"))
            print(f"vwv exited {run.returncode}")
            return 1

        counts = pd.read_csv(out / "all.csv")
        if counts["band_mhz"].dtype != "float64":
            failures.append(f"band_mhz is {counts['band_mhz'].dtype}")
        counts["utc"] = pd.to_datetime(counts["utc"])
        hf = counts[counts["band_mhz"] < HF_TOP_MHZ]
        by_state = (hf[hf["counted_by"] == "exchange"]
                    .groupby(["log", "state"])["qsos"].sum())
        by_call = (hf[hf["counted_by"] == "call sign"]
                   .groupby(["log", "area"])["qsos"].sum())
        if set(counts["counted_by"]) - {"exchange", "call sign"}:
            failures.append(f"counted_by holds {set(counts['counted_by'])}")
        for log in logs:
            rows = counts[counts["log"] == str(log)]
            if rows["utc"].isna().any():
                failures.append(f"{log.name}: a row without its time")
            for counted_by, part in rows.groupby("counted_by"):
                if not part["utc"].is_monotonic_increasing:
                    failures.append(
                        f"{log.name}: rows by {counted_by} out of time order")
            report = (out / "reports" / (log.name[:-4] + ".vwv")).read_bytes()
            text = report.decode("latin-1")
            for title, sums in ((" W.VE State Chart ", by_state),
                                (" W.VE Area Chart by Call Sign ", by_call)):
                chart = chart_totals(text, title)
                csv = (sums[str(log)].to_dict()
                       if str(log) in sums.index.get_level_values(0) else {})
                if csv != chart:
                    failures.append(f"{log.name}: {title.strip()} {chart}, "
                                    f"CSV {csv}")
            states = chart_totals(text, " W.VE State Chart ")
            calls = chart_totals(text, " W.VE Area Chart by Call Sign ")
            print(f"{log.name}: {len(rows)} rows, {sum(states.values())} "
                  f"QSOs by exchange, {sum(calls.values())} by call sign")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
