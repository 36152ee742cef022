#!/usr/bin/env python3
"""The one CSV of a run over the real contest logs, read by pandas with no
options: the utc column parses as datetimes in time order within each log,
band_mhz is float64, and the QSOs summed by log and state on the HF bands
are each log's State chart.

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


def state_chart(report):
    """Returns {state: total} of the State chart of a report's text."""
    lines = report.split("\r\n")
    start = lines.index(" W.VE State Chart ") + 4
    totals = {}
    for line in lines[start:]:
        if line.startswith("-"):
            break
        totals[line[:3].strip()] = int(line.rsplit("|", 1)[1])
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
        by_state = hf.groupby(["log", "state"])["qsos"].sum()
        for log in logs:
            rows = counts[counts["log"] == str(log)]
            if rows["utc"].isna().any():
                failures.append(f"{log.name}: a row without its time")
            if not rows["utc"].is_monotonic_increasing:
                failures.append(f"{log.name}: rows out of time order")
            report = (out / "reports" / (log.name[:-4] + ".vwv")).read_bytes()
            chart = {
                state: total
                for state, total in state_chart(report.decode("latin-1")).items()
                if total
            }
            csv = (
                by_state[str(log)].to_dict()
                if str(log) in by_state.index.get_level_values(0)
                else {}
            )
            if csv != chart:
                failures.append(f"{log.name}: State chart {chart}, CSV {csv}")
            print(f"{log.name}: {len(rows)} rows, {sum(chart.values())} QSOs")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
