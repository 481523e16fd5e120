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

# iconv's names of the encodings, by the tool's; ISO-2022-JP-2 is iconv's
# ISO-2022-JP that knows ESC ( I half-width katakana.
# EUC-JP-MS is iconv's EUC-JP that holds code page 932; it writes JIS X
# 0208 and NEC's row 13 as the tool does, IBM's extensions otherwise.
declare -A iconv_name=([shift-jis]=CP932 [euc-jp]=EUC-JP-MS [iso-2022-jp]=ISO-2022-JP-2 [utf-8]=UTF-8)

command -v iconv >/dev/null || { echo "iconv is needed to read Shift-JIS output"; exit 77; }

case $group in
convert)
    # Every pair of encodings on one sample of mixed text, byte for byte
    # against iconv: kanji, kana, half-width katakana, full-width and ASCII
    # letters, CR LF and LF lines, an empty line.  ISO-2022-JP-2 is iconv's
    # ISO-2022-JP that knows ESC ( I.
    printf 'Hello, 世界！ これはテストです。\r\nｶﾀｶﾅ とカタカナ、ＡＢＣ１２３ and ASCII ~\\\r\n漢字の行\n\n末尾 ｱ\n' >"$work/mixed"
    for e in "${!iconv_name[@]}"; do
        iconv -f UTF-8 -t "${iconv_name[$e]}" "$work/mixed" >"$work/mixed.$e" || fail "iconv cannot make the $e sample"
    done
    for from in "${!iconv_name[@]}"; do
        for to in "${!iconv_name[@]}"; do
            run "$tool" convert -f "$from" -t "$to" "$work/mixed.$from"
            cmp -s "$work/out" "$work/mixed.$to" && [[ $status == 0 && ! -s $work/err ]] ||
                fail "$from to $to: status $status, $(cmp "$work/out" "$work/mixed.$to" 2>&1) $(cat "$work/err")"
        done
    done
    # The output defaults to Shift-JIS; the shipped samples were made by
    # iconv from the same text.
    for e in euc jis; do
        run "$tool" convert --from $e "$data/sample-$e.txt"
        cmp -s "$work/out" "$data/sample-sjis.txt" && [[ $status == 0 ]] || fail "$e sample: status $status"
    done

    # Standard input as "-" between files, CR LF line ends and a last line
    # without an end are kept.
    run "$tool" convert --from euc "$data/sample-euc.txt" - "$data/sample-euc.txt" < <(printf 'a\xa4\xa2\r\nb\xa4\xa2')
    { cat "$data/sample-sjis.txt"; printf 'a\x82\xa0\r\nb\x82\xa0'; cat "$data/sample-sjis.txt"; } >"$work/want"
    cmp -s "$work/out" "$work/want" || fail "inputs, line ends or standard input not kept"

    # Real text that the library's own conversions leave to the tool, and
    # what iconv makes of it: description|from|input|Shift-JIS output.
    while IFS='|' read -r description from input want; do
        printf "$input" >"$work/in"
        run "$tool" convert -f "$from" "$work/in"
        printf "$want" | cmp -s - "$work/out" && [[ $status == 0 && ! -s $work/err ]] ||
            fail "$description: status $status, $(od -An -tx1 "$work/out") $(cat "$work/err")"
        iconv -f "${iconv_name[$from]}" -t CP932 "$work/in" | cmp -s - "$work/out" || fail "$description: not as iconv"
    done <<'EOF'
