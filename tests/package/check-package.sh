#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package with apt, checks what it installed, and removes
# it again: the programs run, the desktop entry and AppStream data validate,
# the manual pages render, the description and copyright file read right,
# and the bash completion completes in a real interactive bash.
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if dpkg-query -W -f='${Status}' tessmark 2>/dev/null | grep -q "install ok installed"; then
  echo "check-package: tessmark is already installed here; leaving it alone and skipping"
  exit 0
fi

apt_get="$here/../../tools/apt-get-waiting.sh"
"$apt_get" check-package install -y --no-install-recommends "$deb" >/dev/null
trap '"$apt_get" check-package remove -y tessmark >/dev/null' EXIT

fail() { echo "check-package: $*" >&2; exit 1; }

version=$(dpkg-query -W -f='${Version}' tessmark)
[ "$(/usr/bin/tessmark-cli --version)" = "tessmark-cli $version" ] || fail "tessmark-cli --version"
MANWIDTH=80 man -P cat tessmark 2>/dev/null | grep -q "Tessmark $version" || fail "man tessmark names no version"
/usr/bin/tessmark-cli calc "P-GSM 900" 7 --json | grep -q '"dl_text":"936.40"' || fail "tessmark-cli calc"
! ldd /usr/bin/tessmark | grep -q "not found" || fail "tessmark has unresolved libraries"
# The window opens and keeps running until it is closed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/tessmark >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "tessmark ended with status $status instead of running"
desktop-file-validate /usr/share/applications/org.tessmark.Tessmark.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.tessmark.Tessmark.metainfo.xml >/dev/null
[ -f /usr/share/icons/hicolor/scalable/apps/org.tessmark.Tessmark.svg ] || fail "icon missing"
MANWIDTH=80 man -P cat tessmark-cli 2>/dev/null | grep -q "tessmark-cli - channel and carrier calculator" \
  || fail "man tessmark-cli does not render"

MANWIDTH=80 man -P cat tessmark 2>/dev/null | grep -q "QT_SCALE_FACTOR" || fail "man tessmark does not render"

# The package's own description, as apt and dpkg show it: one paragraph,
# no list separators left over from the build.
description=$(dpkg-query -W -f='${Description}' tessmark)
expected="Channel and carrier calculator for 3GPP and classic radio bands
 Tessmark knows every 3GPP band and channel and sixty classic bands. It
 places NR and LTE carriers in frequency and time, checks interference
 and gNB configuration files and writes scan lists; the command-line tool
 tessmark-cli and a Python module offer the same engine to scripts."
[ "$description" = "$expected" ] || fail "package description reads: $description"
copyright=/usr/share/doc/tessmark/copyright
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" \
  || fail "no machine-readable copyright file"
grep -q "^License: GPL-3.0-or-later" "$copyright" || fail "copyright names no licence"

# The Python module, imported by Debian's Python from where the package put it.
[ -f /usr/lib/python3/dist-packages/tessmark/py.typed ] || fail "tessmark's py.typed is not installed"
(cd / && env -u PYTHONPATH /usr/bin/python3 -c '
import tessmark, tessmark.nrarfcn as nr
assert tessmark.__file__.startswith("/usr/lib/python3/dist-packages/tessmark/"), tessmark.__file__
assert nr.get_frequency(620000) == 3300.0
assert tessmark.calc("n78", 636666)["dl_hz"] == 3549990000
') || fail "/usr/bin/python3 -c \"import tessmark\" after install"
dpkg-query -W -f='${Depends}' tessmark | grep -q "python3 (>= 3" || fail "the package does not depend on its Python"

# Completion of the installed file in a real interactive bash.
python3 "$here/../cli/completion_test.py" /usr/bin /usr/share/bash-completion/completions/tessmark-cli \
  >/dev/null || fail "bash completion of the installed package"
echo "check-package: $(basename "$deb") installs, runs, validates and is removed again"
