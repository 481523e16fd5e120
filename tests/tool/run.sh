#!/usr/bin/env bash
# End-to-end checks of the wordloom tool, by group:
#   run.sh TOOL DATA_DIR GROUP STUB_LIBRARY_DIR EXAMPLE_DATA_DIR
# Each check runs the tool, then compares its exit status and standard
# output (Shift-JIS output decoded to UTF-8 for reading) with what is
# expected.  Exits 77 when the group cannot run here.
set -uo pipefail
tool=$1
data=$2
group=$3
stub_dir=$4
example_data=$5

# The library reads the locale at load; every check names the one it wants.
export LC_ALL=C
unset LC_CTYPE LANG

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
status=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs a command, keeping its standard output, standard error and status.
run() {
    "$@" >"$work/out" 2>"$work/err"
    status=$?
}

# Turns the Shift-JIS output of the last run into UTF-8.  CP932 is the
# Shift-JIS that reads 0x5C as the backslash.
decode() {
    iconv -f CP932 -t UTF-8 "$work/out" >"$work/decoded" || fail "output is not Shift-JIS"
    mv "$work/decoded" "$work/out"
}

# check DESCRIPTION STATUS, with the expected standard output on stdin.
check() {
    cat >"$work/want"
    [[ $status == "$2" ]] || fail "$1: exit status $status, want $2; stderr: $(cat "$work/err")"
    diff -u "$work/want" "$work/out" >"$work/diff" || { fail "$1: output differs"; cat "$work/diff" >&2; }
}

# check_stderr DESCRIPTION TEXT: standard error of the last run holds TEXT.
check_stderr() {
    grep -qF -- "$2" "$work/err" || fail "$1: stderr lacks '$2': $(cat "$work/err")"
}

sjis() {  # UTF-8 text in, Shift-JIS out
    printf '%s' "$1" | iconv -f UTF-8 -t CP932
}

command -v iconv >/dev/null || { echo "iconv is needed to read Shift-JIS output"; exit 77; }

case $group in
convert)
    # iconv made all three samples from the same UTF-8 text.
    run "$tool" convert --from euc "$data/sample-euc.txt"
    cmp -s "$work/out" "$data/sample-sjis.txt" || fail "EUC-JP sample does not convert to the Shift-JIS sample"
    [[ $status == 0 && ! -s $work/err ]] || fail "EUC-JP sample: status $status, stderr $(cat "$work/err")"
    run "$tool" convert --from jis "$data/sample-jis.txt"
    cmp -s "$work/out" "$data/sample-sjis.txt" || fail "JIS sample does not convert to the Shift-JIS sample"
    [[ $status == 0 && ! -s $work/err ]] || fail "JIS sample: status $status, stderr $(cat "$work/err")"

    # Standard input as "-" between files, CR LF line ends and a last line
    # without an end are kept.
    run "$tool" convert --from euc "$data/sample-euc.txt" - "$data/sample-euc.txt" < <(printf 'a\xa4\xa2\r\nb\xa4\xa2')
    { cat "$data/sample-sjis.txt"; printf 'a\x82\xa0\r\nb\x82\xa0'; cat "$data/sample-sjis.txt"; } >"$work/want"
    cmp -s "$work/out" "$work/want" || fail "inputs, line ends or standard input not kept"

    # Half-width katakana (0x8E pairs) cannot be converted: the line is cut
    # there and the tool says so; a NUL byte between pieces stays.
    run "$tool" convert --from euc < <(printf 'x\x8e\xb1y\nok\n\xa4\xa2\0\xa4\xa2\n')
    printf 'x\nok\n\x82\xa0\0\x82\xa0\n' >"$work/want"
    cmp -s "$work/out" "$work/want" || fail "invalid EUC-JP: $(od -An -tx1 "$work/out")"
    check_stderr "invalid EUC-JP" "standard input:1: not valid EUC-JP"
    grep -q ':2:' "$work/err" && fail "valid line reported: $(cat "$work/err")"
    run "$tool" convert --from jis < <(printf '\x1b$B$"\x01\x01$"\x1b(B\n')
    printf '\x82\xa0\n' | cmp -s - "$work/out" || fail "invalid JIS pair: $(od -An -tx1 "$work/out")"
    check_stderr "invalid JIS" "standard input:1: not valid JIS"

    # The Korean build passes text through.
    run "$tool" --build ko convert --from euc "$data/sample-euc.txt"
    cmp -s "$work/out" "$data/sample-euc.txt" || fail "Korean build changed the text"
    ;;

