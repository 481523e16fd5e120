// The decoder's frame, with the two encodings that need no help from the
// library: Shift-JIS, checked against code page 932, and UTF-8.
#include <cstring>
#include <stdexcept>
#include <string>

#include "bytes.h"
#include "codec.h"

namespace codec {

using namespace bytes;

namespace {

// Room beyond the text's own size that a decode may use: ISO-2022-JP runs
// are handed to the library between escapes of their own.
constexpr std::size_t slack = 8;
// How much of an input's start its encoding is guessed from.
constexpr std::size_t guess_window = 1 << 16;

constexpr std::string_view not_cp932 = "not a character of code page 932";

}  // namespace

decoder::decoder(std::optional<encoding> from, encoding target, library_conversions library, bool checked)
    : given_(from),
      from_(from),
      target_(target),
      library_(library),
      checked_(checked),
      pair_needs_(target == encoding::euc_jp || target == encoding::iso_2022_jp
                      ? tables::pair_in_cp932 | tables::pair_in_jis
                      : tables::pair_in_cp932)
{
}

void decoder::start()
{
    from_ = given_;
    at_start_ = true;
    shift_ = shift::ascii;
}

bool decoder::jis_holds(unsigned code) { return tables::jis_form[tables::double_index(code)] != 0; }

std::string_view decoder::pair_refused(unsigned code) const
{
    return tables::pair_class[code] == 0 ? not_cp932 : target_lacks();
}

bool decoder::direct() const
{
    return write_target_ && from_ && from_ != encoding::shift_jis &&
           (target_ == encoding::utf_8 || target_ == encoding::euc_jp);
}

char *decoder::put(unsigned code, char *to)
{
    const char sjis[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const std::string_view character = code > 0xFF ? std::string_view(sjis, 2) : std::string_view(sjis + 1, 1);
    if (!direct()) {
        std::memcpy(to, character.data(), character.size());
        return to + character.size();
    }
    std::size_t unused = std::string_view::npos;
    return encoder(target_).encode(character, to, unused);
}

char *decoder::put_pairs(char *converted, std::size_t length)
{
    if (!direct())
        return converted + length;
    // In UTF-8 the pairs take more room than they had.
    scratch_.assign(converted, length);
    char *to = converted;
    for (std::size_t k = 0; k + 1 < length; k += 2)
        to = put(at(scratch_, k) << 8 | at(scratch_, k + 1), to);
    return to;
}

decoded decoder::decode(std::string_view text, bool last, std::string &out)
{
    const decoded result = decode(text, last);
    out.append(output());
    return result;
}

char *decoder::room(std::size_t n)
{
    if (produced_ + n > capacity_) {
        const std::size_t grown = std::max(produced_ + n, capacity_ * 2);
        auto bigger = std::make_unique_for_overwrite<char[]>(grown);
        if (produced_ > 0)
            std::memcpy(bigger.get(), buffer_.get(), produced_);
        buffer_ = std::move(bigger);
        capacity_ = grown;
    }
    return buffer_.get() + produced_;
}

decoded decoder::decode(std::string_view text, bool last)
{
    produced_ = 0;
    decoded result{0, std::nullopt};
    if (!from_) {
        // ASCII reads the same in all four, so the guess waits for the
        // first byte that tells them apart.
        std::size_t i = 0;
        for (; i < text.size() && at(text, i) < 0x80; ++i)
            if (at(text, i) == 0x1B && i + 1 < text.size() && (text[i + 1] == '$' || text[i + 1] == '('))
                break;
        if (i > 0) {
            std::memcpy(room(i), text.data(), i);
            produced_ += i;
        }
        result.consumed = i;
        if (i < text.size() && (last || text.size() - i >= 4))
            from_ = guess(text.substr(i, guess_window)).value_or(encoding::shift_jis);
        at_start_ = at_start_ && i == 0;
        if (!from_)
            return result;
        text.remove_prefix(i);
    }
    if ((from_ == encoding::euc_jp && library_.euc2sjis == nullptr) ||
        (from_ == encoding::iso_2022_jp && library_.jis2sjis == nullptr))
        throw std::invalid_argument("the library's conversion from " + std::string(encoding_name(*from_)) +
                                    " is missing");
    // A piece at a time, so that a text full of faults, handed over again
    // after each, is walked a short piece per fault, not to its end.
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, piece_);
        const bool whole_text = piece.size() == text.size();
        // Written directly, an ISO-2022-JP half-width katakana takes up to
        // three bytes for one.
        char *to = room((direct() ? 3 : 1) * piece.size() + slack);
        // EUC-JP is converted in place by the library, which ends its
        // strings at NUL.
        if (from_ == encoding::euc_jp && !direct()) {
            std::memcpy(to, piece.data(), piece.size());
            to[piece.size()] = '\0';
        }
        decoded rest = decode_piece(piece, last && whole_text, to);
        produced_ = static_cast<std::size_t>(to - buffer_.get());
        if (rest.stopped) {
            rest.stopped->offset += result.consumed;
            result.consumed += rest.consumed;
            result.stopped = rest.stopped;
            piece_ = first_piece;
            return result;
        }
        result.consumed += rest.consumed;
        // A character cut by the end of the text waits for the rest; one
        // cut by the end of the piece begins the next piece.
        if (rest.consumed == 0 && whole_text)
            break;
        text.remove_prefix(rest.consumed);
        if (whole_text && rest.consumed < piece.size())
            break;
        piece_ = std::min(piece_ * 2, last_piece);
    }
    return result;
}

