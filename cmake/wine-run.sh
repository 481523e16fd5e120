#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest.
#
# Wine starts background processes (services.exe, plugplay.exe, winedevice.exe,
# ...) that outlive the program and inherit its standard streams.  Were those
# CTest's pipes, CTest would wait for them to close, which happens only when
# the Wine server shuts them down: a minute later, or never.  So the program
# reads /dev/null and writes to a file of its own, and the file is copied out
# once the program has ended; nothing Wine starts ever sees CTest's pipes.
#
# WORDLOOM_WINE names the loader (wine64 by default; wine for 32-bit programs).
set -uo pipefail
wine=${WORDLOOM_WINE:-$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

output=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX") || exit 1
trap 'rm -f "$output"' EXIT
"$wine" "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
exit "$status"
