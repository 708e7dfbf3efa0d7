#!/usr/bin/env bash
# Runs the built Quendril.asi under Wine in the simulated game, on a scenario.
# Usage: scripts/simulate.sh [--json] [--ini FILE] [--svg FILE] [--keep] SCENARIO
#   --ini FILE  the game folder's Quendril.ini (without it, the game folder has none)
#   --json      one JSON object per host operation instead of the timeline
#   --svg FILE  also draw the run as a picture in FILE (SVG)
#   --keep      keep the run's game folder (it is removed otherwise) and say where it is
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    sed -n '3,7s/^# \{0,1\}//p' "$0" >&2
    exit 2
}
complain() {
    echo "simulate.sh: $*" >&2
    exit 2
}

json=() ini="" svg=() keep=false
while (($#)); do
    case "$1" in
        --json) json=(--json); shift ;;
        --ini)
            (($# >= 2)) && [[ -n "$2" ]] || { echo "simulate.sh: --ini needs a file" >&2; usage; }
            [[ -z "$ini" ]] || { echo "simulate.sh: --ini is given twice" >&2; usage; }
            ini=$2; shift 2 ;;
        --svg)
            (($# >= 2)) && [[ -n "$2" ]] || { echo "simulate.sh: --svg needs a file" >&2; usage; }
            ((${#svg[@]} == 0)) || { echo "simulate.sh: --svg is given twice" >&2; usage; }
            svg=("$2"); shift 2 ;;
        --keep) keep=true; shift ;;
        --) shift; break ;;
        -*) echo "simulate.sh: unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done
(($# == 1)) && [[ -n "$1" ]] || usage
scenario=$1

# Whatever Linux can open works, except names that no Windows program can be given.
check_file() {
    local kind=$1 file=$2
    [[ -e "$file" || ! -L "$file" ]] || complain "$file: a link that leads nowhere (or to itself)"
    [[ -e "$file" ]] || complain "$file: no such $kind file"
    [[ -f "$file" ]] || complain "$file: not a regular file, so not a$([[ $kind == INI ]] && echo n) $kind file"
    [[ -r "$file" ]] || complain "$file: cannot be read"
}
check_file scenario "$scenario"
[[ -z "$ini" ]] || check_file INI "$ini"
windows_can_name() {
    [[ "$(realpath -m -- "$2")" != *[\\\?\*\"\<\>\|[:cntrl:]]* ]] ||
        complain "$2: Windows programs cannot open a path with \\ ? * \" < > | or a control" \
            "character in it; $1"
}
windows_can_name "copy the scenario to another name" "$scenario"
if ((${#svg[@]})); then
    picture_file=${svg[0]}
    [[ -d "$(dirname -- "$picture_file")" ]] || complain "$picture_file: no such folder for the picture"
    [[ ! -d "$picture_file" ]] || complain "$picture_file: is a folder, not a file for the picture"
    # A device or a pipe is no place for a picture, and /dev/stdout would mix it with the run.
    case "$(realpath -m -- "$picture_file")" in
        /dev/* | /proc/*)
            complain "$picture_file: a device or a system file, so no place for the picture" ;;
    esac
    [[ ! -e "$picture_file" || -f "$picture_file" ]] ||
        complain "$picture_file: not a regular file, so no place for the picture"
    [[ -w "$(dirname -- "$picture_file")" && (! -e "$picture_file" || -w "$picture_file") ]] ||
        complain "$picture_file: cannot be written"
    [[ ! "$picture_file" -ef "$scenario" ]] ||
        complain "$picture_file: is the scenario; the picture would overwrite it"
    [[ -z "$ini" || ! "$picture_file" -ef "$ini" ]] ||
        complain "$picture_file: is the INI file; the picture would overwrite it"
    windows_can_name "choose another name for the picture" "$picture_file"
fi
for built in Quendril.asi ScriptHookV.dll simulated-game.exe; do
    [[ -f "$root/build/windows/$built" ]] ||
        complain "build/windows/$built is missing: run scripts/demo.sh to build it"
done

source "$root/scripts/wine-env.sh"
# A game folder of the run's own, so that runs at once never see each other's files.
mkdir -p "$root/build/games"
game=$(mktemp -d "$root/build/games/run.XXXXXX")
if $keep; then
    trap 'echo "simulate.sh: the game folder is kept: $game" >&2' EXIT
else
    trap 'rm -rf "$game"' EXIT
fi
cp "$root/build/windows/Quendril.asi" "$game/"
[[ -z "$ini" ]] || cp -- "$ini" "$game/Quendril.ini"
status=0
picture=()
((${#svg[@]} == 0)) || picture=(--svg "$(windows_path "${svg[0]}")")
scenario_path=$(windows_path "$scenario")
# Wine turns the arguments into Windows text by the locale: UTF-8, whatever the caller's. It
# starts in the game folder: a working directory past Windows' length limit would make it warn.
cd "$game"
LC_ALL=C.UTF-8 wine "$root/build/windows/simulated-game.exe" "${json[@]}" "${picture[@]}" \
    "$(windows_path "$game")" "$scenario_path" || status=$?
exit "$status"
