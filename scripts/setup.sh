#!/usr/bin/env bash
# Installs what building and testing Quendril needs on Debian, where it is missing.
# Usage: scripts/setup.sh [--build-only]   (--build-only: without the browser test's driver)
set -euo pipefail
build_only=false
[[ "${1:-}" == --build-only ]] && build_only=true

# command or file that shows it is there, and the Debian package that brings it
requirements=(
    "cmake cmake"
    "ninja ninja-build"
    "g++ g++"
    "x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64"
    "wine wine"
    "/usr/lib/wine/wine64 wine64"
    "llvm-undname llvm"
    "/usr/include/gtest/gtest.h libgtest-dev"
    "/usr/include/CLI/CLI.hpp libcli11-dev"
    "/usr/include/nlohmann/json.hpp nlohmann-json3-dev"
    "chromium chromium"
    "node nodejs"
    "npm npm"
    "zip zip"
    "unzip unzip"
    "/usr/include/benchmark/benchmark.h libbenchmark-dev"
    "valgrind valgrind"
    "strace strace"
    "xmllint libxml2-utils"
    "xgettext gettext"
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc fonts-wqy-microhei"
    "script bsdutils"
    "/usr/lib/locale/de_DE.utf8 locales-all"
    "em++ emscripten"
    "/usr/share/nodejs/acorn node-acorn"
    "/usr/include/unicorn/unicorn.h libunicorn-dev"
    "/usr/include/zlib.h zlib1g-dev"
    "/usr/x86_64-w64-mingw32/lib/libz.a libz-mingw-w64-dev"
    "zopfli zopfli"
    "xxd xxd"
)

missing=()
for requirement in "${requirements[@]}"; do
    read -r probe package <<<"$requirement"
    if [[ "$probe" == /* ]]; then
        [[ -e "$probe" ]] || missing+=("$package")
    else
        command -v "$probe" >/dev/null 2>&1 || missing+=("$package")
    fi
done
# The browser test's driver, from npm at the version the lock file names; it brings no browser.
browser_tests=$(cd "$(dirname "$0")/../tests/browser" && pwd)
install_browser_driver() {
    $build_only || [[ -d "$browser_tests/node_modules/puppeteer-core" ]] ||
        (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

if ((${#missing[@]} == 0)); then
    install_browser_driver
    exit 0
fi

if ((EUID != 0)); then
    echo "Quendril needs these Debian packages. Install them with:" >&2
    echo "    sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
install_browser_driver
