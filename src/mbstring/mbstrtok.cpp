#include "wordloom.h"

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

// The delimiter characters of one call.  A single-byte character of the
// text is looked up in a set of the single-byte delimiters, so most of the
// text costs one lookup; a double-byte one is compared with each delimiter
// character, as there are few.  A single-byte delimiter is never a lead
// byte (a lead byte before the terminator ends the delimiters), and a
// double-byte code never equals a single byte's, so the two never mix.
template <wl::walk_rule delimiter_chars>
class delimiter_set {
public:
    explicit delimiter_set(const unsigned char *delimiters) noexcept : all_(delimiters)
    {
        for (char_read d = wl::read_char<delimiter_chars>(delimiters); !d.at_end();
             delimiters += d.length, d = wl::read_char<delimiter_chars>(delimiters)) {
            if (d.length == 1)
                singles_.add(static_cast<unsigned char>(d.code));
            else
                has_pairs_ = true;
        }
    }

    bool has(char_read c) const noexcept
    {
        if (c.length == 1)
            return singles_.has(static_cast<unsigned char>(c.code));
        return has_pairs_ && is_delimiter<delimiter_chars>(c.code, all_);
    }

private:
    byte_set singles_;
    const unsigned char *all_;
    bool has_pairs_ = false;
};

template <wl::walk_rule chars, wl::walk_rule delimiter_chars>
unsigned char *char_tokenize(unsigned char *s, const unsigned char *delimiters, unsigned char *&resume) noexcept
{
    unsigned char *p = s != nullptr ? s : resume;
    if (p == nullptr)
        return nullptr;
    const delimiter_set<delimiter_chars> delimiter(delimiters);
    char_read c = wl::read_char<chars>(p);
    while (!c.at_end() && delimiter.has(c)) {
        p += c.length;
        c = wl::read_char<chars>(p);
    }
    if (c.at_end())
        return nullptr;

    unsigned char *const token = p;
    do {
        p += c.length;
        c = wl::read_char<chars>(p);
    } while (!c.at_end() && !delimiter.has(c));
    if (c.at_end()) {
        resume = nullptr;
        return token;
    }
    for (int i = 0; i < c.length; ++i)
        p[i] = 0;
    resume = p + c.length;
    return token;
}

unsigned char *byte_tokenize(unsigned char *s, const unsigned char *delimiters) noexcept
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
