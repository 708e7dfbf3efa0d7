#!/usr/bin/env bash
# Packages the sources twice, from two copies in different folders, one after the other, with
# different time zones and umasks, for the reproducibility and package checks.
# Usage: buildTwice.sh OUT SOURCE
# The copies are OUT/first/quendril-alpha and "OUT/second/another folder/quendril-beta": names
# that no shipped file has a reason to hold, so that the check can look for them.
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

copy "$out/first/quendril-alpha"
copy "$out/second/another folder/quendril-beta"
(umask 0022 && cd "$out/first/quendril-alpha" && TZ=UTC scripts/package.sh)
sleep 2
(umask 0077 && cd "$out/second/another folder/quendril-beta" && TZ=Pacific/Kiritimati scripts/package.sh)
