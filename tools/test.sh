#!/usr/bin/env bash
# Builds and runs every test (installing any missing Debian packages):
#  1. a release build with warnings as errors: unit tests, then the real window/sound tests and the
#     player journeys under Xvfb;
#  2. the Debian package made from that release build, checked by Debian's checkers, unpacked and
#     started under Xvfb (tools/package.sh, tools/check_package.sh);
#  3. an AddressSanitizer + UndefinedBehaviorSanitizer build: the unit and real tests;
#  4. a short libFuzzer run of each decoder;
#  5. the browser build (tools/web.sh) and a player's visit to it in headless Chromium, its menu compared
#     with the desktop menu picture that step 1's journeys took.
# Screenshots and recordings go to build/release/artifacts (the browser's to build/web-artifacts), the package and its chooser screenshot to
# build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test package

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

xvfb() { xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"; }

# Each stage prints its own time when the next begins, and the whole run's at the end.
run_start=$(date +%s)
stage_name=""
stage_start=$run_start
stage() {
  local now
  now=$(date +%s)
  [ -n "$stage_name" ] && echo "-- $stage_name: $((now - stage_start)) s"
  stage_name=$1
  stage_start=$now
  echo "== $1"
}

stage "house style (clang-format)"
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' |
  xargs -0 clang-format --dry-run --Werror

stage "layers (includes only look down, engine through its doors, no include circles)"
python3 tools/check_layers.py

stage "release build (warnings are errors)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON -DVX_TESTS=ON -DVX_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
(cd build/release && ctest -j "$jobs" -LE 'real|e2e' --timeout 300)
(cd build/release && xvfb ctest -L 'real|e2e' --timeout 300)

stage "Debian package (from the release build)"
tools/package.sh --from build/release

stage "sanitizer build (ASan + UBSan)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_WERROR=ON -DVX_SANITIZE=ON -DVX_TESTS=ON -DVX_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd build/asan && ctest -j "$jobs" -LE 'real|e2e' --timeout 600)
# The GL driver is not built with the sanitizers and keeps allocations until exit.
(cd build/asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb ctest -L real --timeout 600)

if compgen -G "fuzz/*_fuzzer.cpp" >/dev/null; then
  stage "fuzz smoke (libFuzzer, ASan + UBSan)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON \
    -DVX_SANITIZE=ON -DVX_TESTS=OFF -DVX_BENCH=OFF >/dev/null
  fuzzers=()
  for f in fuzz/*_fuzzer.cpp; do fuzzers+=("$(basename "$f" .cpp)"); done
  cmake --build build/fuzz -j "$jobs" --target "${fuzzers[@]}"
  for f in "${fuzzers[@]}"; do
    corpus=fuzz/corpus/${f%_fuzzer}
    work=build/fuzz/corpus-$f
    mkdir -p "$work"
    ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/"$f" -max_total_time="${FUZZ_SECONDS:-30}" -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 "$work" "$corpus" 2>&1 | tail -n 12
  done
fi
stage "browser build and journey (headless Chromium), and a visit in Firefox"
tools/deps.sh browser
JOBS=$jobs tools/web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/journey.mjs build/web build/web-artifacts build/release/artifacts/gles-gl33-menu.png
# Firefox makes a WebGL 2 context only with a display.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" node tests/web/firefox_visit.mjs build/web build/web-artifacts

echo "-- $stage_name: $(($(date +%s) - stage_start)) s"
echo "== all tests passed in $(($(date +%s) - run_start)) s"
