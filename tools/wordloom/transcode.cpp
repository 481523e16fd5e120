/*
 * Converts input text to code page 932 for the library, and writes such text to standard output in
 * the output encoding. The decoder picks a routine by input encoding; unchecked Shift-JIS aside,
 * ASCII is copied through and other characters go to add, which appends them or puts them to the
 * caller's bad handler. Pairs from EUC-JP and ISO-2022-JP are converted by the library's own
 * routines, UTF-8 by iconv. Decoder and encoder each hold a shift state that outlives a call, so a
 * new input needs reset first, and the last write needs finish after it.
 */
#include "transcode.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace tool {

namespace {

bool in(unsigned char byte, unsigned low, unsigned high)
{
    return byte >= low && byte <= high;
}

unsigned char at(std::string_view text, std::size_t i)
{
    // char may be signed, which would make a byte such as 0x8F negative and upset range tests and
    // shifts.
    return static_cast<unsigned char>(text[i]);
}

// One descriptor per direction, open for the whole run.
iconv_t utf8_to_sjis()
{
    static const iconv_t cd = iconv_open("CP932", "UTF-8");
    return cd;
}

iconv_t sjis_to_utf8()
{
    static const iconv_t cd = iconv_open("UTF-8", "CP932");
    return cd;
}

constexpr std::string_view not_in_cp932 = "not a character of code page 932";

}  // namespace

// checked matters for Shift-JIS input alone; for the other encodings checked_ is true in any case.
// converter is dereferenced just for EUC-JP and ISO-2022-JP runs.
decoder::decoder(encoding from, encoding to, bool checked, const library *converter)
    : from_(from), to_(to), checked_(checked || from != encoding::shift_jis), converter_(converter)
{
}

bool decoder::decode(std::string_view text, std::string &out, const bad_handler &bad)
{
    switch (from_) {
    case encoding::euc_jp: return decode_euc(text, out, bad);
    case encoding::iso_2022_jp: return decode_jis(text, out, bad);
    case encoding::utf_8: return decode_utf8(text, out, bad);
    case encoding::shift_jis: break;
    }
    if (!checked_) {
        out += text;
        return true;
    }
    return decode_sjis(text, out, bad);
}

// Returns true when decoding may go on: the character was appended, or bad chose to drop it. The
// high byte goes first, so 0x82A0 becomes 82 A0, while 0xB1 stays one byte.
bool decoder::add(sjis_code code, std::string_view source, std::size_t column, std::string &out,
                  const bad_handler &bad)
{
    if (encoding_holds(to_, code)) {
        if (code > 0xFF)
            out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
        return true;
    }
    std::string why = cp932_has(code) ? encoding_name(to_).data() + std::string(" has no code for it")
                                      : std::string(not_in_cp932);
    return bad({column, std::string(source), why});
}

bool decoder::decode_sjis(std::string_view text, std::string &out, const bad_handler &bad)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = at(text, i);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // The pair is taken as a unit because a second byte can lie in the ASCII range: in 83 5C
        // the 5C is not a backslash.
        if (is_sjis_lead(b) && i + 1 < text.size() && (in(at(text, i + 1), 0x40, 0x7E) || in(at(text, i + 1), 0x80, 0xFC))) {
            if (!add(b << 8 | at(text, i + 1), text.substr(i, 2), i + 1, out, bad))
                return false;
            i += 2;
            continue;
        }
        const std::string why = is_sjis_lead(b) ? "a lead byte without its second byte" : std::string(not_in_cp932);
        // One byte is passed over here, not two: in 82 20 the lead byte is reported and the space
        // is then read on its own.
        if (is_sjis_lead(b) ? !bad({i + 1, std::string(text.substr(i, 1)), why}) : !add(b, text.substr(i, 1), i + 1, out, bad))
            return false;
        ++i;
    }
    return true;
}

bool decoder::add_euc_run(std::string_view text, std::size_t begin, std::size_t end, std::string &out,
                          const bad_handler &bad)
{
    if (begin == end)
        return true;
    std::string run(text.substr(begin, end - begin));
    // Pairs of 0xA1..0xFE and ASCII are what euc2sjis converts as they are:
    // each pair to the Shift-JIS pair of the same JIS X 0208 code, in place.
    WORDLOOM_EXPORT(*converter_, euc2sjis)(run.data());
    // The conversion keeps lengths, so index i means the same place in run and in text. Reports
    // need the original bytes: A4 A2 is by now 82 A0 in run.
    for (std::size_t i = 0; i < run.size();) {
        const unsigned char b = at(text, begin + i);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const sjis_code code = at(run, i) << 8 | at(run, i + 1);
        if (!add(code, text.substr(begin + i, 2), begin + i + 1, out, bad))
            return false;
        i += 2;
    }
    return true;
}

