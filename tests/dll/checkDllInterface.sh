#!/usr/bin/env bash
# Checks what the built DLL asks of a player's machine and offers to it: exactly the seven functions
# it imports, that it exports nothing, that the host's names decode to the host's signatures, that
# the plug-in's own code calls nothing beyond the host and two Windows functions, that its own start
# runs every static initialiser, and that it keeps relocations, unwind tables and the safe flags.
# Usage: checkDllInterface.sh DLL OBJDUMP NM OBJECT_LIST   (the list: one object file a line)
set -u
dll=$1 objdump=$2 nm=$3
mapfile -t objects <"$4" || { echo "FAIL: $4 lists no objects"; exit 1; }
((${#objects[@]} > 0)) || { echo "FAIL: $4 lists no objects"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

headers=$("$objdump" -p "$dll") || { echo "FAIL: $objdump cannot read $dll"; exit 1; }
imports=$(awk '/DLL Name:/ { dll = $3 } dll && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll, $3 }' <<<"$headers")

# The seven functions it calls, and nothing else: no C run-time, no start-up code of a library.
expected_imports="KERNEL32.dll GetPrivateProfileIntA
ScriptHookV.dll ?nativeCall@@YAPEA_KXZ
ScriptHookV.dll ?nativeInit@@YAX_K@Z
ScriptHookV.dll ?nativePush64@@YAX_K@Z
ScriptHookV.dll ?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
ScriptHookV.dll ?scriptWait@@YAXK@Z
USER32.dll GetAsyncKeyState"
[[ "$(sort <<<"$imports")" == "$expected_imports" ]] ||
    fail "the imports are"$'\n'"$imports"$'\n'"expected"$'\n'"$expected_imports"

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

# The linker always writes an export directory for a DLL; it must list no function.
exported=$(grep -A2 'Number in:' <<<"$headers" | awk '/Export Address Table|Name Pointer/ { print $NF }' | sort -u)
[[ -z "$exported" || "$exported" == "00000000" ]] || fail "the DLL exports functions"

# The plug-in's own objects may reach outside themselves only for the host, these two calls and the
# linker's list of static initialisers: no allocation, no C or C++ library.
defined=$("$nm" --defined-only "${objects[@]}" | awk 'NF == 3 { print $3 }' | sort -u)
outside=$("$nm" --undefined-only "${objects[@]}" | awk 'NF >= 2 && $1 == "U" { print $2 }' | sort -u | comm -23 - <(echo "$defined"))
# (The link-time objects name them as written; the machine code, by their import slots.)
allowed_outside=(nativeCall nativeInit nativePush64 scriptRegister scriptWait GetAsyncKeyState
    GetPrivateProfileIntA __imp_nativeCall __imp_nativeInit __imp_nativePush64
    __imp_scriptRegister __imp_scriptWait __imp_GetAsyncKeyState __imp_GetPrivateProfileIntA
    __CTOR_LIST__)
for symbol in $outside; do
    [[ " ${allowed_outside[*]} " == *" $symbol "* ]] || fail "the plug-in's code calls $symbol"
done

# The DLL's own start runs the static initialisers of the linker's list and nothing else: an
# initialiser kept anywhere else, or thread-local data, would never be set up.
for object in "${objects[@]}"; do
    sections=$("$objdump" -h "$object" | awk '$1 ~ /^[0-9]+$/ { print $2 }')
    for section in $sections; do
        case "$section" in
            .init_array* | .CRT* | .tls*) fail "$(basename "$object") has a $section section, which the DLL's start does not run" ;;
        esac
    done
done

# Windows places it anywhere (relocations, a randomised base above 4 GiB), never runs its data,
# and can unwind through every function of it.
dll_sections=$("$objdump" -h "$dll" | awk '$1 ~ /^[0-9]+$/ { print $2, $3 }')
for section in .reloc .pdata .xdata; do
    size=$(awk -v name="$section" '$1 == name { print $2 }' <<<"$dll_sections")
    [[ -n "$size" && $((16#$size)) -gt 0 ]] || fail "the DLL has no $section section"
done
grep -qE '^\.(tls|CRT)' <<<"$dll_sections" && fail "the DLL has thread-local data or a C run-time section"
grep -qE 'Thread Storage Directory' <<<"$headers" &&
    ! grep -qE 'Entry 9 0+ 0+ Thread Storage' <<<"$headers" && fail "the DLL has a TLS directory"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qE "^[[:space:]]+$flag\$" <<<"$headers" || fail "the DLL lacks $flag"
done

# Every call to an import goes through its slot of the import address table, with no thunk of the
# DLL's own between: nothing in the code jumps through a slot.
iat=$(awk '/Import Address Table Directory/ { print $3, $4 }' <<<"$headers")
read -r iat_rva iat_size <<<"$iat"
base=$(awk '/^ImageBase/ { print $2 }' <<<"$headers")
if [[ -z "$iat_rva" || -z "$base" ]]; then
    fail "the DLL has no import address table"
else
    iat_start=$((16#$base + 16#$iat_rva)) iat_end=$((16#$base + 16#$iat_rva + 16#$iat_size))
    code=$("$objdump" -d "$dll")
    calls=0
    while read -r kind target; do
        [[ -n "$kind" ]] || continue
        address=$((16#${target#0x}))
        ((address >= iat_start && address < iat_end)) || continue
        case "$kind" in
            call) calls=$((calls + 1)) ;;
            *) fail "the code jumps through the import slot at $target: a thunk" ;;
        esac
    done < <(awk '{ kind = ""; for (i = 1; i <= NF; i++) if ($i ~ /^(call|jmp)$/) kind = $i }
        kind && /\(%rip\) +# 0x/ { print kind, $NF }' <<<"$code")
    ((calls > 0)) || fail "no call goes through the import address table"
fi

echo "imports:"
sed 's/^/    /' <<<"$imports"
if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "DLL interface as expected"
