// Which encoding the start of an input is in.  ASCII reads the same in all
// four; the first bytes beyond it decide, in the order that gives the
// fewest wrong guesses: a byte order mark, the escapes of ISO-2022-JP,
// UTF-8 when it reads the whole start or a good part of it (other text
// keeps its rules by chance for a few characters, never for long), then EUC-JP
// against Shift-JIS by how far each reads without a fault.  EUC-JP wins a
// tie: Shift-JIS text that is also EUC-JP would be made of half-width
// katakana and the rarest kanji only.
#include "bytes.h"
#include "codec.h"

namespace codec {

using namespace bytes;

namespace {

constexpr std::size_t long_enough = 64;

bool has_high_bytes(std::string_view s) { return ascii_run(s.data(), s.size()) < s.size(); }

bool has_jis_escape(std::string_view s)
{
    for (std::size_t i = s.find('\x1b'); i != s.npos; i = s.find('\x1b', i + 1))
        if (i + 1 < s.size() && (s[i + 1] == '$' || s[i + 1] == '('))
            return true;
    return false;
}

// How far s reads as UTF-8 (to its end when only its last character is cut).
std::size_t utf8_reach(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned b = at(s, i);
        const std::size_t length = b < 0x80            ? 1
                                   : in(b, 0xC2, 0xDF) ? 2
                                   : in(b, 0xE0, 0xEF) ? 3
                                   : in(b, 0xF0, 0xF4) ? 4
                                                       : 0;
        if (length == 0)
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k == s.size())
                return s.size();
            if (!in(at(s, i + k), 0x80, 0xBF))
                return i;
        }
        i += length;
    }
    return i;
}

std::size_t euc_reach(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned b = at(s, i);
        const std::size_t length = b < 0x80 ? 1 : b == 0x8F ? 3 : (b == 0x8E || in(b, 0xA1, 0xFE)) ? 2 : 0;
        if (length == 0)
            return i;
        if (i + length > s.size())
            return s.size();
        if (b == 0x8E && !is_half_width_katakana(at(s, i + 1)))
            return i;
        // JIS X 0212 triples are not read.
        if (b == 0x8F)
            return i;
        if (in(b, 0xA1, 0xFE) &&
            (!in(at(s, i + 1), 0xA1, 0xFE) || tables::euc_pair_to_sjis[tables::euc_index(b, at(s, i + 1))] == 0))
            return i;
        i += length;
    }
    return i;
}

std::size_t sjis_reach(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned b = at(s, i);
        const bool pair = is_sjis_lead(b);
        if (pair && i + 1 == s.size())
            return s.size();
        if (unicode_of(pair ? b << 8 | at(s, i + 1) : b) == 0 && b != 0)
            return i;
        i += pair ? 2 : 1;
    }
    return i;
}

}  // namespace

std::optional<encoding> guess(std::string_view start)
{
    if (start.starts_with("\xef\xbb\xbf"))
        return encoding::utf_8;
    if (!has_high_bytes(start))
        return has_jis_escape(start) ? std::optional(encoding::iso_2022_jp) : std::nullopt;
    // Other text keeps the rules of UTF-8 by chance for a few characters,
    // never for long.
    const std::size_t utf8 = utf8_reach(start);
    if (utf8 == start.size() || utf8 >= long_enough)
        return encoding::utf_8;
    return euc_reach(start) >= sjis_reach(start) ? encoding::euc_jp : encoding::shift_jis;
}

}  // namespace codec
