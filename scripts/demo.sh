#!/usr/bin/env bash
# Builds Quendril.asi and runs it under Wine in the simulated game on the default scenario: the
# pistol is drawn with "intro", weapon select is disabled while it is out, and it is holstered
# with "outro".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
echo "Built $(pwd)/build/windows/Quendril.asi; running it on scenarios/default.scenario:"
echo
exec scripts/simulate.sh scenarios/default.scenario
