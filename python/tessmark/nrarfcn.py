# SPDX-License-Identifier: GPL-3.0-or-later
"""The nrarfcn package's functions, answered from Tessmark's tables.

``import tessmark.nrarfcn as nr`` replaces ``import nrarfcn as nr``: the same
names, arguments, Python types, band names, order and errors (a
``ValueError`` with nrarfcn's message for every input nrarfcn refuses). The
argument ``release_3gpp`` is checked as nrarfcn checks it (17, 18 or 19;
nrarfcn's own LTE tables are Rel-19 alone, so an LTE band at 17 or 18 is
refused as nrarfcn refuses it), but every answer comes from Tessmark's
tables, the newest release, whatever its value.

Where nrarfcn is wrong, Tessmark's answer is the right one. Compared at
``release_3gpp=19``, the deliberate differences are:

- n46, n96 and n102 allow only listed GSCNs: ``get_gscn_range`` gives the
  ends of the list, and ``get_gscn_list(band)`` the list itself.
- n100's synchronization raster is GSCN 2303 to 2307, not (2303, 41638).
- B29, B32, B67, B69, B75 and B76 are downlink-only: SDL, not FDD; B107,
  B108, B112 and B113 are SDL too, not "SDO".
- Tessmark knows n47, B47 and n254 to n256, which nrarfcn does not (so
  ``get_bands_by_frequency(5900.0)`` is ``['n46', 'n47']``).
- ``get_gscn_by_frequency`` names a GSCN of the raster: below 0.75 MHz that
  is GSCN 2 (nrarfcn: -1, 0 or 1) and near 100 GHz GSCN 26639 (nrarfcn:
  26640, past the raster).

Every frequency returned is the exact value's nearest double, as
nrarfcn's are.
"""

from tessmark import _core
from tessmark._core import get_bands_by_frequency, get_frequency, get_nrarfcn

__all__ = [
    "get_frequency", "get_nrarfcn", "get_bands_by_frequency", "get_bands_by_nrarfcn",
    "get_duplex_mode", "get_nrarfcn_range", "get_frequency_range", "get_gscn_by_frequency",
    "get_frequency_by_gscn", "get_gscn_range", "get_gscn_list", "get_frequency_by_lte_earfcn",
    "get_lte_earfcn_by_frequency", "get_lte_bands_by_frequency", "get_band_by_lte_earfcn",
    "get_lte_earfcn_range",
]

_NR = {b["name"]: b for b in _core.nr_bands()}
_LTE = {b["name"]: b for b in _core.eutra_bands()}
_NR_BY_NUMBER = sorted(_NR.values(), key=lambda b: b["number"])
_LTE_BY_NUMBER = sorted(_LTE.values(), key=lambda b: b["number"])
_LAST_NRARFCN = _core.LAST_NRARFCN
_LAST_EARFCN = 262_143
_GSCN_FIRST, _GSCN_LAST = 2, 26639


def _release(release, table):
    if not isinstance(release, int):
        raise ValueError("3GPP release must be an integer.")
    if release not in (17, 18, 19):
        raise ValueError(f'Could not load table "{table}" for 3GPP Rel {release}. '
                         "Supported releases: 17, 18, 19.")


def _lte_release(release, table, default_none=False):
    """nrarfcn holds its LTE tables at Rel-19 alone; None is the default only where it is one."""
    if release is None and default_none:
        return
    _release(release, table)
    if release != 19:
        raise ValueError(f'Could not load table "{table}" for 3GPP Rel {release}. '
                         "Supported releases: 17, 18, 19.")


def _frequency(value, dot=True):
    if not isinstance(value, (int, float)):
        raise ValueError("Frequency must be a float or an integer" + ("." if dot else ""))
    if value < 0 or value > 100_000:
        raise ValueError("Frequency must be between 0 and 100,000 (MHz)" + ("." if dot else ""))


def _hz(mhz):
    return round(mhz * 1_000_000)


def _mhz(hz):
    """Whole megahertz as an int, as nrarfcn's tables write them; else a float."""
    return hz // 1_000_000 if hz % 1_000_000 == 0 else hz / 1e6


def _nr_band(band, table_release, table):
    """An NR band named as nrarfcn takes one: 78 or 'n78'."""
    if isinstance(band, int):
        name = f"n{band}"
    elif isinstance(band, str) and band.startswith("n"):
        name = band
    else:
        raise ValueError("The band must be an integer or a string starting with 'n': "
                         "12, 'n12', 101, 'n101', etc.")
    _release(table_release, table)
    if name not in _NR:
        raise ValueError(f"Invalid band: {name}.")
    return _NR[name]


