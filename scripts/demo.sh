#!/usr/bin/env bash
# Builds Quendril.asi and runs it under Wine in the simulated game on the default scenario: the
# pistol is drawn with "intro", weapon select is disabled while it is out, and it is holstered
# with "outro". Prints the timeline and draws the run in build/demo.svg.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
echo "Built $(pwd)/build/windows/Quendril.asi; running it on scenarios/default.scenario:"
echo
scripts/simulate.sh --svg build/demo.svg scenarios/default.scenario
echo
echo "The run as a picture: $(pwd)/build/demo.svg (open it in a browser)"
