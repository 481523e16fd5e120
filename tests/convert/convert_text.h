// Random EUC-JP and 7-bit JIS text for the conversion tests, built from
// pieces that put runs of pairs, odd runs of lead bytes, invalid pairs,
// escapes and the terminator across every block boundary of the kernels.
#pragma once

#include <random>
#include <string>

namespace test {

inline std::size_t below(std::mt19937 &rng, std::size_t n)
{
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

inline std::string pick_bytes(std::mt19937 &rng, std::size_t count, const std::string &from)
{
    std::string out;
    for (; count > 0; --count)
        out += from[below(rng, from.size())];
    return out;
}

inline std::string bytes_between(std::mt19937 &rng, std::size_t count, unsigned low, unsigned high)
{
    std::string out;
    for (; count > 0; --count)
        out += static_cast<char>(low + below(rng, high - low + 1));
    return out;
}

// EUC-JP: valid pairs, runs of lead bytes of any length, the bytes at the
// edges of the lead classes (0x8E, 0x8F, 0x90, 0x9F, 0xA0, 0xA1, 0xDF,
// 0xE0, 0xFE, 0xFF), and ASCII.
inline std::string euc_text(std::mt19937 &rng, std::size_t length)
{
    std::string s;
    while (s.size() < length) {
        switch (below(rng, 4)) {
        case 0:
            s += bytes_between(rng, 2 * below(rng, 12), 0xA1, 0xFE);
            break;
        case 1:
            s += bytes_between(rng, below(rng, 24), 0x8E, 0xFF);
            break;
        case 2:
            s += pick_bytes(rng, 1 + below(rng, 4), "\x8d\x8e\x8f\x90\x9f\xa0\xa1\xdf\xe0\xfe\xff\x7f\x80");
            break;
        default:
            s += pick_bytes(rng, below(rng, 10), "ab \r\n");
            break;
        }
    }
    s.resize(length);
    return s;
}

// 7-bit JIS: the opening and closing escapes, other escapes, cut-off
// escapes, runs of bytes from the JIS range and a little around it, line
// ends and 8-bit bytes inside runs, and ASCII between them.
inline std::string jis_text(std::mt19937 &rng, std::size_t length)
{
    static const char *const escapes[] = {"\x1b$B", "\x1b$@", "\x1b(B", "\x1b(J", "\x1b(I", "\x1b$A", "\x1b$", "\x1b"};
    std::string s;
    while (s.size() < length) {
        switch (below(rng, 4)) {
        case 0:
            s += escapes[below(rng, 8)];
            break;
        case 1:
            s += bytes_between(rng, 2 * below(rng, 14), 0x21, 0x7E);
            break;
        case 2:
            s += pick_bytes(rng, 1 + below(rng, 3), "\x20\x7f\x0d\x0a\xa1\x1b!~");
            break;
        default:
            s += pick_bytes(rng, below(rng, 8), "abc (");
            break;
        }
    }
    s.resize(length);
    return s;
}

// 7-bit JIS as mail and news carry it: ASCII words, and runs of pairs
// opened and closed by the usual escapes, with now and then a piece of the
// text above (a stray escape, a run closed at once, an odd byte in a run),
// so that long stretches take the kernels' fast steps and the odd piece
// lands at every place of a block.
inline std::string ordinary_jis_text(std::mt19937 &rng, std::size_t length)
{
    std::string s;
    while (s.size() < length) {
        switch (below(rng, 12)) {
        case 0:
            s += jis_text(rng, below(rng, 6));
            break;
        case 1:
            s += pick_bytes(rng, 1 + below(rng, 3), "\r\n");
            break;
        default:
            s += pick_bytes(rng, below(rng, 9), "abcdefgh ,.0123");
            s += below(rng, 2) == 0 ? "\x1b$B" : "\x1b$@";
            s += bytes_between(rng, 2 + 2 * below(rng, 20), 0x21, 0x7E);
            s += below(rng, 2) == 0 ? "\x1b(B" : "\x1b(J";
            break;
        }
    }
    s.resize(length);
    return s;
}

// EUC-JP in stretches of up to a few hundred valid pairs, as text in
// nothing but two-byte characters comes: each begins after a word of any
// length, so its pairs start at both places of a block, and now and then
// a stray byte (a single lead byte, one outside the pair range, a line
// end) puts the next pairs a place on, so that the blocks of pairs the
// kernels convert whole end at every place.
inline std::string long_run_euc_text(std::mt19937 &rng, std::size_t length)
{
    std::string s;
    while (s.size() < length) {
        s += pick_bytes(rng, below(rng, 9), "abcdefgh ,.0123");
        s += bytes_between(rng, 2 * below(rng, 300), 0xA1, 0xFE);
        if (below(rng, 2) == 0)
            s += pick_bytes(rng, 1, "\x8e\x8f\x90\xa0\xa1\xfe\xff\x0a");
    }
    s.resize(length);
    return s;
}

// 7-bit JIS in runs of up to a few hundred pairs, as text in nothing but
// two-byte characters comes: each run begins after a word of any length,
// so its pairs start at both places of a block, and now and then holds a
// byte outside the JIS range, a line end or an escape, or is left open to
// the terminator, so that the blocks of pairs the kernels convert whole
// end at every place.
inline std::string long_run_jis_text(std::mt19937 &rng, std::size_t length)
{
    std::string s;
    while (s.size() < length) {
        s += pick_bytes(rng, below(rng, 9), "abcdefgh ,.0123");
        s += below(rng, 2) == 0 ? "\x1b$B" : "\x1b$@";
        s += bytes_between(rng, 2 * below(rng, 300), 0x21, 0x7E);
        if (below(rng, 3) == 0) {
            s += pick_bytes(rng, 1, "\x20\x7f\x0a\xa1\x1b\x21");
            s += bytes_between(rng, 2 * below(rng, 100), 0x21, 0x7E);
        }
        if (below(rng, 8) != 0)
            s += below(rng, 2) == 0 ? "\x1b(B" : "\x1b(J";
    }
    s.resize(length);
    return s;
}

}  // namespace test
