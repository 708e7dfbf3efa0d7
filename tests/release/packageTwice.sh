#!/usr/bin/env bash
# Packages the release twice for the reproducibility and package checks, from what is built: this
# tree's own files, and those built again from a copy of the sources in another folder, time zone
# and umask (tests/release/buildCopy.sh, part of the build).
# Usage: packageTwice.sh OUT SOURCE COPY
# The packages go to OUT/first and OUT/second. The copy's folder, quendril-beta, is a name that no
# shipped file has a reason to hold, so that the check can look for it.
set -euo pipefail
out=$1 source=$2 copy=$3
rm -rf "$out" && mkdir -p "$out"
# The copy is no git checkout: both take the time of the last commit.
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
(umask 0022 && cd "$source" && TZ=UTC scripts/package.sh --no-setup --no-build --out "$out/first")
(umask 0077 && cd "$copy" && TZ=Pacific/Kiritimati scripts/package.sh --no-setup --no-build --out "$out/second")
