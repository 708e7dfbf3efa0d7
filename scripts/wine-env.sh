# Sourced: sets up Wine for headless runs in the project's own prefix, creating it the first time.
wine_prefix_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="$wine_prefix_root/build/wine-prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: they would hang a run without a display.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    # Runs started at once on a fresh checkout create it once, one after the other.
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
            echo "Creating the Wine prefix $WINEPREFIX (once)" >&2
            wineboot --init >/dev/null 2>&1
            wineserver -w
        fi
    ) 9>"$WINEPREFIX.lock"
fi

# Wine maps the Linux file system to drive Z:.
windows_path() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }
