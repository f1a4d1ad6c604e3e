#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# apt-get, waiting up to ten minutes for the package manager's lock when
# another install holds it, and saying so, instead of failing at once.
#   apt-get-waiting.sh WHO ARGS...   (WHO names the caller in its messages)
set -uo pipefail
who=$1
shift
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
deadline=$((SECONDS + 600))
said=0
while true; do
  log=$(mktemp)
  if as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=10 "$@" 2> >(tee "$log" >&2); then
    rm -f "$log"
    exit 0
  fi
  status=$?
  if grep -q "Could not get lock\|Unable to acquire the dpkg frontend lock\|Unable to lock" "$log" &&
     [ $SECONDS -lt $deadline ]; then
    if [ $said -eq 0 ]; then
      echo "$who: waiting for the package manager's lock (another install is running), up to 10 minutes" >&2
      said=1
    fi
    rm -f "$log"
    sleep 5
    continue
  fi
  rm -f "$log"
  exit $status
done
