#!/usr/bin/env bash
# Draws the default scenario's run into docs/default-run.svg, the picture that the README shows.
# Usage: scripts/docs-picture.sh [--check]   (--check: fail if the checked-in picture is out of date)
set -euo pipefail
cd "$(dirname "$0")/.."
picture=docs/default-run.svg
case "${1:-}" in
    "")
        scripts/simulate.sh --svg "$picture" scenarios/default.scenario >/dev/null
        echo "Drew $picture"
        ;;
    --check)
        fresh=$(mktemp --suffix=.svg)
        trap 'rm -f "$fresh"' EXIT
        scripts/simulate.sh --svg "$fresh" scenarios/default.scenario >/dev/null
        cmp -s "$fresh" "$picture" ||
            { echo "$picture is out of date: run scripts/docs-picture.sh" >&2; exit 1; }
        echo "$picture is up to date"
        ;;
    *)
        sed -n '3s/^# //p' "$0" >&2
        exit 2
        ;;
esac
