#!/usr/bin/env bash
# Measures what one main-loop iteration of the plug-in costs against its floor: the plug-in built
# as it ships (no sanitizers), against a minimal host, in time (Google Benchmark) and in
# instructions (callgrind, which a noisy machine does not change). Prints a table and JSON, and
# fails when an idle iteration costs more than 1.10 times its floor in instructions.
# Usage: scripts/bench.sh [--instructions-only] [Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --build-only
[[ -f build/bench/CMakeCache.txt ]] || cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
exec build/bench/plugin-bench "$@"