def _lte_band(band):
    if isinstance(band, int):
        name = f"B{band}"
    elif isinstance(band, str) and band[:1] in ("B", "b"):
        name = "B" + band[1:]
    else:
        raise ValueError("The LTE band must be an integer or a string starting with 'B': "
                         "12, 'B12', 101, 'B101', etc.")
    if name not in _LTE:
        raise ValueError(f"Invalid band: {name}.")
    return _LTE[name]


def _direction(band, direction):
    if direction not in ("", "dl", "ul"):
        raise ValueError(f"Invalid direction: {direction}. "
                         "Must be 'dl', 'ul' or default value (empty string).")
    if direction == "":
        return "ul" if band["dl_hz"] is None else "dl"
    return direction


def get_bands_by_nrarfcn(nrarfcn: int, release_3gpp: int = 17) -> list:
    """The NR bands whose downlink or uplink frequency range holds the NR-ARFCN's frequency."""
    _release(release_3gpp, "freq_nrarfcn")
    if not isinstance(nrarfcn, int):
        raise ValueError("NR-ARFCN must be an integer.")
    if nrarfcn < 0 or nrarfcn > _LAST_NRARFCN:
        raise ValueError("NR-ARFCN must be between 0 and 3,279,165.")
    hz = _core.nr_arfcn_hz(int(nrarfcn))
    out = []
    for b in _NR_BY_NUMBER:
        if any(r is not None and r[0] <= hz <= r[1] for r in (b["dl_hz"], b["ul_hz"])):
            out.append(b["name"])
    return out


def get_duplex_mode(band, release_3gpp=None) -> str:
    """'FDD', 'TDD', 'SDL' or 'SUL' for an NR band ('n78', 78) or an LTE band ('B66')."""
    if not isinstance(band, (str, int)):
        raise ValueError("Band must be a string or integer.")
    if isinstance(band, str) and band[:1] in ("B", "b"):
        _lte_release(release_3gpp, "lte_bands", default_none=True)
        found = _LTE.get("B" + band[1:])
    else:
        _release(17 if release_3gpp is None else release_3gpp, "bands_fr1")
        found = _NR.get(f"n{band}" if isinstance(band, int) else band)
    if found is None:
        raise ValueError(f"Band {f'n{band}' if isinstance(band, int) else band} not in table.")
    return found["duplex"]


def get_nrarfcn_range(band, direction="", release_3gpp: int = 17) -> tuple:
    """(first, last) NR-ARFCN of an NR band's link ('dl' unless uplink only), or ('N/A', 'N/A')."""
    b = _nr_band(band, release_3gpp, "applicable_nrarfcn_fr1")
    r = b[_direction(b, direction) + "_channels"]
    return ("N/A", "N/A") if r is None else tuple(r)


def get_frequency_range(band, direction="", release_3gpp=None) -> tuple:
    """(low, high) MHz of a band's link, NR or LTE, or ('N/A', 'N/A')."""
    if isinstance(band, str) and band[:1] in ("B", "b"):
        _lte_release(release_3gpp, "lte_bands", default_none=True)
        b = _lte_band(band)
    else:
        b = _nr_band(band, 17 if release_3gpp is None else release_3gpp, "bands_fr1")
    r = b[_direction(b, direction) + "_hz"]
    return ("N/A", "N/A") if r is None else (_mhz(r[0]), _mhz(r[1]))


