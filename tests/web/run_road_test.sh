#!/bin/sh
# The browser road, as the test command runs it: builds the browser game
# (scripts/web --build; the libraries come from the cache after the first
# time), plays the desktop's headless road of the same script for the
# reference shots, installs the test's driver from npm, and plays the road
# in Chromium.
#
#   run_road_test.sh DESKTOP_BINARY WORK_DIR
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
desktop=$1
work=$2
script=$root/roads/sandwich.script
rm -rf "$work/desktop" "$work/desktop-storage" "$work/browser"
mkdir -p "$work"

PLATTERY_WEB_BUILD_DIR="$work/build" "$root/scripts/web" --build

"$desktop" --headless --frame 640x960 --script "$script" --shots "$work/desktop" \
  --storage "$work/desktop-storage" >"$work/desktop.log" 2>&1 ||
  { echo "the desktop road failed:"; tail -n 20 "$work/desktop.log"; exit 1; }

(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$here/road_test.mjs" --site "$work/build/platform/web" --script "$script" \
  --desktop "$work/desktop" --out "$work/browser"
