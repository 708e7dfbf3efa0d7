# Sourced: sets Wine up as scripts/wine.env says, for headless runs in the project's own prefix,
# and creates that prefix the first time.
wine_source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
set -a
# shellcheck source=wine.env
source "$wine_source_root/scripts/wine.env"
set +a
WINEPREFIX="$wine_source_root/$WINEPREFIX"
# Every Wine run through the one launcher, which says why it runs Wine as it does.
wine() { "$wine_source_root/scripts/wine-run" "$@"; }
no_randomisation() { setarch "$(uname -m)" -R "$@"; }
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    # Runs started at once on a fresh checkout create it once, one after the other.
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
            echo "Creating the Wine prefix $WINEPREFIX (once)" >&2
            no_randomisation wineboot --init >/dev/null 2>&1
            wineserver -w
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# A wineserver, and the session's own programs that the first Windows program starts, that do not
# hold the caller's output open: whatever reads the output of a run (ctest, a command
# substitution) would otherwise wait until they leave, seconds after the last program. The server
# stays 10 s after its last program rather than 3, so that runs one after the other do not each
# start a new one. Both are already running when this says so.
no_randomisation wineserver -p10 </dev/null >/dev/null 2>&1 || true
# From the prefix: a caller's folder may be deeper than Wine's programs can start in.
(cd "$WINEPREFIX" && wine cmd /c exit </dev/null >/dev/null 2>&1) ||
    echo "wine-env.sh: Wine's first run in $WINEPREFIX failed" >&2

# Wine maps the Linux file system to drive Z:.
windows_path() { local p; p=$(realpath -m -- "$1"); echo "Z:${p//\//\\}"; }
