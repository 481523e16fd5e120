// EUC-JP into Shift-JIS.  Every pair is the JIS row and cell that the
// library's euc2sjis converts in place, in one call per run, and reads as
// code page 932 reads the Shift-JIS it gives: rows 13 and 89 to 92 are
// NEC's specials and its selection of IBM's extensions, and rows that code
// page 932 leaves empty (the user-defined ones among them) are faults.
// The tool itself reads half-width katakana (0x8E and a byte); JIS X 0212
// (0x8F and a pair) is refused, since writing its characters back would
// give other bytes.  Written straight into EUC-JP or UTF-8, the pairs take
// a table of the same rows and cells instead, and give the same.
#include <cstdint>
#include <cstring>

#include "bytes.h"
#include "codec.h"

namespace codec {

using namespace bytes;

namespace {

constexpr bool is_euc_byte(unsigned b) { return in(b, 0xA1, 0xFE); }

// Whether two bytes are an EUC-JP pair that code page 932 reads, and then
// the UTF-8 of its character, packed; else 0.
std::uint32_t pair_utf8(unsigned first, unsigned second)
{
    return is_euc_byte(first) && is_euc_byte(second) ? tables::jis_to_utf8[tables::euc_index(first, second)] : 0;
}

// EUC-JP written as EUC-JP: every pair that reads as a character is
// written back as it was read, so the characters are only checked, and
// copied once.  Returns where the walk stops.
std::size_t euc_kept(std::string_view text, char *&to)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        while (i + 1 < n && pair_utf8(at(text, i), at(text, i + 1)) != 0)
            i += 2;
        if (i < n && at(text, i) < 0x80)
            i += ascii_run(text.data() + i, n - i);
        else if (i + 1 < n && at(text, i) == 0x8E && is_half_width_katakana(at(text, i + 1)))
            i += 2;
        else
            break;
    }
    std::memcpy(to, text.data(), i);
    to += i;
    return i;
}

// EUC-JP written as UTF-8, one look-up per pair.
std::size_t euc_to_utf8(std::string_view text, char *&to)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        for (std::uint32_t packed; i + 1 < n && (packed = pair_utf8(at(text, i), at(text, i + 1))) != 0; i += 2)
            to = put_packed(to, packed);
        if (i < n && at(text, i) < 0x80) {
            copy_ascii_run(text, i, to);
        } else if (i + 1 < n && at(text, i) == 0x8E && is_half_width_katakana(at(text, i + 1))) {
            to = put_utf8(to, unicode_of(at(text, i + 1)));
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

decoded decoder::decode_euc(std::string_view text, bool last, char *&out)
{
    if (!direct())
        return decode_euc_through_sjis(text, last, out);
    const std::size_t i = target_ == encoding::euc_jp ? euc_kept(text, out) : euc_to_utf8(text, out);
    if (i == text.size())
        return {i, std::nullopt};
    // The walk stops at a fault or at a character that the text ends in
    // the middle of, which the way through Shift-JIS tells apart; it
    // writes nothing before either.
    const std::string_view rest = text.substr(i);
    std::memcpy(out, rest.data(), rest.size());
    out[rest.size()] = '\0';
    decoded d = decode_euc_through_sjis(rest, last, out);
    d.consumed += i;
    if (d.stopped)
        d.stopped->offset += i;
    return d;
}

decoded decoder::decode_euc_through_sjis(std::string_view text, bool last, char *&out)
{
    // The text is already copied at `out` (decode puts it there).  The
    // library converts it in place, one call for each stretch up to a NUL
    // byte; then one walk over the input tells each converted pair it
    // keeps from the sequences the tool reads itself, which it writes over
    // the library's result, the output moving behind the input where those
    // are shorter.
    const std::size_t n = text.size();
    char *const to = out;
    for (std::size_t start = 0; start < n;) {
        library_.euc2sjis(to + start);
        const void *nul = std::memchr(text.data() + start, '\0', n - start);
        if (nul == nullptr)
            break;
        start = static_cast<std::size_t>(static_cast<const char *>(nul) - text.data()) + 1;
    }
    std::size_t w = 0;
    std::size_t i = 0;
    const std::uint8_t needs = pair_needs_;
    while (i < n) {
        // Until the first half-width katakana the output is where the input
        // was: a stretch of pairs is only checked.
        if (w == i) {
            while (i + 1 < n && is_euc_byte(at(text, i)) && is_euc_byte(at(text, i + 1)) &&
                   (tables::pair_class[static_cast<unsigned char>(to[i]) << 8 | static_cast<unsigned char>(to[i + 1])] &
                    needs) == needs)
                i += 2;
            w = i;
            if (i == n)
                break;
        }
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
        if (is_euc_byte(b) && is_euc_byte(next(1))) {
            const unsigned code = static_cast<unsigned char>(to[i]) << 8 | static_cast<unsigned char>(to[i + 1]);
            if (!holds_pair(code)) {
                out += w;
                return {i, fault{i, 2, pair_refused(code)}};
            }
            // In place until the first half-width katakana.
            if (w != i) {
                to[w] = to[i];
                to[w + 1] = to[i + 1];
            }
            w += 2;
            i += 2;
            continue;
        }
        // A character that the text ends in the middle of waits for the rest.
        const std::size_t needed = b == 0x8F ? 3 : (b == 0x8E || is_euc_byte(b)) ? 2 : 1;
        if (left < needed && !last)
            break;
        if (b == 0x8E && left >= 2 && is_half_width_katakana(next(1))) {
            to[w++] = static_cast<char>(next(1));
            i += 2;
            continue;
        }
        out += w;
        if (b == 0x8F && left >= 3 && is_euc_byte(next(1)) && is_euc_byte(next(2)))
            return {i, fault{i, 3, "a JIS X 0212 character, which the tool does not read"}};
        return {i, fault{i, 1, "not EUC-JP"}};
    }
    out += w;
    return {i, std::nullopt};
}

}  // namespace codec