words)
    printf "Hello, world; don't stop.\nPi is 3.14, 1 000 here\n\n, ; -\n" >"$work/latin.txt"
    run "$tool" words "$work/latin.txt"
    check "Latin words" 0 <<'EOF'
Hello
world
don't
stop
Pi
is
3.14
1 000
here
EOF
    run "$tool" words "$data/sample-sjis.txt"
    decode
    check "Japanese build keeps double-byte characters in words" 0 <<'EOF'
Hello
world
これは日本語のテキストです。
カタカナとひらがな、漢字とＡＢＣ１２３。
The
cat
sat
on
the
mat
猫はマットの上に座った。
　全角の空白で始まる行　and
two
spaces
EOF
    # The Korean build makes each double-byte character a word of its own,
    # but only while the locale has double-byte characters.
    sjis "の上 cat" >"$work/short.txt"
    run "$tool" --build ko --locale ja_JP.SJIS words "$work/short.txt"
    decode
    check "Korean build, double-byte locale" 0 <<'EOF'
の
上
cat
EOF
    # The same bytes with the locale in the environment rather than --locale.
    LC_ALL=ja_JP.SJIS run "$tool" words --build ko "$work/short.txt"
    decode
    check "Korean build, locale from the environment" 0 <<'EOF'
の
上
cat
EOF
    # Without double-byte characters the pairs are ordinary word bytes.
    run "$tool" --build ko --locale C words "$work/short.txt"
    decode
    check "Korean build, single-byte locale" 0 <<'EOF'
の上
cat
EOF
    ;;

types)
    # 'a', hiragana A (0x82 0xA0), kanji (0x88 0x9F, both bytes lead-range
    # values), a lead byte with a non-trail byte, and a lone lead byte.
    printf 'a\x82\xa0\x88\x9f\x83 \x82\n\n' >"$work/mixed.txt"
    run "$tool" --locale ja_JP.SJIS types "$work/mixed.txt"
    check "Japanese build, double-byte locale" 0 <<'EOF'
line 1
  offset  byte  is_nth_kanji  is_nth_kanji2  status  type
       0  61    1             1              single   0 ASCII letter or digit
       1  82    0             1              lead     4 hiragana
       2  A0    1             0              trail    4 hiragana
       3  88    0             1              lead     5 kanji
       4  9F    1             0              trail    5 kanji
       5  83    0             1              lead    10 other double-byte code
       6  20    1             1              single   9 other single byte
       7  82    0             1              lead    10 other double-byte code
line 2
  offset  byte  is_nth_kanji  is_nth_kanji2  status  type
       0  00    1             1              single  11 empty string
EOF
    # Without double-byte characters in the locale the Japanese build still
    # finds the pairs but no longer tells their kinds apart; the Korean
    # build finds no pairs at all.
    printf 'a\x82\xa0\x88\x9f\n' >"$work/short.txt"
    run "$tool" --locale C types "$work/short.txt"
    check "Japanese build, single-byte locale" 0 <<'EOF'
line 1
  offset  byte  is_nth_kanji  is_nth_kanji2  status  type
       0  61    1             1              single   0 ASCII letter or digit
       1  82    0             1              lead    10 other double-byte code
       2  A0    1             0              trail   10 other double-byte code
       3  88    0             1              lead    10 other double-byte code
       4  9F    1             0              trail   10 other double-byte code
EOF
    run "$tool" --build ko --locale C types "$work/short.txt"
    check "Korean build, single-byte locale" 0 <<'EOF'
line 1
  offset  byte  is_nth_kanji  is_nth_kanji2  status  type
       0  61    1             1              single   0 ASCII letter or digit
       1  82    1             1              single   9 other single byte
       2  A0    1             1              single   9 other single byte
       3  88    1             1              single   9 other single byte
       4  9F    1             1              single   9 other single byte
EOF
    # Several inputs are named in the headers.
    run "$tool" types - "$work/short.txt" </dev/null
    [[ $(grep -c '^.*short.txt: line 1$' "$work/out") == 1 ]] || fail "inputs not named: $(head -3 "$work/out")"
    ;;

find)
    printf 'abababx\nnothing\n\x82\x61 a\n' >"$work/text.txt"
    run "$tool" find aba "$work/text.txt"
    check "overlapping matches" 0 <<'EOF'
1:0
1:2
EOF
    # The search is byte-wise: the trail byte 0x61 of a pair matches "a".
    run "$tool" find a "$work/text.txt" - <<<"xa"
    check "several inputs" 0 <<EOF
$work/text.txt:1:0
$work/text.txt:1:2
$work/text.txt:1:4
$work/text.txt:3:1
$work/text.txt:3:3
-:1:1
EOF
    run "$tool" find "$(sjis 'テキスト')" "$data/sample-sjis.txt"
    check "Shift-JIS pattern" 0 <<'EOF'
1:28
EOF
    ;;

token)
    # Words counted from an offset; the builds differ when the offset is on
    # a space, and only the Japanese build adds --extra.  An offset beyond
    # the line gives no word.
    printf 'the quick brown fox\nab\n' >"$work/text.txt"
    for build in ko ja; do
        run "$tool" --build $build token --pos 4 --n 1 "$work/text.txt"
        check "$build: the word after the offset's" 0 <<'EOF'
brown

EOF
        run "$tool" --build $build token --pos 4 --n -1 "$work/text.txt"
        check "$build: the word before" 0 <<'EOF'
the

EOF
    done
    run "$tool" --build ko token --pos 3 "$work/text.txt"
    check "ko: on a space, the next word" 0 <<'EOF'
quick

EOF
    run "$tool" --build ja token --pos 3 "$work/text.txt"
    check "ja: on a space, the previous word" 0 <<'EOF'
the

EOF
    run "$tool" --build ja token --pos 1 --extra 3 "$work/text.txt"
    check "ja: --extra moves the offset" 0 <<'EOF'
quick

EOF
    run "$tool" --build ko token --pos 1 --extra 3 "$work/text.txt"
    check "ko: --extra is ignored" 0 <<'EOF'
the
ab
EOF
    # "Yes" at offset 7: the word before it lies in the previous sentence.
    run "$tool" token --pos 7 --n -1 --sentence - <<<"Is it? Yes it is"
    check "--sentence" 0 <<<""
    run "$tool" token --pos 7 --n -1 - <<<"Is it? Yes it is"
    check "no sentence limit" 0 <<<"it"
    ;;

phrase)
    printf 'the cat sat\nconcatenate\n' >"$work/text.txt"
    run "$tool" phrase --code 0 --pos 0 cat "$work/text.txt"
    check "code 0 from the start" 0 <<'EOF'
1
1
EOF
    run "$tool" phrase --code 0 --pos 5 cat "$work/text.txt"
    check "code 0 from offset 5" 0 <<'EOF'
0
0
EOF
    run "$tool" phrase --code 0 --pos 0 --extra 6 cat "$work/text.txt"
    check "--extra moves the start" 0 <<'EOF'
0
0
EOF
    run "$tool" phrase --code 1 --pos 0 --rule 1 cat "$work/text.txt"
    check "code 1, whole words" 0 <<'EOF'
0
1
EOF
    run "$tool" phrase --code=-1 --pos 8 --rule 1 tac "$work/text.txt"
    check "backward" 0 <<'EOF'
