// The word and sentence operations one step at a time, over
// std::string copies: the yardsticks of the text fuzzer.  Offsets stand for
// pointers; -1 for null.
#pragma once

#include <string>

#include "reference/mbstring_reference.h"
#include "reference/search_reference.h"

namespace reference {

inline bool ascii_letter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
inline bool ascii_digit(unsigned char b) { return b >= '0' && b <= '9'; }
inline bool ascii_alnum(unsigned char b) { return ascii_letter(b) || ascii_digit(b); }
// Space and ASCII punctuation: the bytes that end a word.
inline bool word_delimiter(unsigned char b)
{
    return (b >= 0x09 && b <= 0x0D) || (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) ||
           (b >= 0x5B && b <= 0x60) || (b >= 0x7B && b <= 0x7E);
}

inline unsigned char at(const std::string &s, long i)
{
    return i >= 0 && static_cast<std::size_t>(i) < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

// First occurrence of t in s at or after from (0 up), byte by byte, or -1.
// Neither holds a NUL.
inline long find_bytes_from(const std::string &s, long from, const std::string &t)
{
    if (from > static_cast<long>(s.size()))
        return -1;
    const char *const found = find_bytes(s.c_str() + from, t.c_str());
    return found == nullptr ? -1 : static_cast<long>(found - s.c_str());
}

// The sentence mark getSF finds in the text s (no terminator) from offset
// from on; the bytes of s before from are read as neighbours, bytes before
// s count as none.
inline long sentence_end(int mode, const std::string &s, long from)
{
    const long end = static_cast<long>(s.size());
    long mark = end;
    auto offer = [&](long p) {
        if (p >= 0 && p < mark)
            mark = p;
    };
    if (mode == 1)
        offer(find_bytes_from(s, from, " | "));
    for (long p = from; p < end; ++p)
        if (s[p] == ',' && (at(s, p - 1) == '"' || at(s, p + 1) == '"')) {
            offer(p);
            break;
        }
    const long question = find_bytes_from(s, from, "?");
    offer(question >= 0 ? question : find_bytes_from(s, from, "!"));
    for (long p = from; p < end && (mode == 0 || mode == 1); ++p) {
        if (s[p] != '.')
            continue;
        if ((mode == 0 && at(s, p + 1) == '"') || (mode == 1 && !(p >= 2 && s[p - 2] == '.'))) {
            offer(p);
            break;
        }
    }
    return mark;
}

// wordcheck; a span that does not lie inside s is refused.
inline int wordcheck(int rule, const std::string &s, long pos, long len)
{
    if (pos < 0 || len < 0 || pos + len > static_cast<long>(s.size()))
        return 1;
    const int units = rule % 10, tens = rule / 10;
    const bool listed = rule == 0 || (rule > 0 && rule < 40 && (units == 1 || units == 3 || (units == 2 && tens == 0)));
    if (!listed)
        return 1;
    if (rule == 0)
        return 0;
    const unsigned char after = at(s, pos + len);
    if (units == 1 || units == 2)
        if (pos > 0 && ascii_alnum(at(s, pos - 1)))
            return 1;
    if ((units == 1 || units == 3) && ascii_alnum(after))
        return 1;
    if ((tens == 1 || tens == 3) && after == '\'')
        return 1;
    if ((tens == 2 || tens == 3) && after == '-')
        return 1;
    return 0;
}

// The word splitter's sequence over one text at a time.  In the Korean
// build (korean) a double-byte character is a word of its own, handed out
// from the splitter's own buffer; word bytes right before it go first, the
// character's lead byte cut to NUL.
class word_splitter {
public:
    struct word {
        bool none = true;         // null
        bool own_buffer = false;  // the Korean build's double-byte word
        long at = -1;             // where it begins in the text
        std::string own;          // the bytes of an own-buffer word
    };

    word_splitter(bool korean, bool lead_bytes_seen) : korean_(korean), leads_(lead_bytes_seen) {}

    // text: the string's bytes and its terminator, changed as the library
    // changes it; nullptr goes on.
    word next(std::string *text)
    {
        if (text != nullptr && (*text)[0] == '\0') {
            if (!korean_)
                return {};
            text = nullptr;
        }
        long cur;
        if (text != nullptr) {
            text_ = text;
            pending_ = false;
            cur = 0;
        } else {
            if (pending_) {
                pending_ = false;
                const long place = resume_;
                resume_ = own_[1] != '\0' ? place + 2 : -1;
                return {false, true, place, own_.substr(0, own_[1] != '\0' ? 2 : 1)};
            }
            if (resume_ < 0 || (*text_)[resume_] == '\0') {
                resume_ = -1;
                return {};
            }
            cur = resume_;
        }
        std::string &t = *text_;
        auto b = [&](long i) { return static_cast<unsigned char>(t[i]); };
        while (word_delimiter(b(cur)))
            ++cur;
        if (b(cur) == 0) {
            resume_ = -1;
            return {false, false, cur, {}};
        }
        const long start = cur;
        for (;;) {
            if (leads_ && is_lead(b(cur))) {
                if (korean_) {
                    own_ = std::string{t[cur], t[cur + 1], '\0'};
                    if (cur == start) {
                        resume_ = b(cur + 1) != 0 ? cur + 2 : -1;
                        return {false, true, cur, own_.substr(0, b(cur + 1) != 0 ? 2 : 1)};
                    }
                    t[cur] = '\0';
                    resume_ = cur;
                    pending_ = true;
                    return {false, false, start, {}};
                }
                cur += b(cur + 1) != 0 ? 2 : 1;
            } else if (b(cur) == '\'' && ascii_letter(b(cur - 1)) && ascii_letter(b(cur + 1))) {
                cur += 2;
            } else if (word_delimiter(b(cur)) && ascii_digit(b(cur - 1)) && ascii_digit(b(cur + 1))) {
                cur += 1;
            } else if (word_delimiter(b(cur))) {
                t[cur] = '\0';
                resume_ = cur + 1;
                return {false, false, start, {}};
            } else {
                cur += 1;
            }
            if (b(cur) == 0) {
                resume_ = -1;
                return {false, false, start, {}};
            }
        }
    }

    // The bytes of a word found in the current text.
    std::string bytes_of(const word &w) const { return w.own_buffer ? w.own : std::string(text_->c_str() + w.at); }

private:
    bool korean_, leads_;
    std::string *text_ = nullptr;
    long resume_ = -1;
    bool pending_ = false;
    std::string own_;
};

// gettoken: the word n words away from the anchor, or "".
inline std::string gettoken(bool korean, bool lead_bytes_seen, int n, int mode, int pos, int extra,
                            const std::string &text)
{
    const long len = static_cast<long>(text.size());
    const long anchor = korean ? pos : static_cast<long>(pos) + extra;
    if (pos < 0 || pos > len || anchor < 0 || anchor > len)
        return "";
    // The copy, its terminator and one spare zero byte.
    std::string w = text + std::string(2, '\0');
    auto word_char = [&](long i) { return ascii_alnum(at(w, i)) || (at(w, i) == '\'' && ascii_letter(at(w, i + 1))); };
    long q = anchor;
    if (korean)
        while (q >= 0 && word_char(q))
            --q;
    else
        while (word_char(q))
            ++q;
    word_splitter words(korean, lead_bytes_seen);
    auto nth = [&](std::string *start_text, long long count) {
        word_splitter::word f = words.next(start_text);
        for (long long i = 1; i < count && !f.none; ++i)
            f = words.next(nullptr);
        return f;
    };

    const bool forward = korean ? n >= 0 : n > 0;
    if (forward) {
        const long bound = mode == 1 ? sentence_end(0, text, anchor) : len - 1;
        const long long count = korean ? n + 1LL : n;
        const long start = q < 0 ? 0 : q;
        if (w[start] == '\0')
            return "";
        // The splitter works on the copy from start on.
        std::string tail = w.substr(static_cast<std::size_t>(start));
        const word_splitter::word f = nth(&tail, count);
        if (f.none || f.at + start > bound)
            return "";
        return words.bytes_of(f);
    }

    std::string cut = text.substr(0, static_cast<std::size_t>(q + 1));
    const std::string reversed = korean ? reverse_bytes(cut) : reverse_characters(cut);
    const long r = static_cast<long>(reversed.size());
    if (r == 0)
        return "";
    const long bound = mode == 1 ? sentence_end(1, reversed, r - pos > 0 ? r - pos : 0) : r - 1;
    std::string copy = reversed + '\0';
    const long long count = korean ? -static_cast<long long>(n) : 1LL - n;
    const word_splitter::word f = nth(&copy, count);
    if (f.none)
        return "";
    const std::string found = words.bytes_of(f);
    const long tested = (!korean && n == 0) ? static_cast<long>(found.size()) : f.at;
    if (tested > bound)
        return "";
    return korean ? reverse_bytes(found) : reverse_characters(found);
}

// Rekkc; codes the table does not list, and starts outside the text, give
// the not-found answer of the code's sign.
inline int rekkc(int code, int fold, int rule, int pos, int extra, const std::string &text, const std::string &phrase)
{
    const int found = code <= 0 ? 1 : 0;
    const int not_found = 1 - found;
    const bool forward = code == 0 || code == 1 || code == 11 || code == -9;
    const bool backward = code == -1 || code == 2 || code == -10 || code == 12;
    if (!forward && !backward)
        return not_found;
    const bool limited = code == 11 || code == -9 || code == -10 || code == 12;
    const long ls = static_cast<long>(text.size());
    const long lp = static_cast<long>(phrase.size());
    const std::string w = fold == 1 ? convert_full_width(text, false) : text;

    if (forward) {
        const long start = static_cast<long>(pos) + extra - 1;
        if (start < 0 || start > ls)
            return not_found;
        const long bound = limited ? sentence_end(0, w, start) : ls;
        for (long m = find_bytes_from(w, start, phrase); m >= 0 && m < bound && m < ls;
             m = find_bytes_from(w, m + 1, phrase))
            if (code == 0 || wordcheck(rule, w, m, lp) == 0)
                return found;
        return not_found;
    }

    if (pos < 0 || pos >= ls)
        return not_found;
    const std::string reversed = reverse_characters(w);
    const long start = ls - pos - 1;
    const long bound = limited ? sentence_end(1, reversed, start) : ls;
    for (long m = find_bytes_from(reversed, start, phrase); m >= 0 && m < bound;
         m = find_bytes_from(reversed, m + 1, phrase))
        if (wordcheck(rule, text, ls - m - lp, lp) == 0)
            return found;
    return not_found;
}

}  // namespace reference
