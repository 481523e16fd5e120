// Writes the tool's code page 932 tables as C++ source, asking iconv for
// every mapping, so that the tables say exactly what iconv says:
//   make_tables OUTPUT.cpp
// Code page 932 is iconv's "CP932".  EUC-JP follows from it: a pair is
// the JIS row and cell of the Shift-JIS code that the library's arithmetic
// gives, so rows 13 and 89 to 92 hold NEC's specials and its selection of
// IBM's extensions; an IBM extension is written as its twin there.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "table_layout.h"

namespace {

using codec::tables::double_index;
using codec::tables::double_size;
using codec::tables::euc_first;
using codec::tables::euc_index;
using codec::tables::euc_last;
using codec::tables::euc_size;
using codec::tables::first_lead;
using codec::tables::first_trail;
using codec::tables::jis_cells;
using codec::tables::jis_first;
using codec::tables::jis_index;
using codec::tables::jis_last;
using codec::tables::last_lead;
using codec::tables::last_trail;

class converter {
public:
    converter(const char *to, const char *from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "make_tables: iconv cannot convert from %s to %s\n", from, to);
            std::exit(1);
        }
    }
    ~converter() { iconv_close(cd_); }
    converter(const converter &) = delete;
    converter &operator=(const converter &) = delete;

    // The whole conversion of in, or an empty string.
    std::string operator()(const std::string &in)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char *from = const_cast<char *>(in.data());
        std::size_t left = in.size();
        char *to = buffer;
        std::size_t room = sizeof buffer;
        if (iconv(cd_, &from, &left, &to, &room) == static_cast<std::size_t>(-1) || left != 0 ||
            iconv(cd_, nullptr, nullptr, &to, &room) == static_cast<std::size_t>(-1))
            return {};
        return std::string(buffer, sizeof buffer - room);
    }

private:
    iconv_t cd_;
};

