#include "wordloom.h"

#include <cstdint>

#include "core/bytes.h"
#include "core/charstep.h"
#include "core/variant.h"

// mbstrtok (ordinal 6)
// Splits s into tokens across calls: pass the string first, then null to go
// on where the last call stopped.  Each call skips delimiters, ends the
// token in place by writing NUL over the delimiter after it (over both of
// its bytes when it is a double-byte character) and returns the token, or
// null when no token remains; a null result leaves the resume position as
// it was.  The delimiter string may change from call to call and is never
// written.
//   Korean build, DBCS flag clear: every byte is a character, and each
//     thread has its own resume position.
//   Korean build, DBCS flag set: characters by the gated lead test; a lone
//     lead byte before the terminator is overwritten with NUL when a scan
//     reaches it and reads as the end.  At the end of the delimiter string
//     such a byte only ends the delimiters.
//   Japanese build: characters by the Shift-JIS lead test; a lone lead byte
//     before the terminator reads as the end and stays at the end of the
//     last token.
// Stateful: outside the Korean build's byte tokenizer the resume position
// is one for the whole library, so callers take turns.

namespace {

using wl::char_read;

// The Korean build keeps the two positions apart: only one is ever used,
// since the flag never changes after load.
unsigned char *library_resume = nullptr;

struct tokenizer_rules {
    // While the flag is clear every byte is a character, and each thread
    // has its own resume position.
    bool bytes_per_thread_without_dbcs;
    // The caller's string and the delimiter string.
    wl::walk_rule chars;
    wl::walk_rule delimiter_chars;
};

// The Korean build cuts a lone lead byte off the string when a scan reaches
// it, but leaves one at the end of the delimiter string in place.
constexpr tokenizer_rules korean_rules{
    .bytes_per_thread_without_dbcs = true,
    .chars = wl::dbcs_cutting_chars,
    .delimiter_chars = {.lead = wl::lead_test::gated, .at_terminator = wl::lone_lead::ends},
};
constexpr tokenizer_rules japanese_rules{
    .bytes_per_thread_without_dbcs = false,
    .chars = wl::sjis_chars,
    .delimiter_chars = wl::sjis_chars,
};
constexpr tokenizer_rules rules = wl::for_build(korean_rules, japanese_rules);

template <wl::walk_rule delimiter_chars>
bool is_delimiter(wl::mbchar code, const unsigned char *delimiters) noexcept
{
    for (char_read d = wl::read_char<delimiter_chars>(delimiters); !d.at_end();
         delimiters += d.length, d = wl::read_char<delimiter_chars>(delimiters))
        if (d.code == code)
            return true;
    return false;
}

// Value v is bit v % 8 of byte v / 8.
struct byte_set {
    unsigned char bits[32] = {};
    void add(unsigned char b) noexcept { bits[b >> 3] |= static_cast<unsigned char>(1u << (b & 7)); }
    bool has(unsigned char b) const noexcept { return (bits[b >> 3] >> (b & 7) & 1) != 0; }
};

// The call's single-byte delimiters below 0x80.  Every ASCII byte from
// first_plain up is neither a delimiter nor the terminator, so in most
// text (letters, above the usual spaces and punctuation) one compare
// settles a byte; the rest are looked up in two words.  The set is two
// words so that it stays in registers: a table in memory would be written
// at every call and read at every byte.
struct ascii_delimiters {
    std::uint64_t below_64 = 0;  // bit b for delimiter b
    std::uint64_t from_64 = 0;   // bit b - 64 for delimiter b
    unsigned first_plain = 1;

    void add(unsigned char b) noexcept
    {
        (b < 64 ? below_64 : from_64) |= std::uint64_t{1} << (b & 63);
        if (b >= first_plain)
            first_plain = b + 1u;
    }
    bool is_plain(unsigned char b) const noexcept { return b - first_plain < 0x80u - first_plain; }
    bool has(unsigned char b) const noexcept { return ((b < 64 ? below_64 : from_64) >> (b & 63) & 1) != 0; }
};

// The delimiter characters that begin with a byte from 0x80 up, compared
// by code with each delimiter character, as there are few.  A single-byte
// delimiter is never a lead byte (a lead byte before the terminator ends
// the delimiters), and a double-byte code never equals a single byte's.
template <wl::walk_rule delimiter_chars>
struct upper_delimiters {
    const unsigned char *all;
    bool any = false;

