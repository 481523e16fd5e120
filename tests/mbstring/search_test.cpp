// mbstrstr: character-wise search, the same in both builds and both DBCS
// states, checked on chosen rows and against a plain reference.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reference/mbstring_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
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
