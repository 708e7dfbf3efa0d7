#!/usr/bin/env bash
# Links small DLLs the way the shipped one is linked, each with code for which the compiler calls a
# function of its own (memcpy, memset, a stack probe): each link must fail, naming that function,
# while the same DLL without it links. So such a call never reaches a player's game as a crash.
# Usage: compilerCallsFailTheLink.sh COMPILER LINK_OPTIONS_FILE WORK_FOLDER
set -u
compiler=$1 options_file=$2 work=$3
read -r -a link_options <"$options_file"
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each case's work() runs from the DLL's start, so none of it is left out of the link.
entry='extern "C" void work(char*); extern "C" int __stdcall dllStart(void*, unsigned long, void* data) { work(static_cast<char*>(data)); return 1; }'
# name | what the compiler must call | the code
cases=(
    "nothing||extern \"C\" void work(char* p) { p[0] = 1; }"
    "copy|memcpy|struct Big { char bytes[1 << 20]; }; extern \"C\" void work(char* p) { *reinterpret_cast<Big*>(p) = *reinterpret_cast<const Big*>(p + sizeof(Big)); }"
    "clear|memset|extern \"C\" void work(char* p) { const int n = *reinterpret_cast<int*>(p); for (int i = 0; i < n; ++i) p[i + 8] = 0; }"
    "probe|___chkstk_ms|extern \"C\" void work(char* p) { volatile char big[65536]; big[p[1]] = 1; p[0] = big[p[2]]; }"
)
for entry_case in "${cases[@]}"; do
    IFS='|' read -r name called code <<<"$entry_case"
    printf '%s\n%s\n' "$entry" "$code" >"$work/$name.cpp"
    log="$work/$name.log"
    "$compiler" -O2 -fno-exceptions -fno-rtti -fvisibility=hidden -shared \
        "$work/$name.cpp" "${link_options[@]}" \
        -o "$work/$name.dll" >"$log" 2>&1
    status=$?
    if [[ -z "$called" ]]; then
        ((status == 0)) || fail "$name: the plain DLL does not link: $(cat "$log")"
    elif ((status == 0)); then
        fail "$name: linked, although it calls $called"
    elif ! grep -q "undefined reference to \`$called'" "$log"; then
        fail "$name: the link failed, but not on $called: $(cat "$log")"
    fi
done
if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "every call the compiler adds fails the link"
