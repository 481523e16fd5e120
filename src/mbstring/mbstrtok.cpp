#include "wordloom.h"

#include "core/charstep.h"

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

// A cut lone lead byte leaves the step on the new terminator, so a step of
// no bytes is the end of the string, whatever code it gives.
[[maybe_unused]] char_read cutting_read(unsigned char *p) noexcept
{
    char_read c = wl::dbcs_read_char(p);
    if (c.length == 0)
        c.code = 0;
    return c;
}

// The gated step without its cut, for the caller's delimiter string: a lone
// lead byte at its end ends it and is left in place.
[[maybe_unused]] char_read gated_peek(const unsigned char *p) noexcept
{
    const unsigned char b = p[0];
    if (b == 0)
        return {0, 0};
    if (!wl::dbcs_is_lead(b))
        return {b, 1};
    if (p[1] == 0)
        return {0, 1};
    return {static_cast<wl::mbchar>(b << 8 | p[1]), 2};
}

template <auto read_delimiter>
bool is_delimiter(wl::mbchar code, const unsigned char *delimiters) noexcept
{
    for (char_read d = read_delimiter(delimiters); d.code != 0; delimiters += d.length, d = read_delimiter(delimiters))
        if (d.code == code)
            return true;
    return false;
}

template <auto read, auto read_delimiter>
unsigned char *char_tokenize(unsigned char *s, const unsigned char *delimiters, unsigned char *&resume) noexcept
{
    unsigned char *p = s != nullptr ? s : resume;
    if (p == nullptr)
        return nullptr;
    char_read c = read(p);
    while (c.code != 0 && is_delimiter<read_delimiter>(c.code, delimiters)) {
        p += c.length;
        c = read(p);
    }
    if (c.code == 0)
        return nullptr;

    unsigned char *const token = p;
    do {
        p += c.length;
        c = read(p);
    } while (c.code != 0 && !is_delimiter<read_delimiter>(c.code, delimiters));
    if (c.code == 0) {
        resume = nullptr;
        return token;
    }
    for (int i = 0; i < c.length; ++i)
        p[i] = 0;
    resume = p + c.length;
    return token;
}

// Value v is bit v % 8 of byte v / 8.
struct byte_set {
    unsigned char bits[32] = {};
    void add(unsigned char b) noexcept { bits[b >> 3] |= static_cast<unsigned char>(1u << (b & 7)); }
    bool has(unsigned char b) const noexcept { return (bits[b >> 3] >> (b & 7) & 1) != 0; }
};

[[maybe_unused]] unsigned char *byte_tokenize(unsigned char *s, const unsigned char *delimiters) noexcept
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
    unsigned char *token;
    // The Korean build tokenizes bytes, per thread, without the flag and cuts
    // a lone lead byte with it; the Japanese build reads Shift-JIS always.
    if constexpr (wl::korean_build) {
        if (wl::dbcs_enabled == 0)
            token = byte_tokenize(text, delims);
        else
            token = char_tokenize<cutting_read, gated_peek>(text, delims, library_resume);
    } else {
        token = char_tokenize<wl::sjis_read_char, wl::sjis_read_char>(text, delims, library_resume);
    }
    return reinterpret_cast<char *>(token);
}
