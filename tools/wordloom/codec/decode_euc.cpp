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

void put_code(char *&to, unsigned code)
{
    if (code > 0xFF)
        *to++ = static_cast<char>(code >> 8);
    *to++ = static_cast<char>(code & 0xFF);
}

}  // namespace

decoded decoder::decode_euc(std::string_view text, bool last, char *&to)
{
    // The text is already copied at `to` (decode puts it there).  The
    // library converts it in place, one call for each stretch up to a NUL
    // byte; then one walk over the input tells each converted pair it
    // keeps from the sequences the tool reads itself, which it writes over
    // the library's result, the output moving behind the input where those
    // are shorter.
    const std::size_t n = text.size();
    for (std::size_t start = 0; start < n;) {
        library_.euc2sjis(to + start);
        const void *nul = std::memchr(text.data() + start, '\0', n - start);
        if (nul == nullptr)
            break;
        start = static_cast<std::size_t>(static_cast<const char *>(nul) - text.data()) + 1;
    }
    const char *converted = to;
    std::size_t w = 0;
    std::size_t i = 0;
    while (i < n) {
        const unsigned b = at(text, i);
        if (b < 0x80) {
            const std::size_t ascii = ascii_run(text.data() + i, n - i);
            if (w != i)
                std::memcpy(to + w, text.data() + i, ascii);
            w += ascii;
            i += ascii;
            continue;
        }
        const std::size_t left = n - i;
        const auto next = [&](std::size_t k) { return k < left ? at(text, i + k) : 0u; };
        if (library_pair_lead(b) && is_euc_byte(next(1))) {
            const unsigned code =
                static_cast<unsigned char>(converted[i]) << 8 | static_cast<unsigned char>(converted[i + 1]);
            if (tables::double_to_unicode[tables::double_index(code)] == 0) {
                to += w;
                return {i, fault{i, 2, "not a character of code page 932"}};
            }
            if (!target_holds(code)) {
                to += w;
                return {i, fault{i, 2, "ISO-2022-JP has no code for it"}};
            }
            to[w] = converted[i];
            to[w + 1] = converted[i + 1];
            w += 2;
            i += 2;
            continue;
        }
        // A character that the text ends in the middle of waits for the rest.
        const std::size_t needed = b == 0x8F ? 3 : (b == 0x8E || is_euc_byte(b)) ? 2 : 1;
        bool whole = left >= needed;
        for (std::size_t k = 1; k < needed && k < left; ++k)
            whole = whole && (b == 0x8E ? is_half_width_katakana(next(k)) : is_euc_byte(next(k)));
        if (!whole && left < needed && !last)
            break;
        unsigned code = 0;
        std::string_view why = "not a character of code page 932";
        if (!whole || needed == 1) {
            why = "not EUC-JP";
        } else if (b == 0x8E) {
            code = next(1);
        } else if (b == 0x8F) {
            code = tables::euc_triple_to_sjis[tables::euc_index(next(1), next(2))];
            why = "a JIS X 0212 character, which Shift-JIS cannot hold";
        } else {
            code = tables::euc_pair_to_sjis[tables::euc_index(b, next(1))];
        }
        if (code == 0 || !target_holds(code)) {
            to += w;
            const std::size_t length = !whole || needed == 1 ? 1 : needed;
            return {i, fault{i, length, code == 0 ? why : "ISO-2022-JP has no code for it"}};
        }
        char *at_w = to + w;
        put_code(at_w, code);
        w = static_cast<std::size_t>(at_w - to);
        i += needed;
    }
    to += w;
    return {i, std::nullopt};
}

}  // namespace codec
