#!/usr/bin/env bash
# Builds the release from the sources: dist/Quendril-VERSION-win64.zip, whose files sit at its
# root, ready to extract into the game folder. The same sources give the same bytes wherever and
# whenever they are built: file times in the zip are those of the last commit (or of
# SOURCE_DATE_EPOCH, when it is set).
# Usage: scripts/package.sh [--no-setup] [--no-build] [--out DIR]
#   --no-setup  the packages are there (the tests use it)
#   --no-build  package what build/windows and build/native hold, built already
#   --out DIR   put the zip, and the files staged for it, in DIR instead of dist/ and build/package/
set -euo pipefail
cd "$(dirname "$0")/.."
setup=true build=true out=""
while (($#)); do
    case "$1" in
        --no-setup) setup=false; shift ;;
        --no-build) build=false; shift ;;
        --out) [[ -n "${2:-}" ]] || { echo "package.sh: --out needs a folder" >&2; exit 2; }
            out=$(realpath -m -- "$2"); shift 2 ;;
        *) echo "package.sh: unknown argument $1" >&2; sed -n '6,9s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
done
! $setup || scripts/setup.sh --build-only

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        echo "package.sh: not a git checkout; set SOURCE_DATE_EPOCH to the sources' time" >&2
        exit 2
    }
fi
export SOURCE_DATE_EPOCH

if $build; then
    # The two trees at once: neither needs the other here.
    (cmake --preset windows && cmake --build --preset windows --target Quendril quendril-ini) >/dev/null &
    windows=$!
    (cmake --preset native -DQUENDRIL_BROWSER_TESTS=OFF &&
        cmake --build --preset native --target configure_page release_texts) >/dev/null &
    native=$!
    wait "$windows"
    wait "$native"
fi

version=$(sed -n 's/^project(Quendril VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="Quendril-$version-win64"
stage="${out:-$PWD/build/package}/$name"
zip_file="${out:-$PWD/dist}/$name.zip"
rm -rf "$stage" && mkdir -p "$stage" "$(dirname "$zip_file")"
# A README for each language the helper speaks, README.txt (English) first.
mapfile -t readmes < <(build/native/release-texts --readmes)
((${#readmes[@]} > 0)) || { echo "package.sh: release-texts names no README" >&2; exit 2; }
cp build/windows/Quendril.asi build/windows/quendril-ini.exe build/native/configure.html \
    "${readmes[@]/#/build/native/}" build/native/Quendril.ini "$stage/"

# In the order a player reads them; the checksums cover every other file.
files=(Quendril.asi Quendril.ini "${readmes[@]}" configure.html quendril-ini.exe)
(cd "$stage" && sha256sum "${files[@]}" >SHA256SUMS.txt)
files+=(SHA256SUMS.txt)

# Whatever the umask and the clock: fixed modes and times, entries in a fixed order, no extra
# attributes. Zip keeps local time, so the time zone is fixed too.
chmod 0644 "${files[@]/#/$stage/}"
touch -d "@$SOURCE_DATE_EPOCH" "${files[@]/#/$stage/}"
rm -f "$zip_file"
(cd "$stage" && TZ=UTC zip -X -q "$zip_file" "${files[@]}")
echo "$zip_file"
