// The full-width case conversions and their maps.
#include <gtest/gtest.h>

#include <string>

#include "core/casemap.h"
#include "core/reverse.h"

namespace {

// Runs an in-place conversion on its own copy of the text. The terminator is appended as an
// ordinary character and returned too, so callers add '\0' to what they expect and thereby check
// that it survived.
std::string apply(unsigned char *(*convert)(unsigned char *), std::string text)
{
    text.push_back('\0');
    convert(reinterpret_cast<unsigned char *>(text.data()));
    return text;
}

TEST(FullWidthCase, MapsStopAtTheirDomainEdges)
{
    // Lowering adds 0x21 within 0x8260 to 0x8279: 0x8260 gives 0x8281 and 0x8279 gives 0x829A. The
    // codes one step outside on either side must come back unchanged.
    EXPECT_EQ(wl::full_tolower(0x8260), 0x8281);
    EXPECT_EQ(wl::full_tolower(0x8279), 0x829A);
    EXPECT_EQ(wl::full_tolower(0x825F), 0x825F);
    EXPECT_EQ(wl::full_tolower(0x827A), 0x827A);
    EXPECT_EQ(wl::full_toupper(0x8281), 0x8260);
    EXPECT_EQ(wl::full_toupper(0x829A), 0x8279);
    EXPECT_EQ(wl::full_toupper(0x8280), 0x8280);
    EXPECT_EQ(wl::full_toupper(0x829B), 0x829B);
    EXPECT_EQ(wl::full_toupper(0x0061), 0x0061);
}

TEST(FullWidthCase, WholeStrings)
{
    const struct {
        unsigned char *(*convert)(unsigned char *);
        std::string text, expected, why;
    } cases[] = {
        {wl::mb_full_lower,
         "\x82\x60"
         "A",
         "\x82\x81"
         "A",
         "ASCII capitals stay"},
        {wl::mb_full_upper, "\x82\x9a", "\x82\x79", "full-width z"},
        {wl::mb_full_lower, "\x82 A", "\x82 A", "lead byte before a space"},
        {wl::mb_full_upper, "ab\x82", "ab\x82", "lone lead byte at the end"},
        {wl::mb_full_upper, "\x88\x82\x81", "\x88\x82\x81", "0x82 as a second byte is not a lead"},
        {wl::mb_full_upper, "", "", "empty"},
    };
    // In the row 0x88 0x82 0x81, 0x88 takes 0x82 as its second byte. A conversion that looked at
    // byte pairs without walking characters would see 0x8281 there and wrongly raise it to 0x8260.
    for (const auto &c : cases)
        EXPECT_EQ(apply(c.convert, c.text), c.expected + '\0') << c.why;
}

TEST(Reverse, CharacterReversalKeepsPairs)
{
    // The pair 0x82 0xA0 moves to the front with its bytes in order, while the byte reversal below
    // turns it into 0xA0 0x82.
    EXPECT_EQ(apply(wl::mb_reverse, "a\x82\xa0"), std::string("\x82\xa0"
                                                              "a") +
                                                      '\0');
    EXPECT_EQ(apply(wl::byte_reverse, "a\x82\xa0"), std::string("\xa0\x82"
                                                                "a") +
                                                        '\0');
}

}  // namespace
