#!/usr/bin/env bash
# Builds the release's files a second time, from a copy of the sources in another folder, with
# another time zone and umask, for the release tests to compare with this tree's own. Only files
# that changed are copied again, so that the copy's build stays incremental.
# Usage: buildCopy.sh SOURCE COPY
set -euo pipefail
source=$1 copy=$2
mkdir -p "$copy"

# The sources as they are now, committed or not; build output and installed modules stay behind.
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    mapfile -d '' files < <(cd "$source" && git ls-files -z --cached --others --exclude-standard)
else
    mapfile -d '' files < <(cd "$source" && find . \( -name build -o -name node_modules -o -name dist \) -prune -o -type f -printf '%P\0')
fi
declare -A wanted=()
for file in "${files[@]}"; do
    # Only files: a link to a folder, say, is no source.
    [[ -f "$source/$file" ]] || continue
    wanted["$file"]=1
    if ! cmp -s "$source/$file" "$copy/$file"; then
        mkdir -p "$(dirname "$copy/$file")"
        # A fresh time, so that the copy's build sees the change even when the file went back.
        cp "$source/$file" "$copy/$file"
    fi
done
# Files gone from the sources go from the copy too.
while IFS= read -r -d '' file; do
    file=${file#./}
    [[ -n "${wanted[$file]:-}" ]] || rm -f "$copy/$file"
done < <(cd "$copy" && find . -path ./build -prune -o -type f -print0)

cd "$copy"
mkdir -p build
umask 0077
export TZ=Pacific/Kiritimati
# The two trees at once, as scripts/package.sh builds them.
(cmake --preset windows && cmake --build --preset windows --target Quendril quendril-ini) >build/windows.log 2>&1 &
windows=$!
(cmake --preset native -DQUENDRIL_RELEASE_COPY=OFF -DQUENDRIL_BROWSER_TESTS=OFF &&
    cmake --build --preset native --target configure_page release_texts) >build/native.log 2>&1 &
native=$!
status=0
wait "$windows" || { cat build/windows.log; status=1; }
wait "$native" || { cat build/native.log; status=1; }
exit "$status"
