#!/usr/bin/env bash
# Checks what the built DLL asks of a player's machine and offers to it: the DLLs and functions it
# imports, that it exports nothing, that the host's names decode to the host's signatures, and that
# the plug-in's own code calls nothing beyond the host and two Windows functions.
# Usage: checkDllInterface.sh DLL OBJDUMP NM OBJECT_LIST   (the list: one object file a line)
set -u
dll=$1 objdump=$2 nm=$3
mapfile -t objects <"$4" || { echo "FAIL: $4 lists no objects"; exit 1; }
((${#objects[@]} > 0)) || { echo "FAIL: $4 lists no objects"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

headers=$("$objdump" -p "$dll") || { echo "FAIL: $objdump cannot read $dll"; exit 1; }
imports=$(awk '/DLL Name:/ { dll = $3 } dll && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll, $3 }' <<<"$headers")

allowed_dlls="KERNEL32.dll msvcrt.dll USER32.dll ScriptHookV.dll"
for dll_name in $(awk '{ print $1 }' <<<"$imports" | sort -u); do
    [[ " $allowed_dlls " == *" $dll_name "* ]] || fail "imports from $dll_name"
done

declare -A host_signatures=(
    ['?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z']='void __cdecl scriptRegister(struct HINSTANCE__*, void (__cdecl *)(void))'
    ['?scriptWait@@YAXK@Z']='void __cdecl scriptWait(unsigned long)'
    ['?nativeInit@@YAX_K@Z']='void __cdecl nativeInit(unsigned __int64)'
    ['?nativePush64@@YAX_K@Z']='void __cdecl nativePush64(unsigned __int64)'
    ['?nativeCall@@YAPEA_KXZ']='unsigned __int64 * __cdecl nativeCall(void)'
)
host_imports=$(awk '$1 == "ScriptHookV.dll" { print $2 }' <<<"$imports" | sort)
expected_host=$(printf '%s\n' "${!host_signatures[@]}" | sort)
[[ "$host_imports" == "$expected_host" ]] ||
    fail "ScriptHookV.dll imports are"$'\n'"$host_imports"$'\n'"expected"$'\n'"$expected_host"
for name in "${!host_signatures[@]}"; do
    decoded=$(llvm-undname "$name" | sed -n 2p)
    [[ "$decoded" == "${host_signatures[$name]}" ]] ||
        fail "$name decodes to '$decoded', expected '${host_signatures[$name]}'"
done

user32=$(awk '$1 == "USER32.dll" { print $2 }' <<<"$imports")
[[ "$user32" == "GetAsyncKeyState" ]] || fail "USER32.dll imports are: $user32"

grep -q 'GetPrivateProfileIntA' <<<"$imports" && ! grep -q '^KERNEL32.dll GetPrivateProfileIntA$' <<<"$imports" &&
    fail "GetPrivateProfileIntA comes from somewhere other than KERNEL32.dll"

# The linker always writes an export directory for a DLL; it must list no function.
exported=$(grep -A2 'Number in:' <<<"$headers" | awk '/Export Address Table|Name Pointer/ { print $NF }' | sort -u)
[[ -z "$exported" || "$exported" == "00000000" ]] || fail "the DLL exports functions"

# The plug-in's own objects may reach outside themselves only for the host and these two calls
# (through the import table, or the linker's thunk for it): no allocation, no C or C++ library.
defined=$("$nm" --defined-only "${objects[@]}" | awk 'NF == 3 { print $3 }' | sort -u)
outside=$("$nm" --undefined-only "${objects[@]}" | awk 'NF >= 2 && $1 == "U" { print $2 }' | sort -u | comm -23 - <(echo "$defined"))
allowed_outside=(nativeCall nativeInit nativePush64 scriptRegister scriptWait GetAsyncKeyState
    GetPrivateProfileIntA __imp_GetAsyncKeyState __imp_GetPrivateProfileIntA)
for symbol in $outside; do
    [[ " ${allowed_outside[*]} " == *" $symbol "* ]] || fail "the plug-in's code calls $symbol"
done

echo "imports:"
sed 's/^/    /' <<<"$imports"
if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "DLL interface as expected"