1
0
EOF
    run "$tool" phrase --code -9 --pos 0 --rule 1 cat - <<<"See? the cat"
    check "forward within the sentence" 0 <<<"0"
    # Full-width capitals C A T in the text, small c a t in the phrase.
    printf '\x82\x62\x82\x60\x82\x73\n' >"$work/wide.txt"
    run "$tool" phrase --code 0 --pos 0 --fold $'\x82\x83\x82\x81\x82\x94' "$work/wide.txt"
    check "--fold" 0 <<<"1"
    run "$tool" phrase --code 0 --pos 0 $'\x82\x83\x82\x81\x82\x94' "$work/wide.txt"
    check "no fold" 0 <<<"0"
    ;;

squeeze)
    printf '  a   b\t\t c \n\x81\x40 x\x81\x40\x81\x40y\n' >"$work/text.txt"
    run "$tool" squeeze "$work/text.txt"
    printf ' a b\tc \n\x81\x40 x\x81\x40\x81\x40y\n' | cmp -s - "$work/out" || fail "squeeze: $(od -c "$work/out")"
    run "$tool" squeeze --leading "$work/text.txt"
    printf 'a   b\t\t c \nx\x81\x40\x81\x40y\n' | cmp -s - "$work/out" || fail "squeeze --leading: $(od -c "$work/out")"
    ;;

path)
    run "$tool" path 'c:\dir\file.txt' 'c:readme.doc' 'C:\DIR\' 'name.' $'C:\\\x95\\\\a.txt'
    decode
    check "paths" 0 <<'EOF'
path       c:\dir\file.txt
directory  C:\DIR\
filename   FILE.TXT
extension  TXT

path       c:readme.doc
directory  
filename   C:README.DOC
extension  DOC

path       C:\DIR\
directory  C:\DIR\
filename   
extension  (none)

path       name.
directory  
filename   NAME.
extension  

path       C:\表\a.txt
directory  C:\表\
filename   A.TXT
extension  TXT
EOF
    ;;

expand)
    run "$tool" expand 'C:\SRC\*.C'
    if grep -q 'does not provide parse_filename' "$work/err"; then
        echo "this build of the library does not provide parse_filename yet"
        exit 77
    fi
    # A wildcard after a separator needs no look at the file system.
    check "wildcard path" 0 <<'EOF'
spec       C:\SRC\*.C
dir        C:\SRC\
pattern    *.C
result     0
EOF
    run "$tool" expand ''
    [[ $status == 0 ]] && grep -q '^dir        .*\\$' "$work/out" && grep -qx 'pattern    \*\.\*' "$work/out" &&
        grep -qx 'result     0' "$work/out" || fail "current directory: $(cat "$work/out" "$work/err")"
    # A name behind a leading backslash is looked up in the current directory.
    mkdir "$work/SUB" && touch "$work/FILE"
    (cd "$work" && "$tool" expand '\SUB' '\FILE' '\NONE') >"$work/out" 2>"$work/err"
    status=$?
    # Only the last directory of the current one is the same everywhere.
    sed -i 's/^\(dir  *\).*\\\([^\\]*\\\)$/\1...\\\2/' "$work/out"
    here=$(basename "$work")
    check "leading backslash" 0 <<EOF
spec       \\SUB
dir        ...\\SUB\\
pattern    *.*
result     0

spec       \\FILE
dir        ...\\$here\\
pattern    FILE
result     0

spec       \\NONE
dir        ...\\$here\\
pattern    \\NONE
result     1
EOF
    ;;

errors)
    # Bad command lines: status 2, a message, and no output.
    while IFS='|' read -r description message args; do
        read -ra words <<<"$args"
        run "$tool" "${words[@]}"
        [[ $status == 2 ]] || fail "$description: status $status, want 2"
        [[ -s $work/out ]] && fail "$description: wrote output"
        check_stderr "$description" "$message"
    done <<'EOF'