decoded decoder::decode_piece(std::string_view piece, bool last, char *&to)
{
    switch (*from_) {
    case encoding::shift_jis:
        return decode_sjis(piece, last, to);
    case encoding::euc_jp:
        return decode_euc(piece, last, to);
    case encoding::iso_2022_jp:
        return decode_jis(piece, last, to);
    case encoding::utf_8:
        return decode_utf8(piece, last, to);
    }
    return {0, std::nullopt};
}

decoded decoder::decode_sjis(std::string_view text, bool last, char *&to)
{
    at_start_ = false;
    // Shift-JIS comes out as it went in, so the walk only looks for the
    // first sequence that stops it; what comes before is copied once.
    const std::size_t n = text.size();
    std::size_t i = checked_ ? 0 : n;
    std::optional<fault> stopped;
    const std::uint8_t needs = pair_needs_;
    while (i < n) {
        // A stretch of pairs: one look-up each tells a pair the output
        // holds from anything else.
        while (i + 1 < n && (tables::pair_class[at(text, i) << 8 | at(text, i + 1)] & needs) == needs)
            i += 2;
        if (i == n)
            break;
        const unsigned b = at(text, i);
        if (b < 0x80) {
            i += ascii_run(text.data() + i, n - i);
            continue;
        }
        if (!is_sjis_lead(b)) {
            if (unicode_of(b) == 0) {
                stopped = fault{i, 1, not_cp932};
                break;
            }
            if (!target_holds(b)) {
                stopped = fault{i, 1, target_lacks()};
                break;
            }
            ++i;
            continue;
        }
        if (i + 1 == n && !last)
            break;
        const unsigned code = i + 1 < n ? b << 8 | at(text, i + 1) : 0;
        if (code == 0 || !is_sjis_trail(code & 0xFF))
            stopped = fault{i, 1, "a lead byte without its second byte"};
        else if (tables::double_to_unicode[tables::double_index(code)] == 0)
            stopped = fault{i, 2, not_cp932};
        else
            stopped = fault{i, 2, target_lacks()};
        break;
    }
    std::memcpy(to, text.data(), i);
    to += i;
    return {i, stopped};
}

namespace {

// The loops below take the three-byte characters from i on that give a
// double-byte character, most of the text, kana and kanji alike, with as
// few tests as can be, and return where they stop.  Code points below
// U+0800 (overlong) fail the form test, and surrogates map to nothing.
struct three_bytes {
    unsigned bytes;
    unsigned cp;