unsigned byte(const std::string &s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// The code point of one UTF-8 character, or 0.
std::uint32_t code_point(const std::string &utf8)
{
    if (utf8.empty())
        return 0;
    const unsigned lead = byte(utf8, 0);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (utf8.size() != length)
        return 0;
    std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        cp = cp << 6 | (byte(utf8, i) & 0x3F);
    return cp;
}

std::string utf8_of(std::uint32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string sjis_bytes(unsigned code)
{
    std::string s;
    if (code > 0xFF)
        s += static_cast<char>(code >> 8);
    s += static_cast<char>(code & 0xFF);
    return s;
}

// The Shift-JIS code of JIS row and cell bytes (0x21..0x7E each).
unsigned jis_to_sjis(unsigned high, unsigned low)
{
    const unsigned lead = (high + 1) / 2 + (high <= 0x5E ? 0x70 : 0xB0);
    const unsigned trail = high % 2 != 0 ? low + (low >= 0x60 ? 0x20 : 0x1F) : low + 0x7E;
    return lead << 8 | trail;
}

// The reverse, for a code with a lead 0x81..0x9F or 0xE0..0xEF.
unsigned sjis_to_jis(unsigned code)
{
    unsigned lead = code >> 8;
    unsigned trail = code & 0xFF;
    lead = (lead - (lead <= 0x9F ? 0x71 : 0xB1)) * 2 + 1;
    if (trail >= 0x9F) {
        trail -= 0x7E;
        ++lead;
    } else {
        trail -= trail >= 0x80 ? 0x20 : 0x1F;
    }
    return lead << 8 | trail;
}

template <typename T>
void write_array(std::FILE *out, const char *type, const char *name, const std::vector<T> &values)
{
    std::fprintf(out, "extern const %s %s[%zu] = {", type, name, values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%lu,", i % 24 == 0 ? "\n" : "", static_cast<unsigned long>(values[i]));
    std::fprintf(out, "\n};\n\n");
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tables OUTPUT.cpp\n");
        return 2;
    }
    converter to_unicode("UTF-8", "CP932");
    converter from_unicode("CP932", "UTF-8");

    std::vector<std::uint16_t> single_to_unicode(256, codec::tables::none16);
    for (unsigned b = 0; b < 256; ++b)
        if (const std::uint32_t cp = code_point(to_unicode(sjis_bytes(b))); cp != 0 || b == 0)
            single_to_unicode[b] = static_cast<std::uint16_t>(cp);

    std::vector<std::uint16_t> double_to_unicode(double_size);
    std::vector<std::uint32_t> pair_to_utf8(0x10000);
    std::map<std::uint32_t, std::vector<unsigned>> codes_of;  // every code of a character
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const unsigned code = lead << 8 | trail;
            const std::uint32_t cp = code_point(to_unicode(sjis_bytes(code)));
            if (cp == 0 || cp > 0xFFFF)
                continue;
            double_to_unicode[double_index(code)] = static_cast<std::uint16_t>(cp);
            const std::string utf8 = utf8_of(cp);
            std::uint32_t utf8_packed = static_cast<std::uint32_t>(utf8.size()) << 24;
            for (std::size_t i = 0; i < utf8.size(); ++i)
                utf8_packed |= static_cast<std::uint32_t>(byte(utf8, i)) << (8 * i);
            pair_to_utf8[code] = utf8_packed;
            codes_of[cp].push_back(code);
        }

    std::vector<std::uint16_t> unicode_to_sjis(0x10000);
    for (std::uint32_t cp = 1; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const std::string sjis = from_unicode(utf8_of(cp));
        if (sjis.size() == 1)
            unicode_to_sjis[cp] = static_cast<std::uint16_t>(byte(sjis, 0));
        else if (sjis.size() == 2)
            unicode_to_sjis[cp] = static_cast<std::uint16_t>(byte(sjis, 0) << 8 | byte(sjis, 1));
    }

    // ISO-2022-JP holds only the codes with leads up to 0xEF; a character
    // that code page 932 also has there is written with that code.
    std::vector<std::uint16_t> jis_form(double_size);
    for (const auto &[cp, codes] : codes_of)
        for (unsigned code : codes) {
            unsigned chosen = 0;
            for (unsigned other : codes)
                if ((other >> 8) <= 0xEF && (chosen == 0 || other == code))
                    chosen = other;
            jis_form[double_index(code)] = static_cast<std::uint16_t>(chosen);
        }

    // EUC-JP holds what ISO-2022-JP holds, in the same form: its pairs are
    // the JIS row and cell with the high bits set.
    std::vector<std::uint16_t> pair_to_euc(0x10000);
    for (unsigned lead = first_lead; lead <= last_lead; ++lead)
        for (unsigned trail = first_trail; trail <= last_trail; ++trail)
            if (const unsigned form = jis_form[double_index(lead << 8 | trail)]; form != 0)
                pair_to_euc[lead << 8 | trail] = static_cast<std::uint16_t>(sjis_to_jis(form) | 0x8080);
    std::vector<std::uint16_t> euc_pair_to_sjis(euc_size);
    for (unsigned high = euc_first; high <= euc_last; ++high)
        for (unsigned low = euc_first; low <= euc_last; ++low)
            if (const unsigned code = jis_to_sjis(high & 0x7F, low & 0x7F); double_to_unicode[double_index(code)] != 0)
                euc_pair_to_sjis[euc_index(high, low)] = static_cast<std::uint16_t>(code);

    std::vector<std::uint16_t> unicode_to_euc(0x10000);
    std::vector<std::uint8_t> unicode_kept(0x10000 / 8);
    for (std::uint32_t cp = 1; cp <= 0xFFFF; ++cp) {
        const unsigned code = unicode_to_sjis[cp];
        if (code > 0xFF)
            unicode_to_euc[cp] = pair_to_euc[code];
        const std::uint32_t back = code > 0xFF ? double_to_unicode[double_index(code)] : single_to_unicode[code];
        if (code != 0 && back == cp)
            unicode_kept[cp / 8] = static_cast<std::uint8_t>(unicode_kept[cp / 8] | 1u << cp % 8);
    }

    // ISO-2022-JP written as EUC-JP sets the high bits of each pair of a
    // run, which holds for every pair that code page 932 has.
    for (unsigned row = jis_first; row <= jis_last; ++row)
        for (unsigned cell = jis_first; cell <= jis_last; ++cell) {
            const unsigned code = jis_to_sjis(row, cell);
            if (double_to_unicode[double_index(code)] != 0 && pair_to_euc[code] != ((row << 8 | cell) | 0x8080)) {
                std::fprintf(stderr, "make_tables: JIS %02X%02X is not written back as EUC-JP %02X%02X\n", row, cell,
                             row | 0x80, cell | 0x80);
                return 1;
            }
        }

    std::vector<std::uint8_t> pair_class(0x10000);
    for (unsigned lead = first_lead; lead <= last_lead; ++lead)
        for (unsigned trail = first_trail; trail <= last_trail; ++trail) {
            const std::size_t index = double_index(lead << 8 | trail);
            if (double_to_unicode[index] != 0)
                pair_class[lead << 8 | trail] = static_cast<std::uint8_t>(
                    codec::tables::pair_in_cp932 | (jis_form[index] != 0 ? codec::tables::pair_in_jis : 0));
        }

    static_assert(codec::tables::jis_cells == codec::tables::euc_cells);
    std::vector<std::uint32_t> jis_to_utf8(jis_cells * jis_cells);
    for (unsigned row = jis_first; row <= jis_last; ++row)
        for (unsigned cell = jis_first; cell <= jis_last; ++cell)
            jis_to_utf8[jis_index(row, cell)] = pair_to_utf8[jis_to_sjis(row, cell)];

    std::vector<std::uint8_t> jis_pair_in_cp932(jis_cells * jis_cells);
    for (unsigned row = jis_first; row <= jis_last; ++row)
        for (unsigned cell = jis_first; cell <= jis_last; ++cell)
            if (double_to_unicode[double_index(jis_to_sjis(row, cell))] != 0)
                jis_pair_in_cp932[jis_index(row, cell)] = 1;

    std::FILE *out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated by make_tables from iconv's CP932; do not edit.\n"
                      "#include <cstdint>\n\nnamespace codec::tables {\n\n");
    write_array(out, "std::uint16_t", "single_to_unicode", single_to_unicode);
    write_array(out, "std::uint16_t", "double_to_unicode", double_to_unicode);
    write_array(out, "std::uint16_t", "pair_to_euc", pair_to_euc);
    write_array(out, "std::uint32_t", "pair_to_utf8", pair_to_utf8);
    write_array(out, "std::uint16_t", "jis_form", jis_form);
    write_array(out, "std::uint16_t", "unicode_to_sjis", unicode_to_sjis);
    write_array(out, "std::uint32_t", "jis_to_utf8", jis_to_utf8);
    write_array(out, "std::uint16_t", "unicode_to_euc", unicode_to_euc);
    write_array(out, "std::uint8_t", "unicode_kept", unicode_kept);
    write_array(out, "std::uint16_t", "euc_pair_to_sjis", euc_pair_to_sjis);
    write_array(out, "std::uint8_t", "pair_class", pair_class);
    write_array(out, "std::uint8_t", "jis_pair_in_cp932", jis_pair_in_cp932);
    std::fprintf(out, "}  // namespace codec::tables\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
