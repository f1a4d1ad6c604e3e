# SPDX-License-Identifier: GPL-3.0-or-later
"""tessmark.nrarfcn held against the nrarfcn package itself, function by
function, over every band and thousands of values, at release_3gpp=19.

nrarfcn is a peer to compare with: its wheel is unpacked from
$TESSMARK_PEERS (default ../shared/peers beside the source tree). Where it
is absent, these tests are skipped and say so. Every answer must agree,
value or error message, but for the differences tessmark.nrarfcn
documents, each listed here once.
"""

import os
import random
import sys
import tempfile
import zipfile

import pytest

import tessmark.nrarfcn as ours

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = os.environ.get("TESSMARK_PEERS",
                       os.path.join(HERE, "..", "..", "..", "shared", "peers"))
WHEEL = os.path.join(PEERS, "nrarfcn-2.6.0-py3-none-any.whl")


def _peer():
    if not os.path.exists(WHEEL):
        return None
    folder = tempfile.mkdtemp(prefix="nrarfcn-peer-")
    with zipfile.ZipFile(WHEEL) as wheel:
        wheel.extractall(folder)
    sys.path.insert(0, folder)
    import nrarfcn
    sys.path.remove(folder)
    return nrarfcn


peer = _peer()
pytestmark = pytest.mark.skipif(peer is None, reason=f"the nrarfcn wheel is not in {PEERS}")

# The deliberate differences, as tessmark.nrarfcn's documentation lists them.
ONLY_OURS = {"n47", "B47", "n254", "n255", "n256"}
SDL_NOT_FDD = {"B29", "B32", "B67", "B69", "B75", "B76"}
SDL_NOT_SDO = {"B107", "B108", "B112", "B113"}
LISTED_GSCN = {"n46", "n96", "n102"}


def answer(f, *args, **kwargs):
    try:
        value = f(*args, **kwargs)
    except ValueError as e:
        return ("ValueError", str(e))
    return ("value", value)


def same(a, b):
    # Floats exactly: both are the exact frequency's nearest double.
    return a == b and type(a[1]) is type(b[1])


def differences(name, calls, skip=lambda *a: False):
    out = []
    for args in calls:
        if skip(*args):
            continue
        mine = answer(getattr(ours, name), *args, release_3gpp=19)
        theirs = answer(getattr(peer, name), *args, release_3gpp=19)
        if not same(mine, theirs):
            out.append((args, mine, theirs))
    return out


NR_BANDS = [f"n{n}" for n in range(1, 270)]
LTE_BANDS = [f"B{n}" for n in range(1, 256)]
random.seed(20261225)
FREQUENCIES = ([random.uniform(0, 100_000) for _ in range(2000)]
               + [random.uniform(400, 7200) for _ in range(3000)]
               + [round(random.uniform(400, 7200), 1) for _ in range(2000)]
               + [float(v) for v in range(0, 100_001, 97)])


def edges():
    """Every band's edges, and a hair either side."""
    out = []
    for n in NR_BANDS + LTE_BANDS:
        for d in ("dl", "ul"):
            try:
                lo, hi = peer.get_frequency_range(n, d, release_3gpp=19)
            except ValueError:
                continue
            if lo != "N/A":
                out += [lo, hi, lo - 0.0001, hi + 0.0001, float(lo), float(hi)]
    return out


def in_only_ours(result):
    return result[0] == "value" and isinstance(result[1], list)


def test_frequencies_and_channels():
    calls = [(n,) for n in random.sample(range(0, 3_279_166), 4000)] + [(0,), (3_279_165,)]
    assert differences("get_frequency", calls) == []
    assert differences("get_nrarfcn", [(f,) for f in FREQUENCIES + edges()]) == []


def test_bands_by_frequency_and_channel():
    diffs = differences("get_bands_by_frequency", [(f,) for f in FREQUENCIES + edges()])
    # Only the bands nrarfcn lacks may be added.
    assert [d for d in diffs if [b for b in d[1][1] if b not in ONLY_OURS] != d[2][1]] == []
    calls = [(n,) for n in random.sample(range(0, 3_279_166), 4000)]
    diffs = differences("get_bands_by_nrarfcn", calls)
    assert [d for d in diffs if [b for b in d[1][1] if b not in ONLY_OURS] != d[2][1]] == []