// Pairs and ASCII are gathered from run up to i and converted together. That stretch is flushed
// before any other byte is handled, which keeps output and reports in input order.
bool decoder::decode_euc(std::string_view text, std::string &out, const bad_handler &bad)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = at(text, i);
        const bool pair = i + 1 < text.size() && in(b, 0xA1, 0xFE) && in(at(text, i + 1), 0xA1, 0xFE);
        // NUL stays out of a run because euc2sjis gets a bare pointer and would stop there.
        if ((b < 0x80 && b != 0) || pair) {
            i += pair ? 2 : 1;
            continue;
        }
        if (!add_euc_run(text, run, i, out, bad))
            return false;
        if (b == 0) {
            out += '\0';
            ++i;
        } else if (b == 0x8E && i + 1 < text.size() && in(at(text, i + 1), 0xA1, 0xDF)) {
            // Half-width katakana: EUC-JP prefixes the Shift-JIS byte.
            if (!add(at(text, i + 1), text.substr(i, 2), i + 1, out, bad))
                return false;
            i += 2;
        } else if (b == 0x8F) {
            // A whole sequence such as 8F B0 A1 is reported and skipped as one; a broken one loses
            // just the 8F, and the bytes after it are looked at afresh.
            const bool whole = i + 2 < text.size() && in(at(text, i + 1), 0xA1, 0xFE) && in(at(text, i + 2), 0xA1, 0xFE);
            const std::size_t length = whole ? 3 : 1;
            if (!bad({i + 1, std::string(text.substr(i, length)), "a JIS X 0212 character, which Shift-JIS cannot hold"}))
                return false;
            i += length;
        } else {
            if (!bad({i + 1, std::string(text.substr(i, 1)), "not EUC-JP"}))
                return false;
            ++i;
        }
        run = i;
    }
    return add_euc_run(text, run, text.size(), out, bad);
}

bool decoder::add_kanji_run(std::string_view text, std::size_t begin, std::size_t end, std::string &out,
                            const bad_handler &bad)
{
    // jis2sjis converts a run that is opened and closed within its string,
    // so each run of pairs is handed over as one.
    std::string run = "\x1b$B" + std::string(text.substr(begin, end - begin)) + "\x1b(B";
    WORDLOOM_EXPORT(*converter_, jis2sjis)(run.data());
    // Reading starts at index 0, so this relies on the converter dropping the opening escape and
    // moving the text to the front. The caller passes whole pairs, so end - begin is even; 24 22
    // is read back as 82 A0.
    for (std::size_t i = 0; i < end - begin; i += 2) {
        const sjis_code code = at(run, i) << 8 | at(run, i + 1);
        if (!add(code, text.substr(begin + i, 2), begin + i + 1, out, bad))
            return false;
    }
    return true;
}

bool decoder::decode_jis(std::string_view text, std::string &out, const bad_handler &bad)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = at(text, i);
        if (b == 0x1B) {
            const std::string_view sequence = text.substr(i, 3);
            if (sequence == "\x1b(B" || sequence == "\x1b(J")
                shift_ = shift::ascii;  // JIS X 0201 Roman is read as ASCII, as code page 932 does
            else if (sequence == "\x1b(I")
                shift_ = shift::katakana;
            else if (sequence == "\x1b$B" || sequence == "\x1b$@")
                shift_ = shift::kanji;
            else {
                // ESC, intermediate bytes, and the final byte.
                std::size_t length = 1;
                // Takes the escape in full so that its tail is not read as text: ESC $ ( D is ESC,
                // two intermediate bytes and the final D, four bytes.
                while (i + length < text.size() && in(at(text, i + length), 0x20, 0x2F))
                    ++length;
                if (i + length < text.size() && in(at(text, i + length), 0x30, 0x7E))
                    ++length;
                if (!bad({i + 1, std::string(text.substr(i, length)), "an escape sequence of another character set"}))
                    return false;
                i += length;
                continue;
            }
            i += 3;
            continue;
        }
        if (b >= 0x80) {
            if (!bad({i + 1, std::string(text.substr(i, 1)), "not 7-bit ISO-2022-JP"}))
                return false;
            ++i;
            continue;
        }
        // Control bytes and the space stand for themselves in every shift.
        if (b < 0x21 || shift_ == shift::ascii) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (shift_ == shift::katakana) {
            // The 7-bit katakana codes are the Shift-JIS bytes less 0x80: 31 becomes B1.
            if (in(b, 0x21, 0x5F) ? !add(b + 0x80, text.substr(i, 1), i + 1, out, bad)
                                  : !bad({i + 1, std::string(text.substr(i, 1)), "not a half-width katakana"}))
                return false;
            ++i;
            continue;
        }
        // Extends over the whole pairs that follow. With 24 22 24 at the end of the text, end
        // stops after two bytes; the next round finds no pair and reports the last 24 alone.
        std::size_t end = i;
        while (end + 1 < text.size() && in(at(text, end), 0x21, 0x7E) && in(at(text, end + 1), 0x21, 0x7E))
            end += 2;
        if (end == i) {
            if (!bad({i + 1, std::string(text.substr(i, 1)), "half of a two-byte character"}))
                return false;
            ++i;
            continue;
        }
        if (!add_kanji_run(text, i, end, out, bad))
            return false;
        i = end;
    }
    return true;
}

