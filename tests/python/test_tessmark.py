# SPDX-License-Identifier: GPL-3.0-or-later
"""The tessmark module as a script uses it: the worked values, its answers
against the command line's own --json, find_many, and bad input, which
raises and never crashes."""

import json
import math
import os
import subprocess

import pytest

import tessmark
import tessmark.nrarfcn as nr

CLI = os.environ.get("TESSMARK_CLI", "tessmark-cli")


def cli_json(*args):
    out = subprocess.run([CLI, *args, "--json"], capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines()]


@pytest.mark.parametrize("call, want", [
    (lambda: nr.get_frequency(620000), 3300.0),
    (lambda: nr.get_bands_by_frequency(1850.0), ["n2", "n3", "n25"]),
    (lambda: nr.get_lte_earfcn_by_frequency(2140.0), [300, 2250, 4450, 65836, 66736]),
    (lambda: nr.get_nrarfcn(3300.0075), 620000),
    (lambda: nr.get_nrarfcn(3300.0225), 620002),
    (lambda: nr.get_frequency_range("n78"), (3300, 3800)),
    (lambda: nr.get_frequency(True), 0.005),
    (lambda: nr.get_bands_by_frequency(float("nan")), []),
    (lambda: nr.get_bands_by_frequency(5900.0), ["n46", "n47"]),
    (lambda: nr.get_gscn_range("n100"), (2303, 2307)),
    (lambda: nr.get_duplex_mode("B29"), "SDL"),
    (lambda: nr.get_duplex_mode("B107"), "SDL"),
    (lambda: nr.get_nrarfcn_range("n80", "dl"), ("N/A", "N/A")),
    (lambda: nr.get_gscn_by_frequency(0.0), 2),
    (lambda: nr.get_gscn_list("n46")[:2], [8996, 9010]),
])
def test_worked_values(call, want):
    got = call()
    assert got == want and type(got) is type(want)


@pytest.mark.parametrize("call, message", [
    (lambda: nr.get_frequency(3279166), "NR-ARFCN must be between 0 and 3,279,165."),
    (lambda: nr.get_frequency("620000"), "NR-ARFCN must be an integer."),
    (lambda: nr.get_frequency(620000.0), "NR-ARFCN must be an integer."),
    (lambda: nr.get_nrarfcn(float("nan")), "Frequency is not valid."),
    (lambda: nr.get_nrarfcn(10**400), "Frequency must be between 0 and 100,000 (MHz)."),
    (lambda: nr.get_frequency(2**200), "NR-ARFCN must be between 0 and 3,279,165."),
    (lambda: nr.get_frequency(1, release_3gpp=16),
     'Could not load table "freq_nrarfcn" for 3GPP Rel 16. Supported releases: 17, 18, 19.'),
])
def test_nrarfcn_refusals(call, message):
    with pytest.raises(ValueError) as e:
        call()
    assert str(e.value) == message


def without_hz(value):
    """The dicts as the command line writes them: every *_hz beside a *_mhz dropped."""
    if isinstance(value, list):
        return [without_hz(v) for v in value]
    if not isinstance(value, dict):
        return value
    return {k: without_hz(v) for k, v in value.items()
            if not (k.endswith("_hz") and k[:-3] + "_mhz" in value)}


