# SPDX-License-Identifier: GPL-3.0-or-later
"""Tessmark's channel and carrier engine, from Python.

Each function answers what the command line's command of the same name
answers, as dicts with the field names of its ``--json`` output (a list of
them where the command writes several lines). Beside every ``*_mhz`` float
stands a ``*_hz`` int, exact::

    >>> import tessmark
    >>> tessmark.calc("n78", 636666)["dl_hz"]
    3549990000

A frequency given in MHz as a float is rounded to the nearest hertz, then
the engine's integer rules apply. A wrong type raises ``TypeError``; a value
the engine refuses raises ``ValueError`` with the engine's text, naming the
argument to change.

``find_many`` answers a sequence of values in one call, as compact tuples
``(band, link, channel, dl_hz, ul_hz)``. ``tessmark.nrarfcn`` is a drop-in
for the nrarfcn package's functions.
"""

import decimal
import json
import numbers
import re

from tessmark import _core

__all__ = ["find", "find_many", "calc", "carrier", "tdd", "interference", "bands", "Refused"]

# The keywords whose options drop a unit: --bw is bw_mhz.
_KEYWORDS = {"bw": "bw_mhz", "tolerance": "tolerance_khz"}


class Refused(ValueError):
    """A value the engine refuses; ``input`` names the argument to change, where one is named."""

    def __init__(self, message, input=None):
        super().__init__(message)
        self.input = input


def _number_text(value, name):
    """A number as the command line reads it: a float of MHz rounded to the hertz."""
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a number, not {type(value).__name__}")
    if isinstance(value, float):
        if value != value or value in (float("inf"), float("-inf")):
            raise Refused(f"{name} must be a finite number, not {value}", name)
        return _hz_text(round(decimal.Decimal(value) * 1_000_000))
    return str(value)


def _hz_text(hz):
    """Whole hertz as exact MHz text: 1842500000 -> '1842.5'."""
    sign, hz = ("-" if hz < 0 else ""), abs(hz)
    fraction = f"{hz % 1_000_000:06d}".rstrip("0")
    return f"{sign}{hz // 1_000_000}" + (f".{fraction}" if fraction else "")


def _query_text(value, kind, name):
    """A value of find's kind as its query line: exact MHz, or the channel number."""
    read = _core.find_value(value, kind, name)
    return _hz_text(read) if kind == "mhz" else str(read)


def _whole_text(value, name):
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name} must be an int, not {type(value).__name__}")
    return str(int(value))


# The longest argument a command line takes (Linux's MAX_ARG_STRLEN): a
# longer one is refused before the engine copies it.
_LONGEST = 131_072


def _text(value, name):
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    if len(value) > _LONGEST:
        raise Refused(f"{name} is {len(value):,} characters long; at most {_LONGEST:,} are read",
                      name)
    return value


def _option(name):
    """A keyword's command-line option: scs_common -> --scs-common, bw_mhz -> --bw."""
    for suffix in ("_mhz", "_khz", "_ms"):
        if name.endswith(suffix):
            name = name[: -len(suffix)]
            break
    return "--" + name.replace("_", "-")


def _options(kwargs):
    """Keyword arguments as options: True a flag, None or False left out."""
    args, names = [], {}
    for name, value in kwargs.items():
        if value is None or value is False:
            continue
        option = _option(name)
        names[option] = name
        if value is True:
            args.append(option)
        elif name.endswith(("_mhz", "_khz", "_ms")):
            args += [option, _number_text(value, name)]
        elif isinstance(value, str):
            args += [option, _text(value, name)]
        elif name.endswith(("_mhz", "_khz")) or isinstance(value, float):
            args += [option, _number_text(value, name)]
        else:
            args += [option, _whole_text(value, name)]
    return args, names


def _with_hz(value):
    """JSON as dicts, with a *_hz int beside every *_mhz number, exact."""
    if isinstance(value, list):
        return [_with_hz(v) for v in value]
    if not isinstance(value, dict):
        return float(value) if isinstance(value, decimal.Decimal) else value
    out = {}
    for key, v in value.items():
        out[key] = _with_hz(v)
        if key.endswith("_mhz") and isinstance(v, (decimal.Decimal, int)):
            out[key[:-4] + "_hz"] = int(decimal.Decimal(v) * 1_000_000)
        elif key.endswith("_mhz") and isinstance(v, list):
            out[key[:-4] + "_hz"] = [int(decimal.Decimal(x) * 1_000_000) for x in v]
    return out