bool decoder::decode_utf8(std::string_view text, std::string &out, const bad_handler &bad)
{
    iconv_t cd = utf8_to_sjis();
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = at(text, i);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Bytes that cannot start a multi-byte UTF-8 character, such as 0xC0 or a stray 0x80, get
        // length 0. A missing continuation byte sets it to 0 too, which also ends the loop.
        std::size_t length = in(b, 0xC2, 0xDF) ? 2 : in(b, 0xE0, 0xEF) ? 3 : in(b, 0xF0, 0xF4) ? 4 : 0;
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || !in(at(text, i + k), 0x80, 0xBF))
                length = 0;
        if (length == 0) {
            if (!bad({i + 1, std::string(text.substr(i, 1)), "not UTF-8"}))
                return false;
            ++i;
            continue;
        }
        char converted[8];
        char *from = const_cast<char *>(text.data() + i);
        std::size_t left = length;
        char *to = converted;
        std::size_t room = sizeof converted;
        // Clears any state an earlier conversion left in the shared descriptor.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool ok = iconv(cd, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
        const std::size_t made = sizeof converted - room;
        // A code page 932 character is one or two bytes, so another size counts as no conversion.
        // E3 81 82 gives 82 A0: made is 2 and the code 0x82A0.
        if (!ok || made == 0 || made > 2) {
            if (!bad({i + 1, std::string(text.substr(i, length)), "Shift-JIS has no code for it"}))
                return false;
        } else {
            const sjis_code code = made == 2 ? at(converted, 0) << 8 | at(converted, 1) : at(converted, 0);
            if (!add(code, text.substr(i, length), i + 1, out, bad))
                return false;
        }
        i += length;
    }
    return true;
}

// Writes an escape just when the set changes, so a row of kanji shares one, even across calls to
// write.
void encoder::switch_to(shift s)
{
    if (s == shift_)
        return;
    shift_ = s;
    std::fputs(s == shift::ascii ? "\x1b(B" : s == shift::katakana ? "\x1b(I" : "\x1b$B", stdout);
}

// Shift-JIS output passes unexamined and returns npos. For the other encodings, writing goes on
// past bad bytes and the first one's offset is returned. There a character must not be split
// between two calls, since a lead byte at the end is not held over.
std::size_t encoder::write(std::string_view sjis)
{
    std::size_t first_bad = std::string_view::npos;
    if (to_ == encoding::shift_jis) {
        std::fwrite(sjis.data(), 1, sjis.size(), stdout);
        return first_bad;
    }
    if (to_ == encoding::utf_8) {
        iconv_t cd = sjis_to_utf8();
        char *from = const_cast<char *>(sjis.data());
        std::size_t left = sjis.size();
        while (left > 0) {
            // Longer text takes several rounds, as iconv moves from and left past what it has
            // converted.
            char buffer[4096];
            char *to = buffer;
            std::size_t room = sizeof buffer;
            const bool ok = iconv(cd, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
            std::fwrite(buffer, 1, sizeof buffer - room, stdout);
            if (!ok && errno != E2BIG) {
                if (first_bad == std::string_view::npos)
                    first_bad = static_cast<std::size_t>(from - sjis.data());
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                ++from;
                --left;
            }
        }
        return first_bad;
    }
    const bool euc = to_ == encoding::euc_jp;
    for (std::size_t i = 0; i < sjis.size();) {
        const unsigned char b = at(sjis, i);
        if (b < 0x80) {
            if (!euc)
                switch_to(shift::ascii);
            std::fputc(b, stdout);
            ++i;
        } else if (in(b, 0xA1, 0xDF)) {
            // B1 goes out as 8E B1 in EUC-JP and as 31 in ISO-2022-JP.
            if (!euc)
                switch_to(shift::katakana);
            if (euc)
                std::fputc(0x8E, stdout);
            std::fputc(euc ? b : b - 0x80, stdout);
            // Lead bytes up to 0xEF cover the 94 rows of JIS X 0208; higher ones lie beyond them
            // and fall to the last branch.
            ++i;
        } else if (i + 1 < sjis.size() && is_sjis_lead(b) && b <= 0xEF &&
                   (in(at(sjis, i + 1), 0x40, 0x7E) || in(at(sjis, i + 1), 0x80, 0xFC))) {
            const unsigned jis = sjis_to_jis(b << 8 | at(sjis, i + 1));
            if (!euc)
                switch_to(shift::kanji);
            // EUC-JP is the JIS code with the top bit of each byte set: 82 A0 is 0x2422, written
            // as A4 A2, or as 24 22 in ISO-2022-JP.
            const unsigned high = euc ? 0x80 : 0;
            std::fputc(static_cast<int>((jis >> 8) | high), stdout);
            std::fputc(static_cast<int>((jis & 0xFF) | high), stdout);
            i += 2;
        } else {
            if (first_bad == std::string_view::npos)
                first_bad = i;
            ++i;
        }
    }
    return first_bad;
}

// Must follow the last write; adds nothing if the output already stands in ASCII.
void encoder::finish()
{
    if (to_ == encoding::iso_2022_jp)
        switch_to(shift::ascii);
}

}  // namespace tool
