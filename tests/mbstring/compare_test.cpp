// The four comparisons: exact results on chosen rows, then agreement with a
// byte-by-byte reference on every short string over a hostile alphabet and
// on seeded random strings.  Every string ends right before a guard page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "reference/mbstring_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "support/random.h"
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
    test::guarded_string a("Mixed\x82\xa0"
                           "Case");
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

// A fresh seed each run, unless WORDLOOM_TEST_SEED replays one.
unsigned test_seed() { return test::test_seed(std::random_device{}()); }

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

// Long strings, so that differences, case changes and ends fall on each
// seam of the comparison: the bytes compared one by one at the start, the
// 16-byte blocks and 64-byte rounds, the windows of 4 KiB and 16 KiB that
// are measured before they are read, and the guard page after each string.
TEST(Compare, AgreesWithReferenceAcrossEverySeam)
{
    const unsigned seed = test_seed();
    SCOPED_TRACE("WORDLOOM_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::string alphabet = "AZaz@[`{09 \x82\x83\xff"
                                 "KmQw";
    const std::size_t head = 8, window = 4096;
    const std::size_t seams[] = {head, head + 16, head + 64, head + window, head + 5 * window, 4095, 8192};
    const std::size_t unlimited = static_cast<std::size_t>(-1);

    for (const std::size_t seam : seams) {
        for (std::size_t at = seam - 2; at <= seam + 2; ++at) {
            std::string a;
            for (std::size_t n = at + 1 + pick(40); n > 0; --n)
                a += alphabet[pick(alphabet.size())];
            // At the seam a letter or a byte 0x20 away from a letter's
            // neighbour, so that flipping bit 0x20 there changes case or
            // makes a real difference.
            const std::string edges = "AZaz@[`{";
            a[at] = pick(2) == 0 ? edges[pick(edges.size())] : static_cast<char>('a' + pick(26));
            std::string changed = a, cased = a;
            changed[at] = alphabet[pick(alphabet.size())];
            for (char &c : cased)
                if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
                    c = static_cast<char>(c ^ 0x20);
            cased[at] = static_cast<char>(a[at] ^ 0x20);
            const std::string variants[] = {a, changed, cased, a.substr(0, at), a + alphabet[pick(alphabet.size())]};
            for (const std::string &other : variants) {
                test::guarded_string ga(a), gb(other);
                for (int order = 0; order < 2; ++order) {
                    const char *x = order == 0 ? ga.str() : gb.str();
                    const char *y = order == 0 ? gb.str() : ga.str();
                    const std::string what = "at " + std::to_string(at) + ", lengths " +
                                             std::to_string(std::strlen(x)) + " and " + std::to_string(std::strlen(y));
                    ASSERT_EQ(mbstrcmp(x, y), reference::strcmp_sign(x, y)) << what;
                    ASSERT_EQ(mbstricmp(x, y), reference::compare(x, y, unlimited, true)) << what;
                    for (const std::size_t n : {at - 1, at, at + 1, at + 2, std::size_t{0xFFFFFFFFu}}) {
                        const unsigned count = static_cast<unsigned>(n);
                        ASSERT_EQ(mbstrncmp(x, y, count), reference::compare(x, y, n, false)) << what << ", n " << n;
                        ASSERT_EQ(mbstrnicmp(x, y, count), reference::compare(x, y, n, true)) << what << ", n " << n;
                    }
                }
            }
        }
    }
}

}  // namespace