@pytest.mark.parametrize("ours, args", [
    (lambda: [tessmark.carrier("n78", bw_mhz=100, scs=30, channel=636666)],
     ["carrier", "n78", "--bw", "100", "--scs", "30", "--channel", "636666"]),
    (lambda: [tessmark.carrier("n78", bw_mhz=100, scs=30, channel=636666, period_ms=5, dl_slots=7,
                               dl_symbols=6, ul_slots=2, ul_symbols=4, pdcch_config_sib1=164)],
     ["carrier", "n78", "--bw", "100", "--scs", "30", "--channel", "636666", "--period", "5",
      "--dl-slots", "7", "--dl-symbols", "6", "--ul-slots", "2", "--ul-symbols", "4",
      "--pdcch-config-sib1", "164"]),
    (lambda: [tessmark.carrier("n78", scs=30, point_a=633684, nrb=273, ssb_arfcn=636768,
                               offset_to_point_a=394, kssb=0)],
     ["carrier", "n78", "--scs", "30", "--point-a", "633684", "--nrb", "273", "--ssb-arfcn",
      "636768", "--offset-to-point-a", "394", "--kssb", "0"]),
    (lambda: [tessmark.carrier("n78", ssb_arfcn=636768, ssb_scs=30, kssb=0, offset_to_point_a=394,
                               scs_common=30, pdcch_config_sib1=164)],
     ["carrier", "n78", "--ssb-arfcn", "636768", "--ssb-scs", "30", "--kssb", "0",
      "--offset-to-point-a", "394", "--scs-common", "30", "--pdcch-config-sib1", "164"]),
    (lambda: [tessmark.carrier("B3", bw_mhz=20, mhz=1842.5)],
     ["carrier", "B3", "--bw", "20", "--mhz", "1842.5"]),
    (lambda: tessmark.carrier("n28", bw_mhz=40, all=True),
     ["carrier", "n28", "--bw", "40", "--all"]),
    (lambda: tessmark.carrier("B20", bw_mhz=10, all=True),
     ["carrier", "B20", "--bw", "10", "--all"]),
    (lambda: [tessmark.tdd("n78", scs=30, period_ms=5, dl_slots=7, dl_symbols=6, ul_slots=2,
                           ul_symbols=4)],
     ["tdd", "n78", "--scs", "30", "--period", "5", "--dl-slots", "7", "--dl-symbols", "6",
      "--ul-slots", "2", "--ul-symbols", "4"]),
    (lambda: [tessmark.tdd("B40", subframe_assignment=2, special_subframe=7)],
     ["tdd", "B40", "--subframe-assignment", "2", "--special-subframe", "7"]),
    (lambda: tessmark.interference([("n3", 349500, 20), (1950.0, 5)], order=3),
     ["interference", "n3:349500:20", "1950:5", "--order", "3"]),
    (lambda: tessmark.interference([("B20", 24300, 10)], side="bs", harmonics=3),
     ["interference", "B20:24300:10", "--side", "bs", "--harmonics", "3"]),
    (lambda: tessmark.find(1842.5), ["find", "1842.5"]),
    (lambda: tessmark.find(earfcn=1575), ["find", "--kind", "earfcn", "1575"]),
    (lambda: [tessmark.calc("P-GSM 900", 7)], ["calc", "P-GSM 900", "7"]),
    (lambda: tessmark.bands(tables="3gpp"), ["bands", "--tables", "3gpp"]),
])
def test_answers_equal_the_command_lines_json(ours, args):
    mine, theirs = ours(), cli_json(*args)
    assert len(mine) == len(theirs) > 0
    for a, b in zip(mine, theirs):
        assert without_hz(a) == b
        for key, value in a.items():
            if key.endswith("_hz") and key[:-3] + "_mhz" in a:
                mhz = a[key[:-3] + "_mhz"]
                if isinstance(value, int):
                    assert math.isclose(value / 1e6, mhz, abs_tol=1e-9), key


def test_hz_beside_mhz_is_exact():
    row = tessmark.calc("n78", 636666)
    assert row["dl_hz"] == 3_549_990_000 and isinstance(row["dl_hz"], int)
    # 3300.0075 MHz rounds to the hertz 3300007500: between two channels.
    assert tessmark.find(3300.0075) == []
    assert tessmark.find(3300.0075, tolerance_khz=10)[0]["offset_khz"] != 0


def test_find_many():
    values = [1842.5, 3500.003, 2140.0, 0, 999_999.0, 936.4, 1842.5]
    compact = tessmark.find_many(values)
    assert len(compact) == len(values)
    assert ("E-UTRA Band 3", "DL", 1575, 1_842_500_000, 1_747_500_000) in compact[0]
    assert compact[1] == [] and compact[3] == [] and compact[4] == []
    assert compact[0] == compact[6]
    dicts = tessmark.find_many(values, as_dicts=True)
    for hits, value in zip(dicts, values):
        assert hits == tessmark.find(value)
    assert tessmark.find_many(v for v in values[:1]) == compact[:1]
    by_channel = tessmark.find_many([1575, 300], kind="earfcn")
    assert [h[2] for h in by_channel[0]] == [1575] * len(by_channel[0])


