#!/usr/bin/env bash
# The two packages from packageTwice.sh give the same bytes, and the shipped binaries carry no build
# path, no time stamp, the expected security flags and the project's version.
# Usage: checkReproducible.sh OUT VERSION OBJDUMP SOURCE RELEASE_TEXTS
set -u
out=$1 version=$2 objdump=$3 source=$4 release_texts=$5
first="$out/first" second="$out/second"
name="Quendril-$version-win64"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mapfile -t packaged < <(cd "$first" && printf '%s\n' "$name"/*)
for file in "$name.zip" "${packaged[@]}"; do
    [[ -f "$first/$file" ]] || { fail "$file was not built"; continue; }
    cmp -s "$first/$file" "$second/$file" || fail "$file differs between the two builds"
    # A build path may be stored whole or in part, and as UTF-16 in resources: the source tree's
    # whole, and the copy's folder name, which nothing else holds.
    wide=$(sed 's/./&\\x00/g' <<<quendril-beta)
    if LC_ALL=C grep -a -q -F -e "$source" -e quendril-beta "$first/$file" "$second/$file" ||
        LC_ALL=C grep -a -q -P "$wide" "$second/$file"; then
        fail "$file holds a build folder"
    fi
done
# The binaries, the page, the INI, the checksums and a README for each language.
wanted=$((5 + $("$release_texts" --readmes | wc -l)))
((${#packaged[@]} == wanted)) || fail "${#packaged[@]} files were packaged, not $wanted"

for binary in Quendril.asi quendril-ini.exe; do
    path="$first/$name/$binary"
    headers=$("$objdump" -p "$path")
    grep -q "^Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970" <<<"$headers" ||
        fail "$binary has a time stamp in its header"
    for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
        grep -q "^[[:space:]]*$flag\$" <<<"$headers" || fail "$binary lacks $flag"
    done
    # A section that is both writable and executable, objdump's CODE without READONLY.
    "$objdump" -h "$path" | awk -v binary="$binary" '
        /^ +[0-9]+ / { name = $2; next }
        name && /CODE/ && !/READONLY/ { print "FAIL: " binary " section " name " is writable and executable"; bad = 1 }
        { name = "" }
        END { exit bad }' || failures=$((failures + 1))
    "$objdump" -h "$path" | grep -q " \.reloc " || fail "$binary has no relocations"
    # The version resource's strings are UTF-16.
    strings -el "$path" | grep -q -x -F "$version" || fail "$binary's version resource lacks $version"
    strings -el "$path" | grep -q -x -F "$binary" || fail "$binary's version resource lacks its file name"
done
dll="$first/$name/Quendril.asi"
grep -q "^ImageBase[[:space:]]*0*180000000$" <<<"$("$objdump" -p "$dll")" ||
    fail "Quendril.asi is not linked at the fixed image base"
size=$(stat -c %s "$dll")
((size <= 10240)) || fail "Quendril.asi weighs $size bytes, more than 10 KiB"

echo "Quendril.asi: $size bytes; zip: $(sha256sum "$first/$name.zip" | cut -c1-16)…"
if ((failures == 0)); then
    echo "1 passed, 0 failed"
    exit 0
fi
echo "0 passed, 1 failed"
exit 1
