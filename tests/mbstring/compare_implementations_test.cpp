// Every comparison implementation compiled in (scalar, vector, ...) against
// the byte-by-byte reference on long seeded random strings, each ending
// right before a guard page: a difference, a change of case or an end
// falls anywhere in the first windows the kernels measure.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mbstring/compare.h"
#include "reference/mbstring_reference.h"
#include "support/guarded.h"
#include "support/random.h"

namespace {

TEST(CompareImplementations, AgreeWithTheReference)
{
    const std::uint32_t seed = test::test_seed(20261216);
    SCOPED_TRACE("WORDLOOM_TEST_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    // Picks from 0 to n - 1, so n must be at least 1; zero would wrap around to the largest size.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string alphabet = "AZaz@[`{09 \x82\x83\xff"
                                 "KmQw";

    for (int round = 0; round < 200; ++round) {
        // At least one byte long, which keeps the pick of a position below valid.
        std::string a;
        for (std::size_t n = 1 + pick(20000); n > 0; --n)
            a += alphabet[pick(alphabet.size())];
        const std::size_t at = pick(a.size());
        // changed differs from a at one place at most, since the byte drawn may be the same one.
        // cased flips each letter from that place on, so it equals a when folding and differs at
        // the first flipped letter otherwise.
        std::string changed = a, cased = a;
        changed[at] = alphabet[pick(alphabet.size())];
        // Setting bit 0x20 maps both cases onto 'a' to 'z'. The neighbours stay out: '@' becomes
        // 0x60, just below 'a', and '[' becomes '{', just above 'z'.
        for (std::size_t i = at; i < cased.size(); ++i)
            if ((cased[i] | 0x20) >= 'a' && (cased[i] | 0x20) <= 'z')
                cased[i] = static_cast<char>(cased[i] ^ 0x20);
        const std::string others[] = {a, changed, cased, a.substr(0, at), a + 'x'};
        for (const std::string &other : others) {
            test::guarded_string ga(a), gb(other);
            const auto *x = reinterpret_cast<const unsigned char *>(ga.str());
            const auto *y = reinterpret_cast<const unsigned char *>(gb.str());
            // All the variants share their first at bytes, so limit at must give equality and at +
            // 1 is the first limit that can reach a difference. The last limit takes in the
            // terminator of a.
            for (const std::size_t limit : {wl::no_limit, at, at + 1, a.size() + 1})
                for (const bool fold : {false, true}) {
                    const int expected = reference::compare(ga.str(), gb.str(), limit, fold);
                    for (const wl::compare_implementation &with : wl::compare_implementations()) {
                        ASSERT_EQ(wl::compare_bytes(x, y, limit, fold, with), expected)
                            << with.name << ", difference at " << at << ", limit " << limit << ", fold " << fold;
                        // Swapping the arguments must negate the exact value, not just the sign,
                        // because a result is the difference of the two bytes.
                        ASSERT_EQ(wl::compare_bytes(y, x, limit, fold, with), -expected)
                            << with.name << ", reversed, difference at " << at << ", limit " << limit;
                    }
                }
        }
    }
}

}  // namespace
