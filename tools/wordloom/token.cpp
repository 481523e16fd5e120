// token: the word K words away from an offset of each line.
#include <vector>

#include "command.h"
#include "text_input.h"

namespace tool {

namespace {

// pos alone has its last field set, and run_token reads it with required_integer; the other
// numbers fall back to 0.
constexpr option_spec token_options[] = {
    {"pos", 0, "N", "byte offset in the line (required)", true},
    {"n", 0, "K", "which word, counted from the offset (default 0)"},
    {"extra", 0, "E", "added to N to form the offset in the Japanese build; the Korean build ignores it (default 0)"},
    {"sentence", 0, "", "only a word in the same sentence as the offset counts"},
    {"bytes", 0, "", "take an offset on the second byte of a double-byte character as it is"},
};

// Prints one output line for each line the splitter hands over. The offset counts from the start
// of the line, but gettoken sees a single NUL-free piece, so the lambda picks the piece that holds
// the offset and shifts the offset to that piece's start. When no piece qualifies, the output line
// stays empty.
outcome run_token(session &s, const arguments &args, output &out)
{
    const int n = args.integer("n", 0);
    const int pos = args.required_integer("pos");
    const int extra = args.integer("extra", 0);
    const int mode = args.has("sentence") ? 1 : 0;
    const bool any_byte = args.has("bytes");
    const text_options options = s.text(args);
    text_reader reader(s, options);
    library &lib = s.lib();
    auto take = WORDLOOM_NEED(lib, gettoken);
    auto second_byte = WORDLOOM_NEED(lib, is_nth_kanji2);
    // The offset the build counts from.
    const long long anchor = s.build() == "ja" ? static_cast<long long>(pos) + extra : pos;
    std::vector<char> word;
    line_splitter lines([&](line &l) {
        bool written = false;
        for_each_piece(l, [&](char *piece, std::size_t length, std::size_t at) {
            // The piece that holds the offset answers, with the offset
            // counted in it.
            const bool last = at + length >= l.length;
            // An offset on a NUL inside the line belongs to no piece, while one at the very end
            // goes to the last piece. With "ab", NUL, "cd" the pieces start at 0 and 3: offset 4
            // is byte 1 of the second, 5 is its end and is still asked, 2 is the NUL and gives an
            // empty line.
            if (written || anchor < static_cast<long long>(at) || (anchor > static_cast<long long>(at + length)) ||
                (anchor == static_cast<long long>(at + length) && !last))
                return;
            const int relative = static_cast<int>(anchor - static_cast<long long>(at));
            // At the end of the piece there is no byte to test, so the check covers offsets inside
            // it. The throw leaves the whole run, not just this line.
            if (!any_byte && relative < static_cast<int>(length) && second_byte(relative, piece) == WORDLOOM_YES)
                throw usage_error(where(l) + ": offset " + std::to_string(anchor) +
                                  " is the second byte of a double-byte character (--bytes takes it as it is)");
            // The word found is part of the text, so the text's size is enough.
            word.assign(length + 1, '\0');
            // extra is passed on apart, since the library adds it or ignores it by itself; just
            // pos is moved to the piece's start.
            take(n, mode, pos - static_cast<int>(at), extra, piece, word.data());
            put_result(s, out, l, word.data());
            written = true;
        });
        out.text("\n");
    });
    reader.read(args.operands(), lines);
    return {0};
}

}  // namespace

extern const command token_command{
    "token",
    "[FILE...]",
    "print the word K words away from an offset of each line",
    R"help(Writes, for each line, the word that gettoken finds K words away from
byte offset N, or an empty line when there is none.  K = 0 is the word at
the offset; on a space or punctuation it is the next word (Korean build)
or the previous word (Japanese build).  K > 0 counts forward, K < 0
backward.  An offset outside the line gives an empty line.  The word at
the offset is found by its ASCII letters and digits: in the Japanese
build an offset on a double-byte character (kana, kanji, full-width
letters) counts as one on punctuation, so K = 0 there gives the word
before it, or an empty line when the line has none before it.  Between
NUL bytes, only the piece of the line that holds the offset is asked.
An offset on the second byte of a double-byte character is refused
(exit status 2) unless --bytes.
)help",
    {token_options, text_options_spec},
    run_token,
    1,
    true,
};

}  // namespace tool
