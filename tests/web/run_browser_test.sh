#!/bin/sh
# A browser test, as the test command runs it: builds the browser game
# (scripts/web --build; the libraries come from the cache after the first
# time), plays the desktop's headless road of the same script for the
# reference shots, installs the test's driver from npm, and runs the test
# in Chromium against the published site folder.
#
#   run_browser_test.sh TEST.mjs DESKTOP_BINARY WORK_DIR [WxH@S]
#
# WxH@S is the page's size in CSS pixels at S device pixels to one; the
# desktop road then plays on the canvas's frame of W·S × H·S pixels.
set -e
# Both roads in English whatever this machine's language (the game follows
# it on the desktop and in Chromium); the page test asks for German itself.
export LANGUAGE= LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
test=$1
desktop=$2
work=$3
page=${4:-640x960@1}
name=$(basename "$test" .mjs)${4:+-$4}
frame=$(echo "$page" | awk -F'[x@]' '{ print $1 * $3 "x" $2 * $3 }')
script=$root/roads/sandwich.script
rm -rf "$work/$name"
mkdir -p "$work/$name"

PLATTERY_WEB_BUILD_DIR="$work/build" "$root/scripts/web" --build

"$desktop" --headless --frame "$frame" --script "$script" --shots "$work/$name/desktop" \
  --storage "$work/$name/desktop-storage" >"$work/$name/desktop.log" 2>&1 ||
  { echo "the desktop road failed:"; tail -n 20 "$work/$name/desktop.log"; exit 1; }

(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$here/$test" --site "$work/build/site" --script "$script" \
  --desktop "$work/$name/desktop" --out "$work/$name/browser" --frame "$page"