def _lines(text):
    return [_with_hz(json.loads(line, parse_float=decimal.Decimal))
            for line in text.decode().splitlines() if line.strip()]


def _run(args, names, input="", empty_ok=False):
    """Run a command in this process and read its JSON lines."""
    status, out, err, refused = _core.run(args + ["--json"], input)
    message = err.decode().strip()
    if message.startswith("tessmark-cli: "):
        message = message[len("tessmark-cli: "):]
    rows = _lines(out)
    if status == 0 or (status == 1 and (rows or empty_ok)):
        return rows
    named = []

    def keyword(match):
        option = match.group(0)
        name = names.get(option) or _KEYWORDS.get(option[2:], option[2:].replace("-", "_"))
        named.append(name)
        return name

    message = re.sub(r"--[a-z][a-z0-9-]*", keyword, message.splitlines()[0] if message else "")
    given = set(names.values())
    # The engine names its input; a centre or a block is the form given.
    forms = {"centre": ("channel", "mhz", "point_a"), "ssb": ("ssb_arfcn", "gscn")}
    if refused in forms:
        refused = next((f for f in forms[refused] if f in given), forms[refused][0])
    if refused is not None and (refused in given or not named):
        named.insert(0, refused)
    for word, name in names.items():
        if not word.startswith("--") and word in message:
            named.append(name)
    raise Refused(message or "refused", named[0] if named else None)


def find(mhz=None, *, earfcn=None, uarfcn=None, nrarfcn=None, gscn=None, classic=None,
         tolerance_khz=None, tables="all", format=None, band=None):
    """Every carrier at a frequency (``mhz``) or named by one channel number of a kind.

    Give exactly one of ``mhz``, ``earfcn``, ``uarfcn``, ``nrarfcn``, ``gscn`` or
    ``classic``. Returns a list of dicts, as ``tessmark-cli find --json``; a
    frequency where no carrier lies gives an empty list.
    """
    given = {k: v for k, v in {"mhz": mhz, "earfcn": earfcn, "uarfcn": uarfcn,
                               "nrarfcn": nrarfcn, "gscn": gscn, "classic": classic}.items()
             if v is not None}
    if len(given) != 1:
        raise TypeError("find takes exactly one of mhz, earfcn, uarfcn, nrarfcn, gscn or classic")
    (kind, value), = given.items()
    args = ["find"] + ([] if kind == "mhz" else ["--kind", kind]) + [_query_text(value, kind, kind)]
    more, names = _options({"tolerance_khz": tolerance_khz, "tables": _text(tables, "tables"),
                            "format": format, "band": band})
    names["FREQ_MHZ"] = "mhz"
    return _run(args + more, names, empty_ok=True)


def find_many(values, kind="mhz", *, tolerance_khz=1.0, tables="all", as_dicts=False):
    """Every carrier of each value of a sequence, in one call.

    Returns a list with one entry per value: a list of ``(band, link,
    channel, dl_hz, ul_hz)`` tuples (``dl_hz`` or ``ul_hz`` None where the
    carrier has no such link), or with ``as_dicts=True`` a list of the dicts
    ``find`` gives. ``kind`` is one of 'mhz', 'earfcn', 'uarfcn', 'nrarfcn',
    'gscn' or 'classic'.
    """
    if not isinstance(kind, str):
        raise TypeError(f"kind must be a str, not {type(kind).__name__}")
    if isinstance(tolerance_khz, bool) or not isinstance(tolerance_khz, numbers.Real):
        raise TypeError(f"tolerance_khz must be a number, not {type(tolerance_khz).__name__}")
    if not as_dicts:
        return _core.find_many(values, kind, float(tolerance_khz), _text(tables, "tables"))
    # The arguments refused as the compact form refuses them, and each value
    # read as find and the compact form read it.
    _core.find_many([], kind, float(tolerance_khz), _text(tables, "tables"))
    texts = [_query_text(v, kind, f"values[{i}]") for i, v in enumerate(values)]
    args = ["find", "-", "--tables", tables]
    if kind == "mhz":
        args += ["--tolerance", _number_text(tolerance_khz, "tolerance_khz")]
    else:
        args += ["--kind", kind]
    rows = _run(args, {"--tolerance": "tolerance_khz", "--kind": "kind", "--tables": "tables"},
                "\n".join(texts) + "\n", empty_ok=True)
    # The batch answers the lines in order, each object naming its line;
    # a line with no carrier writes one "found": false. Equal lines in a
    # row get equal answers, so such a run is shared out evenly.
    out, at, i = [], 0, 0
    while i < len(texts):
        j = i
        while j < len(texts) and texts[j] == texts[i]:
            j += 1
        end = at
        while end < len(rows) and rows[end].get("query") == texts[i]:
            end += 1
        # As find gives them: the batch's own "query" and "found" dropped.
        found = [{k: v for k, v in r.items() if k not in ("query", "found")}
                 for r in rows[at:end] if r.get("found")]
        per = len(found) // (j - i)
        out += [found[k * per:(k + 1) * per] for k in range(j - i)]
        at, i = end, j
    return out


