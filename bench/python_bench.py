# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python module's speed beside nrarfcn's, in one run: per call for
get_frequency, get_nrarfcn and get_bands_by_frequency, and find_many over
100,000 frequencies (compact tuples, building them included).
    python_bench.py BUILD/python [PEERS]
Prints Markdown rows; nrarfcn's beside ours where its wheel is found."""

import os
import random
import sys
import tempfile
import timeit
import zipfile

sys.path.insert(0, sys.argv[1])
import tessmark  # noqa: E402
import tessmark.nrarfcn as ours  # noqa: E402

peers = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "peers")
wheel = os.path.join(peers, "nrarfcn-2.6.0-py3-none-any.whl")
peer = None
if os.path.exists(wheel):
    folder = tempfile.mkdtemp(prefix="nrarfcn-peer-")
    zipfile.ZipFile(wheel).extractall(folder)
    sys.path.insert(0, folder)
    import nrarfcn as peer  # noqa: E402

random.seed(1)
channels = [random.randint(0, 3_279_165) for _ in range(1000)]
mhz = [random.uniform(400, 7200) for _ in range(1000)]


def per_call(f, values, repeat=5):
    """The best of `repeat` runs over the values, in µs a call."""
    loop = lambda: [f(v) for v in values]  # noqa: E731
    return min(timeit.repeat(loop, number=20, repeat=repeat)) / (20 * len(values)) * 1e6


print("| call | tessmark (µs) | nrarfcn (µs) | target |")
print("|---|---|---|---|")
for name, values, target in (("get_frequency", channels, 0.5), ("get_nrarfcn", mhz, 0.5),
                             ("get_bands_by_frequency", mhz, 2.0)):
    mine = per_call(getattr(ours, name), values)
    theirs = f"{per_call(getattr(peer, name), values, 2):.2f}" if peer else "(no wheel)"
    print(f"| {name} | {mine:.3f} | {theirs} | ≤ {target} µs: {'met' if mine <= target else 'MISSED'} |")
many = [random.uniform(400, 7200) for _ in range(100_000)]
tessmark.find_many(many[:1000])
best = min(timeit.repeat(lambda: tessmark.find_many(many), number=1, repeat=5))
rate = len(many) / best
print(f"| find_many, 100,000 frequencies | {best * 1e3:.1f} ms: {rate:,.0f} a second | — | "
      f"≥ 1,000,000 a second: {'met' if rate >= 1e6 else 'MISSED'} |")
