# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-process times of tessmark-cli commands against a process floor.

Runs each command and /bin/true (the least any process costs) interleaved,
RUNS times each, and prints Markdown rows: the command, the median time,
the median less the floor, and for dump its output rate.
    cli_times.py PATH/TO/tessmark-cli RUNS
"""

import statistics
import subprocess
import sys
import time


def peak_rss_mib(argv):
    """The peak memory of one run of argv, read in a process of its own."""
    probe = ("import resource, subprocess, sys; "
             "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True); "
             "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    out = subprocess.run([sys.executable, "-c", probe, *argv], capture_output=True, text=True,
                         check=True).stdout
    return int(out) / 1024


def main():
    cli, runs = sys.argv[1], int(sys.argv[2])
    commands = {
        "/bin/true (floor)": ["/bin/true"],
        "tessmark-cli --version": [cli, "--version"],
        "tessmark-cli find 936.4": [cli, "find", "936.4"],
        "tessmark-cli find 3500.003 (a miss, nearest channels)": [cli, "find", "3500.003"],
        "tessmark-cli carrier n78 --bw 100 --channel 636666": [cli, "carrier", "n78", "--bw",
                                                              "100", "--channel", "636666"],
        "tessmark-cli tdd n78 (5 ms, 7/6/2/4)": [cli, "tdd", "n78", "--scs", "30", "--period",
                                                 "5", "--dl-slots", "7", "--dl-symbols", "6",
                                                 "--ul-slots", "2", "--ul-symbols", "4"],
        "tessmark-cli carrier n78 ... --pdcch-config-sib1 164 (burst, SIB1)": [
            cli, "carrier", "n78", "--bw", "100", "--channel", "636666", "--pdcch-config-sib1",
            "164"],
        'tessmark-cli calc "P-GSM 900" 7': [cli, "calc", "P-GSM 900", "7"],
        "tessmark-cli scan n41 (313 GSCNs)": [cli, "scan", "n41"],
        "tessmark-cli scan B66 (900 channels)": [cli, "scan", "B66"],
        "tessmark-cli scan B46 (7,750 channels)": [cli, "scan", "B46"],
        "tessmark-cli scan B46 --json": [cli, "scan", "B46", "--json"],
        "tessmark-cli scan B46 --export sdrpp": [cli, "scan", "B46", "--export", "sdrpp"],
        "tessmark-cli scan B46 --export gqrx-bookmarks": [cli, "scan", "B46", "--export",
                                                         "gqrx-bookmarks"],
        "tessmark-cli scan n90 (937 GSCNs)": [cli, "scan", "n90"],
        'tessmark-cli scan "PCS 1900 (IS-136 only)" (1,997 channels)': [
            cli, "scan", "PCS 1900 (IS-136 only)"],
        "tessmark-cli dump --json": [cli, "dump", "--json"],
        "tessmark-cli dump --tables 3gpp --json": [cli, "dump", "--tables", "3gpp", "--json"],
    }
    times = {name: [] for name in commands}
    sizes = {name: len(subprocess.run(argv, stdout=subprocess.PIPE, check=True).stdout)
             for name, argv in commands.items() if "dump" in name}
    for _ in range(runs):
        for name, argv in commands.items():
            start = time.perf_counter()
            subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times[name].append(time.perf_counter() - start)
    floor = statistics.median(times["/bin/true (floor)"])
    version = statistics.median(times["tessmark-cli --version"])
    for name, samples in times.items():
        median = statistics.median(samples)
        compared = name.startswith(("tessmark-cli find", "tessmark-cli carrier", "tessmark-cli tdd",
                                    "tessmark-cli scan"))
        rate = f"{median / version:.2f} × --version" if compared else ""
        if "dump" in name:
            size = sizes[name]
            rss = peak_rss_mib(commands[name])
            rate = f"{size / 1e6 / median:.0f} MB/s ({size / 1e6:.1f} MB, peak {rss:.1f} MiB)"
        print(f"| {name} | {runs} | {median * 1e3:.2f} | {(median - floor) * 1e3:.2f} | {rate} |")
    many_queries(cli)


def many_queries(cli):
    """find - over 200,000 frequencies in one process: queries a second."""
    import random
    import tempfile
    rng = random.Random(1)
    # A drive-test log: carriers of every band on their rasters, and as many
    # frequencies that fall between channels.
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        for i in range(100_000):
            f.write(f"{rng.choice([1842.5, 936.4, 2140, 3489.42, 763, 2655, 1747.5, 869.07])}\n")
            f.write(f"{rng.uniform(400, 6000):.4f}\n")
        f.flush()
        best = None
        for _ in range(3):
            with open(f.name) as queries:
                start = time.perf_counter()
                subprocess.run([cli, "find", "-", "--json"], stdin=queries,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
    print(f"| tessmark-cli find - --json, 200,000 queries (half on a raster) | 3 (best) | "
          f"{best * 1e3:.0f} | | {200_000 / best:,.0f} queries/s |")


if __name__ == "__main__":
    main()