@pytest.mark.parametrize("call, error", [
    (lambda: tessmark.calc(78, 636666), TypeError),
    (lambda: tessmark.calc("n78", "636666"), TypeError),
    (lambda: tessmark.calc("n78", 636666.0), TypeError),
    (lambda: tessmark.carrier("n78", bw_mhz="100", channel=636666), TypeError),
    (lambda: tessmark.find_many(["1842.5"]), TypeError),
    (lambda: tessmark.find_many([1.5], kind="earfcn"), TypeError),
    (lambda: tessmark.find_many(None), TypeError),
    (lambda: tessmark.find_many({1842.5: 1, "x": 2}), TypeError),
    (lambda: tessmark.interference([("n3", 1)]), TypeError),
    (lambda: tessmark.find(), TypeError),
    (lambda: tessmark.carrier("n78", bw_mhz=float("nan"), channel=636666), ValueError),
    (lambda: tessmark.carrier("n78", bw_mhz=1e300, channel=636666), ValueError),
    (lambda: tessmark.carrier("n78", bw_mhz=100, channel=2**80), ValueError),
    (lambda: tessmark.calc("n999", 1), ValueError),
    (lambda: tessmark.find_many([1.0], kind="watts"), ValueError),
    (lambda: tessmark.find(mhz=-5.0), ValueError),
])
def test_bad_input_raises(call, error):
    with pytest.raises(error):
        call()


def test_an_argument_longer_than_a_command_line_takes_is_refused():
    with pytest.raises(tessmark.Refused) as e:
        tessmark.calc("n" * 200_000, 1)
    assert e.value.input == "band" and "200,000 characters" in str(e.value)
    with pytest.raises(tessmark.Refused) as e:
        tessmark.carrier("n78", bw_mhz=100, channel=636666, ssb_positions="1" * 200_000)
    assert e.value.input == "ssb_positions"


def test_find_many_refuses_a_value_as_it_comes():
    # An endless stream whose first value is no number: refused at once,
    # not read whole.
    def endless():
        yield b"\x00\xff binary"
        while True:
            yield 1842.5
    with pytest.raises(TypeError, match=r"values\[0\]"):
        tessmark.find_many(endless())
    # More values than one batch: every one answered, in order.
    many = [1842.5, 3500.003] * 40_000
    answers = tessmark.find_many(many)
    assert len(answers) == len(many) and answers[79_998] == answers[0] and answers[79_999] == []


def test_a_refusal_names_the_argument():
    with pytest.raises(tessmark.Refused) as e:
        tessmark.carrier("n78", bw_mhz=100, scs=30)
    assert e.value.input == "channel" and "channel" in str(e.value)
    with pytest.raises(tessmark.Refused) as e:
        tessmark.carrier("n78", bw_mhz=7, channel=636666)
    assert "n78 lists 10, 15, 20" in str(e.value) and e.value.input == "bw_mhz"
    frame = dict(bw_mhz=100, scs=30, channel=636666)
    for keyword, value in (("ssb_positions", "101"), ("pdcch_config_sib1", 300), ("period_ms", 7)):
        with pytest.raises(tessmark.Refused) as e:
            tessmark.carrier("n78", **frame, **{keyword: value})
        assert e.value.input == keyword and keyword in str(e.value), e.value


HOSTILE = [None, float("nan"), float("inf"), float("-inf"), 2**64, -(2**64), 10**400, "",
           "\x00\x1b[2J", b"n78", [], {}, object(), 1e308, -0.0]


def test_hostile_values_raise_and_never_crash():
    calls = [getattr(nr, name) for name in nr.__all__]
    calls += [lambda v: tessmark.find(v), lambda v: tessmark.find(earfcn=v),
              lambda v: tessmark.calc("n78", v), lambda v: tessmark.calc(v, 1),
              lambda v: tessmark.carrier("n78", bw_mhz=v, channel=636666),
              lambda v: tessmark.carrier("n78", bw_mhz=100, channel=v),
              lambda v: tessmark.tdd("n78", scs=v, period_ms=5, dl_slots=7, dl_symbols=6,
                                     ul_slots=2, ul_symbols=4),
              lambda v: tessmark.interference([(v, 10)]),
              lambda v: tessmark.find_many([v]), lambda v: tessmark.find_many(v),
              lambda v: tessmark.bands(v)]
    for call in calls:
        for value in HOSTILE:
            try:
                call(value)
            except (TypeError, ValueError):
                pass
