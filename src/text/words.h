// The word splitter behind strword, shared with gettoken, which runs it over
// its private copy of a text.
#pragma once

namespace wl {

struct found_word {
    unsigned char *word;  // NUL-terminated; null when no word is left
    unsigned char *at;    // where the word begins in the text being split
};

// One step of the library-wide splitting sequence: a text starts a new
// sequence, null goes on with the current one.  A Korean-build double-byte
// word lives in the library's 3-byte buffer; `at` then still gives the
// position of the character in the text.
found_word split_next_word(unsigned char *s) noexcept;

// Ends the current sequence, so that going on with null finds no word.
void end_word_sequence() noexcept;

}  // namespace wl
