#!/usr/bin/env bash
# Packages the sources twice at once, from two copies in different folders, with different time
# zones and umasks, the second started two seconds after the first so that a time stamp would
# differ, for the reproducibility and package checks.
# Usage: buildTwice.sh OUT SOURCE
# The copies are OUT/first/quendril-alpha and "OUT/second/Мои проекты/-q build ゲーム/quendril-beta":
# names that no shipped file has a reason to hold, so that the check can look for them, and a
# path with blanks, non-ASCII letters and a folder that begins with "-", which every script must
# take.
set -euo pipefail
out=$1 source=$2
rm -rf "$out" && mkdir -p "$out"
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# The sources as they are now, committed or not; build output and installed modules stay behind.
copy() {
    mkdir -p "$1"
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -xf - -C "$1"
}

first="$out/first/quendril-alpha"
second="$out/second/Мои проекты/-q build ゲーム/quendril-beta"
copy "$first"
copy "$second"
(umask 0022 && cd "$first" && TZ=UTC scripts/package.sh --no-setup >"$out/first.log" 2>&1) &
first_build=$!
sleep 2
(umask 0077 && cd "$second" && TZ=Pacific/Kiritimati scripts/package.sh --no-setup >"$out/second.log" 2>&1) &
second_build=$!
status=0
wait "$first_build" || { status=1; cat "$out/first.log"; }
wait "$second_build" || { status=1; cat "$out/second.log"; }
exit "$status"
