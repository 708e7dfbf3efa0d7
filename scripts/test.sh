#!/usr/bin/env bash
# Builds everything from the sources and runs every test: the shipped DLL's interface, the native
# unit tests with sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset windows >/dev/null
cmake --build --preset windows
cmake --preset native >/dev/null
cmake --build --preset native

ctest --preset windows
ctest --preset native
