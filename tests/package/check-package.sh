#!/usr/bin/env bash
# Installs the Debian package with apt, checks what it installed, and removes
# it again: the programs run, the desktop entry and AppStream data validate,
# the manual page renders and the bash completion completes band names.
set -euo pipefail
deb=$(realpath "$1")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if dpkg-query -W -f='${Status}' tessmark 2>/dev/null | grep -q "install ok installed"; then
  echo "check-package: tessmark is already installed here; leaving it alone and skipping"
  exit 0
fi

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >/dev/null
trap 'as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y tessmark >/dev/null' EXIT

fail() { echo "check-package: $*" >&2; exit 1; }

[ "$(/usr/bin/tessmark-cli --version)" = "tessmark-cli 3.10" ] || fail "tessmark-cli --version"
/usr/bin/tessmark-cli calc "P-GSM 900" 7 --json | grep -q '"dl_text":"936.40"' || fail "tessmark-cli calc"
! ldd /usr/bin/tessmark | grep -q "not found" || fail "tessmark has unresolved libraries"
# The window opens and keeps running until it is closed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/tessmark >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "tessmark ended with status $status instead of running"
desktop-file-validate /usr/share/applications/org.tessmark.Tessmark.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.tessmark.Tessmark.metainfo.xml >/dev/null
[ -f /usr/share/icons/hicolor/scalable/apps/org.tessmark.Tessmark.svg ] || fail "icon missing"
MANWIDTH=80 man -P cat tessmark-cli 2>/dev/null | grep -q "tessmark-cli - channel and frequency calculator" \
  || fail "man tessmark-cli does not render"

# shellcheck disable=SC1091
source /usr/share/bash-completion/completions/tessmark-cli
COMP_WORDS=(tessmark-cli calc "P-GS"); COMP_CWORD=2; _tessmark_cli
[ "${COMPREPLY[*]}" = 'P-GSM\ 900' ] || fail "band completion gave: ${COMPREPLY[*]}"
COMP_WORDS=(tessmark-cli d); COMP_CWORD=1; _tessmark_cli
[ "${COMPREPLY[*]}" = "dump" ] || fail "command completion gave: ${COMPREPLY[*]}"
COMP_WORDS=(tessmark-cli power IS-136 ""); COMP_CWORD=3; _tessmark_cli
[ "${COMPREPLY[*]}" = 'Cell\ 800 PCS\ 1900' ] || fail "power band completion gave: ${COMPREPLY[*]}"
echo "check-package: $(basename "$deb") installs, runs, validates and is removed again"
