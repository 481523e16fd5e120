// EUC-JP into Shift-JIS.  The library's euc2sjis converts runs of ASCII
// and of the pairs whose rows it maps as code page 932 does (first bytes
// 0xA1..0xF4) in place, in one call per run; the tool takes the rest from
// its tables: half-width katakana (0x8E and a byte), the user-defined rows
// (first bytes 0xF5..0xFE) and the 0x8F triples that code page 932 holds.
#include <cstring>

#include "bytes.h"
#include "codec.h"

namespace codec {

using namespace bytes;

namespace {

constexpr bool is_euc_byte(unsigned b) { return in(b, 0xA1, 0xFE); }

// Whether euc2sjis converts the pair starting with b as code page 932 reads it.
constexpr bool library_pair_lead(unsigned b) { return in(b, 0xA1, 0xF4); }

// The end of the run from i on that euc2sjis converts: ASCII other than
// NUL (which would end its string) and whole pairs.
std::size_t library_run_end(std::string_view text, std::size_t i)
{
    while (i < text.size()) {
        const unsigned b = at(text, i);
        if (b != 0 && b < 0x80) {
            ++i;
            continue;
        }
        if (library_pair_lead(b) && i + 1 < text.size() && is_euc_byte(at(text, i + 1))) {
            i += 2;
            continue;
        }
        break;
    }
    return i;
}

void put_code(char *&to, unsigned code)
{
    if (code > 0xFF)
        *to++ = static_cast<char>(code >> 8);
    *to++ = static_cast<char>(code & 0xFF);
}

}  // namespace

std::optional<fault> decoder::check_run(std::size_t begin, const char *converted, std::size_t length) const
{
    // Pairs become pairs in place, so the converted run lines up with the
    // input; a lead byte of the result marks a pair.
    for (std::size_t k = 0; k < length;) {
        const std::size_t ascii = ascii_run(converted + k, length - k);
        k += ascii;
        if (k == length)
            break;
        const unsigned code =
            static_cast<unsigned char>(converted[k]) << 8 | static_cast<unsigned char>(converted[k + 1]);
        if (unicode_of(code) == 0)
            return fault{begin + k, 2, "not a character of code page 932"};
        if (!target_holds(code))
            return fault{begin + k, 2, "ISO-2022-JP has no code for it"};
        k += 2;
    }
    return std::nullopt;
}

decoded decoder::decode_euc(std::string_view text, bool last, char *&to)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = library_run_end(text, i);
        if (end > i) {
            const std::size_t length = end - i;
            std::memcpy(to, text.data() + i, length);
            const char saved = to[length];
            to[length] = '\0';
            library_.euc2sjis(to);
            to[length] = saved;
            if (const std::optional<fault> bad = check_run(i, to, length)) {
                to += bad->offset - i;
                return {bad->offset, bad};
            }
            to += length;
            i = end;
            continue;
        }
        const unsigned b = at(text, i);
        const std::size_t left = text.size() - i;
        const auto next = [&](std::size_t k) { return k < left ? at(text, i + k) : 0u; };
        if (b == 0) {
            *to++ = '\0';
            ++i;
            continue;
        }
        // A character that the text ends in the middle of waits for the rest.
        const std::size_t needed = b == 0x8F ? 3 : (b == 0x8E || is_euc_byte(b)) ? 2 : 1;
        bool whole = left >= needed;
        for (std::size_t k = 1; k < needed && k < left; ++k)
            whole = whole && (b == 0x8E ? is_half_width_katakana(next(k)) : is_euc_byte(next(k)));
        if (!whole && left < needed && !last)
            break;
        if (!whole || needed == 1)
            return {i, fault{i, 1, "not EUC-JP"}};
        unsigned code = 0;
        std::string_view why = "not a character of code page 932";
        if (b == 0x8E) {
            code = next(1);
        } else if (b == 0x8F) {
            code = tables::euc_triple_to_sjis[tables::euc_index(next(1), next(2))];
            why = "a JIS X 0212 character, which Shift-JIS cannot hold";
        } else if (is_euc_byte(b)) {
            code = tables::euc_pair_to_sjis[tables::euc_index(b, next(1))];
        }
        if (code == 0)
            return {i, fault{i, needed, why}};
        if (!target_holds(code))
            return {i, fault{i, needed, "ISO-2022-JP has no code for it"}};
        put_code(to, code);
        i += needed;
    }
    return {i, std::nullopt};
}

}  // namespace codec
