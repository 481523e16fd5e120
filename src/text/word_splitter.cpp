// The word splitter.  A word runs between spaces and ASCII punctuation; an
// apostrophe between two letters, and a delimiter between two digits, stay
// inside it.  The delimiter that ends a word is overwritten with NUL.
#include "text/words.h"

#include "core/charstep.h"

namespace wl {

namespace {

// Where a call with null goes on; null when nothing is left.
unsigned char *strword_resume = nullptr;

// Korean build: a double-byte character handed out as a word of its own.
unsigned char strword_dbcs_word[3] = {};

// Korean build: strword_dbcs_word still waits to be handed out, because the
// word bytes in front of the character went first.  strword_resume then
// points at the place of the character, whose lead byte was cut to NUL.
bool strword_dbcs_pending = false;

bool is_delimiter(unsigned char b) noexcept { return (ctype_table[b] & (ct_space | ct_punct)) != 0; }

found_word hand_out_pending_character() noexcept
{
    unsigned char *const at = strword_resume;
    strword_dbcs_pending = false;
    strword_resume = strword_dbcs_word[1] != 0 ? at + 2 : nullptr;
    return {strword_dbcs_word, at};
}

}  // namespace

found_word split_next_word(unsigned char *s) noexcept
{
    if (s != nullptr && *s == 0) {
        // An empty text: the Japanese build ignores it, the Korean build
        // goes on with the current sequence.
        if constexpr (japanese_build)
            return {nullptr, nullptr};
        s = nullptr;
    }
    if (s != nullptr) {
        strword_dbcs_pending = false;
    } else {
        if (strword_dbcs_pending)
            return hand_out_pending_character();
        if (strword_resume == nullptr || *strword_resume == 0) {
            strword_resume = nullptr;
            return {nullptr, nullptr};
        }
        s = strword_resume;
    }

    unsigned char *cur = s;
    while (is_delimiter(*cur))
        ++cur;
    if (*cur == 0) {
        // Only delimiters were left: an empty word, and the end.
        strword_resume = nullptr;
        return {cur, cur};
    }

    // A word never begins with a delimiter, so cur[-1] below, read only on
    // a delimiter, is a byte of the word.
    unsigned char *const word = cur;
    for (;;) {
        const unsigned char b = *cur;
        if (build_is_lead(b)) {
            // Korean build: every double-byte character is a word of its
            // own, kept in the library's buffer.  Japanese build: it stays
            // inside the word, its second byte never acting as a delimiter.
            if constexpr (korean_build) {
                strword_dbcs_word[0] = b;
                strword_dbcs_word[1] = cur[1];
                strword_dbcs_word[2] = 0;
                if (cur == word) {
                    strword_resume = cur[1] != 0 ? cur + 2 : nullptr;
                    return {strword_dbcs_word, cur};
                }
                // Word bytes stand right before the character: cut them off
                // as a word of their own, the character comes next.
                *cur = 0;
                strword_resume = cur;
                strword_dbcs_pending = true;
                return {word, word};
            } else {
                cur += cur[1] != 0 ? 2 : 1;
            }
        } else if (b == '\'' && is_alpha(cur[-1]) && is_alpha(cur[1])) {
            cur += 2;
        } else if (is_delimiter(b) && is_digit(cur[-1]) && is_digit(cur[1])) {
            ++cur;
        } else if (is_delimiter(b)) {
            *cur = 0;
            strword_resume = cur + 1;
            return {word, word};
        } else {
            ++cur;
        }
        if (*cur == 0) {
            strword_resume = nullptr;
            return {word, word};
        }
    }
}

void end_word_sequence() noexcept
{
    strword_resume = nullptr;
    strword_dbcs_pending = false;
}

}  // namespace wl
