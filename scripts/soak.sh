#!/usr/bin/env bash
# Soaks the plug-in: a seeded random game plays against it for millions of main-loop iterations,
# in every mode, and each host operation is checked as it happens against a model of what the
# plug-in must do. A front for the soak's ctest tests, one a run (tests/soak), run at once.
# Usage: scripts/soak.sh [--iterations N] [--seed S] [--wine] [--run R]
#   --iterations N  main-loop iterations in all (default 10000000; under Wine 1000000)
#   --seed S        the soak's seed (default: a new one)
#   --wine          the shipped Quendril.asi under Wine instead of the native build
#   --run R         only run R, as the replay line of a failure gives it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    sed -n '6,10s/^# \{0,1\}//p' "$0" >&2
    exit 2
}
number() { [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "soak.sh: $1 needs a number" >&2; usage; }; }

iterations="" seed="" build=native only=""
while (($#)); do
    case "$1" in
        --iterations) number "$1" "${2:-}"; iterations=$2; shift 2 ;;
        --seed) number "$1" "${2:-}"; seed=$2; shift 2 ;;
        --run) number "$1" "${2:-}"; only=$2; shift 2 ;;
        --wine) build=wine; shift ;;
        *) echo "soak.sh: unknown argument $1" >&2; usage ;;
    esac
done
# The runs and the default length, as tests/soak/CMakeLists.txt has them.
if [[ $build == wine ]]; then runs=8 default_iterations=1000000; else runs=16 default_iterations=10000000; fi
iterations=${iterations:-$default_iterations}
((iterations > 0)) || { echo "soak.sh: --iterations needs a number above 0" >&2; usage; }
seed=${seed:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
[[ -z "$only" ]] || ((only < runs)) || { echo "soak.sh: --run takes 0 to $((runs - 1))" >&2; usage; }
per_run=$(((iterations + runs - 1) / runs))

cd "$root"
scripts/setup.sh --build-only
# Configured once; after that the build alone, which does nothing when all is up to date.
[[ -f build/native/CMakeCache.txt ]] || cmake --preset native -DQUENDRIL_BROWSER_TESTS=OFF >/dev/null
targets=(soak-native quendril_native)
[[ $build == native ]] || targets=(windows_tree)
cmake --build --preset native --target "${targets[@]}" >/dev/null

what="the native build"
[[ $build == native ]] || what="the shipped Quendril.asi under Wine"
echo "Soak of $what: seed $seed, $per_run iterations in each of $runs runs"
selection="^soak_${build}_full_${only:-[0-9]+}\$"
QUENDRIL_SOAK_SEED=$seed QUENDRIL_SOAK_ITERATIONS=$per_run \
    exec ctest --test-dir build/native -R "$selection" -j "$(nproc)" --output-on-failure
