// The byte tests beyond what the tables' compile-time checks pin, and the
// DBCS flag's gate.
#include <gtest/gtest.h>

#include "core/chartables.h"
#include "support/dbcs_flag.h"

namespace {

TEST(ByteTests, PairTestUsesOnlyTheLow16Bits)
{
    // Bit 16 is set here and the low half is 0x829F, so the test passes only if the higher bits
    // are ignored. 0xA1A1 fails because 0xA1 lies outside the lead ranges.
    EXPECT_TRUE(wl::sjis_is_pair(0x1829F));
    EXPECT_FALSE(wl::sjis_is_pair(0xA1A1));
}

TEST(ByteTests, AsciiClasses)
{
    EXPECT_TRUE(wl::is_space(0x20));
    EXPECT_FALSE(wl::is_punct(0x20));
    for (unsigned char b = 0x09; b <= 0x0D; ++b)
        EXPECT_TRUE(wl::is_space(b));
    EXPECT_TRUE(wl::is_punct('_'));
    EXPECT_TRUE(wl::is_punct('@'));
    // Equality rather than a bit test: 0x7F must carry the control class and no other.
    EXPECT_EQ(wl::ctype_table[0x7F], wl::ct_control);
    for (unsigned b = 0x80; b <= 0xFF; ++b)
        EXPECT_EQ(wl::ctype_table[b], 0) << std::hex << b;
}

TEST(ByteTests, GatedTestsFollowTheFlag)
{
    test::dbcs_flag flag(false);
    // The counter is wider than a byte because an unsigned char can't exceed 0xFF, so the loop
    // would not end.
    for (unsigned b = 0; b <= 0xFF; ++b) {
        EXPECT_FALSE(wl::dbcs_is_lead(static_cast<unsigned char>(b)));
        EXPECT_FALSE(wl::dbcs_is_trail(static_cast<unsigned char>(b)));
    }
    flag.set(true);
    for (unsigned b = 0; b <= 0xFF; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(wl::dbcs_is_lead(byte), wl::sjis_is_lead(byte)) << std::hex << b;
        EXPECT_EQ(wl::dbcs_is_trail(byte), wl::sjis_is_trail(byte)) << std::hex << b;
    }
}

}  // namespace
