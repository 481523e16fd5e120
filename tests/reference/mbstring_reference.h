// Plain, obviously correct versions of the string operations that have a
// faster or subtler path in the library: the yardsticks of the cross-checks.
// They use nothing of the library, not even its tables.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace reference {

inline int fold(unsigned char b) { return (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b; }

// Byte by byte; stops at the first difference, at the common terminator or
// when the count runs out.  fold maps A-Z to a-z on both sides.
inline int compare(const char *s1, const char *s2, std::size_t count, bool folded)
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char a = static_cast<unsigned char>(s1[i]);
        const unsigned char b = static_cast<unsigned char>(s2[i]);
        const int x = folded ? fold(a) : a;
        const int y = folded ? fold(b) : b;
        if (x != y)
            return x - y;
        if (a == 0)
            return 0;
    }
    return 0;
}

inline int strcmp_sign(const char *s1, const char *s2)
{
    const int d = compare(s1, s2, static_cast<std::size_t>(-1), false);
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Shift-JIS lead bytes.
inline bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct character {
    std::size_t offset;
    unsigned code;
};

// The character of s at offset i, if the string goes on there; a lead byte
// pairs with any non-NUL byte after it, and a lead byte before the
// terminator ends the string.
inline bool character_at(const char *s, std::size_t i, character &c)
{
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b == 0 || (is_lead(b) && s[i + 1] == 0))
        return false;
    c = is_lead(b) ? character{i, b * 256u + static_cast<unsigned char>(s[i + 1])} : character{i, b};
    return true;
}

inline std::size_t length_of(const character &c) { return c.code > 0xFF ? 2 : 1; }

// The characters of s up to its end.
inline std::vector<character> characters(const char *s)
{
    std::vector<character> out;
    character c;
    for (std::size_t i = 0; character_at(s, i, c); i += length_of(c))
        out.push_back(c);
    return out;
}

// Offset of the first character of s at which the characters of pattern
// follow one another, or -1; 0 for an empty pattern.
inline long find(const char *s, const char *pattern)
{
    const std::vector<character> text = characters(s);
    const std::vector<character> want = characters(pattern);
    if (want.empty())
        return 0;
    for (std::size_t start = 0; start + want.size() <= text.size(); ++start) {
        std::size_t k = 0;
        while (k < want.size() && text[start + k].code == want[k].code)
            ++k;
        if (k == want.size())
            return static_cast<long>(text[start].offset);
    }
    return -1;
}

// The answer of find in time linear in both lengths: Knuth-Morris-Pratt
// over the character codes, reading the text a character at a time.  It is
// the yardstick for texts of thousands of characters, where trying each
// start in turn costs too much to repeat for every fuzz input; on short
// texts the fuzzer holds it to find.
inline long find_linear(const char *s, const char *pattern)
{
    const std::vector<character> want = characters(pattern);
    if (want.empty())
        return 0;
    // border[k]: the length of the longest proper prefix of want[0..k] that
    // is also its suffix.
    std::vector<std::size_t> border(want.size(), 0);
    for (std::size_t k = 1, b = 0; k < want.size(); ++k) {
        while (b > 0 && want[k].code != want[b].code)
            b = border[b - 1];
        if (want[k].code == want[b].code)
            ++b;
        border[k] = b;
    }
    // The offsets of the last want.size() characters read, round robin.
    std::vector<std::size_t> recent(want.size());
    character c;
    for (std::size_t i = 0, n = 0, matched = 0; character_at(s, i, c); i += length_of(c), ++n) {
        recent[n % want.size()] = c.offset;
        while (matched > 0 && c.code != want[matched].code)
            matched = border[matched - 1];
        if (c.code == want[matched].code)
            ++matched;
        if (matched == want.size())
            return static_cast<long>(recent[(n + 1) % want.size()]);
    }
    return -1;
}

}  // namespace reference

namespace reference {

// Shift-JIS trail bytes.
inline bool is_trail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The walk of the ASCII case conversions: with lead bytes seen, a lead byte
// and whatever byte follows it are left alone, and a lead byte before the
// terminator ends the walk.
inline std::string convert_case(std::string s, bool upper, bool lead_bytes_seen)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (lead_bytes_seen && is_lead(b)) {
            if (i + 1 == s.size())
                break;
            i += 2;
            continue;
        }
        if (upper && b >= 'a' && b <= 'z')
            s[i] = static_cast<char>(b - 0x20);
        if (!upper && b >= 'A' && b <= 'Z')
            s[i] = static_cast<char>(b + 0x20);
        ++i;
    }
    return s;
}

inline std::string reverse_bytes(const std::string &s) { return std::string(s.rbegin(), s.rend()); }

