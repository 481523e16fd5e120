// The tool's conversions against iconv, and what they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "codec.h"
#include "iconv_text.h"

namespace {

using codec::encoding;
using test_support::iconv_name;
using test_support::iconv_text;

constexpr encoding all[] = {encoding::shift_jis, encoding::euc_jp, encoding::iso_2022_jp, encoding::utf_8};

codec::library_conversions library() { return {&::euc2sjis, &::jis2sjis}; }

struct converted {
    std::string text;
    std::vector<codec::fault> faults;  // offsets in the whole input
};

// Decodes input in pieces of the sizes cycled through, as the tool reads
// blocks, and encodes each piece; skip goes on after a fault.  direct lets
// the decoder write the output encoding where it has a way to.
converted convert_once(std::string_view input, encoding from, encoding to, bool skip,
                       const std::vector<std::size_t> &pieces, bool direct)
{
    codec::decoder decode(from, to, library());
    if (direct)
        decode.write_target();
    codec::encoder encode(to);
    converted result;
    std::string pending;
    std::string sjis;
    std::size_t offset = 0;  // of pending in input
    std::size_t fed = 0;
    for (std::size_t k = 0; fed < input.size() || !pending.empty(); ++k) {
        const std::size_t size = std::min(pieces[k % pieces.size()], input.size() - fed);
        pending.append(input.substr(fed, size));
        fed += size;
        const bool last = fed == input.size();
        std::size_t at = 0;
        for (;;) {
            sjis.clear();
            const codec::decoded d = decode.decode(std::string_view(pending).substr(at), last, sjis);
            if (decode.writes() == to)
                result.text += sjis;
            else
                encode.encode(sjis, result.text);
            at += d.consumed;
            if (!d.stopped)
                break;
            result.faults.push_back({offset + at, d.stopped->length, d.stopped->why});
            if (!skip)
                return result;
            at += d.stopped->length;
        }
        pending.erase(0, at);
        offset += at;
        if (last && !pending.empty())
            ADD_FAILURE() << "the decoder left " << pending.size() << " bytes at the end";
        if (last)
            break;
    }
    encode.finish(result.text);
    return result;
}

// The conversion through Shift-JIS, which is also what the decoder gives
// when it writes the output encoding itself.
converted convert(std::string_view input, encoding from, encoding to, bool skip = false,
                  const std::vector<std::size_t> &pieces = {1 << 20})
{
    const converted through = convert_once(input, from, to, skip, pieces, false);
    const converted direct = convert_once(input, from, to, skip, pieces, true);
    const auto [differs, _] = std::ranges::mismatch(direct.text, through.text);
    EXPECT_TRUE(direct.text == through.text) << "written directly, differs at byte " << differs - direct.text.begin();
    EXPECT_EQ(direct.faults.size(), through.faults.size()) << "written directly";
    for (std::size_t k = 0; k < std::min(direct.faults.size(), through.faults.size()); ++k)
        EXPECT_TRUE(direct.faults[k].offset == through.faults[k].offset &&
                    direct.faults[k].length == through.faults[k].length &&
                    direct.faults[k].why == through.faults[k].why)
            << "written directly, fault " << k;
    return through;
}

std::string utf8_of(char32_t cp)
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

// Which characters of the basic plane iconv reads back as written in e and
// in code page 932.
const std::vector<bool> &round_trips(encoding e)
{
    static std::vector<bool> known[4];
    std::vector<bool> &kept = known[static_cast<int>(e)];
    if (!kept.empty())
        return kept;
    kept.assign(0x10000, false);
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0x1B || cp == 0x0E || cp == 0x0F)
            continue;
        const std::string c = utf8_of(cp);
        bool back = true;
        for (const char *name : {"CP932", iconv_name(e)}) {
            const auto there = iconv_text(name, "UTF-8", c);
            back = back && there && iconv_text("UTF-8", name, *there) == c;
        }
        // ISO-2022-JP-2 writes what JIS X 0208 lacks in other sets, which
        // the tool does not read.
        const std::string written = back ? *iconv_text(iconv_name(e), "UTF-8", c) : std::string();
        if (e == encoding::iso_2022_jp)
            for (std::string_view there = written; back && !there.empty();) {
                const std::size_t escape = there.find('\x1b');
                if (escape == there.npos)
                    break;
                const std::string_view sequence = there.substr(escape, 3);
                back = sequence == "\x1b$B" || sequence == "\x1b(B" || sequence == "\x1b(I";
                there.remove_prefix(escape + 1);
            }
        // EUC-JP-MS writes IBM's extensions as JIS X 0212 and the
        // user-defined area in rows 85 to 94, where the tool writes NEC's
        // twins and nothing; the two agree on the rest.
        if (e == encoding::euc_jp)
            back = back && written.find_first_of("\x8f\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe") == written.npos;
        kept[cp] = back;
    }
    return kept;
}

