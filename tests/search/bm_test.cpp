// bminitialize/bmstrstr and bminitialize2/bmstrstr2: the leftmost
// occurrence, byte by byte, with two slots that do not disturb each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "reference/search_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "support/random.h"
#include "support/memmem.h"
#include "wordloom.h"

namespace {

struct slot_api {
    const char *name;
    void (*prepare)(const char *);
    char *(*search)(const char *, const char *);
};

const slot_api slots[] = {
    {"slot 1", bminitialize, bmstrstr},
    {"slot 2", bminitialize2, bmstrstr2},
};

// Offset of a match, or -1 for null.
long offset_in(const char *text, const char *found)
{
    return found == nullptr ? -1 : static_cast<long>(found - text);
}

// The slots outlive each test, so every test starts from empty ones.
class BmTest : public testing::Test {
protected:
    void SetUp() override
    {
        bminitialize("");
        bminitialize2("");
    }
};

struct search_case {
    const char *why;
    std::string pattern;
    std::string text;
    long expected;
};

void PrintTo(const search_case &c, std::ostream *os) { *os << c.why; }

const search_case search_cases[] = {
    {"match in the middle", "abc", "xxabcxx", 2},
    {"pattern longer than the text", "abc", "ab", -1},
    {"text empty", "abc", "", -1},
    {"pattern is the whole text", "abc", "abc", 0},
    {"match at the very end", "cd", "abcd", 2},
    {"no match", "abd", "abcabcabc", -1},
    {"first byte differs only", "xbc", "abc", -1},
    {"second occurrence of a prefix", "ab", "aab", 1},
    {"overlapping occurrences", "abab", "aabababab", 1},
    {"repeated byte", "aaa", "baaaa", 1},
    {"mismatched byte occurs later in the pattern", "abcab", "abcbabcab", 4},
    {"one byte", "b", "abcb", 1},
    {"trail byte of a double-byte character", "a", "\x82" "a", 1},
    {"double-byte character", "\x82\xa0", "a\x82\xa0", 1},
    {"bytes from 0x80 up", "\xff\x80", "\x80\xff\xff\x80\xff", 2},
    {"pair starting on a trail byte", "\x81\x40", "\x81\x81\x40", 1},
    {"lone lead byte before the terminator", "\x82", "ab\x82", 2},
    {"shifts by skips up to a match at the end", "fgh", "abcdefgh", 5},
    {"empty pattern gives the text", "", "abc", 0},
    {"empty pattern, empty text", "", "", 0},
};

class BmCaseTest : public BmTest, public testing::WithParamInterface<search_case> {};

TEST_P(BmCaseTest, LeftmostOccurrenceInEitherSlot)
{
    const search_case &c = GetParam();
    for (const slot_api &slot : slots) {
        test::guarded_string pattern(c.pattern);
        test::guarded_string text(c.text);
        slot.prepare(pattern.str());
        EXPECT_EQ(offset_in(text.str(), slot.search(text.str(), pattern.str())), c.expected)
            << slot.name << ", " << c.why << ": " << test::show(c.pattern) << " in " << test::show(c.text);
        EXPECT_EQ(text.value(), c.text);
        EXPECT_EQ(pattern.value(), c.pattern);
    }
}

INSTANTIATE_TEST_SUITE_P(Strings, BmCaseTest, testing::ValuesIn(search_cases));

TEST_F(BmTest, SlotsKeepTheirOwnPatterns)
{
    const char text[] = "haystack with needle";
    bminitialize("needle");
    bminitialize2("hay");
    EXPECT_EQ(offset_in(text, bmstrstr(text, "needle")), 14);
    EXPECT_EQ(offset_in(text, bmstrstr2(text, "hay")), 0);

    // Preparing either slot again leaves the other one as it was.
    bminitialize2("with");
    EXPECT_EQ(offset_in(text, bmstrstr(text, "needle")), 14);
    EXPECT_EQ(offset_in(text, bmstrstr2(text, "with")), 9);
    bminitialize("st");
    EXPECT_EQ(offset_in(text, bmstrstr(text, "st")), 3);
    EXPECT_EQ(offset_in(text, bmstrstr2(text, "with")), 9);

    // Emptying one slot does not empty the other.
    bminitialize("");
    EXPECT_EQ(bmstrstr(text, "with"), text);
    EXPECT_EQ(offset_in(text, bmstrstr2(text, "with")), 9);
}

TEST_F(BmTest, PreparationReplacesTheWholeTable)
{
    // A shift left over from the long pattern (5 for 'c') would jump past
    // the match of the short one.
    for (const slot_api &slot : slots) {
        slot.prepare("abcdefgh");
        slot.prepare("ba");
        EXPECT_EQ(offset_in("xcba", slot.search("xcba", "ba")), 2) << slot.name;
        EXPECT_EQ(slot.search("xcbb", "ba"), nullptr) << slot.name;
    }
}

TEST_F(BmTest, PatternShorterThanThePreparedOneFindsNothing)
{
    for (const slot_api &slot : slots) {
        slot.prepare("abc");
        test::guarded_string text("xxabxx");
        test::guarded_string shorter("ab");
        EXPECT_EQ(slot.search(text.str(), shorter.str()), nullptr) << slot.name;
        test::guarded_string empty("");
        EXPECT_EQ(slot.search(text.str(), empty.str()), nullptr) << slot.name;
    }
}

// Seeds to run: WORDLOOM_TEST_SEED replays one, otherwise a fixed few.
std::vector<unsigned> random_seeds()
{
    if (const std::optional<std::uint32_t> seed = test::seed_from_environment())
        return {*seed};
    return {1, 2, 3, 4, 5, 6, 7, 8};
}

// Small alphabets give many partial and overlapping matches; the others
// bring bytes from 0x80 up, Shift-JIS pairs and every byte value.
const std::string alphabets[] = {
    "ab",
    "abc",
    "a\x81\x40\x82\xa0\xff",
    "\x80\x81\x9f\xe0\xfc\xfe\xff",
};

std::string random_bytes(std::mt19937 &rng, std::size_t length, int alphabet)
{
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        if (alphabet < 0) {
            out += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
        } else {
            const std::string &letters = alphabets[alphabet];
            out += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(rng)];
        }
    }
    return out;
}

