#!/usr/bin/env bash
# Creates the Wine prefix the Windows tests run in, or stops its server.
#   wine-prefix.sh create   make $WINEPREFIX (once), with no Mono or Gecko
#   wine-prefix.sh stop     stop the prefix's Wine server and its services
# Like wine-run.sh, nothing Wine starts here keeps the caller's streams: its
# output goes to a log in the prefix's parent folder, shown on failure.
set -uo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
wine=${WORDLOOM_WINE:-$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)}
server=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=mscoree,mshtml=

case ${1:-} in
create)
    log=$WINEPREFIX.log
    mkdir -p "$(dirname "$WINEPREFIX")"
    if ! timeout --kill-after=10 240 "$wine" wineboot --init </dev/null >"$log" 2>&1; then
        echo "wine-prefix: wineboot failed or took over 240 s; its output:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
    # wineboot returns before the prefix's registry is written out.
    timeout 60 "$server" -w </dev/null >>"$log" 2>&1 || true
    ;;
stop)
    "$server" -k </dev/null >/dev/null 2>&1 || true
    ;;
*)
    echo "usage: wine-prefix.sh create|stop" >&2
    exit 2
    ;;
esac
