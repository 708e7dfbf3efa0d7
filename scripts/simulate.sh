#!/usr/bin/env bash
# Runs the built Quendril.asi under Wine in the simulated game, on a scenario.
# Usage: scripts/simulate.sh [--json] [--ini FILE] SCENARIO
#   --ini FILE  the game folder's Quendril.ini (without it, the game folder has none)
#   --json      one JSON object per host operation instead of the timeline
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
json=() ini=""
while (($#)); do
    case "$1" in
        --json) json=(--json); shift ;;
        --ini) ini=${2:?"--ini needs a file"}; shift 2 ;;
        -*) echo "simulate.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
(($# == 1)) || { sed -n '3,5s/^# \{0,1\}//p' "$0" >&2; exit 2; }
scenario=$1
[[ -f "$scenario" ]] || { echo "simulate.sh: $scenario: no such scenario file" >&2; exit 2; }
[[ -z "$ini" || -f "$ini" ]] || { echo "simulate.sh: $ini: no such INI file" >&2; exit 2; }
for built in Quendril.asi ScriptHookV.dll simulated-game.exe; do
    [[ -f "$root/build/windows/$built" ]] ||
        { echo "simulate.sh: build/windows/$built is missing: run scripts/demo.sh to build it" >&2; exit 2; }
done

source "$root/scripts/wine-env.sh"
game="$root/build/game"
rm -rf "$game" && mkdir -p "$game"
cp "$root/build/windows/Quendril.asi" "$game/"
[[ -z "$ini" ]] || cp "$ini" "$game/Quendril.ini"
exec wine "$root/build/windows/simulated-game.exe" "${json[@]}" "$(windows_path "$game")" "$(windows_path "$scenario")"
