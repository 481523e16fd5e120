#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest.  The Wine server is started
# first with its output detached: a server started by the program itself
# would inherit CTest's output pipe and keep the test from ever finishing.
set -euo pipefail
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
server=$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=${WINEDEBUG:--all}
"$server" -p60 </dev/null >/dev/null 2>&1 || true
exec "$wine" "$@"
