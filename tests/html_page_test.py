#!/usr/bin/env python3
"""Reads the HTML page that `vwv --html` writes back and checks it.

    html_page_test.py readback VWV SOURCE_DIR
    html_page_test.py tidy VWV SOURCE_DIR
    html_page_test.py render VWV SOURCE_DIR [--keep PNG]

readback runs vwv on the sample logs (a log that starts late and a CQ WW log
with charts by call sign among them) and on the real logs beside the
repository (../shared/real-logs, or $VWV_REAL_LOGS; left out when missing),
parses each page with html.parser and checks every tile, bar and heatmap
cell, those of the section by call sign too, against the cells of the text
report of the same run, the heading
against the console, that the page refers to nothing outside itself, and
that a hostile log name shows as text and its noncharacters as U+FFFD.
tidy passes each page, those of both names too, through
`tidy -errors -quiet`. render has Chromium draw the page of a real log
(of the sample Cabrillo log when they are missing) headless at 1280 pixels
wide and checks the screenshot's size, that it is drawn in every shade the
page uses, and the text of the page; --keep writes the screenshot, cut to the page's height, to PNG.
tidy and render exit with 77 (skipped) when the program they need is
missing.
"""

import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SKIPPED = 77
BANDS = ["1.9", "3.5", "7", "14", "21", "28"]
AREAS = ["W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "W9", "W0", "VE",
         "KL7", "KH6"]
VIRIDIS = ["440154", "472d7b", "3b528b", "2c728e", "21908c", "27ad81",
           "5dc863", "aadc32", "fde725"]
HOSTILE_NAME = "<script>alert(1)<\\script>.log"
# What the page names the first sample log by before its file's name: the
# station and the contest of its header.
SAMPLE_FACTS = "8P9ZZ \u00b7 DX-TEST \u00b7 "
# Noncharacters, which a page must not hold: U+FDD0, U+FFFE, U+1FFFF.
NONCHARACTER_NAME = "non\ufdd0char\ufffe\U0001ffff.log"
WIDTH = 1280
# Every shade in use has a legend key, a square of 13 by 13 pixels.
KEY_PIXELS = 150

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


# ---------------------------------------------------------------- the runs

def sample_logs(source_dir):
    """Returns the sample logs, a log whose first QSO is at 22:00 with an
    exchange of no state, so that the hours start late and the SUM row
    counts one more QSO than the areas, and a CQ WW log, which has charts by
    call sign."""
    return [os.path.join(source_dir, "examples", "sample_cabrillo.log"),
            os.path.join(source_dir, "examples", "sample_vexo.txt"),
            os.path.join(source_dir, "tests", "data", "late_start.log"),
            os.path.join(source_dir, "tests", "data", "call_signs.log")]


def real_logs(source_dir):
    folder = os.environ.get("VWV_REAL_LOGS",
                            os.path.join(source_dir, "..", "shared",
                                         "real-logs"))
    if not os.path.isdir(folder):
        print(f"real logs: {folder} not there, left out")
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(folder)
                  if name.endswith(".log"))


