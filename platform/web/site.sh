#!/bin/sh
# Makes the folder a static host publishes from the browser build's output:
# the page as index.html, the game's .js, .wasm and .data (the loading
# screen's files) and the rest of the content (plattery-rest.js and .data)
# named by their contents' hashes, the manifest, the icons and the service worker that keeps
# the build for offline play, with .gz and .br copies beside the large files.
# Nothing else: no build files.
#
#   site.sh BUILD_OUTPUT_DIR SOURCE_DIR SITE_DIR
set -e
from=$1
src=$2
site=$3
rm -rf "$site.new"
mkdir -p "$site.new"

hashed() {
  sum=$(sha256sum "$from/plattery.$1" | cut -c1-12)
  cp "$from/plattery.$1" "$site.new/plattery.$sum.$1"
  echo "plattery.$sum.$1"
}
js=$(hashed js)
wasm=$(hashed wasm)
data=$(hashed data)
rest_sum=$(cat "$from/plattery-rest.js" "$from/plattery-rest.data" | sha256sum | cut -c1-12)
rest_js="plattery-rest.$rest_sum.js"
rest_data="plattery-rest.$rest_sum.data"
cp "$from/plattery-rest.js" "$site.new/$rest_js"
cp "$from/plattery-rest.data" "$site.new/$rest_data"
for icon in icon-192.png icon-512.png icon-maskable-512.png favicon-32.png apple-touch-icon.png; do
  cp "$src/platform/icons/web/$icon" "$site.new/"
done
cp "$src/platform/web/plattery.webmanifest" "$site.new/"

# The page finds the hashed files through Module.locateFile.
files="{\"plattery.wasm\": \"$wasm\", \"plattery.data\": \"$data\", \"plattery-rest.js\": \"$rest_js\", \"plattery-rest.data\": \"$rest_data\"}"
sed -e "s|src=\"plattery.js\"|src=\"$js\"|" \
    -e "s|Plattery.files = {};|Plattery.files = $files;|" \
    "$from/plattery.html" >"$site.new/index.html"
grep -q "src=\"$js\"" "$site.new/index.html" || { echo "site: the page does not load plattery.js" >&2; exit 1; }

list="\"./\", \"index.html\", \"$js\", \"$wasm\", \"$data\", \"$rest_js\", \"$rest_data\", \"plattery.webmanifest\""
for icon in icon-192.png icon-512.png icon-maskable-512.png favicon-32.png apple-touch-icon.png; do
  list="$list, \"$icon\""
done
build=$(cat "$site.new/index.html" | sha256sum | cut -c1-12)
sed -e "s|__BUILD__|$build|" -e "s|__FILES__|[$list]|" "$src/platform/web/sw.js" >"$site.new/sw.js"

for f in "$js" "$wasm" "$data" "$rest_js" "$rest_data" index.html; do
  gzip -9 -n -k "$site.new/$f"
  brotli -q 11 -k "$site.new/$f"
done
rm -rf "$site"
mv "$site.new" "$site"
