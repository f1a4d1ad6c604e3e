# SPDX-License-Identifier: GPL-3.0-or-later
"""find_many as a hostile caller meets it: bad values refused alike by
find and both forms of find_many, threads that cannot start, and Ctrl+C
over an endless iterable."""

import itertools
import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest

import tessmark
from tessmark import _core

# (value, kind, exception, message) where find raises; the same value at
# index 1 of find_many raises the same, its message naming values[1].
REFUSED = [
    (-3, "mhz", tessmark.Refused, "-3 MHz is negative"),
    (-0.5, "mhz", tessmark.Refused, "-0.5 MHz is negative"),
    (float("nan"), "mhz", tessmark.Refused, "nan is not a number of MHz"),
    (float("inf"), "mhz", tessmark.Refused, "inf is not a number of MHz"),
    (float("-inf"), "mhz", tessmark.Refused, "-inf is not a number of MHz"),
    (1e400, "mhz", tessmark.Refused, "inf is not a number of MHz"),
    (10**400, "mhz", tessmark.Refused, "MHz is above the limit of 1000000 MHz"),
    (1_000_001, "mhz", tessmark.Refused, "1000001 MHz is above the limit of 1000000 MHz"),
    (True, "mhz", TypeError, "must be a number of MHz, not bool"),
    ("1842.5", "mhz", TypeError, "must be a number of MHz, not str"),
    (-1, "nrarfcn", tessmark.Refused, "NR-ARFCN -1 is negative"),
    (2**31, "nrarfcn", tessmark.Refused, "NR-ARFCN 2147483648 is out of range"),
    (False, "earfcn", TypeError, "must be an int, not bool"),
    (1575.0, "earfcn", TypeError, "must be an int, not float"),
]


@pytest.mark.parametrize("value, kind, error, message", REFUSED)
def test_find_and_both_forms_of_find_many_refuse_alike(value, kind, error, message):
    with pytest.raises(error) as alone:
        tessmark.find(**{kind: value})
    assert message in str(alone.value)
    for as_dicts in (False, True):
        with pytest.raises(error) as many:
            tessmark.find_many([1842.5 if kind == "mhz" else 1575, value], kind,
                               as_dicts=as_dicts)
        assert str(many.value).startswith("values[1]"), many.value
        assert message in str(many.value), many.value
        assert "FREQ_MHZ" not in str(many.value) and "CHANNEL" not in str(many.value)
        if error is tessmark.Refused:
            assert many.value.input == "values[1]"


def test_values_at_the_edges_are_answered_alike():
    for value in (0, -0.0, 1_000_000, 3300.0075, 2**31 - 1):
        kind = "mhz" if isinstance(value, float) or value != 2**31 - 1 else "nrarfcn"
        one = tessmark.find(**{kind: value}, **({"tolerance_khz": 1} if kind == "mhz" else {}))
        assert tessmark.find_many([value], kind, as_dicts=True) == [one]
        assert len(tessmark.find_many([value], kind)[0]) == len(one)


def test_a_thread_that_cannot_start_leaves_the_work_to_the_others():
    values = [1842.5, 936.4, 3489.42] * 30_000
    whole = tessmark.find_many(values)
    try:
        for n in (1, 0):  # the second thread fails; then every one
            _core._fail_thread_starts_after(n)
            assert tessmark.find_many(values) == whole
    finally:
        _core._fail_thread_starts_after(-1)


def test_ctrl_c_interrupts_an_endless_find_many():
    script = textwrap.dedent("""
        import itertools, sys, tessmark
        print("started", flush=True)
        try:
            tessmark.find_many(itertools.repeat(1842.5))
        except KeyboardInterrupt:
            print("interrupted", flush=True)
            sys.exit(0)
        sys.exit(3)
    """)
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ))
    try:
        assert child.stdout.readline().strip() == "started"
        time.sleep(1.0)  # well into the search
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        line = child.stdout.readline().strip()
        assert line == "interrupted"
        # One batch is a few tens of milliseconds here; 2 s is the bound.
        assert time.monotonic() - sent < 2.0
        assert child.wait(timeout=5) == 0
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()


def test_the_endless_iterable_is_not_read_past_a_refusal():
    # A refusal ends the call at once, not at the end of the iterable.
    with pytest.raises(tessmark.Refused):
        tessmark.find_many(itertools.chain([1842.5, float("nan")], itertools.repeat(1.0)))
