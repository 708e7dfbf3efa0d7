#!/usr/bin/env bash
# One soak run, as a ctest test: runs the soak program on a fresh load of the plug-in. The seed is
# QUENDRIL_SOAK_SEED from the environment, else the one given (the cache's), else a new one; the
# length is QUENDRIL_SOAK_ITERATIONS from the environment, else the one given.
# Usage: soakRun.sh native|wine RUN RUNS ITERATIONS SEED PROGRAM PLUGIN
set -euo pipefail
build=$1 run=$2 runs=$3 iterations=${QUENDRIL_SOAK_ITERATIONS:-$4} program=$6 plugin=$7
seed=${QUENDRIL_SOAK_SEED:-$5}
seed=${seed:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
replay="scripts/soak.sh --seed $seed --iterations $((iterations * runs)) --run $run"
if [[ $build == native ]]; then
    exec "$program" "$plugin" "$seed" "$run" "$iterations" "$replay"
fi
source "$(dirname "$0")/../../scripts/wine-env.sh"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp "$plugin" "$game/"
wine "$program" "$(windows_path "$game")" "$seed" "$run" "$iterations" "$replay --wine"