    bool has(char_read c) const noexcept { return any && is_delimiter<delimiter_chars>(c.code, all); }
};

// Adds the delimiters below 0x80 to ascii, and tells whether any delimiter
// character begins with a byte from 0x80 up.  The set is filled through a
// reference and the answer returned apart, so that the compiler can keep
// both in registers; a returned object holding both is kept in memory.
template <wl::walk_rule delimiter_chars>
bool read_delimiters(const unsigned char *delimiters, ascii_delimiters &ascii) noexcept
{
    bool any_upper = false;
    for (;;) {
        const unsigned char b = *delimiters;
        if (wl::is_ascii(b)) {
            if (b == 0)
                return any_upper;
            ascii.add(b);
            ++delimiters;
            continue;
        }
        const char_read d = wl::read_char<delimiter_chars>(delimiters);
        if (d.at_end())
            return any_upper;
        any_upper = true;
        delimiters += d.length;
    }
}

// The character an ASCII byte makes: itself, or the end.
char_read ascii_char(unsigned char b) noexcept { return {b, b != 0 ? 1 : 0}; }

// A byte below 0x80 is a character of its own under every lead test, so
// ASCII text goes a byte at a time; only a byte from 0x80 up takes the
// character step.  Steps over delimiter characters and returns the first
// character that is not one (or the end), p at its start.
template <wl::walk_rule chars, wl::walk_rule delimiter_chars>
char_read skip_delimiters(unsigned char *&p, ascii_delimiters ascii, upper_delimiters<delimiter_chars> upper) noexcept
{
    for (;;) {
        const unsigned char b = *p;
        if (ascii.is_plain(b))
            return ascii_char(b);
        if (wl::is_ascii(b)) {
            if (b == 0 || !ascii.has(b))
                return ascii_char(b);
            ++p;
            continue;
        }
        const char_read c = wl::read_char<chars>(p);
        if (c.at_end() || !upper.has(c))
            return c;
        p += c.length;
    }
}

// Steps over token characters and returns the delimiter after them (or the
// end), p at its start.
template <wl::walk_rule chars, wl::walk_rule delimiter_chars>
char_read skip_token(unsigned char *&p, ascii_delimiters ascii, upper_delimiters<delimiter_chars> upper) noexcept
{
    for (;;) {
        while (ascii.is_plain(*p))
            ++p;
        const unsigned char b = *p;
        if (wl::is_ascii(b)) {
            if (b == 0 || ascii.has(b))
                return ascii_char(b);
            ++p;
            continue;
        }
        const char_read c = wl::read_char<chars>(p);
        if (c.at_end() || upper.has(c))
            return c;
        p += c.length;
    }
}

template <wl::walk_rule chars, wl::walk_rule delimiter_chars>
unsigned char *char_tokenize(unsigned char *s, const unsigned char *delimiters, unsigned char *&resume) noexcept
{
    unsigned char *p = s != nullptr ? s : resume;
    if (p == nullptr)
        return nullptr;
    ascii_delimiters ascii;
    const bool any_upper = read_delimiters<delimiter_chars>(delimiters, ascii);
    const upper_delimiters<delimiter_chars> upper{.all = delimiters, .any = any_upper};
    char_read c = skip_delimiters<chars>(p, ascii, upper);
    if (c.at_end())
        return nullptr;

    unsigned char *const token = p;
    p += c.length;
    c = skip_token<chars>(p, ascii, upper);
    if (c.at_end()) {
        resume = nullptr;
        return token;
    }
    p[0] = 0;
    if (c.length == 2)
        p[1] = 0;
    resume = p + c.length;
    return token;
}

// Kept out of line and out of the way: in the Korean build with double-byte
// characters on, the character tokenizer is the path taken, and inlined
// beside this one it was laid out less tightly than in the Japanese build.
[[gnu::noinline, gnu::cold]] unsigned char *byte_tokenize(unsigned char *s, const unsigned char *delimiters) noexcept
{
    thread_local unsigned char *thread_resume = nullptr;

    byte_set set;
    for (; *delimiters != 0; ++delimiters)
        set.add(*delimiters);

    unsigned char *p = s != nullptr ? s : thread_resume;
    if (p == nullptr)
        return nullptr;
    while (*p != 0 && set.has(*p))
        ++p;
    if (*p == 0)
        return nullptr;

    unsigned char *const token = p;
    while (*p != 0 && !set.has(*p))
        ++p;
    if (*p == 0) {
        thread_resume = nullptr;
    } else {
        *p = 0;
        thread_resume = p + 1;
    }
    return token;
}

}  // namespace

char *mbstrtok(char *s, const char *delimiters) noexcept
{
    unsigned char *const text = wl::bytes(s);
    const unsigned char *const delims = wl::bytes(delimiters);
    unsigned char *const token = rules.bytes_per_thread_without_dbcs && wl::dbcs_enabled == 0
                                     ? byte_tokenize(text, delims)
                                     : char_tokenize<rules.chars, rules.delimiter_chars>(text, delims, library_resume);
    return wl::chars(token);
}
