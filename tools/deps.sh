#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs: "build" to build and run it, "test" adds what the
# tests use, "assets" what the asset generators use, "package" what making and checking the Debian
# package uses, "web" what the browser build uses (Debian's Emscripten and the stb headers), "browser" the
# browsers its journeys drive, Chromium and Firefox ESR (and npm, for the journeys' driver, where none is
# on the path). Only missing packages are installed.
set -euo pipefail

build=(g++ cmake ninja-build pkg-config libsdl2-dev libepoxy-dev libx11-dev libpng-dev zlib1g-dev
       libvorbis-dev libogg-dev libgl1-mesa-dri)
test=(libgtest-dev libstb-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick sox
      clang clang-format libclang-rt-14-dev procps git python3 openbox wmctrl weston libdecor-0-plugin-1-cairo
      pulseaudio pulseaudio-utils libxtst-dev libxext-dev)
assets=(python3 python3-pil python3-numpy fonts-dejavu-core sox vorbis-tools console-setup-linux)
web=(emscripten libstb-dev python3 gzip)
browser=(chromium firefox-esr)
package=(dpkg-dev binutils lintian appstream desktop-file-utils man-db groff-base gzip)

wanted=()
for set in "$@"; do
  case "$set" in
    build) wanted+=("${build[@]}") ;;
    test) wanted+=("${build[@]}" "${test[@]}") ;;
    assets) wanted+=("${assets[@]}") ;;
    package) wanted+=("${build[@]}" "${package[@]}") ;;
    web) wanted+=("${web[@]}") ;;
    browser)
      wanted+=("${browser[@]}")
      # The journey's driver comes from npm; a node installed from elsewhere brings its own npm.
      command -v npm >/dev/null || wanted+=(npm)
      ;;
    *) echo "deps.sh: unknown package set '$set' (build, test, assets, package, web, browser)" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
