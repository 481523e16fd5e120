#include "wordloom.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/bytes.h"
#include "core/chartables.h"
#include "core/reverse.h"
#include "core/variant.h"
#include "text/sentence.h"
#include "text/words.h"
#include "text/working_copy.h"

namespace {

using offset = std::ptrdiff_t;

// Texts up to 10238 bytes live on the stack: the copy, its terminator, and
// the zero byte that the backward cut may write one past it.
constexpr std::size_t copy_size = 10240;

struct token_rules {
    // The anchor is pos + extra; otherwise pos alone.
    bool anchor_adds_extra;
    // Words are counted from the start of the anchor's word, one more
    // forward to make up for it; otherwise from its end, one more backward.
    bool from_word_start;
    // n = 0 counts forward; otherwise backward.
    bool zero_counts_forward;
    // The n = 0 word found backward is kept by its length, not its start.
    bool zero_kept_by_length;
};

constexpr token_rules korean_rules{
    .anchor_adds_extra = false,
    .from_word_start = true,
    .zero_counts_forward = true,
    .zero_kept_by_length = false,
};
constexpr token_rules japanese_rules{
    .anchor_adds_extra = true,
    .from_word_start = false,
    .zero_counts_forward = false,
    .zero_kept_by_length = true,
};
constexpr token_rules rules = wl::for_build(korean_rules, japanese_rules);

// A letter or digit, or an apostrophe with a letter after it.
bool is_word_char(const unsigned char *w, offset i) noexcept
{
    return wl::is_alnum(w[i]) || (w[i] == '\'' && wl::is_alpha(w[i + 1]));
}

// The count-th word of the sequence that starts at start (count >= 1).
wl::found_word nth_word(unsigned char *start, long long count) noexcept
{
    wl::found_word f = wl::split_next_word(start);
    for (long long i = 1; i < count && f.word != nullptr; ++i)
        f = wl::split_next_word(nullptr);
    return f;
}

void copy_word(const unsigned char *word, unsigned char *out) noexcept
{
    std::memcpy(out, word, std::strlen(reinterpret_cast<const char *>(word)) + 1);
}

// Counts words from anchor a of the copy w (length len, with one spare
// zero byte after its terminator) and copies the word found into out,
// which already holds the empty string.  Positions are offsets into w, or
// into w reversed.
void take_token(int n, int mode, int pos, offset a, unsigned char *w, offset len, unsigned char *out) noexcept
{
    // The edge of the anchor's word; -1 stands for just before w.
    offset edge = a;
    if (rules.from_word_start) {
        while (edge >= 0 && is_word_char(w, edge))
            --edge;
    } else {
        while (is_word_char(w, edge))
            ++edge;
    }

    const bool forward = rules.zero_counts_forward ? n >= 0 : n > 0;
    if (forward) {
        const offset bound = mode == 1 ? wl::sentence_end(0, w, w + a) - w : len - 1;
        const long long count = rules.from_word_start ? n + 1LL : n;
        unsigned char *const start = w + std::max<offset>(edge, 0);
        if (*start == 0)
            return;
        const wl::found_word f = nth_word(start, count);
        if (f.word != nullptr && f.at - w <= bound)
            copy_word(f.word, out);
        return;
    }

    w[edge + 1] = 0;
    wl::build_reverse(w);
    const offset r = static_cast<offset>(std::strlen(wl::chars(w)));
    if (r == 0)
        return;
    // The place in the reversed copy of the byte just before pos.
    const offset bound = mode == 1 ? wl::sentence_end(1, w, w + std::max<offset>(0, r - pos)) - w : r - 1;
    const long long count = rules.from_word_start ? -static_cast<long long>(n) : 1LL - n;
    const wl::found_word f = nth_word(w, count);
    if (f.word == nullptr)
        return;
    const offset tested =
        (rules.zero_kept_by_length && n == 0) ? static_cast<offset>(std::strlen(wl::chars(f.word))) : f.at - w;
    if (tested <= bound) {
        copy_word(f.word, out);
        wl::build_reverse(out);
    }
}

}  // namespace

// gettoken (ordinal 14), stateful: it runs strword's sequence over a
// private copy and ends that sequence, so a caller's strword sequence is
// lost and a later strword(NULL) returns null.
// Changes out only: out receives the word n words away from the anchor, in
// its normal order, or the empty string when there is none or, with
// mode 1, when it lies outside the anchor's sentence.  out must hold the
// text and its terminator.  Returns nothing.
// The anchor is pos in the Korean build and pos + extra in the Japanese
// build.  On a space or punctuation n = 0 means the next word (Korean
// build) or the previous word (Japanese build).  Backward words are found
// in a reversed copy: byte by byte in the Korean build, by characters in
// the Japanese build.
// Limits: pos, and in the Japanese build pos + extra, must lie from 0 to
// the length of text, otherwise out is the empty string.  Texts up to 10238
// bytes are copied to the stack; a longer text is worked on in a heap copy
// of its own size, and gets the empty string if that cannot be had.
// A lead byte just before the terminator is handled as strword handles it.
void gettoken(int n, int mode, int pos, int extra, const char *text, char *out) noexcept
{
    unsigned char *const result = wl::bytes(out);
    result[0] = 0;
    const std::size_t len = std::strlen(text);
    const long long anchor = rules.anchor_adds_extra ? static_cast<long long>(pos) + extra : pos;
    const long long last = static_cast<long long>(len);
    if (pos >= 0 && pos <= last && anchor >= 0 && anchor <= last) {
        wl::working_copy<copy_size> copy(wl::bytes(text), len, 1);
        if (copy.data() != nullptr)
            take_token(n, mode, pos, static_cast<offset>(anchor), copy.data(), static_cast<offset>(len), result);
    }
    wl::end_word_sequence();
}