def calc(band, channel, uplink=False):
    """One channel of a band, as typed into the downlink box (the uplink box with ``uplink``)."""
    args = ["calc", _text(band, "band"), _whole_text(channel, "channel")]
    if uplink:
        args.append("--uplink")
    rows = _run(args, {"BAND": "band", "CHANNEL": "channel", "--uplink": "uplink"})
    return rows[0] if len(rows) == 1 else rows


def carrier(band, **options):
    """An NR or E-UTRA carrier, as ``tessmark-cli carrier --json``.

    Keywords are the command's options with underscores: ``bw_mhz``,
    ``channel``, ``mhz``, ``scs``, ``scs_common``, ``uplink``; the check form
    ``point_a``, ``nrb``, ``ssb_arfcn``, ``gscn``, ``offset_to_point_a``,
    ``kssb``, ``coreset0``; the broadcast form ``ssb_arfcn`` or ``gscn``,
    ``ssb_scs``, ``kssb``, ``offset_to_point_a``, ``pdcch_config_sib1``; the
    frame ``ssb_positions``, ``ssb_period``, ``tdd_scs``, ``period``,
    ``dl_slots``, ... Returns the carrier's dict; with ``all=True``, a list of
    one dict for each centre on which the carrier fits.
    """
    args, names = _options(options)
    names["BAND"] = "band"
    rows = _run(["carrier", _text(band, "band")] + args, names)
    return rows if options.get("all") or len(rows) != 1 else rows[0]


def tdd(band=None, **options):
    """A TDD pattern slot by slot (NR: ``scs``, ``period``, ``dl_slots``, ...; E-UTRA:
    ``subframe_assignment``, ``special_subframe``), as ``tessmark-cli tdd --json``."""
    args, names = _options(options)
    head = ["tdd"] + ([_text(band, "band")] if band is not None else [])
    rows = _run(head + args, names)
    return rows[0] if len(rows) == 1 else rows


def _transmitter(tx, i):
    if not isinstance(tx, tuple) or len(tx) not in (2, 3):
        raise TypeError(f"transmitters[{i}] must be (band, channel, bw_mhz) or (mhz, bw_mhz)")
    if len(tx) == 3:
        band, channel, bw = tx
        return f"{_text(band, 'band')}:{_whole_text(channel, 'channel')}:{_number_text(bw, 'bw_mhz')}"
    mhz, bw = tx
    return f"{_number_text(mhz, 'mhz')}:{_number_text(bw, 'bw_mhz')}"


def interference(transmitters, side="ue", order=5, harmonics=5, victim=None, own=False):
    """Which harmonics and intermodulation products of the transmitters land in which band.

    ``transmitters`` is a sequence of ``(band, channel, bw_mhz)`` or ``(mhz,
    bw_mhz)`` tuples. Returns a list of dicts, as ``tessmark-cli interference --json``.
    """
    txs = [_transmitter(tx, i) for i, tx in enumerate(transmitters)]
    args, names = _options({"side": _text(side, "side"), "order": order,
                            "harmonics": harmonics, "victim": victim, "own": own})
    names["TX"] = "transmitters"
    return _run(["interference"] + txs + args, names, empty_ok=True)


def bands(tables="all"):
    """Every band of the catalogues ('classic', '3gpp' or 'all'), as ``tessmark-cli bands --json``."""
    return _run(["bands", "--tables", _text(tables, "tables")], {"--tables": "tables"})
