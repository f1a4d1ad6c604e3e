# SPDX-License-Identifier: GPL-3.0-or-later
"""Bash completion of tessmark-cli, typed into a real interactive bash.

A pseudo-terminal runs `bash -i` with Debian's bash-completion and our
completion file loaded; the test types the keys a user types, Tab included,
and then runs the completed line, so a badly quoted completion fails the
command it makes.
    completion_test.py DIR_OF_TESSMARK_CLI COMPLETION_FILE
"""

import os
import pty
import select
import sys
import tempfile
import time

failures = []
PROMPT = "READY> "


def read_until(fd, marker, timeout=15):
    out = b""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
            if marker.encode() in out:
                return out.decode(errors="replace")
    return out.decode(errors="replace")


def type_keys(fd, keys):
    for part in keys:
        os.write(fd, part.encode())
        time.sleep(0.3 if part.endswith("\t") else 0.05)


def main():
    cli_dir, completion = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp()
    rc = os.path.join(home, "bashrc")
    with open(rc, "w") as f:
        f.write("source /usr/share/bash-completion/bash_completion\n")
        f.write(f"source {completion}\n")
        f.write(f"export PATH={cli_dir}:$PATH\n")
        f.write(f"PS1='{PROMPT}'\n")
    env = {"HOME": home, "TERM": "dumb", "INPUTRC": "/dev/null", "PATH": os.environ["PATH"],
           "LC_ALL": "C.UTF-8"}
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(home)
        os.execvpe("bash", ["bash", "--noprofile", "--rcfile", rc, "-i"], env)
    read_until(fd, PROMPT)

    cases = [
        # (name, keys typed, text the completed command must print)
        ("quoted band", ['tessmark-cli calc "P-GSM\t', " 7\r"], "Band:             P-GSM 900 (GSM)"),
        ("unquoted band", ["tessmark-cli calc P-GSM\t", " 7\r"], "Downlink (DL):    936.40 MHz"),
        ("quoted with parenthesis", ['tessmark-cli calc "TAC\t', " 1\r"],
         "Band:             TACS (Japan) (CDMA)"),
        ("single-quoted", ["tessmark-cli calc 'GSM 45\t", " 259\r"], "Band:             GSM 450"),
        ("dump band", ['tessmark-cli dump --band "GSM 48\t', " | head -2\r"], "GSM 480"),
        ("power band", ['tessmark-cli power GSM "DCS\t', " 1\r"], "GSM, DCS 1800, power class 1"),
        ("power classes", ['tessmark-cli power GSM "DCS 1800" E\t\t', "3\r"],
         "GSM, DCS 1800, power class E3"),
        ("command", ["tessmark-cli fi\t", "869.07 --tol\t", "0\r"], "Cell 800"),
        ("find format", ["tessmark-cli find 890.2 --format G\t", "\r"], "GSM 850"),
        ("format with a slash", ["tessmark-cli find 869.07 --format IS\t", "\r"],
         "IS-136/AMPS  Cell 800 (IS-136/AMPS)"),
        ("tables", ["tessmark-cli find 3489.42 --tables 3\t", "\r"], "NR Band n78"),
        ("kind", ["tessmark-cli find 1575 --kind ea\t", "\r"], "E-UTRA Band 3"),
        ("carrier", ["tessmark-cli carr\t", "n7\t", "8 --bw 100 --sc\t", "-common 3\t",
                     " --chan\t", " 636666\r"], "Point A:           3500.85 MHz"),
        ("find band", ['tessmark-cli find 890.2 --band "GSM 8\t', "\r"], "GSM 850"),
        ("nr band", ['tessmark-cli calc "NR Band n25\t', "8\t", " 2016667\r"],
         "TDD frequency:    24250.08 MHz"),
        ("short form", ["tessmark-cli calc n7\t", "8 632628\r"], "3489.42 MHz"),
        ("interference", ["tessmark-cli interf\t", "B17\t", "23790:10 --si\t", "u\t", "\r"],
         "E-UTRA Band 17 UL 23790"),
        # carrier's --scs and --bw offer what the band lists: n41's 60 kHz
        # (not 15 or 30 from "6"), B3's 1.4 MHz.
        ("carrier scs", ["tessmark-cli carrier n41 --scs 6\t", " --bw 10\t", " --all | head -1\r"],
         "500202  2501.01 MHz"),
        ("carrier bandwidth", ["tessmark-cli carrier B3 --bw 1.\t", " --channel 1575\r"],
         "1.4 MHz at 15 kHz"),
        # tdd offers TDD bands (B40, not B4), the band's SCSs, the
        # periodicities and the cyclic prefixes.
        ("tdd nr", ["tessmark-cli tdd n257 --scs 12\t", " --period 0.6\t",
                    " --dl-slots 3 --dl-symbols 0 --ul-slots 1 --ul-symbols 0\r"],
         "Pattern1:          0.625 ms, 5 slots: DDDFU"),
        ("tdd lte", ["tessmark-cli tdd B4\t", "0 --subframe-assignment 2 --special-subframe 7 --cp ext\t",
                     "\r"], "Special subframe:  7, extended downlink and extended uplink prefix"),
        # --export and --syntax offer the three syntaxes; check, the files.
        ("export", ["tessmark-cli carrier n78 --bw 100 --scs 30 --channel 636666 --expo\t",
                    " rr\t", " > planned-cell.txt\r"], ""),
        ("check", ["tessmark-cli che\t", "--synt\t", " rr\t", " planned-c\t", "\r"],
         "planned-cell.txt, rrc: consistent"),
        ("scan", ["tessmark-cli scan n7\t", "9 --bw 40 --exp\t", " sd\t", " | grep -c mode\r"],
         "\n26"),
    ]
    for name, keys, expected in cases:
        type_keys(fd, keys)
        out = read_until(fd, PROMPT)
        ok = expected in out
        print(("ok:   " if ok else "FAIL: ") + name, flush=True)
        if not ok:
            print("      typed " + repr("".join(keys)) + ", got:\n" + out, flush=True)
            failures.append(name)
        if name == "power classes":
            listed = all(c in out for c in ("E1", "E2"))
            print(("ok:   " if listed else "FAIL: ") + "Tab Tab lists the classes", flush=True)
            if not listed:
                failures.append("class list")
    os.write(fd, b"exit\r")
    os.waitpid(pid, 0)


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