no command|no command given|
unknown command|unknown command 'frob'|frob
unknown global option|unknown option '--frob'|--frob words
unknown option|words: unknown option '--frob'|words --frob
bad build|--build must be ko or ja|--build xx words
bad build after the command|--build must be ko or ja|words --build=xx
missing --from|convert: --from is required|convert
bad --from|--from must be euc or jis|convert --from utf8
option without its value|--pos needs a value|token --pos
value not a number|--pos needs a whole number, not '3x'|token --pos 3x
value out of range|--n needs a whole number|token --pos 1 --n 99999999999
flag with a value|--sentence takes no value|token --pos 1 --sentence=1
find without a pattern|find: no PATTERN given|find
phrase without a phrase|phrase: no PHRASE given|phrase --code 0 --pos 0
phrase without a code|--code is required|phrase --pos 0 cat
path without a path|path: no PATH given|path
EOF
    run "$tool" find ''
    [[ $status == 2 ]] || fail "empty pattern: status $status"
    check_stderr "empty pattern" "PATTERN must not be empty"

    # An unreadable input is reported, the others are still read, and the
    # status is 1.
    printf 'one two\n' >"$work/good.txt"
    run "$tool" words "$work/missing.txt" "$work/good.txt" "$work"
    check "unreadable inputs" 1 <<'EOF'
one
two
EOF
    check_stderr "missing file" "$work/missing.txt: No such file or directory"
    check_stderr "directory" "$work: Is a directory"

    # Help for the tool and for every command, without loading a library.
    run env LD_LIBRARY_PATH=/nonexistent "$tool" --help
    [[ $status == 0 ]] && grep -q '^Usage: wordloom ' "$work/out" || fail "--help: $status"
    grep -q -- '--locale NAME' "$work/out" || fail "--help does not explain --locale"
    mv "$work/out" "$work/help"
    for command in convert words types find token phrase squeeze path expand; do
        grep -q "^  $command " "$work/help" || fail "--help does not list $command"
        run "$tool" $command --help
        [[ $status == 0 ]] && grep -q "^Usage: wordloom $command" "$work/out" || fail "$command --help: $status"
    done

    # Output that cannot be written is an error, not a silent loss.
    if [[ -w /dev/full ]]; then
        "$tool" words "$work/good.txt" >/dev/full 2>"$work/err"
        status=$?
        [[ $status == 1 ]] || fail "write error: status $status"
        check_stderr "write error" "cannot write the output"
    fi

    run "$tool" --build ko --version
    check "--version" 0 <<'EOF'
wordloom 1.0.0
libwordloom-ko.so.1: build type 3, version 6, language "Korean"
EOF
    # A library that lacks an export the command needs.
    run env LD_LIBRARY_PATH="$stub_dir" "$tool" words "$work/good.txt"
    check "missing export" 1 </dev/null
    check_stderr "missing export" "libwordloom-ja.so.1 does not provide strword"
    ;;

robustness)
    # Random bytes, long lines included, through every command in both
    # builds and both locale states: each run must end normally.
    LC_ALL=C awk 'BEGIN { srand(20240601); for (i = 0; i < 65536; i++) printf "%c", int(rand() * 256) }' >"$work/random"
    for i in 1 2 3 4 5 6; do printf '\x88\x9f\x5c\x1b$B'; done >>"$work/random"
    head -c 30000 /dev/zero | tr '\0' '\x82' >>"$work/random"
    printf ' the end \x82' >>"$work/random"
    for build in ko ja; do
        for locale in C ja_JP.SJIS; do
            while read -r args; do
                read -ra words <<<"$args"
                "$tool" --build $build --locale $locale "${words[@]}" "$work/random" >/dev/null 2>"$work/err"
                status=$?
                [[ $status == 0 ]] || fail "$build $locale $args: status $status: $(tail -3 "$work/err")"
            done <<'EOF'
