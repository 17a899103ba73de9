#!/usr/bin/env bash
# Builds the game for a web browser into build/web/: index.html, vextoron.js and vextoron.wasm, every
# image and sound inside, from Debian's Emscripten and stb headers only. Serve the folder with any static
# web server (python3 -m http.server -d build/web) and open the page.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh web

# Emscripten's node tools look for acorn where Debian installs its node modules, which a node that is not
# Debian's own does not know.
export NODE_PATH=${NODE_PATH:-$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn$')")}
# The package's cache is read-only and a link may add to it (libraries built on first use): a writable
# copy, made once.
export EM_CACHE=${EM_CACHE:-$PWD/build/emcache}
if [ ! -e "$EM_CACHE/sysroot_install.stamp" ]; then
  mkdir -p "$(dirname "$EM_CACHE")"
  rm -rf "$EM_CACHE.tmp"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
fi

jobs=${JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B build/web-obj -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build build/web-obj -j "$jobs"

mkdir -p build/web
cp web/index.html build/web/index.html
cp build/web-obj/vextoron.js build/web-obj/vextoron.wasm build/web/
for f in index.html vextoron.js vextoron.wasm; do
  printf '%-14s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "build/web/$f")" "$(gzip -9c "build/web/$f" | wc -c)"
done