// Reversal by characters, where a character is a lead byte followed by a
// trail byte, or any other single byte.
inline std::string reverse_characters(const std::string &s)
{
    std::string out(s.size(), '\0');
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = i + 1 < s.size() && is_lead(static_cast<unsigned char>(s[i])) &&
                                           is_trail(static_cast<unsigned char>(s[i + 1]))
                                       ? 2
                                       : 1;
        // The character at i ends where the reversed string's copy of it ends.
        out.replace(s.size() - i - length, length, s, i, length);
        i += length;
    }
    return out;
}

// Without the leading run of 0x20 and 0x81 0x40.
inline std::string without_leading_spaces(const std::string &s)
{
    std::size_t i = 0;
    for (;;) {
        if (s.compare(i, 2, "\x81\x40") == 0)
            i += 2;
        else if (i < s.size() && s[i] == ' ')
            i += 1;
        else
            return s.substr(i);
    }
}

// Every run of tab, LF, VT, FF, CR and space cut to its first byte.
inline std::string squeezed_white_space(const std::string &s)
{
    auto white = [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(white(s[i]) && i > 0 && white(s[i - 1])))
            out += s[i];
    return out;
}

}  // namespace reference

namespace reference {

// mbstrtok step by step over a copy of the caller's string (bytes and the
// terminator).  bytes: every byte a character, each delimiter byte a
// delimiter.  Otherwise characters are read as Shift-JIS pairs and compared
// by code; a lone lead byte before the terminator reads as the end, and with
// cut it is overwritten with NUL when a read reaches it.  A lone lead byte
// at the end of the delimiters only ends them.
class tokenizer {
public:
    enum class kind { bytes, characters, cutting_characters };
    explicit tokenizer(kind k) : kind_(k) {}

    // The offset of the next token in text (or in the string of the run that
    // text == nullptr continues), or -1 for none.
    long next(std::string *text, const std::string &delimiters)
    {
        std::size_t p;
        if (text != nullptr) {
            searched_ = text;
            p = 0;
        } else if (resume_ >= 0) {
            searched_ = resumed_;
            p = static_cast<std::size_t>(resume_);
        } else {
            searched_ = nullptr;
            return -1;
        }
        std::string &s = *searched_;
        unsigned code;
        std::size_t length;
        read(s, p, code, length);
        while (code != 0 && is_delimiter(code, delimiters)) {
            p += length;
            read(s, p, code, length);
        }
        if (code == 0)
            return -1;  // the resume position stays, and so does its string
        const std::size_t token = p;
        do {
            p += length;
            read(s, p, code, length);
        } while (code != 0 && !is_delimiter(code, delimiters));
        if (code == 0) {
            resume_ = -1;
        } else {
            for (std::size_t i = 0; i < length; ++i)
                s[p + i] = '\0';
            resumed_ = searched_;
            resume_ = static_cast<long>(p + length);
        }
        return static_cast<long>(token);
    }

    // The string the last call read.
    std::string *searched() const { return searched_; }

private:
    void read(std::string &s, std::size_t i, unsigned &code, std::size_t &length) const
    {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        code = b;
        length = b == 0 ? 0 : 1;
        if (b == 0 || kind_ == kind::bytes || !is_lead(b))
            return;
        if (s[i + 1] == '\0') {
            if (kind_ == kind::cutting_characters)
                s[i] = '\0';
            code = 0;
            return;
        }
        code = b * 256u + static_cast<unsigned char>(s[i + 1]);
        length = 2;
    }

    bool is_delimiter(unsigned code, const std::string &delimiters) const
    {
        for (std::size_t i = 0; i < delimiters.size();) {
            const unsigned char b = static_cast<unsigned char>(delimiters[i]);
            if (kind_ == kind::bytes || !is_lead(b)) {
                if (code == b)
                    return true;
                ++i;
            } else if (i + 1 == delimiters.size()) {
                return false;
            } else {
                if (code == b * 256u + static_cast<unsigned char>(delimiters[i + 1]))
                    return true;
                i += 2;
            }
        }
        return false;
    }

    kind kind_;
    std::string *searched_ = nullptr;
    std::string *resumed_ = nullptr;
    long resume_ = -1;
};

}  // namespace reference

namespace reference {

// The full-width letter conversions: characters read as Shift-JIS pairs
// (a lead byte with any non-NUL byte after it), the 26 full-width small
// letters 0x8281-0x829A moved to the capitals 0x8260-0x8279 or back; a lone
// lead byte before the terminator ends the walk.
inline std::string convert_full_width(std::string s, bool upper)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (!is_lead(b)) {
            ++i;
            continue;
        }
        if (i + 1 == s.size())
            break;
        const unsigned code = b * 256u + static_cast<unsigned char>(s[i + 1]);
        if (upper && code >= 0x8281 && code <= 0x829A)
            s[i + 1] = static_cast<char>((code - 0x21) & 0xFF);
        if (!upper && code >= 0x8260 && code <= 0x8279)
            s[i + 1] = static_cast<char>((code + 0x21) & 0xFF);
        i += 2;
    }
    return s;
}

}  // namespace reference