convert --from euc
convert --from jis
words
types
find the
find \
token --pos 3 --n -2 --sentence
token --pos 40 --n 3 --extra -10
token --pos 100000 --n 1
phrase --code -10 --pos 5 --rule 1 --fold the
phrase --code 11 --pos 300 --rule 33 the
phrase --code 0 --pos -5 --extra -7 e
squeeze
squeeze --leading
EOF
            for args in path expand; do
                "$tool" --build $build $args $'\x95' $'\\\\\x81' '' ':' 'AB:C' $'\x82\\' >/dev/null 2>"$work/err"
                status=$?
                [[ $status == 0 ]] || grep -q 'does not provide' "$work/err" || fail "$build $args: status $status"
            done
        done
    done
    ;;

long-lines)
    # 300000 bytes of kanji whose bytes are all lead-byte values: each answer
    # about an offset must not walk the line from its start.
    head -c 150000 /dev/zero | sed 's/\x00/\x88\x9f/g' >"$work/kanji"
    printf '\n' >>"$work/kanji"
    run "$tool" --locale ja_JP.SJIS types "$work/kanji"
    [[ $status == 0 && $(wc -l <"$work/out") == 300002 ]] || fail "types on a long line: $status"
    [[ $(tail -n 1 "$work/out") == '  299999  9F    1             0              trail    5 kanji' ]] ||
        fail "types, last row: $(tail -n 1 "$work/out")"
    run "$tool" find $'\x9f\x88\x9f\x0a' "$work/kanji"
    check "no match across the line end" 0 </dev/null

    # Longer than the fixed working copies of the word exports.
    { for i in $(seq 4000); do printf 'word '; done; printf 'last cat\n'; } >"$work/words"
    run "$tool" token --pos 20001 "$work/words"
    check "token on a long line" 0 <<<"last"
    run "$tool" phrase --code 1 --pos 20000 --rule 1 cat "$work/words"
    check "phrase on a long line" 0 <<<"0"
    run "$tool" find cat "$work/words"
    check "find on a long line" 0 <<<"1:20005"
    ;;

progress)
    # The report appears only on a terminal, for input that takes more than
    # a second.
    slow="(printf 'a\\n'; sleep 1.3; printf 'b\\n') | '$tool' words"
    bash -c "$slow" >/dev/null 2>"$work/err"
    [[ ! -s $work/err ]] || fail "progress shown on a file: $(cat "$work/err")"
    command -v script >/dev/null || { echo "script(1) is needed for a terminal"; exit 77; }
    script -qec "bash -c \"$slow > '$work/words'\"" /dev/null </dev/null >"$work/tty"
    grep -Eq 'wordloom: standard input: [0-9]+ lines' "$work/tty" || fail "no progress on a terminal: $(od -c "$work/tty" | head)"
    [[ $(cat "$work/words") == $'a\nb' ]] || fail "output with progress: $(cat "$work/words")"
    script -qec "bash -c \"'$tool' words <<<'a b' > '$work/words'\"" /dev/null </dev/null >"$work/tty"
    grep -q 'wordloom:' "$work/tty" && fail "progress shown for a quick run"
    ;;

main-job)
    # What the README shows: the shipped EUC-JP sample converted, then split
    # into words and described byte by byte.
    "$tool" convert --from euc "$example_data/sample-euc.txt" >"$work/sample.txt" 2>"$work/err"
    [[ $? == 0 && ! -s $work/err ]] || fail "converting the sample: $(cat "$work/err")"
    run "$tool" words "$work/sample.txt"
    decode
    check "words of the sample" 0 <<'EOF'
Hello
世界
ひらがな
カタカナ
漢字
ＡＢＣ
123
It's
3.14
円です。
EOF
    run "$tool" --locale ja_JP.SJIS types "$work/sample.txt"
    [[ $status == 0 ]] || fail "types of the sample: $status"
    for kind in 'ASCII letter or digit' punctuation hiragana katakana kanji 'full-width letter or digit' \
        'other double-byte symbol'; do
        grep -q " $kind\$" "$work/out" || fail "types of the sample: no $kind"
    done
    ;;

*)
    echo "unknown group $group" >&2
    exit 2
    ;;
esac

if ((failures)); then
    echo "$failures check(s) failed in group $group" >&2
    exit 1
fi
echo "group $group: all checks passed"
