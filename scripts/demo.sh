#!/usr/bin/env bash
# Builds Quendril.asi and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset windows >/dev/null
cmake --build --preset windows
echo "Built $(pwd)/build/windows/Quendril.asi"