def test_band_ranges_and_duplex():
    bands = [(b,) for b in NR_BANDS] + [(b,) for b in LTE_BANDS]
    skip = lambda b, *d: b in ONLY_OURS
    diffs = differences("get_duplex_mode", bands, skip)
    assert [d for d in diffs if d[0][0] not in SDL_NOT_FDD | SDL_NOT_SDO] == []
    assert {d[0][0] for d in diffs} <= SDL_NOT_FDD | SDL_NOT_SDO
    assert all(d[1] == ("value", "SDL") for d in diffs)
    with_direction = [(b, d) for (b,) in bands for d in ("", "dl", "ul")]
    assert differences("get_frequency_range", with_direction, skip) == []
    nr = [(b, d) for b in NR_BANDS for d in ("", "dl", "ul")]
    assert differences("get_nrarfcn_range", nr, skip) == []
    lte = [(b, d) for b in LTE_BANDS for d in ("", "dl", "ul")]
    assert differences("get_lte_earfcn_range", lte, skip) == []


def test_synchronization_raster():
    diffs = differences("get_gscn_range", [(b,) for b in NR_BANDS],
                        lambda b: b in ONLY_OURS)
    assert {d[0][0] for d in diffs} <= LISTED_GSCN | {"n100"}
    assert ours.get_gscn_range("n100") == (2303, 2307)
    for band in LISTED_GSCN:
        listed = ours.get_gscn_list(band)
        assert ours.get_gscn_range(band) == (listed[0], listed[-1])
    # Below 0.75 MHz and past the raster's top nrarfcn names no GSCN.
    skip = lambda f: f < 0.75 or f > 99_995
    assert differences("get_gscn_by_frequency", [(f,) for f in FREQUENCIES], skip) == []
    calls = [(g,) for g in range(0, 26700, 7)] + [(1,), (2,), (26639,), (26640,)]
    assert differences("get_frequency_by_gscn", calls) == []


def test_lte():
    channels = [(n,) for n in random.sample(range(0, 262_144), 6000)]
    channels += [(n,) for n in (0, 599, 65535, 65536, 262143)]
    skip = lambda n: any(ours.get_band_by_lte_earfcn(n) == b for b in ONLY_OURS) \
        if answer(ours.get_band_by_lte_earfcn, n)[0] == "value" else False
    assert differences("get_frequency_by_lte_earfcn", channels, skip) == []
    assert differences("get_band_by_lte_earfcn", channels, skip) == []
    freqs = [(f,) for f in FREQUENCIES + edges()]
    diffs = differences("get_lte_bands_by_frequency", freqs)
    assert [d for d in diffs if [b for b in d[1][1] if b not in ONLY_OURS] != d[2][1]] == []
    freqs += [(ours.get_frequency_by_lte_earfcn(n),) for (n,) in channels
              if answer(ours.get_frequency_by_lte_earfcn, n)[0] == "value"]
    diffs = differences("get_lte_earfcn_by_frequency", freqs)
    b47 = set(range(*ours.get_lte_earfcn_range("B47"))) | {ours.get_lte_earfcn_range("B47")[1]}
    assert [d for d in diffs if [n for n in d[1][1] if n not in b47] != d[2][1]] == []


BAD = [None, "x", 1.5, float("nan"), float("inf"), -1, 2**70, -(2**70), True, False, [], "n78"]


@pytest.mark.parametrize("name", ours.__all__)
def test_the_same_refusals(name):
    if name == "get_gscn_list":
        pytest.skip("get_gscn_list is Tessmark's own")
    for value in BAD:
        if name == "get_gscn_by_frequency" and value is False:
            continue  # 0 MHz: GSCN 2, where nrarfcn names -1
        mine = answer(getattr(ours, name), value, release_3gpp=19)
        theirs = answer(getattr(peer, name), value, release_3gpp=19)
        assert same(mine, theirs), (name, value, mine, theirs)
    for release in (16, 20, "17", 17.0, None):
        arg = {"get_duplex_mode": "n78", "get_nrarfcn_range": "n78", "get_frequency_range": "n78",
               "get_gscn_range": "n78", "get_lte_earfcn_range": "B1"}.get(name, 1)
        mine = answer(getattr(ours, name), arg, release_3gpp=release)
        theirs = answer(getattr(peer, name), arg, release_3gpp=release)
        assert mine[0] == theirs[0] and (mine[0] == "value" or mine == theirs), \
            (name, release, mine, theirs)
