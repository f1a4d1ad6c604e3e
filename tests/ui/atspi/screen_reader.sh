#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the screen-reader test: the real program in a real X server (Xvfb),
# on a private D-Bus session whose accessibility bus (at-spi2-core) is read
# by a real AT-SPI client, the way Orca reads a Qt program on Linux.
#   screen_reader.sh PATH/TO/tessmark
set -euo pipefail
app=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# The windows' remembered settings: the test's own, never the user's.
export XDG_CONFIG_HOME=$runtime/config
export TESSMARK_APP=$app
# Qt enables its AT-SPI bridge only when a screen reader asks for it, or when
# told to; the bus would say so for Orca, here we say it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0
unset SESSION_MANAGER
# The X server first: the session bus then hands DISPLAY to the accessibility
# registry it starts, which synthesises the test's key presses.
exec xvfb-run -a -s "-screen 0 1600x1200x24" \
  dbus-run-session -- /usr/bin/python3 "$here/screen_reader.py"
