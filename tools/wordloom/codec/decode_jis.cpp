// ISO-2022-JP into Shift-JIS.  Runs of JIS X 0208 pairs go through the
// library's jis2sjis, many closed runs per call (written straight into
// EUC-JP or UTF-8, through a table of their rows and cells instead, which
// gives the same).  The tool keeps the shift state over the calls, the
// line ends and the blocks, reads JIS X 0201 Roman as ASCII (as code page
// 932 does) and ESC ( I runs as half-width katakana.  A run in another
// character set (ESC $ ( D for JIS X 0212, ...) cannot be converted: its
// escape and each of its characters is a fault.
#include <cstdint>
#include <cstring>

#include "bytes.h"
#include "codec.h"

namespace codec {

using namespace bytes;

namespace {

constexpr unsigned escape = 0x1B;

constexpr bool is_jis_byte(unsigned b) { return in(b, 0x21, 0x7E); }

constexpr std::string_view other_set = "a character of another character set";

// How many bytes from p on are 0x21..0x7E, a word at a time: the bytes of
// a run of pairs.
std::size_t jis_bytes(const char *p, std::size_t n)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high_bits = ones * 0x80;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        // With no high bit set, a byte plus 0x5F sets it from 0x21 up, and
        // a byte plus 1 sets it only for 0x7F; neither carries.
        if ((word & high_bits) != 0 || ((word + ones * 0x5F) & ~(word + ones) & high_bits) != high_bits)
            break;
    }
    while (i < n && is_jis_byte(static_cast<unsigned char>(p[i])))
        ++i;
    return i;
}

bool starts_run(std::string_view text, std::size_t k)
{
    return k + 3 <= text.size() && at(text, k) == escape && text[k + 1] == '$' &&
           (text[k + 2] == 'B' || text[k + 2] == '@');
}

bool ends_run(std::string_view text, std::size_t k)
{
    return k + 3 <= text.size() && at(text, k) == escape && text[k + 1] == '(' &&
           (text[k + 2] == 'B' || text[k + 2] == 'J');
}

// Whether code page 932 holds every pair of a run.
bool run_in_cp932(const char *run, std::size_t length)
{
    for (std::size_t k = 0; k + 1 < length; k += 2)
        if (tables::jis_pair_in_cp932[tables::jis_index(static_cast<unsigned char>(run[k]),
                                                        static_cast<unsigned char>(run[k + 1]))] == 0)
            return false;
    return true;
}

// A stretch of text from i, in ASCII, that jis2sjis converts as the tool
// reads it, into characters that every output holds: ASCII without NUL and
// runs of pairs of code page 932 that open with ESC $ B or ESC $ @ and
// close with ESC ( B or ESC ( J, ending in ASCII.  Returns its end and the
// number of escapes in it.
std::size_t whole_stretch(std::string_view text, std::size_t i, std::size_t &escapes)
{
    const std::size_t n = text.size();
    escapes = 0;
    for (std::size_t k = i;;) {
        while (k < n && in(at(text, k), 0x01, 0x7F) && at(text, k) != escape)
            ++k;
        if (!starts_run(text, k))
            return k;
        std::size_t r = k + 3 + jis_bytes(text.data() + k + 3, n - k - 3) / 2 * 2;
        if (r == k + 3 || !ends_run(text, r) || !run_in_cp932(text.data() + k + 3, r - k - 3))
            return k;
        escapes += 2;
        k = r + 3;
    }
}

// A stretch that whole_stretch took, in EUC-JP: the ASCII as it is, each
// pair of a run with its high bits set, the escapes left out.
// The pairs of a run from r on, each in EUC-JP or as its UTF-8, up to the
// first pair that code page 932 lacks; returns where they end.
template <encoding target>
std::size_t run_to(std::string_view text, std::size_t r, char *&to)
{
    for (; r + 1 < text.size() && is_jis_byte(at(text, r)) && is_jis_byte(at(text, r + 1)); r += 2) {
        const std::size_t index = tables::jis_index(at(text, r), at(text, r + 1));
        if constexpr (target == encoding::euc_jp) {
            if (tables::jis_pair_in_cp932[index] == 0)
                break;
            to[0] = static_cast<char>(at(text, r) | 0x80);
            to[1] = static_cast<char>(at(text, r + 1) | 0x80);
            to += 2;
        } else {
            const std::uint32_t packed = tables::jis_to_utf8[index];
            if (packed == 0)
                break;
            to = put_packed(to, packed);
        }
    }
    return r;
}

// The stretch whole_stretch would take from i, written straight in EUC-JP
// or UTF-8 as it is found: the ASCII as it is, the pairs of each closed
// run converted, the escapes left out.  A run that the stretch cannot
// hold leaves nothing written.  Returns the stretch's end.
template <encoding target>
std::size_t stretch_to(std::string_view text, std::size_t i, char *&to)
{
    const std::size_t n = text.size();
    for (std::size_t k = i;;) {
        // The ASCII between runs is mostly a word or two: a loop does it
        // faster than a call.
        const std::size_t ascii = k;
        while (k < n && at(text, k) < 0x80 && at(text, k) != escape)
            ++k;
        std::memcpy(to, text.data() + ascii, k - ascii);
        to += k - ascii;
        if (!starts_run(text, k))
            return k;
        char *run = to;
        const std::size_t r = run_to<target>(text, k + 3, run);
        if (r == k + 3 || !ends_run(text, r))
            return k;
        to = run;
        k = r + 3;
    }
}

}  // namespace

