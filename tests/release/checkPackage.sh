#!/usr/bin/env bash
# The copy's zip from packageTwice.sh holds what a player needs and it works: extracted into a
# fresh game folder, the packaged DLL with the packaged INI draws and holsters in the simulated game, the
# packaged helper finds nothing wrong with the packaged INI, and it installs and uninstalls them.
# Usage: checkPackage.sh OUT VERSION SOURCE WINDOWS_BUILD COPY OBJDUMP NM RELEASE_TEXTS
set -u
out=$1 version=$2 source=$3 windows_build=$4 copy=$5 objdump=$6 nm=$7 release_texts=$8
zip_file="$out/second/Quendril-$version-win64.zip"
game="$out/game"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A README for each language, in the order release-texts gives them.
mapfile -t readmes < <("$release_texts" --readmes)
((${#readmes[@]} > 0)) || fail "release-texts names no README"
expected="Quendril.asi Quendril.ini ${readmes[*]} configure.html quendril-ini.exe SHA256SUMS.txt"
listed=$(unzip -Z1 "$zip_file" | tr '\n' ' ')
[[ "$listed" == "$expected " ]] || fail "the zip holds '$listed', not '$expected'"

rm -rf "$game" && mkdir -p "$game"
unzip -q "$zip_file" -d "$game" || fail "the zip does not extract"
(cd "$game" && sha256sum --quiet -c SHA256SUMS.txt) || fail "SHA256SUMS.txt does not match the files"
[[ $(awk '{ print $2 }' "$game/SHA256SUMS.txt" | tr '\n' ' ') == "${expected% SHA256SUMS.txt} " ]] ||
    fail "SHA256SUMS.txt does not list every other file"

for text in "${readmes[@]}" Quendril.ini; do
    file="$game/$text"
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$text is not valid UTF-8"
    [[ $(head -c 3 "$file" | od -An -tx1 | tr -d ' ') != efbbbf ]] || fail "$text starts with a byte-order mark"
    lines=$(wc -l <"$file")
    crlf=$(grep -c $'\r$' "$file")
    ((lines > 0 && crlf == lines)) || fail "$text has $crlf CRLF line ends in $lines lines"
    [[ -z $(tail -c 1 "$file" | tr -d '\n') ]] || fail "$text does not end with a line end"
done
[[ $(head -c 1 "$game/Quendril.ini") == ";" ]] || fail "Quendril.ini does not start with a comment"
for readme in "${readmes[@]}"; do
    grep -q -F "Quendril $version" "$game/$readme" || fail "$readme does not name version $version"
    for other in "${readmes[@]}"; do
        [[ "$other" == "$readme" ]] || grep -q -F "$other" "$game/$readme" || fail "$readme does not list $other"
    done
done

source "$source/scripts/wine-env.sh"
# Through a file: a command substitution would also wait for the wineserver that the first run
# starts, which stays a few seconds after its last program.
in_game() {
    (cd "$game" && wine "$@") >"$out/wine-output.txt" 2>&1
    local status=$?
    tr -d '\r' <"$out/wine-output.txt"
    return "$status"
}
# The simulated game loads the packaged files from the folder they were extracted to.
run=$(in_game "$windows_build/simulated-game.exe" "$(windows_path "$game")" \
    "$(windows_path "$source/scenarios/default.scenario")")
status=$?
((status == 0)) || fail "the packaged DLL's run exits $status: $run"
for clip in '"intro"' '"outro"'; do
    grep -q -F "$clip" <<<"$run" || fail "the packaged DLL's run plays no $clip"
done

check=$(in_game quendril-ini.exe check Quendril.ini)
status=$?
((status == 0)) || fail "quendril-ini.exe check on the packaged INI exits $status: $check"
grep -q -F "No problems found." <<<"$check" || fail "quendril-ini.exe check does not say it is clean: $check"
# The doctor, beside stand-ins of the game, the host and a loader, takes the extracted
# Quendril.asi for the one SHA256SUMS.txt lists, as sha256sum wrote it.
cp "$windows_build"/stand-ins/{legacy/GTA5.exe,host/ScriptHookV.dll,legacy-loader/dinput8.dll} "$game"
doctor=$(in_game quendril-ini.exe doctor --json .)
grep -q -F '"id": "plugin-found"' <<<"$doctor" || fail "quendril-ini.exe doctor does not find the plug-in: $doctor"
! grep -q -F '"id": "plugin-modified"' <<<"$doctor" ||
    fail "quendril-ini.exe doctor takes the packaged Quendril.asi for a changed one: $doctor"
rm "$game"/{GTA5.exe,ScriptHookV.dll,dinput8.dll}
# Installed from the extracted zip into a game folder of stand-ins, and uninstalled again.
target="$out/Grand Theft Auto V"
rm -rf "$target" && mkdir -p "$target"
cp "$windows_build"/stand-ins/{legacy/GTA5.exe,host/ScriptHookV.dll,legacy-loader/dinput8.dll} "$target"
installed=$(in_game quendril-ini.exe install "$(windows_path "$target")" --yes)
status=$?
((status == 0)) || fail "quendril-ini.exe install from the zip exits $status: $installed"
cmp -s "$game/Quendril.asi" "$target/Quendril.asi" || fail "install did not copy the zip's Quendril.asi"
cmp -s "$game/Quendril.ini" "$target/Quendril.ini" || fail "install did not copy the zip's Quendril.ini"
removed=$(in_game quendril-ini.exe uninstall "$(windows_path "$target")" --yes)
status=$?
((status == 0)) || fail "quendril-ini.exe uninstall exits $status: $removed"
left=$(LC_ALL=C ls "$target" | tr '\n' ' ')
[[ "$left" == "GTA5.exe ScriptHookV.dll dinput8.dll " ]] || fail "uninstall leaves $left"
version_line=$(in_game quendril-ini.exe --version)
[[ "$version_line" == "quendril-ini $version" ]] || fail "quendril-ini.exe --version says '$version_line'"

bash "$source/tests/dll/checkDllInterface.sh" "$game/Quendril.asi" "$objdump" "$nm" \
    "$copy/build/windows/plugin-objects.txt" ||
    fail "the packaged DLL's interface check fails"

if ((failures == 0)); then
    echo "1 passed, 0 failed"
    exit 0
fi
echo "0 passed, 1 failed"
exit 1