std::string random_pattern(std::mt19937 &rng, const std::string &text, int alphabet)
{
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 12)(rng);
    // Half the patterns are cut from the text so that matches are common.
    if (rng() % 2 == 0 && length <= text.size())
        return text.substr(std::uniform_int_distribution<std::size_t>(0, text.size() - length)(rng), length);
    return random_bytes(rng, length, alphabet);
}

TEST_F(BmTest, AgreesWithMemmemAndTheReference)
{
    for (const unsigned seed : random_seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with WORDLOOM_TEST_SEED=" + std::to_string(seed) +
                     ")");
        std::mt19937 rng(seed);
        for (int round = 0; round < 400; ++round) {
            const int alphabet = static_cast<int>(rng() % 5) - 1;
            const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 200)(rng);
            const std::string text_bytes = random_bytes(rng, length, alphabet);
            const std::string patterns[] = {random_pattern(rng, text_bytes, alphabet),
                                            random_pattern(rng, text_bytes, alphabet)};

            // Both slots are prepared before either searches, so each search
            // also shows that the other slot's preparation left it alone.
            test::guarded_string text(text_bytes);
            test::guarded_string pattern1(patterns[0]);
            test::guarded_string pattern2(patterns[1]);
            bminitialize(pattern1.str());
            bminitialize2(pattern2.str());
            const char *found[] = {bmstrstr(text.str(), pattern1.str()), bmstrstr2(text.str(), pattern2.str())};

            for (int k = 0; k < 2; ++k) {
                const char *expected = static_cast<const char *>(
                    memmem(text.str(), text_bytes.size(), patterns[k].data(), patterns[k].size()));
                ASSERT_EQ(reference::find_bytes(text.str(), patterns[k].c_str()), expected);
                ASSERT_EQ(offset_in(text.str(), found[k]), offset_in(text.str(), expected))
                    << "round " << round << ", " << slots[k].name << ": " << test::show(patterns[k]) << " in "
                    << test::show(text_bytes);
            }
        }
    }
}


