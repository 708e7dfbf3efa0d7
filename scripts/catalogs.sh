#!/usr/bin/env bash
# After a message is added or changed in the sources: extracts the catalogs' template again
# (tools/quendril-ini/language/catalogs/quendril.pot) and merges it into every language's
# catalog, where a new message stands untranslated for its translator. The build refuses a
# template that differs from the sources and a listed catalog with a message untranslated.
# Usage: scripts/catalogs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
catalogs=tools/quendril-ini/language/catalogs
cmake -DSOURCE_ROOT="$PWD" -DMODE=write -P tools/quendril-ini/language/extractTemplate.cmake
for catalog in "$catalogs"/*.po; do
    # No guesses from similar messages: a translator sees each new message empty, never a
    # neighbour's words marked fuzzy.
    msgmerge --quiet --update --no-fuzzy-matching --backup=off "$catalog" "$catalogs/quendril.pot"
done
echo "Merged $catalogs/quendril.pot into $(ls "$catalogs"/*.po | wc -l) catalogs."
