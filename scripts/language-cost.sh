#!/usr/bin/env bash
# What each further language costs configure.html and quendril-ini.exe: both built without and then
# with a copy of a catalog under a code of its own (QUENDRIL_COPIED_LANGUAGES, which no product
# build speaks), the growth in bytes printed for each catalog copied.
# Usage: scripts/language-cost.sh [CATALOG...]   (by default ru, the largest, de and zh_Hans)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --build-only
folder=build/language-cost
[[ -f $folder/page/CMakeCache.txt ]] ||
    cmake -S . -B $folder/page -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDRIL_BUILD_WINDOWS=OFF \
        -DQUENDRIL_BROWSER_TESTS=OFF >/dev/null
[[ -f $folder/windows/CMakeCache.txt ]] ||
    cmake -S . -B $folder/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
# The sizes of the page and the exe with these copies.
sizes() {
    cmake -DQUENDRIL_COPIED_LANGUAGES="$1" $folder/page >/dev/null
    cmake -DQUENDRIL_COPIED_LANGUAGES="$1" $folder/windows >/dev/null
    cmake --build $folder/page --target configure_page >/dev/null
    cmake --build $folder/windows --target quendril-ini >/dev/null
    echo "$(stat -c %s $folder/page/configure.html) $(stat -c %s $folder/windows/quendril-ini.exe)"
}
read -r page exe < <(sizes "")
printf '%-28s %14s %18s\n' "" configure.html quendril-ini.exe
printf '%-28s %14s %18s\n' "the product's languages" "$page" "$exe"
for catalog in "${@:-ru de zh_Hans}"; do
    for from in $catalog; do
        read -r copiedPage copiedExe < <(sizes "qaa=$from")
        printf '%-28s %14s %18s\n' "a copy of $from, growth" "+$((copiedPage - page))" "+$((copiedExe - exe))"
    done
done
sizes "" >/dev/null
