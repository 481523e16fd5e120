// mbstrstr: character-wise search, the same in both builds and both DBCS
// states, checked on chosen rows and against a plain reference.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "reference/mbstring_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "support/random.h"
#include "support/show.h"
#include "wordloom.h"

namespace {

struct search_case {
    const char *why;
    std::string s, pattern;
    long found;  // offset into s, or -1
};

// D = 0x88 0x9F (its second byte is a lead byte), E = 0x82 0xA0.
const search_case search_cases[] = {
    {"second try after a partial match", "abcabd", "abd", 3},
    {"overlapping start", "aab", "ab", 1},
    {"pattern longer than s", "xy", "xyz", -1},
    {"empty s", "", "a", -1},
    {"empty pattern", "abc", "", 0},
    {"both empty", "", "", 0},
    {"pattern of a lone lead byte", "abc", "\x82", 0},
    {"match ends with s", "xabc", "bc", 2},
    {"single byte never matches a trail byte", "\x82\x61", "a", -1},
    {"trail byte in the lead range", "\x88\x9f\x88\x9f\x82\xa0", "\x88\x9f\x82\xa0", 2},
    {"no match starting on that trail byte", "\x88\x9f\x82\xa0", "\x9f\x82\xa0", -1},
    {"lone lead bytes at both ends", "ab\x82", "b\x82", 1},
    {"double-byte pattern", "a\x81\x40" "b", "\x81\x40", 1},
    {"half of a double-byte pattern is no match", "a\x81\x41", "\x81\x40", -1},
    {"repeating needle", "aaaaab", "aab", 3},
};

TEST(Search, ChosenRows)
{
    for (const search_case &c : search_cases) {
        SCOPED_TRACE(c.why);
        test::guarded_string s(c.s), pattern(c.pattern);
        const char *found = mbstrstr(s.str(), pattern.str());
        EXPECT_EQ(found == nullptr ? -1 : found - s.str(), c.found);
        EXPECT_EQ(s.bytes(), c.s + '\0') << "s is only read";
        EXPECT_EQ(pattern.bytes(), c.pattern + '\0') << "pattern is only read";
    }
}

std::vector<std::string> all_strings(const std::string &alphabet, std::size_t max_length)
{
    std::vector<std::string> out = {""};
    for (std::size_t length = 1, first = 0; length <= max_length; ++length) {
        const std::size_t last = out.size();
        for (std::size_t i = first; i < last; ++i)
            for (char c : alphabet)
                out.push_back(out[i] + c);
        first = last;
    }
    return out;
}

TEST(Search, AgreesWithReferenceOnEveryShortString)
{
    // A letter that is also a trail byte, a lead byte, a byte that is both,
    // and a trail byte that is never a lead.
    const std::string alphabet = "a\x82\x9f\xa0";
    std::vector<std::unique_ptr<test::guarded_string>> patterns;
    for (const std::string &p : all_strings(alphabet, 3))
        patterns.push_back(std::make_unique<test::guarded_string>(p));
    for (const std::string &text : all_strings(alphabet, 5)) {
        test::guarded_string s(text);
        for (auto &pattern : patterns) {
            const char *found = mbstrstr(s.str(), pattern->str());
            ASSERT_EQ(found == nullptr ? -1 : found - s.str(), reference::find(s.str(), pattern->str()))
                << test::show(text) << " / " << test::show(pattern->value());
        }
    }
}

}  // namespace

namespace {

// The search finds byte occurrences and keeps those that begin a
// character, carrying the run of lead bytes from one occurrence to the
// next; these texts make many occurrences that begin none, long runs of
// lead bytes, and near-matches that push it onto its slower linear path.
struct long_case {
    const char *why;
    std::string text, pattern;
};

std::string repeat(const std::string &unit, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += unit;
    return out;
}

std::vector<long_case> long_cases()
{
    const std::size_t n = 40000;  // more than one stretch measured ahead
    const std::string pairs = repeat("\x88\x41", n / 2);
    std::vector<long_case> cases = {
        {"pattern from a second byte on, every occurrence inside a character", pairs,
         "\x41" + repeat("\x88\x41", 60)},
        {"the same, then once from a character start", pairs + "x\x41" + repeat("\x88\x41", 60),
         "\x41" + repeat("\x88\x41", 60)},
        {"lead run of even length before the match", repeat("\x88", n) + "\x41", "\x88\x41"},
        {"lead run of odd length before the match", repeat("\x88", n + 1) + "\x41", "\x88\x41"},
        {"lead run then a pattern of lead bytes", "a" + repeat("\x88", n + 1) + "b", "\x88\x88\x88" "b"},
        {"long run with a lone lead byte closing the pattern", repeat("\x88", n + 1) + "\x41", "\x41\x88"},
        {"one byte, inside characters until the end", pairs + "A", "A"},
        {"all but the last byte match everywhere", repeat("a", n), repeat("a", 999) + "b"},
        {"all but the first byte match everywhere", repeat("a", n), "b" + repeat("a", 999)},
        {"periodic near-matches", repeat("ab", n / 2) + "abba", repeat("ab", 150) + "ba"},
        {"periodic pattern of double-byte characters",
         repeat("\x82\xa0\x82\xa1", n / 4) + "\x82\xa0\x82\xa2", repeat("\x82\xa0\x82\xa1", 40) + "\x82\xa0\x82\xa2"},
        {"second bytes in the lead range", repeat("\x88\x9f", n / 2) + "\x9f\x88\x9f\x88\x9f",
         "\x9f\x88\x9f\x88\x9f"},
    };
    return cases;
}

TEST(Search, AgreesWithReferenceOnLongHostileTexts)
{
    for (const long_case &c : long_cases()) {
        SCOPED_TRACE(c.why);
        test::guarded_string s(c.text), pattern(c.pattern);
        const char *found = mbstrstr(s.str(), pattern.str());
        EXPECT_EQ(found == nullptr ? -1 : found - s.str(), reference::find(s.str(), pattern.str()));
    }
}

// Random text from bytes that make double-byte text hard, with patterns cut
// from the text itself (so starting at any byte, second bytes included) or
// drawn on their own; texts up to a few blocks of the byte filter.
TEST(Search, AgreesWithReferenceOnRandomText)
{
    const std::uint32_t seed = test::test_seed(5);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with WORDLOOM_TEST_SEED)");
    std::mt19937 rng(seed);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = test::random_text(rng, 200);
        std::string pattern = test::random_text(rng, 40);
        if (rng() % 2 == 0 && !text.empty()) {
            const std::size_t from = rng() % text.size();
            pattern = text.substr(from, rng() % (text.size() - from + 1));
        }
        test::guarded_string s(text), p(pattern);
        const char *found = mbstrstr(s.str(), p.str());
        ASSERT_EQ(found == nullptr ? -1 : found - s.str(), reference::find(s.str(), p.str()))
            << "round " << round << ": " << test::show(pattern) << " in " << test::show(text);
    }
}

}  // namespace
