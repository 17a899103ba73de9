#!/usr/bin/env bash
# Measures the browser build in Debian's Chromium, headless, beside a bare page that only clears a
# WebGL 2 canvas at every animation frame (tests/web/bare.html), both served from 127.0.0.1: frames per
# second over 10 s of play at level 10 and at level 50 (started with VEXTORON_START_LEVEL, given from the
# benchmark's side), the time from navigation to the first frame (the game's chooser), and the weight of
# html + js + wasm gzipped. A benchmark: it prints its figures and asserts none. The picture a second into
# play at each level is kept in build/measure-web/.
# Usage: measure_web.sh [runs, default 3]     (builds build/web/ first if it is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/web/vextoron.wasm ]] || tools/web.sh
[[ -d tests/web/node_modules ]] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
exec node tests/web/measure.mjs build/web "${1:-3}"