    three_bytes(std::string_view text, std::size_t i)
        : bytes(at(text, i) << 16 | at(text, i + 1) << 8 | at(text, i + 2)),
          cp((bytes >> 4 & 0xF000) | (bytes >> 2 & 0x0FC0) | (bytes & 0x3F))
    {
    }
    bool well_formed() const { return (bytes & 0xF0C0C0) == 0xE08080 && cp >= 0x800; }
};

// Writes the pair that pair_of gives each character, up to the first
// for which it gives 0.
template <class pair_lookup>
std::size_t pairs_to(std::string_view text, std::size_t i, char *&to, pair_lookup pair_of)
{
    for (; i + 2 < text.size(); i += 3) {
        const three_bytes c(text, i);
        const unsigned pair = pair_of(c.cp);
        if (!c.well_formed() || pair == 0)
            break;
        to[0] = static_cast<char>(pair >> 8);
        to[1] = static_cast<char>(pair & 0xFF);
        to += 2;
    }
    return i;
}

// UTF-8 written as UTF-8: the characters that come back as they went are
// only checked, and copied once.
std::size_t pairs_kept(std::string_view text, std::size_t i, char *&to)
{
    const std::size_t from = i;
    for (; i + 2 < text.size(); i += 3) {
        const three_bytes c(text, i);
        if (!c.well_formed() || (tables::unicode_kept[c.cp / 8] >> c.cp % 8 & 1) == 0)
            break;
    }
    std::memcpy(to, text.data() + from, i - from);
    to += i - from;
    return i;
}

}  // namespace

decoded decoder::decode_utf8(std::string_view text, bool last, char *&out)
{
    std::size_t i = 0;
    // A byte order mark says the input is UTF-8; it is no part of the text.
    if (at_start_) {
        if (text.size() < 3 && !last && std::string_view("\xef\xbb\xbf").starts_with(text))
            return {0, std::nullopt};
        if (text.starts_with("\xef\xbb\xbf"))
            i = 3;
        at_start_ = false;
    }
    const std::size_t n = text.size();
    char *to = out;
    const auto stop = [&](std::size_t length, std::string_view why) {
        out = to;
        return decoded{i, fault{i, length, why}};
    };
    const std::uint8_t needs = pair_needs_;
    const encoding writing = writes();
    while (i < n) {
        if (writing == encoding::utf_8)
            i = pairs_kept(text, i, to);
        else if (writing == encoding::euc_jp)
            i = pairs_to(text, i, to, [](unsigned cp) { return unsigned{tables::unicode_to_euc[cp]}; });
        else
            // A code that is no pair has no class, and neither has 0.
            i = pairs_to(text, i, to, [needs](unsigned cp) {
                const unsigned code = tables::unicode_to_sjis[cp];
                return (tables::pair_class[code] & needs) == needs ? code : 0;
            });
        if (i == n)
            break;
        const unsigned b = at(text, i);
        if (b < 0x80) {
            copy_ascii_run(text, i, to);
            continue;
        }
        const std::size_t length = in(b, 0xC2, 0xDF) ? 2 : in(b, 0xE0, 0xEF) ? 3 : in(b, 0xF0, 0xF4) ? 4 : 0;
        // The second byte's range rules out overlong forms, surrogates and
        // code points beyond U+10FFFF; the rest are 0x80..0xBF.
        const unsigned low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        const unsigned high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        std::size_t have = 0;
        if (length != 0) {
            have = 1;
            while (have < length && i + have < text.size() &&
                   in(at(text, i + have), have == 1 ? low : 0x80, have == 1 ? high : 0xBF))
                ++have;
        }
        if (have < length && i + have == text.size() && !last)
            break;
        if (length == 0 || have < length)
            return stop(1, "not UTF-8");
        std::uint32_t cp = b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            cp = cp << 6 | (at(text, i + k) & 0x3F);
        const unsigned code = cp <= 0xFFFF ? tables::unicode_to_sjis[cp] : 0;
        if (code == 0)
            return stop(length, "Shift-JIS has no code for it");
        if (!target_holds(code))
            return stop(length, target_lacks());
        to = put(code, to);
        i += length;
    }
    out = to;
    return {i, std::nullopt};
}

bool cp932_holds(unsigned code) { return code == 0 || unicode_of(code) != 0; }

bool encoding_holds(encoding e, unsigned code)
{
    // EUC-JP and ISO-2022-JP hold the double-byte characters that have a
    // code with a lead up to 0xEF; the others hold all of code page 932.
    if (!cp932_holds(code))
        return false;
    return (e != encoding::iso_2022_jp && e != encoding::euc_jp) || code < 0x100 ||
           tables::jis_form[tables::double_index(code)] != 0;
}

}  // namespace codec