// The characters that read back in both encodings.
std::vector<std::string> pool(encoding a, encoding b)
{
    std::vector<std::string> characters;
    for (char32_t cp = 1; cp < 0x10000; ++cp)
        if (round_trips(a)[cp] && round_trips(b)[cp])
            characters.push_back(utf8_of(cp));
    return characters;
}

unsigned seed()
{
    const char *given = std::getenv("WORDLOOM_SEED");
    return given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
}

// Random valid text in every pair of encodings, converted in pieces of
// awkward sizes, is what iconv makes of it.
TEST(CodecTest, EveryPairAsIconv)
{
    const unsigned s = seed();
    SCOPED_TRACE("WORDLOOM_SEED=" + std::to_string(s));
    std::mt19937 random(s);
    for (encoding from : all)
        for (encoding to : all) {
            SCOPED_TRACE(std::string(codec::encoding_name(from)) + " to " + std::string(codec::encoding_name(to)));
            const std::vector<std::string> characters = pool(from, to);
            ASSERT_GT(characters.size(), 6000u);
            std::string text;
            for (int i = 0; i < 4000; ++i)
                text += random() % 8 == 0 ? std::string(random() % 2 ? "\n" : "\r\n")
                                          : characters[random() % characters.size()];
            const auto input = iconv_text(iconv_name(from), "UTF-8", text);
            const auto want = iconv_text(iconv_name(to), "UTF-8", text);
            ASSERT_TRUE(input && want);
            for (const std::vector<std::size_t> &pieces :
                 {std::vector<std::size_t>{1 << 20}, std::vector<std::size_t>{1, 2, 3, 5, 7, 64}}) {
                const converted got = convert(*input, from, to, false, pieces);
                EXPECT_TRUE(got.faults.empty()) << "at " << got.faults.front().offset << ": " << got.faults.front().why;
                EXPECT_EQ(got.text, *want);
            }
        }
}

