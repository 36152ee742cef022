#!/usr/bin/env python3
"""Measures vwv --watch on a 10,000-QSO log: how soon an update follows the
write that completes a line or an ADIF record, and the processor time it
takes while it waits.

    bench/watch_latency.py [BUILD_DIR]

BUILD_DIR holds the vwv and make_log binaries (default: build). For a
Cabrillo and an ADIF log that make_log writes in $TMPDIR, it starts
`vwv --watch --csv --html` and, 20 times, appends the first half of a QSO
line or record, waits until that burst is surely over (it completes
nothing, so it is not counted), then writes the rest and times how long the
console takes to show the update, whose outputs are then in place. Then it
reads the process's time on the processor (/proc/PID/schedstat, in
nanoseconds) before and after 10 seconds without a change. Prints the
median, the slowest update and the idle time for each log.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 20
IDLE_SECONDS = 10
BURST_OVER = 0.6  # beyond the watch's quarter second, so the halves split


def cpu_ns(pid):
    with open(f"/proc/{pid}/schedstat") as stat:
        return int(stat.read().split()[0])


def next_line(process, deadline):
    line = process.stdout.readline()
    if not line or time.monotonic() > deadline:
        sys.exit("vwv stopped or fell silent")
    return line.rstrip("\r\n")


def measure(build, kind, extension, work):
    log = os.path.join(work, "contest" + extension)
    subprocess.run([os.path.join(build, "make_log"), kind, "10000", log],
                   check=True)
    with open(log, "rb") as f:
        lines = f.read().splitlines(keepends=True)
    # A QSO line or record of the log, to write again.
    qso = next(l for l in lines if l.startswith(b"QSO:") or b"<EOR>" in l)
    process = subprocess.Popen(
        [os.path.join(build, "vwv"), "--watch", "--csv", "--html", log],
        cwd=work, stdout=subprocess.PIPE, text=True, bufsize=1)
    try:
        deadline = time.monotonic() + 60
        while next_line(process, deadline) != "watching for changes until Ctrl-C":
            pass
        latencies = []
        half = len(qso) // 2
        for _ in range(RUNS):
            with open(log, "ab", buffering=0) as f:
                f.write(qso[:half])
                time.sleep(BURST_OVER)
                start = time.monotonic()
                f.write(qso[half:])
            line = next_line(process, time.monotonic() + 10)
            latencies.append(time.monotonic() - start)
            if "worked" not in line:
                sys.exit("unexpected line: " + line)
        time.sleep(1)
        before = cpu_ns(process.pid)
        time.sleep(IDLE_SECONDS)
        idle_ms = (cpu_ns(process.pid) - before) / 1e6
    finally:
        process.terminate()
        process.wait()
    print(f"| {kind} | {statistics.median(latencies) * 1000:.0f} | "
          f"{max(latencies) * 1000:.0f} | {idle_ms:.2f} |")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    print("| 10,000-QSO log | median update ms | slowest ms | "
          f"CPU ms in {IDLE_SECONDS} s idle |")
    print("| :- | -: | -: | -: |")
    with tempfile.TemporaryDirectory() as work:
        measure(build, "cabrillo", ".log", work)
        measure(build, "adif", ".adi", work)


if __name__ == "__main__":
    main()