run over a line end|iso-2022-jp|\x1b$BF\x7cK\\\n8l\x1b(B\n|\x93\xfa\x96\x7b\n\x8c\xea\n
run over CR LF|iso-2022-jp|\x1b$BF\x7c\r\nK\\\x1b(B\r\n|\x93\xfa\r\n\x96\x7b\r\n
JIS X 0201 Roman|iso-2022-jp|\x1b(Ja\\~\x1b(B\n|a\\~\n
JIS X 0201 katakana|iso-2022-jp|a\x1b(I12\x1b(Bb\n|a\xb1\xb2b\n
ESC $ @|iso-2022-jp|\x1b$@$"\x1b(B\n|\x82\xa0\n
EUC-JP half-width katakana|euc-jp|x\x8e\xb1y\n|x\xb1y\n
EUC-JP mixed|euc-jp|\xa4\xa2\xa5\xa2\xc9\xbdab\n|\x82\xa0\x83\x41\x95\x5cab\n
EOF
    run "$tool" convert --from euc < <(printf '\xa4\xa2\0\xa4\xa2\n')
    printf '\x82\xa0\0\x82\xa0\n' | cmp -s - "$work/out" || fail "NUL byte: $(od -An -tx1 "$work/out")"

    # The Korean build's conversions leave text alone; the tool converts
    # with the Japanese build's.
    run "$tool" --build ko convert --from euc "$data/sample-euc.txt"
    cmp -s "$work/out" "$data/sample-sjis.txt" || fail "Korean build: text not converted"
    ;;

conversion-errors)
    # Nothing that cannot be converted passes silently.  Each row:
    # description|options|input|status|output|message on stderr.  Without
    # -c the first bad sequence stops the input after what comes before it;
    # with -c it is dropped and one line sums up.
    while IFS='|' read -r description options input want_status want message; do
        printf "$input" >"$work/in"
        read -ra words <<<"$options"
        run "$tool" convert "${words[@]}" "$work/in"
        printf "$want" | cmp -s - "$work/out" || fail "$description: output $(od -An -tx1 "$work/out")"
        [[ $status == "$want_status" ]] || fail "$description: status $status, want $want_status"
        check_stderr "$description" "${message//WORK/$work}"
    done <<'EOF'
JIS X 0212 in EUC-JP|-f euc-jp|ab\n\x8f\xb0\xa1c\n|1|ab\n|WORK/in:2:1: cannot convert 8F B0 A1 from EUC-JP to Shift-JIS (a JIS X 0212 character
byte no EUC-JP has|-f euc|a\xa4\xa2\x80b\n|1|a\x82\xa0|WORK/in:1:4: cannot convert 80 from EUC-JP
EUC-JP lead at the line end|-f euc|a\xa4\nb\n|1|a|WORK/in:1:2: cannot convert A4 from EUC-JP
code page 932 lacks the pair|-f euc|\xa9\xa1\n|1||WORK/in:1:1: cannot convert A9 A1 from EUC-JP to Shift-JIS (not a character of code page 932)
a user-defined EUC-JP row|-f euc -t utf8|x\xf5\xa1\n|1|x|WORK/in:1:2: cannot convert F5 A1 from EUC-JP to UTF-8 (not a character of code page 932)
user-defined has no EUC-JP code|-f sjis -t euc|x\xf0\x40\n|1|x|WORK/in:1:2: cannot convert F0 40 from Shift-JIS to EUC-JP (EUC-JP has no code for it)
unknown escape in JIS|-f jis|a\x1b$(Db\n|1|a|WORK/in:1:2: cannot convert 1B 24 28 44 from ISO-2022-JP
8-bit byte in JIS|-f jis|a\xa4\n|1|a|WORK/in:1:2: cannot convert A4 from ISO-2022-JP
half a JIS pair|-f jis|\x1b$B$"$\n|1|\x82\xa0|WORK/in:1:6: cannot convert 24 from ISO-2022-JP
not UTF-8|-f utf8|ok\xff\n|1|ok|WORK/in:1:3: cannot convert FF from UTF-8
no Shift-JIS for it|-f utf-8 -t sjis|caf\xc3\xa9\n|1|caf|WORK/in:1:4: cannot convert C3 A9 from UTF-8 to Shift-JIS
Shift-JIS byte 0x80|-f sjis -t sjis|a\x80\n|1|a|WORK/in:1:2: cannot convert 80 from Shift-JIS to Shift-JIS (not a character of code page 932)
Shift-JIS lead at the line end|-f sjis -t utf8|a\x82\n|1|a|WORK/in:1:2: cannot convert 82 from Shift-JIS to UTF-8 (a lead byte
ISO-2022-JP cannot hold it|-f utf8 -t jis|x\xee\x80\x80\n|1|x|WORK/in:1:2: cannot convert EE 80 80 from UTF-8 to ISO-2022-JP (ISO-2022-JP has no code for it)
-c drops and goes on|-c -f euc|a\x8f\xb0\xa1b\nc\x80d\n|1|ab\ncd\n|WORK/in: dropped 2 sequences that could not be converted from EUC-JP to Shift-JIS, the first at line:column 1:2
-c in UTF-8|--skip-invalid -f utf8 -t jis|\xff\xee\x80\x80x\n|1|x\n|WORK/in: dropped 2 sequences
EOF
    # A bad sequence stops only its own input.
    printf 'ok\n' >"$work/good"
    run "$tool" convert -f euc "$work/in" "$work/good"
    [[ $status == 1 && $(tail -c 3 "$work/out") == ok ]] || fail "the next input was not read: status $status"
    ;;

differential)
    # Random valid text in every encoding, converted by the tool and by
    # iconv.  The characters are those of JIS X 0208 that read the same
    # through each encoding's iconv table and code page 932 (iconv's EUC-JP
    # and code page 932 differ on a few, such as the wave dash).
    seed=${WORDLOOM_SEED:-$RANDOM}
    echo "seed $seed (WORDLOOM_SEED replays it)"
    LC_ALL=C awk 'BEGIN { for (a = 161; a <= 254; a++) for (b = 161; b <= 254; b++) printf "%c%c\n", a, b }' |
        iconv -c -f EUC-JP -t UTF-8 >"$work/jisx0208"
    cp "$work/jisx0208" "$work/pool"
    for e in CP932 EUC-JP ISO-2022-JP-2; do
        iconv -c -f UTF-8 -t $e "$work/jisx0208" | iconv -c -f $e -t UTF-8 | paste -d '|' "$work/pool" - |
            awk -F'|' '{ print ($1 == $2 ? $1 : "") }' >"$work/kept"
        mv "$work/kept" "$work/pool"
    done
    grep -v '^$' "$work/pool" >"$work/chars"
    (($(wc -l <"$work/chars") > 6000)) || fail "too few characters for the test: $(wc -l <"$work/chars")"
    printf '%s\n' ｱ ｲ ｳ ｴ ｵ ﾝ ｰ ﾞ ﾟ ｡ ｢ ｣ ､ ･ ｦ ﾜ a b c Z 0 9 ' ' . , '\' '~' '$' '(' '"' >>"$work/chars"
    LC_ALL=C.UTF-8 awk -v seed="$seed" 'BEGIN { srand(seed) } { c[n++] = $0 }
        END { for (l = 0; l < 400; l++) { len = int(rand() * 60); line = "";
                  for (i = 0; i < len; i++) line = line c[int(rand() * n)];
                  printf "%s%s", line, rand() < 0.3 ? "\r\n" : "\n" } }' "$work/chars" >"$work/random"
    for e in "${!iconv_name[@]}"; do
        iconv -f UTF-8 -t "${iconv_name[$e]}" "$work/random" >"$work/random.$e" || fail "iconv cannot make $e"
    done
    for from in "${!iconv_name[@]}"; do
        for to in "${!iconv_name[@]}"; do
            run "$tool" convert -f "$from" -t "$to" "$work/random.$from"
            cmp -s "$work/out" "$work/random.$to" && [[ $status == 0 ]] ||
                fail "seed $seed, $from to $to: status $status, $(cmp "$work/out" "$work/random.$to" 2>&1)"
        done
    done
    ;;

guess)
    # A small fixture per encoding, an ambiguous one and a contradicted one.
    printf '今日は東京で「テスト」をします。\n' >"$work/prose"
    for e in "${!iconv_name[@]}"; do
        iconv -f UTF-8 -t "${iconv_name[$e]}" "$work/prose" >"$work/prose.$e"
    done
    printf 'plain\n' >"$work/ascii"
    printf '\xef\xbb\xbfa\n' >"$work/bom"
    printf '\xb1\xb2\xb3\xb4\n' >"$work/both"
    { cat "$work/prose.utf-8"; cat "$work/prose.utf-8"; printf 'then \x93\x8c\n'; } >"$work/contradicted"
    run "$tool" guess "$work/prose.shift-jis" "$work/prose.euc-jp" "$work/prose.iso-2022-jp" "$work/prose.utf-8" \
        "$work/ascii" "$work/bom" "$work/both"
    sed -i "s|^$work/||" "$work/out"
    check "each encoding" 0 <<'EOF'
prose.shift-jis: Shift-JIS
prose.euc-jp: EUC-JP
prose.iso-2022-jp: ISO-2022-JP
prose.utf-8: UTF-8
ascii: ASCII
bom: UTF-8
both: EUC-JP
EOF
    run "$tool" guess "$work/contradicted"
    check "a guess the rest contradicts" 1 </dev/null
    check_stderr "a guess the rest contradicts" "contradicted:3:6: cannot convert 93 from UTF-8 (guessed; -f names it)"
    # Every text command reads each input in its own encoding, without -f.
    for e in "${!iconv_name[@]}"; do
        run "$tool" convert -t utf-8 "$work/prose.$e"
        cmp -s "$work/out" "$work/prose" && [[ $status == 0 ]] || fail "convert guesses $e: $status $(cat "$work/err")"
        LC_ALL=C.UTF-8 run "$tool" find -c 東京 "$work/prose.$e"
        check "find guesses $e" 0 <<<"1"
    done
    run "$tool" convert -t utf-8 "$work/contradicted"
    [[ $status == 1 ]] || fail "contradicted convert: status $status"
    run "$tool" convert -f sjis -t utf-8 "$work/prose.shift-jis"
    cmp -s "$work/out" "$work/prose" || fail "-f still forces"
    ;;

edges)
    # Nothing lost at the edges, a row per case: input bytes, arguments
    # (IN: the input's file), exit status, output.
    while IFS='|' read -r description input args want_status want; do
        read -ra words <<<"$args"
        printf "$input" >"$work/in"
        run "$tool" "${words[@]//IN/$work/in}"
        [[ $status == "$want_status" ]] || fail "$description: status $status, want $want_status; $(cat "$work/err")"
        printf "${want//IN/$work/in}" | cmp -s - "$work/out" || fail "$description: output $(od -An -tx1 "$work/out")"
    done <<'EOF'
words on both sides of a NUL byte|one\0two three\n|words -f sjis IN|0|one\ntwo\nthree\n
types of a NUL byte inside a line|a\0b\n|types -f sjis IN|0|file\tline\toffset\tbyte\tstatus\ttype\tname\tcharacter\nIN\t1\t0\t61\tsingle\t0\tASCII letter or digit\ta\nIN\t1\t1\t00\tsingle\t11\tempty string\t\nIN\t1\t2\t62\tsingle\t0\tASCII letter or digit\tb\n
token in the piece after a NUL byte|ab\0cd ef\n|token -f sjis --pos 3 --n 1 IN|0|ef\n
squeeze keeps a NUL byte|a  \0  b\n|squeeze -f sjis IN|0|a \0 b\n
phrase searches on past a NUL byte|the\0cat\n|phrase -f sjis --code 0 --pos 0 cat IN|0|1\n
and back before one|the cat\0dog\n|phrase -f sjis --code=-1 --pos 9 tac IN|0|1\n
with an offset counted in its piece|cat\0the cat\n|phrase -f sjis --code 0 --pos 5 cat IN|0|1\n
a NUL byte is a word boundary|a\0cat\n|phrase -f sjis --code 1 --rule 1 --pos 0 cat IN|0|0\n
a NUL byte ends the sentence|a \0cat\n|phrase -f sjis --code -9 --rule 1 --pos 0 cat IN|0|0\n
a UTF-8 byte order mark is dropped|\xef\xbb\xbfabc\n|convert -f utf-8 IN|0|abc\n
and so it is when guessed|\xef\xbb\xbf\xe3\x81\x82\n|convert IN|0|\x82\xa0\n
a JIS X 0212 run is dropped whole|a\x1b$(D0!0"\x1b(Bb\n|convert -c -f jis IN|1|ab\n
an IBM extension written in EUC-JP as its NEC twin|\xfb\xfc\n|convert -f sjis -t euc IN|0|\xfc\xe2\n
which EUC-JP reads as code page 932 does|\xfc\xe2\n|convert -f euc -t utf-8 IN|0|\xe9\xab\x99\n
and writes back as it was|\xe9\xab\x99\n|convert -f utf-8 -t euc IN|0|\xfc\xe2\n
an IBM extension written in ISO-2022-JP|\xfb\xfc\n|convert -f sjis -t jis IN|0|\x1b$B|b\x1b(B\n
a NEC row 13 character through EUC-JP|\x87\x40\n|convert -f sjis -t euc IN|0|\xad\xa1\n
an offset on a second byte|\x82\xa0x\n|token -f sjis --pos 1 IN|2|
unless --bytes|\x82\xa0x y\n|token -f sjis --bytes --pos 1 IN|0|\n
EOF
    # With several files, nothing of one input joins the next: a stopped
    # input's partial line ends before the next input's text.
    printf 'ok1\n' >"$work/one"
    printf 'a\x80b\n' >"$work/two"
    printf 'ok2\n' >"$work/three"
    run "$tool" convert -f sjis "$work/one" "$work/two" "$work/three"
    printf 'ok1\na\nok2\n' | cmp -s - "$work/out" && [[ $status == 1 ]] ||
        fail "inputs glued: $status $(od -An -c "$work/out")"
    # Every character of code page 932 that UTF-8 names, but the
    # user-defined ones, reads back through EUC-JP: what the tool writes in
    # an encoding, it reads.
    LC_ALL=C awk 'BEGIN { for (a = 129; a <= 252; a++) if (a < 240 || a > 249)
                              for (b = 64; b <= 252; b++) printf "%c%c\n", a, b }' |
        iconv -c -f CP932 -t UTF-8 >"$work/all.utf-8" 2>/dev/null
    run "$tool" convert -f utf-8 -t euc "$work/all.utf-8"
    [[ $status == 0 ]] || fail "UTF-8 to EUC-JP: $status $(head -c 300 "$work/err")"
    mv "$work/out" "$work/all.euc"
    run "$tool" convert -f euc -t utf-8 "$work/all.euc"
    cmp -s "$work/out" "$work/all.utf-8" && [[ $status == 0 ]] || fail "EUC-JP does not read back: $(cat "$work/err")"
    # expand takes its argument in the locale's character set: the UTF-8
    # full-width a ends in 0x81, a lead byte, which must not take the
    # backslash after it.
    LC_ALL=C.UTF-8 run "$tool" expand 'ａ\*.txt'
    grep -qx 'pattern    \*\.txt' "$work/out" && [[ $status == 0 ]] || fail "expand in UTF-8: $(cat "$work/out" "$work/err")"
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
    # values), a lead byte with a non-trail byte, and a lone lead byte; a
    # tab, which the character field leaves out.
    printf 'a\x82\xa0\x88\x9f\x83 \x82\n\n\t\n' >"$work/mixed.txt"
    run "$tool" types "$work/mixed.txt"
    decode
    sed -i "s|^$work/||" "$work/out"
    check "Japanese build, double-byte by default" 0 <<'EOF'
file	line	offset	byte	status	type	name	character
mixed.txt	1	0	61	single	0	ASCII letter or digit	a
mixed.txt	1	1	82	lead	4	hiragana	あ
mixed.txt	1	2	A0	trail	4	hiragana	あ
mixed.txt	1	3	88	lead	5	kanji	亜
mixed.txt	1	4	9F	trail	5	kanji	亜
mixed.txt	1	5	83	lead	10	other double-byte code	
mixed.txt	1	6	20	single	9	other single byte	 
mixed.txt	1	7	82	lead	10	other double-byte code	
mixed.txt	2	0	00	single	11	empty string	
mixed.txt	3	0	09	single	9	other single byte	
EOF
    # Without double-byte characters the Japanese build still finds the
    # pairs but no longer tells their kinds apart; the Korean build finds no
    # pairs at all.  The user's locale does not matter.
    printf 'a\x82\xa0\x88\x9f\n' >"$work/short.txt"
    for options in "--single-byte" "--locale C" "--locale=C.UTF-8"; do
        read -ra words <<<"$options"
        LC_ALL=ja_JP.SJIS run "$tool" "${words[@]}" types -t utf8 - <"$work/short.txt"
        check "Japanese build, $options" 0 <<'EOF'
file	line	offset	byte	status	type	name	character
-	1	0	61	single	0	ASCII letter or digit	a
-	1	1	82	lead	10	other double-byte code	あ
-	1	2	A0	trail	10	other double-byte code	あ
-	1	3	88	lead	10	other double-byte code	亜
-	1	4	9F	trail	10	other double-byte code	亜
EOF
    done
    run "$tool" --build ko --single-byte types -t utf8 - <"$work/short.txt"
    check "Korean build, single-byte" 0 <<'EOF'
file	line	offset	byte	status	type	name	character
-	1	0	61	single	0	ASCII letter or digit	a
-	1	1	82	single	9	other single byte	
-	1	2	A0	single	9	other single byte	
-	1	3	88	single	9	other single byte	
-	1	4	9F	single	9	other single byte	
EOF
    for locale in C.UTF-8 C ja_JP.UTF-8; do
        LC_ALL=$locale run "$tool" --build ko types -t utf8 - <"$work/short.txt"
        check "Korean build in the locale $locale: double-byte all the same" 0 <<'EOF'
file	line	offset	byte	status	type	name	character
-	1	0	61	single	0	ASCII letter or digit	a
-	1	1	82	lead	4	hiragana	あ
-	1	2	A0	trail	4	hiragana	あ
-	1	3	88	lead	5	kanji	亜
-	1	4	9F	trail	5	kanji	亜
EOF
    done
    # Offsets and bytes are those of the Shift-JIS form, whatever the input
    # encoding; the character goes out in the input's.
    printf 'x\xe3\x81\x82y\n' >"$work/utf8.txt"
    run "$tool" types -f utf8 "$work/utf8.txt"
    cut -f 3,4,5,8 "$work/out" >"$work/cut" && mv "$work/cut" "$work/out"
    check "UTF-8 input" 0 <<'EOF'
offset	byte	status	character
0	78	single	x
1	82	lead	あ
2	A0	trail	あ
3	79	single	y
EOF
    ;;

find)
    # Each matching line once, after the byte offset of its first match in
    # the Shift-JIS line.
    printf 'abababx\nnothing\n\x82\x61 a\n' >"$work/text.txt"
    run "$tool" find aba "$work/text.txt"
    check "a line once" 0 <<<"1:0:abababx"
    # The second-byte trap: "A" is the second byte of katakana A (0x83
    # 0x41) and "a" of full-width a (0x82 0x61).  The character-wise search
    # skips them; --bytes and the single-byte state do not.
    printf 'x\x83\x41y\n' >"$work/trap.txt"
    while IFS='|' read -r description options pattern want_status want; do
        read -ra words <<<"$options"
        run "$tool" "${words[@]}" "$pattern" "$work/trap.txt" "$work/text.txt"
        [[ $status == "$want_status" ]] || fail "$description: status $status, want $want_status"
        [[ $(cut -d: -f2- "$work/out" | cut -d: -f1,2 | tr '\n' ' ') == "$want" ]] ||
            fail "$description: $(cat "$work/out")"
    done <<'EOF'
no match on a second byte|find -f sjis|A|1|
full-width a is not a|find -f sjis|a|0|1:0 3:3 
bytes|find -f sjis --bytes|A|0|1:2 
bytes for a|find -f sjis --bytes|a|0|1:0 3:1 
single-byte state|--single-byte find -f sjis|A|0|1:2 
a whole character|find -f sjis|y|0|1:3 
EOF
    run "$tool" find a "$work/text.txt" - <<<"xa"
    check "several inputs" 0 <<EOF
$work/text.txt:1:0:abababx
$work/text.txt:3:3:$(printf '\x82\x61') a
-:1:1:xa
EOF
    # Like grep, a row per case: input bytes, arguments (IN: the input's
    # file), exit status, output.
    while IFS='|' read -r description input args want_status want; do
        read -ra words <<<"$args"
        words=("${words[@]//IN/$work/in}")
        printf "$input" >"$work/in"
        run "$tool" find "${words[@]/#EMPTY/}"
        [[ $status == "$want_status" ]] || fail "$description: status $status, want $want_status; $(cat "$work/err")"
        printf "${want//IN/$work/in}" | cmp -s - "$work/out" || fail "$description: output $(od -An -c "$work/out")"
    done <<'EOF'
an empty pattern matches every line|a\n\nb|-- EMPTY IN|0|1:0:a\n2:0:\n3:0:b\n
a NUL byte ends no line|head\0needle\n|needle IN|0|1:5:head\0needle\n
-q and a NUL byte|head\0needle\n|-q needle IN|0|
-q: a match, then a missing file|a\n|-q a IN /nonexistent/file|0|
-c: a missing file after a match|a\n|-c a IN /nonexistent/file|2|IN:1\n
the CR of a CR LF line is kept|ab\r\ncd\r\n|b IN|0|1:1:ab\r\n
a line that ends the input without a line end|x\nab|b IN|0|2:1:ab\n
UTF-8 searched byte-wise in its Shift-JIS form|x\xe3\x82\xa2y\n|-f utf8 --bytes A IN|0|1:2:x\xe3\x82\xa2y\n
and character-wise not on a second byte|x\xe3\x82\xa2y\n|-f utf8 A IN|1|
EOF
    run "$tool" find $'\x82' "$work/text.txt"
    check "a pattern that is not Shift-JIS" 2 </dev/null
    # A pattern typed in UTF-8 where the locale says ASCII is refused, with
    # a word why.
    run "$tool" find テキスト "$data/sample-sjis.txt"
    check "UTF-8 pattern in the C locale" 2 </dev/null
    check_stderr "UTF-8 pattern in the C locale" "PATTERN is UTF-8 text, but the locale's character set is ASCII"
    # Output that cannot be written is an error (2), not "no match".
    if [[ -w /dev/full ]]; then
        "$tool" find a "$work/text.txt" >/dev/full 2>"$work/err"
        status=$?
        [[ $status == 2 ]] || fail "find to /dev/full: status $status"
        check_stderr "find to /dev/full" "cannot write the output"
        "$tool" find a "$work/text.txt" >&- 2>"$work/err"
        status=$?
        [[ $status == 2 ]] || fail "find to a closed output: status $status"
    fi
    # Written to /dev/null, only the exit status shows: each input is
    # searched to its first match, and errors still count.
    for row in "0:-c a $work/text.txt" "1:-c zz $work/text.txt" "2:a $work/text.txt $work/missing.txt" \
        "0:ab $work/text.txt"; do
        read -ra words <<<"${row#*:}"
        "$tool" find "${words[@]}" >/dev/null 2>"$work/err"
        status=$?
        [[ $status == "${row%%:*}" ]] || fail "find ${row#*:} to /dev/null: status $status"
    done
    run "$tool" find -c a "$work/text.txt" - <<<"xa"
    check "-c counts matching lines" 0 <<EOF
$work/text.txt:2
-:1
EOF
    run "$tool" find -q ab "$work/text.txt"
    check "-q: a match" 0 </dev/null
    run "$tool" find -q zz "$work/text.txt"
    check "-q: none" 1 </dev/null
    run "$tool" find zz "$work/text.txt"
    check "no match" 1 </dev/null
    run "$tool" find zz "$work/missing.txt"
    check "unreadable input" 2 </dev/null
    run "$tool" find -f euc zz - < <(printf '\x8f\xb0\xa1\n')
    check "input that cannot be converted" 2 </dev/null
    # The pattern in the locale's character set, the input in any encoding,
    # the lines written in the locale's.
    LC_ALL=C.UTF-8 run "$tool" find テキスト "$data/sample-sjis.txt"
    check "pattern from a UTF-8 locale" 0 < <(printf '1:28:'; head -n 1 "$data/sample-sjis.txt" | iconv -f CP932 -t UTF-8)
    # A UTF-8 locale that is not installed still means UTF-8 text.
    LC_ALL=xx_XX.UTF-8 run "$tool" find -t sjis テキスト "$data/sample-sjis.txt"
    check "pattern from a UTF-8 locale not installed" 0 < <(printf '1:28:'; head -n 1 "$data/sample-sjis.txt")
    LC_ALL=C.UTF-8 run "$tool" find -f euc -t utf8 テキスト "$data/sample-euc.txt"
    check "EUC-JP input, UTF-8 output" 0 <<'EOF'
1:28:Hello, world. これは日本語のテキストです。
EOF
    run "$tool" find "$(sjis 'テキスト')" "$data/sample-sjis.txt"
    check "Shift-JIS pattern in the C locale" 0 < <(printf '1:28:'; head -n 1 "$data/sample-sjis.txt")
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
    # In a UTF-8 locale the path is UTF-8, and so are its parts; the
    # second byte of 表 (0x95 0x5C in Shift-JIS) separates nothing.
    LC_ALL=C.UTF-8 run "$tool" path 'C:\表\あ\a.txt'
    check "UTF-8 path" 0 <<'EOF'
path       C:\表\あ\a.txt
directory  C:\表\あ\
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
unknown short option, never a file name|words: unknown option '-x'|words -x
unknown option among operands|words: unknown option '-z'|words file -z
bad build|--build must be ko or ja|--build xx words
bad build after the command|--build must be ko or ja|words --build=xx
bad encoding|--from: unknown encoding 'latin1'|convert --from latin1
bad output encoding|--to: unknown encoding 'ebcdic'|words -t ebcdic
option without its value|--pos needs a value|token --pos
short option without its value|--from needs a value|words -f
value not a number|--pos needs a whole number, not '3x'|token --pos 3x
value out of range|--n needs a whole number|token --pos 1 --n 99999999999
flag with a value|--sentence takes no value|token --pos 1 --sentence=1
find without a pattern|find: no PATTERN given|find
phrase without a phrase|phrase: no PHRASE given|phrase --code 0 --pos 0
phrase without a code|--code is required|phrase --pos 0 cat
path without a path|path: no PATH given|path
help for no such command|unknown command 'frob'|help frob
EOF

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

    # Output that cannot be written is an error, not a silent loss.
    if [[ -w /dev/full ]]; then
        "$tool" words "$work/good.txt" >/dev/full 2>"$work/err"
        status=$?
        [[ $status == 1 ]] || fail "write error: status $status"
        check_stderr "write error" "cannot write the output"
    fi

    # A library that lacks an export the command needs.
    run env LD_LIBRARY_PATH="$stub_dir" "$tool" words "$work/good.txt"
    check "missing export" 1 </dev/null
    check_stderr "missing export" "libwordloom-ja.so.1 does not provide strword"

    # A locale whose character set the library does not know, not installed.
    run "$tool" --locale ja_JP.SJS words "$work/good.txt"
    [[ $status == 0 ]] || fail "unknown locale: status $status"
    check_stderr "unknown locale" "locale 'ja_JP.SJS' is not installed here and the library does not know"
    run "$tool" --locale C words "$work/good.txt"
    [[ ! -s $work/err ]] || fail "the C locale warned of: $(cat "$work/err")"

    # A result that splits a character cannot be written in UTF-8: the
    # Korean build without double-byte characters makes the backslash that
    # is the second byte of 0x95 0x5C a word end.
    printf '\x95\\x\n' >"$work/split.txt"
    run "$tool" --build ko --single-byte words -t utf8 "$work/split.txt"
    [[ $status == 1 ]] || fail "split character: status $status"
    check_stderr "split character" "split.txt:1: cannot write 95 of the result"
    ;;

options)
    # Help anywhere, without any export of the library.
    while IFS='|' read -r description first args; do
        read -ra words <<<"$args"
        run env LD_LIBRARY_PATH="$stub_dir" "$tool" "${words[@]}"
        [[ $status == 0 && $(head -n 1 "$work/out") == "$first"* ]] ||
            fail "$description: status $status, $(head -n 1 "$work/out") $(cat "$work/err")"
    done <<'EOF'
--help|Usage: wordloom [OPTIONS] COMMAND|--help
-h|Usage: wordloom [OPTIONS] COMMAND|-h
help|Usage: wordloom [OPTIONS] COMMAND|help
help COMMAND|Usage: wordloom find|help find
COMMAND -h, not a file|Usage: wordloom words|words -h
-h after an operand|Usage: wordloom words|words file.txt -h
global -h before the command|Usage: wordloom types|-h types
--help with other options|Usage: wordloom token|token --pos 3 --help
EOF
    run env LD_LIBRARY_PATH=/nonexistent "$tool" --help
    for command in convert guess words types find token phrase squeeze path expand; do
        grep -q "^  $command " "$work/out" || fail "--help does not list $command"
    done

    # The tool's version always; the identity of the builds that load.
    run "$tool" --build ko --version
    check "--version, one build" 0 <<'EOF'
wordloom 1.0.0
libwordloom-ko.so.1: build type 3, version 6, language "Korean", double-byte characters in use
EOF
    for args in "words --version --build ko" "-V --build=ko" "--single-byte words -V --build ko"; do
        read -ra words <<<"$args"
        run "$tool" "${words[@]}"
        [[ $status == 0 && $(sed -n 2p "$work/out") == "libwordloom-ko.so.1: build type 3"* ]] ||
            fail "$args: $(cat "$work/out")"
    done
    run "$tool" -V
    [[ $(cut -d: -f1 "$work/out" | tr '\n' ' ') == 'wordloom 1.0.0 libwordloom-ja.so.1 libwordloom-ko.so.1 ' ]] ||
        fail "-V: $(cat "$work/out")"
    run env LD_LIBRARY_PATH="$stub_dir" "$tool" --build ja -V
    [[ $status == 1 && $(cat "$work/out") == 'wordloom 1.0.0' ]] || fail "-V without a whole library: $status"
    check_stderr "-V without a whole library" "libwordloom-ja.so.1 does not provide"

    # "-" is standard input; "--" ends the options, so a file may be
    # called "-h".
    printf 'one\n' >"$work/-h"
    (cd "$work" && "$tool" words -- -h - <<<"two") >"$work/out" 2>"$work/err"
    status=$?
    check "-- and -" 0 <<'EOF'
one
two
EOF
    # Values: attached, separate, and after "=", short and long; grouped
    # flags; global options after the command's operands.
    printf 'a\xa4\xa2\n' >"$work/euc.txt"
    for args in "-feuc -tutf8" "-f euc -t utf8" "--from=euc --to utf-8" "-t UTF8 --from EUC-JP" "-f EUCJP -t Utf-8"; do
        read -ra words <<<"$args"
        run "$tool" convert "${words[@]}" "$work/euc.txt"
        check "convert $args" 0 <<<"aあ"
    done
    run "$tool" find -cq a "$work/euc.txt"
    check "grouped flags" 0 </dev/null
    # Conventions: help of help; global options before the command as well
    # as after it; each warning once; help lines within 80 columns; every
    # option of a command's help in its usage line.
    run "$tool" help help
    [[ $status == 0 && $(head -n 1 "$work/out") == 'Usage: wordloom help [COMMAND]' ]] || fail "help help: $status"
    run "$tool" -f euc -t utf8 convert "$work/euc.txt"
    check "-f and -t before the command" 0 <<<"aあ"
    run "$tool" --locale xx_XX.UTF-8 -V
    (($(grep -c 'is not installed' "$work/err") == 1)) || fail "warning not once: $(cat "$work/err")"
    for command in "" convert guess words types find token phrase squeeze path expand; do
        "$tool" help $command >"$work/help"
        awk -v c="$command" 'length($0) > 80 { print "help " c ": line " NR " has " length($0) " columns"; bad = 1 }
                             END { exit bad }' "$work/help" || fail "$(awk 'length($0) > 80' "$work/help" | head -2)"
        [[ -z $command ]] && continue
        usage=$(sed -n '/^Usage:/,/^$/p' "$work/help" | tr -s ' \n' '  ')
        sed -n '/^Options:/,/^$/p' "$work/help" | grep -oE '^  (-[a-zA-Z], )?--[a-z-]+' | sed -E 's/^  (-([a-zA-Z]), )?--([a-z-]+)/\2 \3/' |
            while read -r letter name; do
                [[ -z $name ]] && { name=$letter; letter=; }
                [[ $usage == *"-${letter:-x}"* && -n $letter || $usage == *"--$name"* ]] ||
                    fail "usage of $command lacks --$name: $usage"
            done
    done
    run "$tool" words "$work/euc.txt" -f euc --build ko -t utf8
    check "options after operands" 0 <<<"a
あ"
    ;;

manual)
    # Every option and command that the help texts name is in the manual
    # page, so the two cannot drift apart.
    manual=$example_data/../../docs/wordloom.1
    [[ -r $manual ]] || fail "no manual page at $manual"
    "$tool" --help >"$work/help"
    for command in convert guess words types find token phrase squeeze path expand; do
        grep -q "^\.SS $command\$" "$manual" || fail "the manual has no section for $command"
        "$tool" help $command >>"$work/help"
    done
    # Options as the man page writes them: \- for each '-'.
    grep -oE '(^|[ ,[])--?[a-zA-Z][a-z-]*' "$work/help" | sed -E 's/^[ ,[]//' | sort -u >"$work/options"
    while read -r option; do
        grep -qF -- "${option//-/\\-}" "$manual" || fail "the manual does not name $option"
    done <"$work/options"
    # The extraction itself must see the options of both kinds.
    for option in -V --skip-invalid --single-byte -q --leading --fold; do
        grep -qx -- "$option" "$work/options" || fail "the help's $option was not found"
    done
    ;;

robustness)
    # Random bytes, long lines included, through every command in both
    # builds and both double-byte states: each run must end normally, and
    # one that drops something says so.
    LC_ALL=C awk 'BEGIN { srand(20240601); for (i = 0; i < 65536; i++) printf "%c", int(rand() * 256) }' >"$work/random"
    for i in 1 2 3 4 5 6; do printf '\x88\x9f\x5c\x1b$B'; done >>"$work/random"
    head -c 30000 /dev/zero | tr '\0' '\x82' >>"$work/random"
    printf ' the end \x82' >>"$work/random"
    for build in ko ja; do
        for locale in C ja_JP.SJIS; do
            while read -r args; do
                statuses=${args%%|*}
                read -ra words <<<"${args#*|}"
                "$tool" --build $build --locale $locale "${words[@]}" "$work/random" >/dev/null 2>"$work/err"
                status=$?
                [[ " $statuses " == *" $status "* ]] || fail "$build $locale $args: status $status: $(tail -3 "$work/err")"
                ((status == 0)) || [[ ${words[0]} == find ]] || grep -q 'cannot convert\|dropped' "$work/err" ||
                    fail "$build $locale $args: status $status without a word why"
            done <<'EOF'
1|convert --from euc
1|convert --from jis
1|convert -c --from euc -t utf8
1|convert -c --from jis -t jis
1|convert -c --from sjis -t euc
0|words -f sjis
0|types -f sjis
0 1|find -f sjis the
0 1|find -f sjis \
0 1|find -f sjis --bytes \
1|types -c -t utf8
0|token -f sjis --bytes --pos 3 --n -2 --sentence
0|token -f sjis --bytes --pos 40 --n 3 --extra -10
0|token -f sjis --bytes --pos 100000 --n 1
0|phrase -f sjis --code -10 --pos 5 --rule 1 --fold the
0|phrase -f sjis --code 11 --pos 300 --rule 33 the
0|phrase -f sjis --code 0 --pos -5 --extra -7 e
0|squeeze -f sjis
0|squeeze -f sjis --leading
1|words
EOF
            for args in path expand; do
                "$tool" --build $build $args $'\x95' $'\\\\\x81' '' ':' 'AB:C' $'\x82\\' >/dev/null 2>"$work/err"
                status=$?
                # Bytes that are no text of the locale's character set are
                # refused.
                [[ $status == 0 ]] || grep -q 'does not provide\|is not Shift-JIS text' "$work/err" ||
                    fail "$build $args: status $status"
            done
        done
    done
    ;;

long-lines)
    # 300000 bytes of kanji whose bytes are all lead-byte values: each answer
    # about an offset must not walk the line from its start.
    head -c 150000 /dev/zero | sed 's/\x00/\x88\x9f/g' >"$work/kanji"
    printf '\n' >>"$work/kanji"
    run "$tool" types "$work/kanji"
    [[ $status == 0 && $(wc -l <"$work/out") == 300001 ]] || fail "types on a long line: $status"
    [[ $(tail -n 1 "$work/out" | cut -f 2-7) == $'1\t299999\t9F\ttrail\t5\tkanji' ]] ||
        fail "types, last record: $(tail -n 1 "$work/out")"
    run "$tool" find --bytes $'\x88\x9f\x0a' "$work/kanji"
    check "no pattern across the line end" 2 </dev/null
    check_stderr "no pattern across the line end" "PATTERN must not hold a line end"

    # Longer than the fixed working copies of the word exports.
    { for i in $(seq 4000); do printf 'word '; done; printf 'last cat\n'; } >"$work/words"
    run "$tool" token --pos 20001 "$work/words"
    check "token on a long line" 0 <<<"last"
    run "$tool" phrase --code 1 --pos 20000 --rule 1 cat "$work/words"
    check "phrase on a long line" 0 <<<"0"
    run "$tool" find cat "$work/words"
    [[ $status == 0 && $(cut -d: -f1,2 "$work/out") == 1:20005 ]] || fail "find on a long line: $status"
    ;;

progress)
    # The report appears only on a terminal, for input that takes more than
    # a second.
    slow="(printf 'a\\n'; sleep 1.3; printf 'b\\n') | '$tool' words"
    bash -c "$slow" >/dev/null 2>"$work/err"
    [[ ! -s $work/err ]] || fail "progress shown on a file: $(cat "$work/err")"
    command -v script >/dev/null || { echo "script(1) is needed for a terminal"; exit 77; }
    script -qec "bash -c \"$slow > '$work/words'\"" /dev/null </dev/null >"$work/tty"
    grep -Eq 'wordloom: standard input: [0-9.]+ MiB read' "$work/tty" || fail "no progress on a terminal: $(od -c "$work/tty" | head)"
    [[ $(cat "$work/words") == $'a\nb' ]] || fail "output with progress: $(cat "$work/words")"
    script -qec "bash -c \"'$tool' words <<<'a b' > '$work/words'\"" /dev/null </dev/null >"$work/tty"
    grep -q 'wordloom:' "$work/tty" && fail "progress shown for a quick run"
    # A message first takes the report off its line.
    slow="(printf 'a\\n'; sleep 1.3; printf 'b\\x80\\n') | '$tool' convert -c"
    script -qec "bash -c \"$slow > '$work/words'\"" /dev/null </dev/null >"$work/tty"
    grep -q $'\r\e\\[Kwordloom: standard input: dropped 1' "$work/tty" || fail "message glued: $(od -c "$work/tty" | head)"
    ;;

readme)
    # Every command of the README's tool examples runs as printed, in a UTF-8
    # locale, in a copy of the examples, with the tool on PATH.
    readme=$example_data/../../README.md
    awk '/^## The `wordloom` tool/ { inside = 1 } inside && /^```sh/ { block = 1; next }
         block && /^```/ { exit } block' "$readme" >"$work/examples.sh"
    [[ -s $work/examples.sh ]] || fail "no tool examples in $readme"
    mkdir -p "$work/copy/examples" && cp -r "$example_data" "$work/copy/examples/"
    while IFS= read -r example; do
        (cd "$work/copy" && PATH="$(dirname "$tool"):$PATH" LC_ALL=C.UTF-8 bash -c "set -o pipefail; $example") \
            >"$work/out" 2>"$work/err"
        status=$?
        [[ $status == 0 && ! -s $work/err ]] || fail "README: $example: status $status, $(cat "$work/err")"
    done <"$work/examples.sh"
    ;;

main-job)
    # What the README shows, in a UTF-8 terminal: the shipped EUC-JP sample
    # in UTF-8, its words, the type of every byte, and a search.
    export LC_ALL=C.UTF-8
    run "$tool" convert -f euc -t utf8 "$example_data/sample-euc.txt"
    iconv -f EUC-JP -t UTF-8 "$example_data/sample-euc.txt" | cmp -s - "$work/out" && [[ $status == 0 ]] ||
        fail "the sample in UTF-8: $status $(cat "$work/err")"
    run "$tool" words -f euc -t utf8 "$example_data/sample-euc.txt"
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
    run "$tool" types -f euc -t utf8 "$example_data/sample-euc.txt"
    [[ $status == 0 ]] || fail "types of the sample: $status"
    for kind in 'ASCII letter or digit' punctuation hiragana katakana kanji 'full-width letter or digit' \
        'other double-byte symbol'; do
        grep -q $'\t'"$kind"$'\t' "$work/out" || fail "types of the sample: no $kind"
    done
    run "$tool" find -f euc -t utf8 漢字 "$example_data/sample-euc.txt"
    check "find in the sample" 0 <<<"2:18:ひらがな カタカナ 漢字 ＡＢＣ 123"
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
