// Shift-JIS (code page 932) out in each encoding, from the tables: UTF-8
// as iconv writes it from code page 932, EUC-JP and ISO-2022-JP as the
// reverse of the library's euc2sjis and jis2sjis.
#include <cstring>

#include "bytes.h"
#include "codec.h"

namespace codec {

using namespace bytes;

namespace {

// The two bytes at i as one code, first * 256 + second (0 at the end).
unsigned pair_at(std::string_view sjis, std::size_t i)
{
    return i + 1 < sjis.size() ? at(sjis, i) << 8 | at(sjis, i + 1) : 0;
}

void note_bad(std::size_t &first_bad, std::size_t i)
{
    if (first_bad == std::string_view::npos)
        first_bad = i;
}

// Shift-JIS to UTF-8, the loop that most conversions spend their time in:
// each character is one table look-up, which also tells a pair from
// anything else (ASCII, half-width katakana, a fault), so that a stretch
// of pairs needs no other test.  Returns the end of the output.
char *encode_utf8(std::string_view sjis, char *to, std::size_t &first_bad)
{
    const std::size_t n = sjis.size();
    for (std::size_t i = 0; i < n;) {
        for (std::uint32_t packed; i + 1 < n && (packed = tables::pair_to_utf8[pair_at(sjis, i)]) != 0; i += 2)
            to = put_packed(to, packed);
        if (i == n)
            break;
        const unsigned b = at(sjis, i);
        if (b < 0x80) {
            copy_ascii_run(sjis, i, to);
            continue;
        }
        if (is_half_width_katakana(b))
            to = put_utf8(to, unicode_of(b));
        else
            note_bad(first_bad, i);
        ++i;
    }
    return to;
}

// Shift-JIS to EUC-JP, one table look-up per double-byte character, as in
// encode_utf8; an IBM extension is written as its twin, as in ISO-2022-JP.
char *encode_euc(std::string_view sjis, char *to, std::size_t &first_bad)
{
    const std::size_t n = sjis.size();
    for (std::size_t i = 0; i < n;) {
        for (unsigned euc; i + 1 < n && (euc = tables::pair_to_euc[pair_at(sjis, i)]) != 0; i += 2) {
            to[0] = static_cast<char>(euc >> 8);
            to[1] = static_cast<char>(euc & 0xFF);
            to += 2;
        }
        if (i == n)
            break;
        const unsigned b = at(sjis, i);
        if (b < 0x80) {
            copy_ascii_run(sjis, i, to);
            continue;
        }
        if (is_half_width_katakana(b)) {
            to[0] = '\x8e';
            to[1] = static_cast<char>(b);
            to += 2;
        } else {
            note_bad(first_bad, i);
        }
        ++i;
    }
    return to;
}

// The most bytes one input byte can give, escapes included.
std::size_t growth(encoding to)
{
    switch (to) {
    case encoding::shift_jis:
        return 1;
    case encoding::euc_jp:
        return 2;
    case encoding::utf_8:
        return 3;
    case encoding::iso_2022_jp:
        return 4;
    }
    return 4;
}

}  // namespace

char *encoder::switch_to(shift s, char *to)
{
    if (s == shift_)
        return to;
    shift_ = s;
    std::memcpy(to, s == shift::ascii ? "\x1b(B" : s == shift::katakana ? "\x1b(I" : "\x1b$B", 3);
    return to + 3;
}

std::size_t encoder::room_for(std::size_t n) const { return n * growth(to_) + 4; }

std::size_t encoder::encode(std::string_view sjis, std::string &out)
{
    const std::size_t needed = room_for(sjis.size());
    if (room_size_ < needed) {
        room_ = std::make_unique_for_overwrite<char[]>(needed);
        room_size_ = needed;
    }
    std::size_t first_bad = std::string_view::npos;
    const char *end = encode(sjis, room_.get(), first_bad);
    out.append(room_.get(), static_cast<std::size_t>(end - room_.get()));
    return first_bad;
}

char *encoder::encode(std::string_view sjis, char *to, std::size_t &first_bad)
{
    // An empty text may have no bytes at all to point at.
    if (sjis.empty())
        return to;
    switch (to_) {
    case encoding::shift_jis:
        std::memcpy(to, sjis.data(), sjis.size());
        return to + sjis.size();
    case encoding::utf_8:
        return encode_utf8(sjis, to, first_bad);
    case encoding::euc_jp:
        return encode_euc(sjis, to, first_bad);
    case encoding::iso_2022_jp:
        return encode_shifted(sjis, to, first_bad);
    }
    return to;
}

// ISO-2022-JP: the characters of each set between the escapes that
// switch to it.
char *encoder::encode_shifted(std::string_view sjis, char *to, std::size_t &first_bad)
{
    for (std::size_t i = 0; i < sjis.size();) {
        const unsigned b = at(sjis, i);
        if (b < 0x80) {
            to = switch_to(shift::ascii, to);
            copy_ascii_run(sjis, i, to);
            continue;
        }
        if (is_half_width_katakana(b)) {
            to = switch_to(shift::katakana, to);
            *to++ = static_cast<char>(b - 0x80);
            ++i;
            continue;
        }
        // The EUC-JP pair is the JIS row and cell with the high bits set.
        const unsigned euc = tables::pair_to_euc[pair_at(sjis, i)];
        if (euc == 0) {
            note_bad(first_bad, i);
            ++i;
            continue;
        }
        const unsigned row_cell = euc & 0x7F7F;
        to = switch_to(shift::kanji, to);
        *to++ = static_cast<char>(row_cell >> 8);
        *to++ = static_cast<char>(row_cell & 0xFF);
        i += 2;
    }
    return to;
}

void encoder::finish(std::string &out)
{
    if (to_ != encoding::iso_2022_jp || shift_ == shift::ascii)
        return;
    out += "\x1b(B";
    shift_ = shift::ascii;
}

}  // namespace codec