std::optional<fault> decoder::check_run(std::size_t begin, const char *converted, std::size_t length) const
{
    // jis2sjis makes a valid Shift-JIS pair of every pair of the run, in
    // place, so the converted run lines up with the input.
    for (std::size_t k = 0; k + 1 < length; k += 2) {
        const unsigned code =
            static_cast<unsigned char>(converted[k]) << 8 | static_cast<unsigned char>(converted[k + 1]);
        if (!holds_pair(code))
            return fault{begin + k, 2, pair_refused(code)};
    }
    return std::nullopt;
}

std::size_t decoder::take_stretch(std::string_view text, std::size_t i, char *&to)
{
    if (direct())
        return target_ == encoding::euc_jp ? stretch_to<encoding::euc_jp>(text, i, to)
                                           : stretch_to<encoding::utf_8>(text, i, to);
    // The library converts the whole stretch in one call.
    std::size_t escapes = 0;
    const std::size_t end = whole_stretch(text, i, escapes);
    if (escapes == 0)
        return i;
    const std::size_t length = end - i;
    std::memcpy(to, text.data() + i, length);
    to[length] = '\0';
    library_.jis2sjis(to);
    to += length - 3 * escapes;
    return end;
}

decoded decoder::decode_jis(std::string_view text, bool last, char *&to)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (shift_ == shift::ascii) {
            // Most text: ASCII and closed runs, many runs at a time; a run
            // that the stretch cannot hold is taken on its own below,
            // where its fault is found.
            const std::size_t end = take_stretch(text, i, to);
            if (end != i) {
                i = end;
                continue;
            }
        }
        if (shift_ == shift::ascii) {
            // The escape first: a text without 8-bit bytes would otherwise
            // be measured to its end again for every escape in it.
            const void *found = std::memchr(text.data() + i, escape, n - i);
            const std::size_t before =
                found != nullptr ? static_cast<std::size_t>(static_cast<const char *>(found) - (text.data() + i))
                                 : n - i;
            const std::size_t run = ascii_run(text.data() + i, before);
            std::memcpy(to, text.data() + i, run);
            to += run;
            i += run;
            if (i == n)
                break;
        }
        const unsigned b = at(text, i);
        if (b == escape) {
            // ESC, intermediate bytes 0x20..0x2F, a final byte 0x30..0x7E.
            std::size_t length = 1;
            while (i + length < n && in(at(text, i + length), 0x20, 0x2F))
                ++length;
            if (i + length == n && !last)
                break;
            if (i + length < n && in(at(text, i + length), 0x30, 0x7E))
                ++length;
            const std::string_view sequence = text.substr(i, length);
            if (sequence == "\x1b(B" || sequence == "\x1b(J")
                shift_ = shift::ascii;
            else if (sequence == "\x1b(I")
                shift_ = shift::katakana;
            else if (sequence == "\x1b$B" || sequence == "\x1b$@" || sequence == "\x1b$(B")
                shift_ = shift::kanji;
            else {
                if (length > 2 && sequence[1] == '$')
                    shift_ = shift::other_double;
                else if (length > 2 && sequence[1] == '(')
                    shift_ = shift::other_single;
                return {i, fault{i, length, "an escape sequence of another character set"}};
            }
            i += length;
            continue;
        }
        if (b >= 0x80)
            return {i, fault{i, 1, "not 7-bit ISO-2022-JP"}};
        // Control bytes and the space stand for themselves in every shift.
        if (b < 0x21 || shift_ == shift::ascii) {
            *to++ = static_cast<char>(b);
            ++i;
            continue;
        }
        if (shift_ == shift::katakana) {
            if (!in(b, 0x21, 0x5F))
                return {i, fault{i, 1, "not a half-width katakana"}};
            to = put(b + 0x80, to);
            ++i;
            continue;
        }
        if (shift_ == shift::other_single)
            return {i, fault{i, 1, other_set}};
        std::size_t end = i;
        while (end + 1 < n && is_jis_byte(at(text, end)) && is_jis_byte(at(text, end + 1)))
            end += 2;
        if (end == i) {
            if (i + 1 == n && !last)
                break;
            return {i, fault{i, 1, shift_ == shift::kanji ? "half of a two-byte character" : other_set}};
        }
        if (shift_ == shift::other_double)
            return {i, fault{i, 2, other_set}};
        // The run is handed over closed, between its own escapes, and comes
        // back in place of them: pairs give pairs.
        const std::size_t length = end - i;
        std::memcpy(to, "\x1b$B", 3);
        std::memcpy(to + 3, text.data() + i, length);
        std::memcpy(to + 3 + length, "\x1b(B", 4);
        library_.jis2sjis(to);
        if (const std::optional<fault> bad = check_run(i, to, length)) {
            to = put_pairs(to, bad->offset - i);
            return {bad->offset, bad};
        }
        to = put_pairs(to, length);
        i = end;
    }
    return {i, std::nullopt};
}

}  // namespace codec