// The search measures a long text a stretch of 16 KiB at a time ahead of
// its jumps, and caps each move at 255 bytes: matches and terminators are
// placed around the stretch ends, and patterns run past the cap.  Texts of
// two letters make near-matches everywhere; texts of every byte value make
// the long moves.
TEST_F(BmTest, LongTextsAndPatterns)
{
    const unsigned seed = random_seeds().front();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with WORDLOOM_TEST_SEED=" + std::to_string(seed) + ")");
    std::mt19937 rng(seed);
    const std::size_t stretch = 16 * 1024;
    for (const std::size_t m : {2, 3, 17, 255, 256, 257, 600}) {
        for (const std::size_t n : {stretch - 1, stretch, stretch + 1, 2 * stretch + 700}) {
            for (const int alphabet : {-1, 0}) {
                std::string pattern = random_bytes(rng, m, alphabet);
                if (alphabet == 0)
                    pattern.back() = 'b';
                // Where the planted occurrence ends: around a stretch end, at
                // the text's end, or nowhere.
                for (const std::size_t end : {stretch - 1, stretch, stretch + 1, n - 1, std::size_t{0}}) {
                    std::string text_bytes = random_bytes(rng, n, alphabet);
                    if (end >= m - 1 && end < n)
                        text_bytes.replace(end + 1 - m, m, pattern);
                    test::guarded_string text(text_bytes);
                    test::guarded_string pattern_copy(pattern);
                    bminitialize(pattern_copy.str());
                    const char *expected =
                        static_cast<const char *>(memmem(text.str(), n, pattern.data(), pattern.size()));
                    ASSERT_EQ(offset_in(text.str(), bmstrstr(text.str(), pattern_copy.str())),
                              offset_in(text.str(), expected))
                        << "pattern of " << m << " in text of " << n << ", planted to end at " << end;
                }
            }
        }
    }
}

// Texts that pass the search's byte filter at nearly every position and
// then fail, which hands the search to its linear fallback, and the worst
// case of a skip loop: every window matching up to the pattern's first byte.
TEST_F(BmTest, TextsThatDefeatTheFilter)
{
    auto repeat = [](const std::string &unit, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i)
            out += unit;
        return out;
    };
    const struct {
        const char *why;
        std::string text, pattern;
    } cases[] = {
        {"every window matches but for the first byte", repeat("a", 40000), "b" + repeat("a", 999)},
        {"every window matches but for the last byte", repeat("a", 40000), repeat("a", 999) + "b"},
        {"periodic near-matches, then the match", repeat("ab", 20000) + "abba", repeat("ab", 150) + "ba"},
        {"periodic pattern found late", repeat("abc", 12000) + "abd" + repeat("abc", 30) + "abd",
         repeat("abc", 30) + "abd" + repeat("abc", 30) + "abd"},
        {"lead bytes throughout", repeat("\x88", 40000) + "\x41", repeat("\x88", 300) + "\x41"},
    };
    for (const auto &c : cases) {
        for (const slot_api &slot : slots) {
            test::guarded_string text(c.text);
            test::guarded_string pattern(c.pattern);
            slot.prepare(pattern.str());
            const char *expected =
                static_cast<const char *>(memmem(text.str(), c.text.size(), c.pattern.data(), c.pattern.size()));
            EXPECT_EQ(offset_in(text.str(), slot.search(text.str(), pattern.str())), offset_in(text.str(), expected))
                << slot.name << ", " << c.why;
        }
    }
}

}  // namespace
