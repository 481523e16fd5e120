// The character steps, including what each does at a lone lead byte.
#include <gtest/gtest.h>

#include <string>

#include "core/charstep.h"
#include "support/dbcs_flag.h"

namespace {

// Runs the character steps on short byte strings and checks both the code and the number of bytes
// to move. The readers part ways at a lead byte right before the terminator: it may count as the
// end, as a character of its own, or, in dbcs_read_char with the DBCS flag set, be overwritten
// with zero. The tests of that last reader therefore set the flag first and pass writable arrays.
struct read_case {
    const char *text;
    wl::mbchar code;
    int length;
};

TEST(CharStep, SjisReadChar)
{
    // Code 0 does not always mean no move: a lone 0x82 gives 0 with length 1, the empty string 0
    // with length 0, so both fields are compared.
    const read_case cases[] = {
        {"\x82\x9f", 0x829F, 2},
        {"\x82", 0, 1},  // lone lead byte: the end, stepping onto the NUL
        {"", 0, 0},      // the terminator: no move
        {"\xb1", 0xB1, 1},
        {"\x83\x7f", 0x837F, 2},  // the second byte is not trail-tested
        {"\x80", 0x80, 1},
        {"\xfd\x40", 0xFD, 1},
    };
    for (const read_case &c : cases) {
        const auto step = wl::sjis_read_char(reinterpret_cast<const unsigned char *>(c.text));
        EXPECT_EQ(step.code, c.code) << c.text;
        EXPECT_EQ(step.length, c.length) << c.text;
    }
}

// The rules other walks name: a lone lead byte kept as a character of its
// own, and a lead byte that pairs only with a trail byte.
TEST(CharStep, ReadCharRules)
{
    constexpr wl::walk_rule single{.lead = wl::lead_test::sjis, .at_terminator = wl::lone_lead::single};
    // Under this rule 0x81 0x20 reads as 0x81 with length 1, leaving the space for the next read;
    // the rule above takes both bytes as 0x8120.
    constexpr wl::walk_rule trail_only{
        .lead = wl::lead_test::sjis, .at_terminator = wl::lone_lead::single, .second_must_trail = true};
    const struct {
        const char *text;
        wl::char_read kept, trail_paired;
        const char *why;
    } cases[] = {
        {"\x82", {0x82, 1}, {0x82, 1}, "lone lead byte: a character, then the end"},
        {"\x82\x9f", {0x829F, 2}, {0x829F, 2}, "a pair"},
        {"\x83\x7f", {0x837F, 2}, {0x83, 1}, "0x7F is no trail byte"},
        {"\x81 ", {0x8120, 2}, {0x81, 1}, "a space is no trail byte"},
        {"", {0, 0}, {0, 0}, "the terminator"},
    };
    for (const auto &c : cases) {
        const auto *text = reinterpret_cast<const unsigned char *>(c.text);
        const wl::char_read kept = wl::read_char<single>(text);
        const wl::char_read paired = wl::read_char<trail_only>(text);
        EXPECT_EQ(kept.code, c.kept.code) << c.why;
        EXPECT_EQ(kept.length, c.kept.length) << c.why;
        EXPECT_EQ(paired.code, c.trail_paired.code) << c.why;
        EXPECT_EQ(paired.length, c.trail_paired.length) << c.why;
        // A lone lead byte must not count as the end here, so only the empty text may answer true.
        EXPECT_EQ(kept.at_end(), c.text[0] == 0) << c.why;
    }
}

TEST(CharStep, SjisWriteChar)
{
    // Writing does not always undo reading: sjis_read_char takes 0x83 0x7F as 0x837F, but writing
    // that code stores 0x7F alone.
    const struct {
        wl::mbchar code;
        std::string written;
    } cases[] = {{0x829F, "\x82\x9f"}, {0x0041, "A"}, {0x837F, "\x7f"}};
    for (const auto &c : cases) {
        // Two bytes are the longest write expected, so buffer[length] stays inside the array, and
        // the filler there shows whether a terminator was added.
        unsigned char buffer[3] = {0xEE, 0xEE, 0xEE};
        const int length = wl::sjis_write_char(buffer, c.code);
        EXPECT_EQ(length, static_cast<int>(c.written.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), c.written.size()), c.written);
        EXPECT_EQ(buffer[length], 0xEE) << "no terminator written";
    }
}

TEST(CharStep, DbcsReadCharCutsALoneLeadByte)
{
    test::dbcs_flag flag(true);
    unsigned char text[] = {'a', 0x82, 0};
    EXPECT_EQ(wl::dbcs_read_char(text).code, 'a');
    // The code returned is still the 0x82 that stood there, although the byte in the text is now
    // zero.
    const auto cut = wl::dbcs_read_char(text + 1);
    EXPECT_EQ(cut.code, 0x82);
    EXPECT_EQ(cut.length, 0);
    EXPECT_EQ(text[1], 0);
    // After a move of 0 the next read is at the same place; it finds the zero just written and
    // reports the end.
    EXPECT_EQ(wl::dbcs_read_char(text + 1).code, 0);
}

TEST(CharStep, DbcsReadCharPairsAndFlagClear)
{
    test::dbcs_flag flag(true);
    unsigned char pair[] = {0x88, 0x9F, 0};
    EXPECT_EQ(wl::dbcs_read_char(pair).code, 0x889F);
    EXPECT_EQ(wl::dbcs_read_char(pair).length, 2);
    flag.set(false);
    unsigned char lone[] = {0x82, 0};
    const auto step = wl::dbcs_read_char(lone);
    EXPECT_EQ(step.code, 0x82);
    EXPECT_EQ(step.length, 1);
    EXPECT_EQ(lone[0], 0x82) << "nothing is cut while the flag is clear";
}

}  // namespace
