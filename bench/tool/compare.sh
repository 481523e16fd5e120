#!/usr/bin/env bash
# The wordloom tool against iconv, nkf and grep, whole process, on the same
# 40 MiB of generated Japanese prose in each encoding:
#   bench/tool/compare.sh TOOL [WORK_DIR]
# Prints a Markdown table: the median wall time of each command, output to
# /dev/null, and the tool's time as a share of the other's (below 0.5 means
# at least twice as fast).  Uses farm-bench when the machine has it (A and B run in turn, the
# ratio taken pair by pair), else the best of three runs of each.
set -euo pipefail
tool=$(realpath "$1")
work=${2:-${TMPDIR:-/tmp}/wordloom-bench}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
cd "$work"
export LC_ALL=C.UTF-8

if [[ ! -s text.utf-8 ]]; then
    python3 "$here/make_text.py" 40 text.utf-8
fi
declare -A iconv_name=([shift-jis]=CP932 [euc-jp]=EUC-JP-MS [iso-2022-jp]=ISO-2022-JP-2 [utf-8]=UTF-8)
declare -A nkf_flag=([shift-jis]=s [euc-jp]=e [iso-2022-jp]=j [utf-8]=w)
for e in shift-jis euc-jp iso-2022-jp; do
    [[ -s text.$e ]] || iconv -f UTF-8 -t "${iconv_name[$e]}" text.utf-8 >"text.$e"
done

# seconds A B: the median wall seconds of A, of B, and of A/B.
seconds() {
    if command -v farm-bench >/dev/null; then
        farm-bench -n 3 --timeout 600 --vs "sh -c '$2 >/dev/null'" -- sh -c "$1 >/dev/null" 2>&1 |
            awk '/^A wall s/ { a = $5 } /^B wall s/ { b = $5 } /^A\/B wall/ { r = $4 } END { print a, b, r }'
    else
        local best_a=999 best_b=999 t
        for _ in 1 2 3; do
            t=$( { /usr/bin/time -f %e sh -c "$1" >/dev/null; } 2>&1 | tail -1); best_a=$(echo "$t $best_a" | awk '{ print ($1 < $2) ? $1 : $2 }')
            t=$( { /usr/bin/time -f %e sh -c "$2" >/dev/null; } 2>&1 | tail -1); best_b=$(echo "$t $best_b" | awk '{ print ($1 < $2) ? $1 : $2 }')
        done
        echo "$best_a $best_b $(echo "$best_a $best_b" | awk '{ printf "%.3f", $1 / $2 }')"
    fi
}

row() {  # label A B
    read -r a b r < <(seconds "$2" "$3")
    printf '| %s | %s | %s | %s |\n' "$1" "$a" "$b" "$r"
}

echo "| wordloom | wordloom s | other s | ratio |"
echo "|---|---:|---:|---:|"
for from in shift-jis euc-jp iso-2022-jp utf-8; do
    for to in shift-jis euc-jp iso-2022-jp utf-8; do
        row "convert -f $from -t $to (iconv)" "exec '$tool' convert -f $from -t $to text.$from" \
            "exec iconv -f ${iconv_name[$from]} -t ${iconv_name[$to]} text.$from"
    done
done
for from in shift-jis euc-jp utf-8; do
    row "convert -f $from -t utf-8 (nkf)" "exec '$tool' convert -f $from -t utf-8 text.$from" \
        "exec nkf -${nkf_flag[$from]^^} -w text.$from"
done
sjis_pattern=$(printf '東京' | iconv -f UTF-8 -t CP932)
# Written to /dev/null, grep -c (and find -c) stop at the first match, as
# only the exit status can be seen; through a pipe both count every line.
row "find -c 東京, UTF-8 (grep -c)" "exec '$tool' find -c 東京 text.utf-8" "exec grep -c 東京 text.utf-8"
row "find -c 東京, Shift-JIS (grep -c)" "exec '$tool' find -c 東京 text.shift-jis" \
    "LC_ALL=C exec grep -c $sjis_pattern text.shift-jis"
row "find -c 東京 | cat, UTF-8 (grep -c)" "'$tool' find -c 東京 text.utf-8 | cat" "grep -c 東京 text.utf-8 | cat"
row "find -c 東京 | cat, Shift-JIS (grep -c)" "'$tool' find -c 東京 text.shift-jis | cat" \
    "LC_ALL=C grep -c $sjis_pattern text.shift-jis | cat"
