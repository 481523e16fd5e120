// The word splitter.  A word runs between spaces and ASCII punctuation; an
// apostrophe between two letters, and a delimiter between two digits, stay
// inside it.  The delimiter that ends a word is overwritten with NUL.
#include "text/words.h"

#include "core/build_tests.h"

namespace wl {

namespace {

struct splitter_rules {
    // The lead test; a lone lead byte before the terminator is a character
    // of its own.
    walk_rule chars;
    // Each double-byte character is a word of its own, kept in the
    // sequence's buffer; otherwise it stays inside the word, its second
    // byte never acting as a delimiter.
    bool double_byte_is_a_word;
    // An empty text goes on with the current sequence; otherwise it finds
    // no word and leaves the sequence as it is.
    bool empty_text_goes_on;
};

constexpr splitter_rules korean_rules{
    .chars = {.lead = lead_test::gated, .at_terminator = lone_lead::single},
    .double_byte_is_a_word = true,
    .empty_text_goes_on = true,
};
constexpr splitter_rules japanese_rules{
    .chars = {.lead = lead_test::sjis, .at_terminator = lone_lead::single},
    .double_byte_is_a_word = false,
    .empty_text_goes_on = false,
};
constexpr splitter_rules rules = for_build(korean_rules, japanese_rules);

// The library-wide splitting sequence.
struct word_sequence {
    // Where a call with null goes on; null when nothing is left.
    unsigned char *resume = nullptr;
    // A double-byte character handed out as a word of its own.
    unsigned char dbcs_word[3] = {};
    // dbcs_word still waits to be handed out, because the word bytes in
    // front of the character went first.  resume then points at the place
    // of the character, whose lead byte was cut to NUL.
    bool dbcs_pending = false;
};

word_sequence sequence;

bool is_delimiter(unsigned char b) noexcept { return (ctype_table[b] & (ct_space | ct_punct)) != 0; }

enum class word_stop { terminator, delimiter, double_byte };

struct word_end {
    unsigned char *at;
    word_stop stop;
};

// Where the word that begins at word (not a delimiter, not the terminator)
// ends, and why.  Reads only.  A word never begins with a delimiter, so
// cur[-1], read only on a delimiter, is a byte of the word.
word_end find_word_end(unsigned char *word) noexcept
{
    unsigned char *cur = word;
    for (;;) {
        const unsigned char b = *cur;
        if (is_lead<rules.chars.lead>(b)) {
            if (rules.double_byte_is_a_word)
                return {cur, word_stop::double_byte};
            cur += read_char<rules.chars>(cur).length;
        } else if (b == '\'' && is_alpha(cur[-1]) && is_alpha(cur[1])) {
            cur += 2;
        } else if (is_delimiter(b) && is_digit(cur[-1]) && is_digit(cur[1])) {
            ++cur;
        } else if (is_delimiter(b)) {
            return {cur, word_stop::delimiter};
        } else {
            ++cur;
        }
        if (*cur == 0)
            return {cur, word_stop::terminator};
    }
}

found_word hand_out_pending_character() noexcept
{
    unsigned char *const at = sequence.resume;
    sequence.dbcs_pending = false;
    sequence.resume = sequence.dbcs_word[1] != 0 ? at + 2 : nullptr;
    return {sequence.dbcs_word, at};
}

// The double-byte character at `at` as a word of its own; word bytes
// directly before it go first, as their own word, cut off at its lead byte.
found_word split_off_character(unsigned char *word, unsigned char *at) noexcept
{
    const char_read c = read_char<rules.chars>(at);
    sequence.dbcs_word[0] = at[0];
    sequence.dbcs_word[1] = c.length == 2 ? at[1] : 0;
    sequence.dbcs_word[2] = 0;
    if (at == word) {
        sequence.resume = c.length == 2 ? at + 2 : nullptr;
        return {sequence.dbcs_word, at};
    }
    *at = 0;
    sequence.resume = at;
    sequence.dbcs_pending = true;
    return {word, word};
}

}  // namespace

found_word split_next_word(unsigned char *s) noexcept
{
    if (s != nullptr && *s == 0) {
        if (!rules.empty_text_goes_on)
            return {nullptr, nullptr};
        s = nullptr;
    }
    if (s != nullptr) {
        sequence.dbcs_pending = false;
    } else {
        if (sequence.dbcs_pending)
            return hand_out_pending_character();
        if (sequence.resume == nullptr || *sequence.resume == 0) {
            sequence.resume = nullptr;
            return {nullptr, nullptr};
        }
        s = sequence.resume;
    }

    unsigned char *word = s;
    while (is_delimiter(*word))
        ++word;
    if (*word == 0) {
        // Only delimiters were left: an empty word, and the end.
        sequence.resume = nullptr;
        return {word, word};
    }

    const word_end end = find_word_end(word);
    switch (end.stop) {
    case word_stop::terminator:
        sequence.resume = nullptr;
        return {word, word};
    case word_stop::delimiter:
        *end.at = 0;
        sequence.resume = end.at + 1;
        return {word, word};
    case word_stop::double_byte:
        break;
    }
    return split_off_character(word, end.at);
}

void end_word_sequence() noexcept
{
    sequence.resume = nullptr;
    sequence.dbcs_pending = false;
}

}  // namespace wl
