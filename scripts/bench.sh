#!/usr/bin/env bash
# Measures what one main-loop iteration of the plug-in costs against its floor: the plug-in built
# as it ships (no sanitizers), against a minimal host, in time (Google Benchmark) and in
# instructions (callgrind, which a noisy machine does not change), and the shipped Quendril.asi's
# own instructions against its floor's DLL, counted on an emulated processor. Prints a table and
# JSON, and fails when an idle iteration costs more than 1.10 times its floor in instructions, or
# the shipped DLL's more than its floor's and 10. First, what configure.html weighs (the page, its
# module's JavaScript and WebAssembly by section) and how soon it answers in headless Chromium
# (bench/pageBench.mjs), as a table and JSON.
# Usage: scripts/bench.sh [--instructions-only] [Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
# With the browser driver, for the page's time.
scripts/setup.sh
# The shipped DLL and its floor's come from the Windows tree, the emulated processor that counts
# them from the native one; the page too.
[[ -f build/native/CMakeCache.txt ]] || cmake --preset native -DQUENDRIL_BROWSER_TESTS=OFF >/dev/null
cmake --build --preset native --target windows_tree shipped-runner configure_page >/dev/null
node bench/pageBench.mjs build/native/configure.html
[[ -f build/bench/CMakeCache.txt ]] || cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
exec build/bench/plugin-bench "$@"