// Every character of code page 932 written in an encoding reads back as
// the same character, the extensions of NEC and IBM included; only the
// user-defined area has no EUC-JP or ISO-2022-JP code.
TEST(CodecTest, WhatIsWrittenReadsBack)
{
    for (unsigned code = 0x8140; code <= 0xFCFC; ++code) {
        const std::string sjis{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        if (!codec::cp932_holds(code) || code < 0x8140 || (code & 0xFF) < 0x40)
            continue;
        const auto unicode = iconv_text("UTF-8", "CP932", sjis);
        ASSERT_TRUE(unicode) << std::hex << code;
        for (encoding e : all) {
            const converted out = convert(sjis, encoding::shift_jis, e);
            const bool user_defined = code >= 0xF040 && code <= 0xF9FC;
            if ((e == encoding::iso_2022_jp || e == encoding::euc_jp) && user_defined) {
                EXPECT_EQ(out.faults.size(), 1u) << std::hex << code;
                continue;
            }
            ASSERT_TRUE(out.faults.empty()) << std::hex << code << " in " << codec::encoding_name(e);
            const converted back = convert(out.text, e, encoding::utf_8);
            EXPECT_TRUE(back.faults.empty() && back.text == *unicode)
                << std::hex << code << " through " << codec::encoding_name(e);
        }
    }
}

// Every EUC-JP pair that reads as a character is written back from its
// Shift-JIS as the same pair, and from UTF-8 as a pair that reads as the
// same character (a character with two codes, such as the NEC row 13
// twins of row 2, comes back as the code iconv gives it).
TEST(CodecTest, EucPairsWriteBackAsRead)
{
    for (unsigned high = 0xA1; high <= 0xFE; ++high)
        for (unsigned low = 0xA1; low <= 0xFE; ++low) {
            const std::string pair{static_cast<char>(high), static_cast<char>(low)};
            const converted sjis = convert(pair, encoding::euc_jp, encoding::shift_jis);
            if (!sjis.faults.empty())
                continue;
            const converted utf8 = convert(pair, encoding::euc_jp, encoding::utf_8);
            EXPECT_EQ(utf8.text, iconv_text("UTF-8", "CP932", sjis.text)) << std::hex << high << low;
            EXPECT_EQ(convert(sjis.text, encoding::shift_jis, encoding::euc_jp).text, pair) << std::hex << high << low;
            const converted again = convert(utf8.text, encoding::utf_8, encoding::euc_jp);
            EXPECT_EQ(convert(again.text, encoding::euc_jp, encoding::utf_8).text, utf8.text)
                << std::hex << high << low;
        }
}

// The decoder's own ways into the output encoding (convert() compares
// them with the way through Shift-JIS): every character of the basic
// plane in UTF-8, every pair of JIS X 0208 in EUC-JP and in ISO-2022-JP
// runs of its own and in one long run, with the sequences around them
// that stop a walk, faults skipped.
TEST(CodecTest, DirectWays)
{
    std::string utf8 = "\xef\xbb\xbf";
    for (char32_t cp = 1; cp < 0x10000; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF)
            utf8 += utf8_of(cp);
    utf8 += "\xed\xa0\x80"    // a surrogate
            "\xe0\x80\xaf"    // an overlong form
            "\xc2x\xe3\x81";  // characters cut short
    std::string euc = "\x8e\xa1\x8e\xdf\x8e\xe0\x8f\xb0\xa1\x80\xa1\n";
    std::string jis = "\x1b(I!_\x1b(Bx\x1b$B";
    std::string short_runs;
    for (char high = 0x21; high <= 0x7E; ++high)
        for (char low = 0x21; low <= 0x7E; ++low) {
            euc += {static_cast<char>(high | 0x80), static_cast<char>(low | 0x80)};
            jis += {high, low};
            short_runs += std::string("\x1b$B") + high + low + "\x1b(J" + "a";
        }
    euc += "\xa4";
    jis += "\x1b(B" + short_runs + "\x1b$B0!\n0!\x1b(B\x1b$B0";
    for (const std::vector<std::size_t> &pieces :
         {std::vector<std::size_t>{1 << 20}, std::vector<std::size_t>{1, 2, 3, 5, 7, 64}})
        for (encoding to : {encoding::utf_8, encoding::euc_jp}) {
            SCOPED_TRACE(codec::encoding_name(to));
            convert(utf8, encoding::utf_8, to, true, pieces);
            convert(euc, encoding::euc_jp, to, true, pieces);
            convert(jis, encoding::iso_2022_jp, to, true, pieces);
        }
}

struct fault_case {
    const char *why;
    encoding from;
    encoding to;
    std::string input;
    bool skip;
    std::string output;
    std::vector<std::size_t> offsets;  // of the faults, in order
};

TEST(CodecTest, Faults)
{
    const fault_case cases[] = {
        {"JIS X 0212 in EUC-JP",
         encoding::euc_jp,
         encoding::shift_jis,
         "ab\x8f\xb0\xa1"
         "c",
         false,
         "ab",
         {2}},
        {"a byte EUC-JP does not have",
         encoding::euc_jp,
         encoding::shift_jis,
         "a\xa4\xa2\x80"
         "b",
         false,
         "a\x82\xa0",
         {3}},
        {"an EUC-JP pair code page 932 lacks", encoding::euc_jp, encoding::shift_jis, "\xa9\xa1", false, "", {0}},
        {"JIS X 0212 that code page 932 also holds", encoding::euc_jp, encoding::utf_8, "\x8f\xf4\xfb", false, "", {0}},
        {"a user-defined EUC-JP row", encoding::euc_jp, encoding::utf_8, "a\xf5\xa1", false, "a", {1}},
        {"user-defined in EUC-JP", encoding::shift_jis, encoding::euc_jp, "x\xf0\x40", false, "x", {1}},
        {"an EUC-JP lead at the end", encoding::euc_jp, encoding::shift_jis, "a\xa4", false, "a", {1}},
        {"a JIS X 0212 run is dropped whole",
         encoding::iso_2022_jp,
         encoding::shift_jis,
         "a\x1b$(D0!0\"\x1b(Bb",
         true,
         "ab",
         {1, 5, 7}},
        {"a one-byte set of another kind",
         encoding::iso_2022_jp,
         encoding::shift_jis,
         "\x1b(Hxy\x1b(Bz",
         true,
         "z",
         {0, 3, 4}},
        {"8-bit byte in ISO-2022-JP", encoding::iso_2022_jp, encoding::shift_jis, "a\xa4", false, "a", {1}},
        {"half a pair", encoding::iso_2022_jp, encoding::shift_jis, "\x1b$B$\"$", false, "\x82\xa0", {5}},
        {"not UTF-8", encoding::utf_8, encoding::shift_jis, "ok\xff", false, "ok", {2}},
        {"an overlong form", encoding::utf_8, encoding::shift_jis, "\xc0\xaf", false, "", {0}},
        {"a surrogate", encoding::utf_8, encoding::shift_jis, "\xed\xa0\x80", false, "", {0}},
        {"no Shift-JIS for it", encoding::utf_8, encoding::shift_jis, "caf\xc3\xa9", false, "caf", {3}},
        {"beyond the basic plane", encoding::utf_8, encoding::shift_jis, "\xf0\x9f\x98\x80x", true, "x", {0}},
        {"a byte order mark is dropped",
         encoding::utf_8,
         encoding::shift_jis,
         "\xef\xbb\xbf"
         "a",
         false,
         "a",
         {}},
        {"only at the start", encoding::utf_8, encoding::shift_jis, "a\xef\xbb\xbf", false, "a", {1}},
        {"Shift-JIS 0x80", encoding::shift_jis, encoding::shift_jis, "a\x80", false, "a", {1}},
        {"a lead byte at the end", encoding::shift_jis, encoding::utf_8, "a\x82", false, "a", {1}},
        {"a lead byte before a line end", encoding::shift_jis, encoding::utf_8, "\x82\n", false, "", {0}},
        {"user-defined in ISO-2022-JP", encoding::shift_jis, encoding::iso_2022_jp, "x\xf0\x40", false, "x", {1}},
        {"faults in a row, skipped", encoding::euc_jp, encoding::utf_8, "\x80\x80x\x8f\xb0\xa1", true, "x", {0, 1, 3}},
        // Runs of pairs between ASCII are converted many at a time; a fault
        // in a later run is still found where it is.
        {"a pair code page 932 lacks in the second run",
         encoding::iso_2022_jp,
         encoding::shift_jis,
         "ab\x1b$B0!\x1b(Bcd\x1b$B0!)!\x1b(Bef",
         false,
         "ab\x88\x9f"
         "cd\x88\x9f",
         {17}},
        {"and skipped",
         encoding::iso_2022_jp,
         encoding::shift_jis,
         "a\x1b$B0!)!0!\x1b(Bb",
         true,
         "a\x88\x9f\x88\x9f"
         "b",
         {6}},
        {"a Shift-JIS pair code page 932 lacks after good ones",
         encoding::shift_jis,
         encoding::utf_8,
         "x\x81\x40y\x88\x9f\x85\x40",
         false,
         "x\xe3\x80\x80y\xe4\xba\x9c",
         {6}},
    };
    for (const fault_case &c : cases) {
        SCOPED_TRACE(c.why);
        for (const std::vector<std::size_t> &pieces :
             {std::vector<std::size_t>{1 << 20}, std::vector<std::size_t>{1}}) {
            const converted got = convert(c.input, c.from, c.to, c.skip, pieces);
            EXPECT_EQ(got.text, c.output);
            std::vector<std::size_t> offsets;
            for (const codec::fault &f : got.faults)
                offsets.push_back(f.offset);
            EXPECT_EQ(offsets, c.offsets);
        }
    }
}

struct guess_case {
    const char *why;
    std::string start;
    std::optional<encoding> want;
};

std::string in(encoding e, std::string_view utf8) { return iconv_text(iconv_name(e), "UTF-8", utf8).value_or(""); }

TEST(CodecTest, Guess)
{
    const std::string prose = "今日は、東京で「テスト」をします。ｶﾀｶﾅも少し。";
    const guess_case cases[] = {
        {"ASCII says nothing", "plain text\n", std::nullopt},
        {"Shift-JIS", "a " + in(encoding::shift_jis, prose), encoding::shift_jis},
        {"EUC-JP", in(encoding::euc_jp, prose), encoding::euc_jp},
        {"ISO-2022-JP", in(encoding::iso_2022_jp, prose), encoding::iso_2022_jp},
        {"UTF-8", prose, encoding::utf_8},
        {"UTF-8 cut in a character", prose.substr(0, 4), encoding::utf_8},
        {"a byte order mark",
         "\xef\xbb\xbf"
         "abc",
         encoding::utf_8},
        {"both EUC-JP and Shift-JIS: EUC-JP", "\xb1\xb2\xb3\xb4", encoding::euc_jp},
        {"katakana in EUC-JP also reads as Shift-JIS", in(encoding::euc_jp, "テスト"), encoding::euc_jp},
        {"Shift-JIS that is no EUC-JP", in(encoding::shift_jis, "テスト"), encoding::shift_jis},
        {"neither: the one that reads further", in(encoding::shift_jis, "テスト") + "\xff", encoding::shift_jis},
        {"a JIS X 0212 lead byte before bytes outside EUC-JP ends EUC-JP there", "\xbd\xe6\x8f\xbc Kk",
         encoding::shift_jis},
    };
    for (const guess_case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(codec::guess(c.start), c.want);
    }
}

// A guessed input that the rest contradicts stops where it does.
TEST(CodecTest, ContradictedGuess)
{
    codec::decoder decode(std::nullopt, encoding::utf_8, library());
    const std::string input =
        "ok " + in(encoding::utf_8, "東京都の人口は、二〇二〇年の国勢調査で千四百万人を超えた。") + " \x93\x8c";
    std::string out;
    const codec::decoded d = decode.decode(input, true, out);
    EXPECT_EQ(decode.source(), encoding::utf_8);
    ASSERT_TRUE(d.stopped);
    EXPECT_EQ(d.stopped->offset, input.size() - 2);
}

}  // namespace
