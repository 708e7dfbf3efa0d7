#!/usr/bin/env bash
# Installs what is missing, then builds both trees from the sources (the Windows one beside the
# native one) and runs every test: the plug-in's unit tests with sanitizers, the shipped DLL's
# interface and its runs under Wine in the simulated game, the settings helper on both builds and
# its page in Chromium, the soak of both builds, and the release packaged twice and compared.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# As many tests at once as this machine has cores (or as ctest is told): on two cores, two at a
# time finish sooner than sixteen.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
exec cmake --workflow --preset all
