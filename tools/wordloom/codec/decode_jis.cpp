// ISO-2022-JP into Shift-JIS.  Runs of JIS X 0208 pairs go through the
// library's jis2sjis, one closed run per call; the tool keeps the shift
// state over the calls, the line ends and the blocks, reads JIS X 0201
// Roman as ASCII (as code page 932 does) and ESC ( I runs as half-width
// katakana.  A run in another character set (ESC $ ( D for JIS X 0212, ...)
// cannot be converted: its escape and each of its characters is a fault.
#include <cstring>

#include "bytes.h"
#include "codec.h"

namespace codec {

using namespace bytes;

namespace {

constexpr unsigned escape = 0x1B;

constexpr bool is_jis_byte(unsigned b) { return in(b, 0x21, 0x7E); }

constexpr std::string_view other_set = "a character of another character set";

}  // namespace

std::optional<fault> decoder::check_run(std::size_t begin, const char *converted, std::size_t length) const
{
    // Pairs become pairs in place, so the converted run lines up with the
    // input; a lead byte of the result marks a pair.
    for (std::size_t k = 0; k < length;) {
        const unsigned lead = static_cast<unsigned char>(converted[k]);
        if (lead < 0x80) {
            ++k;
            continue;
        }
        // euc2sjis and jis2sjis make a valid Shift-JIS pair of every pair
        // of the run.
        const unsigned code = lead << 8 | static_cast<unsigned char>(converted[k + 1]);
        if (tables::double_to_unicode[tables::double_index(code)] == 0)
            return fault{begin + k, 2, "not a character of code page 932"};
        if (!target_holds(code))
            return fault{begin + k, 2, target_lacks()};
        k += 2;
    }
    return std::nullopt;
}

decoded decoder::decode_jis(std::string_view text, bool last, char *&to)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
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
            *to++ = static_cast<char>(b + 0x80);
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
            to += bad->offset - i;
            return {bad->offset, bad};
        }
        to += length;
        i = end;
    }
    return {i, std::nullopt};
}

}  // namespace codec
