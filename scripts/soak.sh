#!/usr/bin/env bash
# Soaks the plug-in: a seeded random game plays against it for millions of main-loop iterations,
# in every mode, and each host operation is checked as it happens against a model of what the
# plug-in must do.
# Usage: scripts/soak.sh [--iterations N] [--seed S] [--wine] [--run R]
#   --iterations N  main-loop iterations in all (default 10000000; under Wine 1000000)
#   --seed S        the soak's seed (default: a new one)
#   --wine          the shipped Quendril.asi under Wine instead of the native build
#   --run R         only run R, as the replay line of a failure gives it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    sed -n '5,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
}
number() { [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "soak.sh: $1 needs a number" >&2; usage; }; }

iterations="" seed="" wine=false only=""
while (($#)); do
    case "$1" in
        --iterations) number "$1" "${2:-}"; iterations=$2; shift 2 ;;
        --seed) number "$1" "${2:-}"; seed=$2; shift 2 ;;
        --run) number "$1" "${2:-}"; only=$2; shift 2 ;;
        --wine) wine=true; shift ;;
        *) echo "soak.sh: unknown argument $1" >&2; usage ;;
    esac
done
# Every fourth run in mode 1, 2, 3 and an inactive one; the next four with bit 31 of the weapon set.
if $wine; then runs=8 default_iterations=1000000; else runs=16 default_iterations=10000000; fi
iterations=${iterations:-$default_iterations}
((iterations > 0)) || { echo "soak.sh: --iterations needs a number above 0" >&2; usage; }
seed=${seed:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
[[ -z "$only" ]] || ((only < runs)) || { echo "soak.sh: --run takes 0 to $((runs - 1))" >&2; usage; }
per_run=$(((iterations + runs - 1) / runs))

cd "$root"
scripts/setup.sh --build-only
# Configured once; after that the build alone, which does nothing when all is up to date.
if $wine; then
    [[ -f build/windows/CMakeCache.txt ]] || cmake --preset windows >/dev/null
    cmake --build --preset windows --target Quendril soak-game >/dev/null
    source scripts/wine-env.sh
    what="the shipped Quendril.asi under Wine"
else
    [[ -f build/native/CMakeCache.txt ]] || cmake --preset native >/dev/null
    cmake --build --preset native --target soak-native quendril_native >/dev/null
    what="the native build"
fi

work=$(mktemp -d "$root/build/soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
replay="scripts/soak.sh --seed $seed --iterations $iterations"
if $wine; then replay+=" --wine"; fi
run_one() {
    local run=$1 status=0
    if $wine; then
        local game="$work/game$run"
        mkdir -p "$game" && cp build/windows/Quendril.asi "$game/"
        wine build/windows/soak/soak-game.exe "$(windows_path "$game")" "$seed" "$run" "$per_run" \
            "$replay --run $run" >"$work/$run.out" 2>&1 || status=$?
    else
        build/native/soak-native build/native/Quendril.so "$seed" "$run" "$per_run" \
            "$replay --run $run" >"$work/$run.out" 2>&1 || status=$?
    fi
    echo "$status" >"$work/$run.status"
}

echo "Soak of $what: seed $seed, $per_run iterations in each of $runs runs"
if [[ -n "$only" ]]; then
    selected=("$only")
else
    mapfile -t selected < <(seq 0 $((runs - 1)))
fi
pids=()
for run in "${selected[@]}"; do
    # As many at once as there are processors.
    while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
    run_one "$run" &
    pids+=($!)
done
wait "${pids[@]}" || true

passed=0 failed=0 done_iterations=0 draws=0 holsters=0 quick_draws=0
for run in "${selected[@]}"; do
    status=$(cat "$work/$run.status")
    sed "s/^/run $run: /;2,\$s/^run $run: /    /" "$work/$run.out"
    if ((status == 0)) && [[ $(cat "$work/$run.out") =~ :\ ([0-9]+)\ iterations,\ ([0-9]+)\ draws,\ ([0-9]+)\ holsters,\ ([0-9]+)\ quick\ draws ]]; then
        passed=$((passed + 1))
        done_iterations=$((done_iterations + BASH_REMATCH[1]))
        draws=$((draws + BASH_REMATCH[2]))
        holsters=$((holsters + BASH_REMATCH[3]))
        quick_draws=$((quick_draws + BASH_REMATCH[4]))
    else
        failed=$((failed + 1))
        echo "run $run: exit status $status"
    fi
done
echo "Seed $seed: $done_iterations iterations, $draws draws, $holsters holsters, $quick_draws quick draws"
echo "$passed passed, $failed failed"
((failed == 0))
