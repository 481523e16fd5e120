// The JIS X 0208 to Shift-JIS code arithmetic.
#include <gtest/gtest.h>

#include <cstdint>

#include "convert/jis_to_sjis.h"
#include "core/chartables.h"

namespace {

// Checks the JIS X 0208 to Shift-JIS arithmetic twice: first against a table of codes around the
// branch edges with their answers written out, then by a walk over all 94 by 94 cells that needs
// no table. The table pins exact values, including 0 for codes out of range; the walk relies on
// order and byte ranges alone.
TEST(JisToSjis, CodesAtTheEdgesOfEachBranch)
{
    const struct {
        std::uint16_t jis, sjis;
        const char *why;
    } cases[] = {
        {0x2121, 0x8140, "first code"},
        {0x2422, 0x82A0, "hiragana a"},
        {0x467C, 0x93FA, "even row"},
        {0x215F, 0x817E, "odd row, last cell below 0x60"},
        {0x2160, 0x8180, "odd row, first cell from 0x60 skips trail 0x7F"},
        {0x217E, 0x819E, "odd row, last cell"},
        {0x2221, 0x819F, "even row, first cell"},
        {0x227E, 0x81FC, "even row, last cell"},
        {0x5E7E, 0x9FFC, "last row below 0x5F"},
        {0x5F21, 0xE040, "first row from 0x5F jumps the katakana leads"},
        {0x7E7E, 0xEFFC, "last code"},
        {0x2021, 0, "row below range"},
        {0x7F21, 0, "row above range"},
        {0x2120, 0, "cell below range"},
        {0x217F, 0, "cell above range"},
        {0xA1A1, 0, "EUC bytes not reduced"},
        {0x0000, 0, "zero"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wl::jis_to_sjis(c.jis), c.sjis) << c.why << std::hex << ": " << c.jis;
}

// Shift-JIS keeps JIS order, so the codes come out strictly increasing,
// and each is a lead and trail pair of the library's own byte tests.
TEST(JisToSjis, EveryCodeGivesADistinctShiftJisPair)
{
    // Starting from zero makes the first comparison also reject 0, the answer for a code out of
    // range.
    std::uint16_t previous = 0;
    for (unsigned row = 0x21; row <= 0x7E; ++row) {
        for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
            const std::uint16_t code = wl::jis_to_sjis(static_cast<std::uint16_t>(row << 8 | cell));
            const unsigned lead = code >> 8;
            const unsigned trail = code & 0xFF;
            // Order must hold across a row change too: 0x217E gives 0x819E and 0x2221 gives
            // 0x819F, under the same lead. Strictly greater also means no two cells share a code.
            ASSERT_GT(code, previous) << std::hex << row << " " << cell;
            ASSERT_TRUE(wl::sjis_is_lead(static_cast<unsigned char>(lead)) && lead <= 0xEF) << std::hex << code;
            ASSERT_TRUE(wl::sjis_is_trail(static_cast<unsigned char>(trail))) << std::hex << code;
            previous = code;
        }
    }
}

}  // namespace