def get_gscn_by_frequency(freq: float, release_3gpp: int = 17) -> int:
    """The GSCN nearest a frequency in MHz, always one of the raster (2 to 26639)."""
    _frequency(freq, dot=False)
    _release(release_3gpp, "gscn_parameters")
    if freq != freq:
        raise ValueError("Expected to have found a frequency in the table, but didn't")
    # As nrarfcn rounds: the nearest point of the row's own raster.
    if freq < 3000:
        best = None
        n0 = int(freq / 1.2)
        for n in range(max(1, n0 - 1), min(2499, n0 + 1) + 1):
            for m in (1, 3, 5):
                d = abs(n * 1.2 + m * 0.05 - freq)
                if best is None or d < best[0]:
                    best = (d, 3 * n + (m - 3) // 2)
        # The first GSCN above 3000 MHz may be the nearer.
        gscn = best[1] if best[0] <= 3000 - freq else 7499
    elif freq <= 24250:
        gscn = 7499 + round((freq - 3000) / 1.44)
    else:
        gscn = 22256 + round((freq - 24250.08) / 17.28)
    return min(max(gscn, _GSCN_FIRST), _GSCN_LAST)


def get_frequency_by_gscn(gscn: int, release_3gpp: int = 17) -> float:
    """The SS/PBCH block reference frequency of a GSCN in MHz."""
    if not isinstance(gscn, int):
        raise ValueError("GSCN must be an integer")
    hz = _core.gscn_hz(int(gscn)) if _GSCN_FIRST <= gscn <= _GSCN_LAST else None
    if hz is None:
        raise ValueError("GSCN must be between 2 and 26639")
    _release(release_3gpp, "gscn_parameters")
    return hz / 1e6


def get_gscn_range(band, release_3gpp: int = 17) -> tuple:
    """(first, last) GSCN of an NR band's synchronization raster (a listed band: its list's ends)."""
    b = _nr_band(band, release_3gpp, "applicable_ss_raster_fr1")
    if b["gscn_range"] is None:
        raise ValueError(f"Invalid band: {b['name']}.")
    return tuple(b["gscn_range"])


def get_gscn_list(band, release_3gpp: int = 17) -> list:
    """Every GSCN an NR band's block may sit on, ascending: the listed ones of n46, n96 and n102."""
    b = _nr_band(band, release_3gpp, "applicable_ss_raster_fr1")
    if b["gscn_list"]:
        return list(b["gscn_list"])
    if b["gscn_range"] is None:
        raise ValueError(f"Invalid band: {b['name']}.")
    gscns = set()
    for scs_row in _core.gscn_rows(b["name"]):
        first, step, last = scs_row
        gscns.update(range(first, last + 1, step))
    return sorted(gscns)


def _earfcn(earfcn, release):
    if not isinstance(earfcn, int):
        raise ValueError("LTE EARFCN must be an integer.")
    _lte_release(release, "lte_earfcn")
    if earfcn < 0 or earfcn > _LAST_EARFCN:
        raise ValueError("LTE EARFCN must be between 0 and 262,143.")
    found = _core.eutra_channel(int(earfcn))
    if not found:
        raise ValueError("LTE EARFCN is not valid.")
    return found[0]


def get_frequency_by_lte_earfcn(earfcn: int, release_3gpp: int = 19) -> float:
    """The frequency of an LTE EARFCN in MHz."""
    return _earfcn(earfcn, release_3gpp)[2] / 1e6


def get_band_by_lte_earfcn(earfcn: int, release_3gpp: int = 19) -> str:
    """The LTE band of an EARFCN: 'B1'."""
    return f"B{_earfcn(earfcn, release_3gpp)[0]}"


def get_lte_earfcn_by_frequency(frequency: float, release_3gpp: int = 19) -> list:
    """Every LTE EARFCN, downlink or uplink, whose frequency is ``frequency`` MHz, ascending."""
    _frequency(frequency)
    _lte_release(release_3gpp, "lte_earfcn")
    if frequency != frequency:
        raise ValueError("cannot convert float NaN to integer")
    return sorted({n for _, n in _core.eutra_channels_at(_hz(frequency))})


def get_lte_bands_by_frequency(frequency: float, release_3gpp: int = 19) -> list:
    """The LTE bands whose downlink or uplink range holds ``frequency`` MHz, edges included."""
    _frequency(frequency)
    _lte_release(release_3gpp, "lte_bands")
    out = []
    for b in _LTE_BY_NUMBER:
        for link in ("dl_hz", "ul_hz"):
            r = b[link]
            if r is not None and r[0] / 1e6 <= frequency <= r[1] / 1e6:
                out.append(b["name"])
                break
    return out


def get_lte_earfcn_range(band, direction="", release_3gpp: int = 19) -> tuple:
    """(first, last) EARFCN of an LTE band's link ('dl' by default), or ('N/A', 'N/A')."""
    b = _lte_band(band)
    _lte_release(release_3gpp, "lte_earfcn")
    if direction not in ("", "dl", "ul"):
        raise ValueError(f"Invalid direction: {direction}. "
                         "Must be 'dl', 'ul' or default value (empty string).")
    r = b[(direction or "dl") + "_channels"]
    return ("N/A", "N/A") if r is None else tuple(r)
