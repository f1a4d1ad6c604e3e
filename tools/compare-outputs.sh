#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes what tessmark-cli answers to a fixed set of questions into a folder,
# one file a question (its standard output, then its standard error and its
# status), so that a change meant to move code only can be shown to leave
# every answer byte for byte as it was:
#
#   tools/compare-outputs.sh build/release/cli/tessmark-cli /tmp/before
#   ... change, build ...
#   tools/compare-outputs.sh build/release/cli/tessmark-cli /tmp/after
#   diff -r /tmp/before /tmp/after
set -euo pipefail
cli=$(realpath "$1")
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"

n=0
ask() {
  n=$((n + 1))
  local file
  file=$(printf '%s/%03d' "$out" "$n")
  {
    printf '$ tessmark-cli'
    printf ' %q' "$@"
    printf '\n'
  } >"$file"
  local status=0
  "$cli" "$@" >>"$file" 2>"$file.err" </dev/null || status=$?
  {
    printf -- '--- stderr\n'
    cat "$file.err"
    printf -- '--- status %d\n' "$status"
  } >>"$file"
  rm -f "$file.err"
}

ask dump --tables all --json
ask bands --json
ask bands
ask power --list
# The README's examples.
ask calc "P-GSM 900" 7
ask calc "LTE Band 1" 18599 --uplink --json
ask calc n78 632628
ask calc B28 9300 --json
ask find 1842.5
ask find 936.4 --tolerance 100 --format GSM
ask find 3500.003
ask find --kind earfcn 1575
ask ssb 7711
ask carrier n78 --bw 100 --channel 636666
ask carrier n78 --bw 100 --channel 636666 --pdcch-config-sib1 164
ask carrier n78 --ssb-arfcn 635040 --offset-to-point-a 394 --kssb 14 --pdcch-config-sib1 164
ask tdd n78 --scs 30 --period 5 --dl-slots 7 --dl-symbols 6 --ul-slots 2 --ul-symbols 4
ask tdd B40 --subframe-assignment 2 --special-subframe 7
ask interference B3:19575:20 3550:100 --order 2 --harmonics 1
ask interference B17:23790:10 B3:19575:20 3550:100
# Every centre of a few carriers.
ask carrier n78 --bw 100 --scs 30 --all --json
ask carrier n41 --bw 100 --scs 30 --all --json
ask carrier n1 --bw 20 --scs 15 --all --json
ask carrier n257 --bw 100 --scs 120 --all --json
# Scan lists in every form.
for band in n41 n78 n79 n257 n46 B3 B46 "UTRA Band I" "PCS 1900" "P-GSM 900"; do
  ask scan "$band"
  ask scan "$band" --json
  ask scan "$band" --csv
  ask scan "$band" --export gqrx-bookmarks
  ask scan "$band" --export sdrpp
done
ask bands --export gqrx-bandplan
# Every check fixture, each in every form.
for fixture in "$root"/tests/cli/check/*; do
  ask check "$fixture"
  ask check "$fixture" --json
  ask check "$fixture" --csv
done
echo "compare-outputs: $n answers in $out"
