// The four comparisons: exact results on chosen rows, then agreement with a
// byte-by-byte reference on every short string over a hostile alphabet and
// on seeded random strings.  Every string ends right before a guard page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "reference/mbstring_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

struct compare_case {
    std::string s1, s2;
    unsigned n;
    int cmp, icmp, ncmp, nicmp;
};

const compare_case compare_cases[] = {
    {"abc", "abd", 3, -1, -1, -1, -1},
    {"abd", "abc", 3, 1, 1, 1, 1},
    {"abc", "abc", 10, 0, 0, 0, 0},
    {"ab", "abc", 10, -1, -'c', -'c', -'c'},
    {"abc", "ab", 10, 1, 'c', 'c', 'c'},
    {"a", "\x82\xa0", 10, -1, 0x61 - 0x82, 0x61 - 0x82, 0x61 - 0x82},
    {"\xff", "\x01", 1, 1, 0xFE, 0xFE, 0xFE},
    {"ABC", "abc", 3, -1, 0, 'A' - 'a', 0},
    {"abc", "ABD", 3, 1, -1, 'a' - 'A', -1},
    {"_", "A", 1, 1, 0x5F - 0x61, 0x5F - 0x41, 0x5F - 0x61},
    {"Z@", "z`", 1, -1, 0x40 - 0x60, 'Z' - 'z', 0},
    {"\x83\x41", "\x83\x61", 2, -1, 0, 0x41 - 0x61, 0},
    {"abcX", "abcY", 3, -1, -1, 0, 0},
    {"abcX", "abcY", 4, -1, -1, 'X' - 'Y', 'x' - 'y'},
    {"a", "b", 0, -1, -1, 0, 0},
    {"HELLO", "help", 3, -1, 'l' - 'p', 'H' - 'h', 0},
    {"HELLO", "help", 4, -1, 'l' - 'p', 'H' - 'h', 'l' - 'p'},
    {"\x82\xa0", "\x82\xa2", 1, -1, -2, 0, 0},
    {"ab\x82", "ab", 10, 1, 0x82, 0x82, 0x82},
    {"ab", "ac", 0xFFFFFFFFu, -1, -1, -1, -1},
    {"", "", 5, 0, 0, 0, 0},
};

TEST(Compare, ExactResults)
{
    for (const compare_case &c : compare_cases) {
        SCOPED_TRACE(test::show(c.s1) + " vs " + test::show(c.s2) + ", n = " + std::to_string(c.n));
        test::guarded_string a(c.s1), b(c.s2);
        EXPECT_EQ(mbstrcmp(a.str(), b.str()), c.cmp);
        EXPECT_EQ(mbstricmp(a.str(), b.str()), c.icmp);
        EXPECT_EQ(mbstrncmp(a.str(), b.str(), c.n), c.ncmp);
        EXPECT_EQ(mbstrnicmp(a.str(), b.str(), c.n), c.nicmp);
        EXPECT_EQ(std::string(a.str()), c.s1) << "the strings are only read";
    }
}

TEST(Compare, AStringEqualsItself)
{
    test::guarded_string a("Mixed\x82\xa0" "Case");
    EXPECT_EQ(mbstrcmp(a.str(), a.str()), 0);
    EXPECT_EQ(mbstricmp(a.str(), a.str()), 0);
    EXPECT_EQ(mbstrnicmp(a.str(), a.str(), 100), 0);
}

void expect_all_agree(const char *a, const char *b, unsigned max_n)
{
    using reference::compare;
    const std::size_t unlimited = static_cast<std::size_t>(-1);
    ASSERT_EQ(mbstrcmp(a, b), reference::strcmp_sign(a, b)) << test::show(a) << " vs " << test::show(b);
    ASSERT_EQ(mbstricmp(a, b), compare(a, b, unlimited, true)) << test::show(a) << " vs " << test::show(b);
    for (unsigned n = 0; n <= max_n; ++n) {
        ASSERT_EQ(mbstrncmp(a, b, n), compare(a, b, n, false))
            << test::show(a) << " vs " << test::show(b) << ", n = " << n;
        ASSERT_EQ(mbstrnicmp(a, b, n), compare(a, b, n, true))
            << test::show(a) << " vs " << test::show(b) << ", n = " << n;
    }
}

// Bytes at the edges of the folded range, a lead byte, and the byte that
// tells unsigned from signed order.
const std::string hostile = "@AZ[`az\x82\xff";

TEST(Compare, AgreesWithReferenceOnEveryShortString)
{
    std::vector<std::unique_ptr<test::guarded_string>> strings;
    std::vector<std::string> texts = {""};
    for (std::size_t length = 1, first = 0; length <= 3; ++length) {
        const std::size_t last = texts.size();
        for (std::size_t i = first; i < last; ++i)
            for (char c : hostile)
                texts.push_back(texts[i] + c);
        first = last;
    }
    for (const std::string &t : texts)
        strings.push_back(std::make_unique<test::guarded_string>(t));
    for (auto &a : strings)
        for (auto &b : strings)
            expect_all_agree(a->str(), b->str(), 4);
}

// Seeded: WORDLOOM_TEST_SEED replays a run.
unsigned test_seed()
{
    if (const char *env = std::getenv("WORDLOOM_TEST_SEED"))
        return static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    return std::random_device{}();
}

TEST(Compare, AgreesWithReferenceOnRandomStrings)
{
    const unsigned seed = test_seed();
    SCOPED_TRACE("WORDLOOM_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::string alphabet = hostile + "\x83\x41\x61";

    for (int round = 0; round < 3000; ++round) {
        // Long common prefixes of varied length, so a difference or an end
        // falls at every offset within a machine word.
        std::string a;
        for (std::size_t n = pick(40); n > 0; --n)
            a += alphabet[pick(alphabet.size())];
        std::string b = a;
        switch (pick(4)) {
        case 0:
            if (!b.empty())
                b[pick(b.size())] = alphabet[pick(alphabet.size())];
            break;
        case 1:
            b.resize(pick(b.size() + 1));
            break;
        case 2:
            b += alphabet[pick(alphabet.size())];
            break;
        default:
            break;
        }
        if (pick(2) != 0)
            std::swap(a, b);
        test::guarded_string ga(a), gb(b);
        expect_all_agree(ga.str(), gb.str(), static_cast<unsigned>(std::max(a.size(), b.size()) + 1));
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