class Run:
    """One run of `vwv --html` on a copy of a log, in a fresh directory."""

    def __init__(self, vwv, log, work, name=None):
        self.name = name or os.path.basename(log)
        path = os.path.join(work, self.name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(log, path)
        result = subprocess.run([vwv, "--html", self.name], cwd=work,
                                capture_output=True, timeout=120)
        self.status = result.returncode
        self.console = result.stdout.decode("latin-1")
        base = os.path.join(work, self.name[:-4])
        with open(base + ".vwv", "rb") as f:
            self.report = f.read().decode("latin-1")
        self.page_path = base + ".html"
        with open(self.page_path, "rb") as f:
            self.page = f.read().decode("utf-8")


# ---------------------------------------------------- the text report's cells

def parse_report(report):
    """Returns the cells of the report's three charts, and under "by call"
    those of its charts by call sign, or None when it has none."""
    lines = report.split("\r\n")
    state = {}
    by_exchange = charts = {"area": {}, "time": {}, "bands": []}
    by_call = None
    chart, band, day, hours = None, None, None, None
    for i, line in enumerate(lines):
        if line == " W.VE State Chart ":
            chart = "state"
        elif line == " W.VE Area Chart ":
            chart = "area"
        elif line == " W.VE Area Time Chart ":
            chart = "time"
        elif line == " W.VE Area Chart by Call Sign ":
            # The charts by call sign read as those by exchange do.
            by_call = charts = {"area": {}, "time": {}, "bands": []}
            chart, band = "area", None
        elif line == " W.VE Area Time Chart by Call Sign ":
            chart = "time"
        elif chart in ("state", "area") and re.match(r"^...\|", line):
            # A band cell is "-" or a number, then comes the row's total;
            # the Sum row has its total after the six cells.
            label = line[:3].strip()
            parts = line.split("|")
            cells = [0 if c == "-" else int(c) for c in parts[1].split()]
            target = state if chart == "state" else charts["area"]
            target[label] = cells if label == "Sum" else cells + [
                int(parts[2])]
        elif chart == "time":
            heading = re.match(r"^ ------ (.+)MHz ------$", line)
            if heading:
                band = heading.group(1).strip()
                charts["bands"].append(band)
            elif re.match(r"^-day \d+-$", line):
                day = int(line[5:-1])
                hours = [int(h) for h in lines[i + 1].split()]
                charts["time"][(band, day)] = {"hours": hours}
            elif band and re.match(r"^...\|", line):
                # Cells are three or four characters wide, with a blank
                # between any two numbers.
                label = line[:3].strip()
                parts = line.split("|")
                cells = parts[1].split()
                check(len(cells) == 24, f"{band} MHz {label}: {line!r}")
                charts["time"][(band, day)][label] = (
                    [0 if c == "-" else int(c) for c in cells] +
                    [int(parts[2])])
    return {"state": state, **by_exchange, "by call": by_call}


# ------------------------------------------------------------- the page read

class Node:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent = tag, dict(attrs), parent
        self.children = []

    def text(self):
        return "".join(c if isinstance(c, str) else c.text()
                       for c in self.children)

    def classes(self):
        return self.attrs.get("class", "").split()

    def find(self, tag, cls=None):
        """Returns every element below this one with `tag` (and `cls`)."""
        found = []
        for c in self.children:
            if isinstance(c, Node):
                if c.tag == tag and (cls is None or cls in c.classes()):
                    found.append(c)
                found.extend(c.find(tag, cls))
        return found

    def section(self, id):
        """Returns the section below this one whose id is `id`, or None."""
        found = [s for s in self.find("section") if s.attrs.get("id") == id]
        return found[0] if found else None


class PageParser(html.parser.HTMLParser):
    """Builds the element tree, closing what HTML closes implicitly."""

    VOID = {"meta", "br", "img", "link", "col", "input", "hr"}
    # An element that starts closes these when they are open in its parent.
    CLOSES = {"td": {"td", "th"}, "th": {"td", "th"},
              "tr": {"td", "th", "tr"}, "tbody": {"td", "th", "tr"},
              "tfoot": {"td", "th", "tr", "tbody"},
              "li": {"li"}, "p": {"p"}}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#root", [], None)
        self.open = self.root
        self.tags = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        while self.open.tag in self.CLOSES.get(tag, ()):
            self.open = self.open.parent
        node = Node(tag, attrs, self.open)
        self.open.children.append(node)
        if tag not in self.VOID:
            self.open = node

    def handle_startendtag(self, tag, attrs):
        self.tags.append(tag)
        self.open.children.append(Node(tag, attrs, self.open))

    def handle_endtag(self, tag):
        node = self.open
        while node is not None and node.tag != tag:
            node = node.parent
        if node is not None:
            self.open = node.parent

    def handle_data(self, data):
        self.open.children.append(data)


def parse_page(page):
    parser = PageParser()
    parser.feed(page)
    parser.close()
    return parser.root, parser.tags


def qsos(count):
    return f"{count} QSO" if count == 1 else f"{count} QSOs"


def count_of(node):
    return int(node.attrs["data-count"])


# -------------------------------------------------------------- the readback

def check_tiles(where, maps, cells):
    check(len(maps) == 7, f"{where}: {len(maps)} maps, not 7")
    for m, svg in enumerate(maps):
        band = "all HF bands" if m == 0 else f"{BANDS[m - 1]} MHz"
        tiles = svg.find("g")
        labels = []
        for tile in tiles:
            count = count_of(tile)
            title = tile.find("title")[0].text()
            texts = [t.text() for t in tile.find("text")]
            label = texts[0]
            labels.append(label)
            column = 6 if m == 0 else m - 1
            expected = cells[label][column] if label in cells else None
            check(title == f"{label}, {band}: {qsos(count)}",
                  f"{where}: tile title {title!r}, count {count}")
            check(texts[1] == str(count),
                  f"{where}: tile {label} on {band} shows {texts[1]}")
            check(count == expected,
                  f"{where}: tile {label} on {band} is {count}, the State "
                  f"chart says {expected}")
            shade = tile.classes()
            check((shade == ["z"]) == (count == 0),
                  f"{where}: tile {label} on {band} shaded {shade}")
        check(sorted(labels) == sorted(k for k in cells if k != "Sum"),
              f"{where}: the {band} map has not the 64 states: {labels}")


def area_rows(where, table, what):
    """Returns the body rows of `table`, checked to be the 13 call areas."""
    rows = table.find("tbody")[0].find("tr")
    check([r.find("th")[0].text() for r in rows] == AREAS,
          f"{where}: {what} rows are not the 13 call areas")
    return rows


def check_bars(where, table, cells):
    heads = [th.text() for th in table.find("thead")[0].find("th")]
    check(heads == [f"{b} MHz" for b in BANDS] + ["all HF bands"],
          f"{where}: the Area chart's columns are {heads}")
    for row, area in zip(area_rows(where, table, "the Area chart's"), AREAS):
        bars = row.find("td")
        check(len(bars) == 7, f"{where}: {area} has {len(bars)} bars")
        for column, bar in enumerate(bars):
            count = count_of(bar)
            check(count == cells[area][column],
                  f"{where}: bar {area}, column {column} is {count}, the "
                  f"Area chart says {cells[area][column]}")
            shown = bar.text()
            check(shown == (str(count) if count else "\u2013"),
                  f"{where}: bar {area}, column {column} shows {shown!r}")
            check(len(bar.find("div")) == (1 if count else 0),
                  f"{where}: bar {area}, column {column} is drawn wrong")


def check_heatmaps(where, tables, report):
    bands = [t.find("caption")[0].find("b")[0].text() for t in tables]
    check(bands == [f"{b} MHz" for b in report["bands"]],
          f"{where}: heatmaps of {bands}, the text chart has "
          f"{report['bands']}")
    for table, band in zip(tables, report["bands"]):
        days = sorted(d for (b, d) in report["time"] if b == band)
        head = table.find("thead")[0].find("tr")
        hours = [int(th.text()) for th in head[1].find("th")[1:-1]]
        expected_hours = sum((report["time"][(band, d)]["hours"]
                              for d in days), [])
        check(hours == expected_hours,
              f"{where}: {band} MHz hours {hours}, not {expected_hours}")
        day_heads = [th.text() for th in head[0].find("th")]
        check(day_heads == [f"Day {d}" for d in days],
              f"{where}: {band} MHz days {day_heads}")
        rows = area_rows(where, table, f"{band} MHz")
        for row, area in zip(rows, AREAS):
            tds = row.find("td")
            cells, total = tds[:-1], tds[-1]
            check(len(cells) == 24 * len(days),
                  f"{where}: {band} MHz {area}: {len(cells)} cells")
            for k, cell in enumerate(cells):
                day, column = days[k // 24], k % 24
                expected = report["time"][(band, day)][area][column]
                count = count_of(cell)
                text = cell.text()
                check(count == expected,
                      f"{where}: {band} MHz {area} day {day} column {column}"
                      f" is {count}, the text chart says {expected}")
                check(text == (str(count) if count else ""),
                      f"{where}: {band} MHz {area} cell shows {text!r}")
                check(("class" in cell.attrs) == (count > 0),
                      f"{where}: {band} MHz {area} cell shading")
            row_total = sum(report["time"][(band, d)][area][24] for d in days)
            check(total.text() == str(row_total),
                  f"{where}: {band} MHz {area} total {total.text()}")
        sums = [int(td.text())
                for td in table.find("tfoot")[0].find("td")]
        expected_sums = sum((report["time"][(band, d)]["SUM"][:24]
                             for d in days), [])
        expected_sums.append(sum(report["time"][(band, d)]["SUM"][24]
                                 for d in days))
        check(sums == expected_sums, f"{where}: {band} MHz SUM row {sums}")


def check_heading(where, root, run, cells):
    figures = [int(b.text()) for b in root.find("ul", "figures")[0].find("b")]
    worked = re.search(r"worked (\d+) lines", run.console)
    states = sum(1 for k, v in cells.items() if k != "Sum" and v[6] > 0)
    check(figures[:3] == [int(worked.group(1)), cells["Sum"][6], states],
          f"{where}: heading figures {figures}")
    # Of several modes, one figure each, adding up to the QSOs counted.
    check(len(figures) == 3 or sum(figures[3:]) == cells["Sum"][6],
          f"{where}: figures by mode {figures[3:]}")
    rows = root.find("table", "bands")[0].find("tbody")[0].find("tr")
    band_qsos = [int(td.text()) for td in rows[0].find("td")]
    check(band_qsos == cells["Sum"], f"{where}: QSOs per band {band_qsos}")
    # The rows by mode add up to the QSOs of each band.
    by_mode = [[int(td.text()) for td in row.find("td")] for row in rows[1:-1]]
    check([sum(column) for column in zip(*by_mode)] == cells["Sum"],
          f"{where}: QSOs per band by mode {by_mode}")
    per_band = [sum(1 for k, v in cells.items() if k != "Sum" and v[b] > 0)
                for b in range(6)] + [states]
    band_states = [int(td.text()) for td in rows[-1].find("td")]
    check(band_states == per_band,
          f"{where}: states per band {band_states}, not {per_band}")


def check_self_contained(where, page, tags):
    for pattern in (r"http", r"src=", r"url\(", r"@import"):
        check(not re.search(pattern, page, re.I),
              f"{where}: the page holds {pattern!r}")
    for tag in ("script", "img", "link", "iframe", "object", "embed"):
        check(tag not in tags, f"{where}: the page has a <{tag}> element")


def readback(vwv, source_dir):
    logs = sample_logs(source_dir) + real_logs(source_dir)
    with tempfile.TemporaryDirectory() as work:
        for log in logs:
            run = Run(vwv, log, os.path.join(work, os.path.basename(log)))
            where = run.name
            check(run.status == 0, f"{where}: exit status {run.status}")
            report = parse_report(run.report)
            root, tags = parse_page(run.page)
            check_self_contained(where, run.page, tags)
            check_heading(where, root, run, report["state"])
            check_tiles(where, root.find("svg", "map"), report["state"])
            check_bars(where, root.section("areas").find("table", "bars")[0],
                       report["area"])
            check_heatmaps(where, root.section("hours").find("table", "heat"),
                           report)
            by_call = root.section("calls")
            check((by_call is None) == (report["by call"] is None),
                  f"{where}: a section by call sign without its charts, "
                  f"or charts by call sign without their section")
            if by_call is not None and report["by call"] is not None:
                check_bars(f"{where}, by call sign",
                           by_call.section("call-areas").find("table",
                                                              "bars")[0],
                           report["by call"]["area"])
                check_heatmaps(f"{where}, by call sign",
                               by_call.section("call-hours").find("table",
                                                                  "heat"),
                               report["by call"])
            print(f"{where}: {len(run.page.encode())} bytes, "
                  f"{len(report['bands'])} heatmaps, checked")

        run = Run(vwv, logs[0], os.path.join(work, "hostile"), HOSTILE_NAME)
        root, tags = parse_page(run.page)
        check_self_contained("hostile name", run.page, tags)
        heading = root.find("h1")[0].text()
        title = root.find("title")[0].text()
        check(heading == "W/VE break-down of " + SAMPLE_FACTS + HOSTILE_NAME,
              f"hostile name: heading {heading!r}")
        check(title == "W/VE break-down of " + SAMPLE_FACTS + HOSTILE_NAME,
              f"hostile name: title {title!r}")
        check("&lt;script&gt;alert(1)&lt;\\script&gt;.log" in run.page,
              "hostile name: not escaped in the page")

        # The log given with directories: none of them is in the page.
        run = Run(vwv, logs[0], os.path.join(work, "dirs"),
                  "home/NAME/logs/x.log")
        heading = parse_page(run.page)[0].find("h1")[0].text()
        check(heading == "W/VE break-down of " + SAMPLE_FACTS + "x.log",
              f"directories: heading {heading!r}")
        check("home/" not in run.page and "NAME/" not in run.page and
              "logs/" not in run.page,
              "directories: the log's directories are in the page")

        run = Run(vwv, logs[0], os.path.join(work, "nonchar"),
                  NONCHARACTER_NAME)
        heading = parse_page(run.page)[0].find("h1")[0].text()
        shown = re.sub("[\ufdd0\ufffe\U0001ffff]",
                       lambda c: "\ufffd" * len(c[0].encode()),
                       NONCHARACTER_NAME)
        check(heading == "W/VE break-down of " + SAMPLE_FACTS + shown,
              f"noncharacters: heading {heading!r}")


# ------------------------------------------------------------------ the tidy

def tidy(vwv, source_dir):
    program = shutil.which("tidy")
    if not program:
        print("tidy not found: the HTML check is skipped")
        return SKIPPED
    logs = sample_logs(source_dir) + real_logs(source_dir)
    with tempfile.TemporaryDirectory() as work:
        names = [None] * len(logs) + [HOSTILE_NAME, NONCHARACTER_NAME]
        for n, (log, name) in enumerate(
                zip(logs + [logs[0]] * 2, names)):
            run = Run(vwv, log, os.path.join(work, str(n)), name)
            result = subprocess.run([program, "-errors", "-quiet",
                                     run.page_path], capture_output=True,
                                    timeout=60)
            messages = (result.stdout + result.stderr).decode("latin-1")
            check(result.returncode == 0 and not messages,
                  f"{run.name}: tidy says ({result.returncode}):\n{messages}")
            print(f"{run.name}: tidy finds nothing")
    return 0


# ---------------------------------------------------------------- the render

def read_png(path):
    """Returns (width, height, rows of RGB bytes) of an 8-bit RGB(A) PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    pos, idat = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: depth {depth}, colour {colour}")
        elif kind == b"IDAT":
            idat.append(body)
    raw = zlib.decompress(b"".join(idat))
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + (left + prev[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b, c = prev[x], prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc
                                      else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if bpp == 3 else
                    bytes(b for i, b in enumerate(line) if i % 4 != 3))
    return width, height, rows


def chromium_command(profile):
    program = os.environ.get("VWV_CHROMIUM") or shutil.which("chromium")
    if not program:
        return None
    command = [program, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-dev-shm-usage", "--hide-scrollbars",
               "--force-device-scale-factor=1", "--force-color-profile=srgb",
               f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses root otherwise
    return command


def screenshot(command, url, png, height):
    if os.path.exists(png):
        os.remove(png)
    subprocess.run(command + [f"--screenshot={png}",
                              f"--window-size={WIDTH},{height}", url],
                   capture_output=True, timeout=120)
    return read_png(png)


def content_height(rows):
    """Returns the number of rows down to the last one that is not all
    background."""
    background = rows[0][:3]
    blank = background * WIDTH
    bottom = len(rows)
    while bottom > 0 and rows[bottom - 1] == blank:
        bottom -= 1
    return bottom


def page_shades(page):
    """Returns the colour of each step of the scale that some tile, cell or
    legend key of the page is shaded in, by step, and checks that the page's
    style gives each step its viridis colour."""
    fills = {int(step): colour for step, colour in
             re.findall(r"\.v(\d)\{--fill:#([0-9a-f]{6})", page)}
    check(fills == dict(enumerate(VIRIDIS)),
          f"the page's shades are {fills}, not viridis")
    used = {int(step) for step in re.findall(r'class="(?:key )?v(\d)"', page)}
    check(used, "the page shades nothing")
    return {step: fills.get(step, "") for step in used}


def render(vwv, source_dir, keep):
    logs = real_logs(source_dir)
    log = next((p for p in logs if "8P5A" in p), None) or \
        (logs[0] if logs else sample_logs(source_dir)[0])
    with tempfile.TemporaryDirectory() as work:
        command = chromium_command(os.path.join(work, "profile"))
        if not command:
            print("chromium not found: the rendering test is skipped")
            return SKIPPED
        run = Run(vwv, log, os.path.join(work, "log"))
        url = "file://" + os.path.abspath(run.page_path)
        png = os.path.join(work, "page.png")

        tall = 8000
        width, height, rows = screenshot(command, url, png, tall)
        check((width, height) == (WIDTH, tall),
              f"screenshot is {width}x{height}, not {WIDTH}x{tall}")
        bottom = content_height(rows)
        check(1000 < bottom < tall,
              f"the page's content ends at row {bottom} of {tall}")
        background = rows[0][:3]
        colours = {}
        inked = 0
        for row in rows[:bottom]:
            for x in range(0, len(row), 3):
                pixel = row[x:x + 3]
                if pixel != background:
                    inked += 1
                    colours[pixel] = colours.get(pixel, 0) + 1
        share = inked / (WIDTH * max(bottom, 1))
        check(share > 0.1, f"only {share:.1%} of the page is drawn")
        shades = page_shades(run.page)
        for step, colour in sorted(shades.items()):
            drawn = colours.get(bytes.fromhex(colour), 0)
            check(drawn >= KEY_PIXELS,
                  f"shade v{step} (#{colour}) is used on the page but drawn "
                  f"in {drawn} pixels")
        print(f"{run.name}: screenshot {width}x{height}, content "
              f"{bottom} rows high, {share:.0%} drawn, the {len(shades)} "
              f"viridis steps the page uses all drawn")

        dom = subprocess.run(command + ["--dump-dom", url],
                             capture_output=True, timeout=120)
        root, _ = parse_page(dom.stdout.decode("utf-8"))
        maps = root.find("svg", "map")
        labels = sorted({"CT", "MA", "ME", "NH", "RI", "VT", "NY", "NJ", "DE",
                         "PA", "MD", "DC", "AL", "GA", "KY", "NC", "FL", "SC",
                         "TN", "VA", "AR", "LA", "MS", "NM", "TX", "OK", "CA",
                         "AZ", "ID", "MT", "NV", "OR", "UT", "WA", "WY", "MI",
                         "OH", "WV", "IL", "IN", "WI", "CO", "IA", "KS", "MN",
                         "MO", "NE", "ND", "SD", "AK", "HI", "NB", "NS",
                         "PEI", "NF", "LAB", "PQ", "ON", "MB", "SK", "AB",
                         "BC", "NMT", "YU"})
        check(len(maps) == 7, f"the rendered page has {len(maps)} maps")
        for svg in maps:
            shown = sorted(g.find("text")[0].text() for g in svg.find("g"))
            check(shown == labels, f"a rendered map shows {shown}")
        print(f"{run.name}: the rendered page's text holds every state label")

        if keep:
            screenshot(command, url, png, bottom + 20)
            shutil.copyfile(png, keep)
            print(f"kept {keep}")
    return 0


def main(argv):
    if len(argv) < 4 or argv[1] not in ("readback", "tidy", "render"):
        print(__doc__)
        return 2
    vwv, source_dir = os.path.abspath(argv[2]), argv[3]
    if argv[1] == "readback":
        readback(vwv, source_dir)
        status = 0
    elif argv[1] == "tidy":
        status = tidy(vwv, source_dir)
    else:
        keep = argv[5] if len(argv) > 5 and argv[4] == "--keep" else None
        status = render(vwv, source_dir, keep)
    for message in failures[:50]:
        print("FAILED:", message)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
