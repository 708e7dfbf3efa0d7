#!/usr/bin/env bash
# Packages the release twice for the reproducibility and package checks: from the source tree's
# own build, and from a copy of the sources built again in another folder, time zone and umask.
# Usage: buildTwice.sh OUT SOURCE
# The packages go to OUT/first and OUT/second. The copy is
# "OUT/copy/Мои проекты/-q build ゲーム/quendril-beta": a name that no shipped file has a reason
# to hold, so that the check can look for it, in a path with blanks, non-ASCII letters and a
# folder that begins with "-", which every script must take.
set -euo pipefail
out=$1 source=$2
rm -rf "$out" && mkdir -p "$out"
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# The sources as they are now, committed or not; build output and installed modules stay behind.
copy_sources() {
    mkdir -p "$1"
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -xf - -C "$1"
}

copy="$out/copy/Мои проекты/-q build ゲーム/quendril-beta"
copy_sources "$copy"
(umask 0022 && cd "$source" && TZ=UTC scripts/package.sh --no-setup --no-build --out "$out/first")
(umask 0077 && cd "$copy" && TZ=Pacific/Kiritimati scripts/package.sh --no-setup --out "$out/second")
