#!/usr/bin/env bash
# Measures what one main-loop iteration of the plug-in costs against its floor: the plug-in built
# as it ships (no sanitizers), against a minimal host, in time (Google Benchmark) and in
# instructions (callgrind, which a noisy machine does not change), and the shipped Quendril.asi's
# own instructions against its floor's DLL, counted on an emulated processor. Prints a table and
# JSON, and fails when an idle iteration costs more than 1.10 times its floor in instructions, or
# the shipped DLL's more than its floor's and 10. First, what configure.html weighs (the page, its
# module's script and WebAssembly by section, its catalogs) and how soon it answers in headless
# Chromium (bench/pageBench.mjs), beside the page as it was before its parts were compressed (built
# from that commit, PAGE_BASELINE, into build/page-baseline once), as a table and JSON.
# Usage: scripts/bench.sh [--instructions-only] [Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
# With the browser driver, for the page's time.
scripts/setup.sh
# The shipped DLL and its floor's come from the Windows tree, the emulated processor that counts
# them from the native one; the page too.
[[ -f build/native/CMakeCache.txt ]] || cmake --preset native -DQUENDRIL_BROWSER_TESTS=OFF >/dev/null
cmake --build --preset native --target windows_tree shipped-runner configure_page >/dev/null
# The last commit whose page carried its parts uncompressed and every catalog whole.
PAGE_BASELINE=65d18db46a1a260b5f53bc180616ca82d227d67e
baseline=build/page-baseline/$PAGE_BASELINE
if [[ ! -f $baseline/build/configure.html ]]; then
    rm -rf "$baseline" && mkdir -p "$baseline/source"
    git archive "$PAGE_BASELINE" | tar -x -C "$baseline/source"
    cmake -S "$baseline/source" -B "$baseline/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQUENDRIL_BUILD_WINDOWS=OFF -DQUENDRIL_BROWSER_TESTS=OFF >/dev/null
    cmake --build "$baseline/build" --target configure_page >/dev/null
fi
node bench/pageBench.mjs build/native/configure.html "$baseline/build/configure.html"
[[ -f build/bench/CMakeCache.txt ]] || cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
exec build/bench/plugin-bench "$@"
