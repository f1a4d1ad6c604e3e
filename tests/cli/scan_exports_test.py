#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scan's and bands' exports read back as each receiver reads them.

gqrx's bookmarks.csv: a tag section ("name; #rrggbb", two fields a line),
an empty line, then "frequency; name; modulation; bandwidth; tags", five
";"-separated fields a line (Hz, a name with no ";", "Raw I/Q", a 32-bit
bandwidth in Hz, tags split at "," and each declared above). gqrx's band
plan: "min,max,mode,step,color,name", six fields (Hz, Hz, a mode word, Hz,
#AARRGGBB, a name with no comma). SDR++'s import: a JSON object whose
"bookmarks" map unique names to frequency, bandwidth and mode 7.
    scan_exports_test.py PATH/TO/tessmark-cli
"""

import json
import re
import subprocess
import sys

failures = []
BANDS = ["n41", "n79", "n46", "n257", "n78", "B3", "B40", "UTRA Band I", "UTRA Band XIX", "P-GSM 900", "Cell 800",
         "LTE Band 7"]
COLOUR = re.compile(r"#[0-9a-f]{6}")
PLAN_COLOUR = re.compile(r"#[0-9a-f]{8}")
MODES = {"Raw I/Q"}


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what, flush=True)


def run(cli, *args):
    done = subprocess.run([cli, *args], capture_output=True, text=True)
    check(done.returncode == 0, f"{' '.join(args)} exits 0 ({done.stderr.strip()})")
    return done.stdout


def bookmarks(text, band, count):
    tags, entries = set(), []
    head, _, body = text.partition("\n\n")
    lines = head.split("\n")
    check(lines[0] == "# Tag name; color", f"{band}: the tag section's heading")
    for line in lines[1:]:
        fields = [f.strip() for f in line.split(";")]
        check(len(fields) == 2 and COLOUR.fullmatch(fields[1]) is not None and "," not in fields[0],
              f"{band}: a tag line {line!r}")
        tags.add(fields[0])
    rows = body.rstrip("\n").split("\n")
    check(rows[0] == "# Frequency; Name; Modulation; Bandwidth; Tags", f"{band}: the heading")
    for line in rows[1:]:
        fields = [f.strip() for f in line.split(";")]
        if len(fields) != 5:
            check(False, f"{band}: five fields in {line!r}")
            continue
        freq, name, mode, width, line_tags = fields
        check(freq.isdigit() and width.isdigit() and 0 < int(width) < 2 ** 31,
              f"{band}: Hz and a 32-bit bandwidth in {line!r}")
        check(mode == "Raw I/Q", f"{band}: Raw I/Q in {line!r}")
        check(all(t in tags for t in line_tags.split(",")), f"{band}: declared tags in {line!r}")
        entries.append((int(freq), name))
    check(len(entries) == count, f"{band}: {len(entries)} bookmarks for {count} entries")
    return entries


def bandplan(text, what):
    links = 0
    seen = set()
    for line in text.split("\n"):
        if not line or line.startswith("#"):
            continue
        # One line a range: a TDD band's two links are one.
        check(line not in seen, f"{what}: a band plan line twice {line!r}")
        seen.add(line)
        fields = line.split(",")
        ok = (len(fields) == 6 and fields[0].isdigit() and fields[1].isdigit()
              and int(fields[0]) <= int(fields[1]) and fields[2] in MODES
              and fields[3].isdigit() and PLAN_COLOUR.fullmatch(fields[4]) is not None)
        check(ok, f"{what}: a band plan line {line!r}")
        links += 1
    return links


def main():
    cli = sys.argv[1]
    for band in BANDS:
        count = len(json.loads("[" + ",".join(run(cli, "scan", band, "--json").split("\n")[:-1]) + "]"))
        marks = bookmarks(run(cli, "scan", band, "--export", "gqrx-bookmarks"), band, count)
        sdrpp = json.loads(run(cli, "scan", band, "--export", "sdrpp"))
        names = sdrpp.get("bookmarks", {})
        check(len(names) == count, f"{band}: {len(names)} unique SDR++ names for {count} entries")
        for name, mark in names.items():
            check(set(mark) == {"frequency", "bandwidth", "mode"} and mark["mode"] == 7
                  and isinstance(mark["frequency"], int) and isinstance(mark["bandwidth"], int),
                  f"{band}: the SDR++ bookmark {name!r}")
        check(sorted(f for f, _ in marks) == sorted(m["frequency"] for m in names.values()),
              f"{band}: gqrx and SDR++ hold the same frequencies")
        check(bandplan(run(cli, "scan", band, "--export", "gqrx-bandplan"), band) >= 1,
              f"{band}: a band plan line a link")
    for tables, least in (("all", 236), ("classic", 60), ("3gpp", 176)):
        links = bandplan(run(cli, "bands", "--export", "gqrx-bandplan", "--tables", tables), tables)
        check(links >= least, f"bands --tables {tables}: {links} links")
    print("ok" if not failures else f"{len(failures)} failures", flush=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
