// The prepared slots themselves: their shift tables, and a slot that was
// never prepared.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "reference/search_reference.h"
#include "search/boyer_moore.h"
#include "support/api_env.h"
#include "wordloom.h"

namespace {

TEST(BmSlot, TableOfAPatternWithARepeatedByte)
{
    bminitialize("abcb");
    EXPECT_EQ(wl::bm_slot1.length, 4u);
    for (unsigned value = 0; value < 256; ++value) {
        // The last byte is at index 3: 'a' at 0 gives 3, 'c' at 2 gives 1, and the later 'b' is
        // itself the last byte, hence 0.
        const std::size_t expected = value == 'a' ? 3 : value == 'b' ? 0 : value == 'c' ? 1 : 4;
        EXPECT_EQ(wl::bm_slot1.skip[value], expected) << "byte " << value;
    }
}

TEST(BmSlot, TablesMatchTheirDefinition)
{
    std::mt19937 rng(11);
    bminitialize("slot one");
    // A copy, so that each round can show that preparing slot 2 leaves slot 1 alone.
    const wl::bm_slot before = wl::bm_slot1;
    for (int round = 0; round < 200; ++round) {
        std::string pattern;
        // Lengths run from 0 to 39; for the empty pattern the reference gives 0 for every byte.
        const int length = static_cast<int>(rng() % 40);
        // Never NUL, which would end the C string before pattern.size().
        for (int i = 0; i < length; ++i)
            pattern += static_cast<char>(1 + rng() % 255);
        bminitialize2(pattern.c_str());
        EXPECT_EQ(wl::bm_slot2.skip, reference::bad_character_shifts(pattern)) << test::show(pattern);
        EXPECT_EQ(wl::bm_slot2.length, pattern.size());
        EXPECT_EQ(wl::bm_slot1.skip, before.skip);
        EXPECT_EQ(wl::bm_slot1.length, before.length);
    }
}

TEST(BmSlot, NeverPreparedSlotGivesTheText)
{
    const wl::bm_slot never_prepared{};
    const unsigned char text[] = "abc";
    const unsigned char pattern[] = "b";
    // Compares addresses: the pattern occurs at text + 1, so an ordinary match would fail here.
    EXPECT_EQ(wl::bm_search(never_prepared, text, pattern), text);
}

}  // namespace
