// The byte search under both substring searches: occurrences in order
// through each filter kernel and through its linear fallback, with an
// occurrence test that turns most occurrences down, as mbstrstr's does.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/block_scan.h"
#include "core/find_bytes.h"
#include "support/guarded.h"
#include "support/random.h"
#include "support/show.h"

namespace {

struct every_kth {
    std::size_t k, r;
};

bool accepts(void *context, std::size_t offset) noexcept
{
    const auto *rule = static_cast<const every_kth *>(context);
    return offset % rule->k == rule->r;
}

// The first occurrence at an offset the rule accepts, trying each offset.
long literal_find(const std::string &text, const std::string &pattern, const every_kth &rule)
{
    for (std::size_t at = 0; at + pattern.size() <= text.size(); ++at)
        if (text.compare(at, pattern.size(), pattern) == 0 && at % rule.k == rule.r)
            return static_cast<long>(at);
    return -1;
}

long find(const std::string &text, const std::string &pattern, every_kth rule,
          const wl::block_scan_implementation &with)
{
    test::guarded_string t(text);
    const auto *bytes = reinterpret_cast<const unsigned char *>(t.str());
    const auto *p = reinterpret_cast<const unsigned char *>(pattern.data());
    const std::size_t found =
        wl::find_bytes(bytes, p, pattern.size(), wl::choose_probes(p, pattern.size()), {accepts, &rule}, with);
    return found == wl::no_occurrence ? -1 : static_cast<long>(found);
}

std::string repeat(const std::string &unit, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += unit;
    return out;
}

TEST(FindBytes, ProbesAreTwoOffsetsInsideThePattern)
{
    const std::string patterns[] = {"ab", "aa", "the purple lotus", "\x82\xa0\x82\xa0", repeat("z", 300) + "q"};
    for (const std::string &pattern : patterns) {
        const auto probes = wl::choose_probes(reinterpret_cast<const unsigned char *>(pattern.data()), pattern.size());
        EXPECT_LT(probes.near, probes.far) << test::show(pattern);
        EXPECT_LT(probes.far, pattern.size()) << test::show(pattern);
    }
}

// Texts whose occurrences overlap, repeat with the pattern's period, or
// nearly match at every offset, long enough for the filter to give up and
// the two-way search to take over; each searched under rules that turn
// down all but every k-th offset.
TEST(FindBytes, OccurrencesInOrderUnderARule)
{
    const struct {
        const char *why;
        std::string text, pattern;
    } cases[] = {
        {"periodic pattern in its own period", repeat("ab", 20000), repeat("ab", 100)},
        {"pattern of one byte value", repeat("a", 30000), repeat("a", 300)},
        {"near-matches that fail at the end", repeat("a", 30000) + "b", repeat("a", 200) + "b"},
        {"near-matches that fail at the start", repeat("a", 30000), "b" + repeat("a", 200)},
        {"near-matches in a period", repeat("abc", 10000) + "abd", repeat("abc", 70) + "abd"},
        {"pattern with a short period inside", repeat("aab", 10000), "aabaabaaba" + repeat("ab", 50)},
        {"two bytes", repeat("xy", 20000), "yx"},
        {"pattern without a period, occurrences as close as they come, after near-matches",
         repeat(repeat("a", 99) + "c" + repeat("b", 100), 60) + repeat(repeat("a", 100) + "b", 30),
         repeat("a", 100) + "b"},
    };
    for (const auto &c : cases) {
        for (const every_kth rule :
             {every_kth{1, 0}, every_kth{3, 1}, every_kth{3, 2}, every_kth{7, 5}, every_kth{1000, 999}}) {
            SCOPED_TRACE(std::string(c.why) + ", offsets " + std::to_string(rule.r) + " mod " + std::to_string(rule.k));
            for (const wl::block_scan_implementation &with : wl::block_scan_implementations())
                EXPECT_EQ(find(c.text, c.pattern, rule, with), literal_find(c.text, c.pattern, rule)) << with.name;
        }
    }
}

// The text is measured in stretches ahead of the filter: an occurrence
// that lies across the end of a stretch, or ends right at the text's end,
// is found by every kernel, whatever the pattern's length.
TEST(FindBytes, OccurrencesAcrossTheStretchesMeasured)
{
    const std::string filler = repeat("the quick brown fox ", 2000);
    for (const std::size_t m : {2, 9, 40, 130}) {
        const std::string pattern = "Q" + repeat("z", m - 2) + "J";
        for (const std::size_t end : {1024, 2048, 3072, 5120, 8192, 16384, 38000}) {
            for (const std::size_t at : {end - m - 1, end - m, end - m / 2, end - 1, end}) {
                std::string text = filler.substr(0, at) + pattern + filler.substr(0, 200);
                SCOPED_TRACE("pattern of " + std::to_string(m) + " bytes at " + std::to_string(at));
                for (const wl::block_scan_implementation &with : wl::block_scan_implementations()) {
                    EXPECT_EQ(find(text, pattern, {1, 0}, with), static_cast<long>(at)) << with.name;
                    text.resize(at + m);
                    EXPECT_EQ(find(text, pattern, {1, 0}, with), static_cast<long>(at)) << with.name << ", at the end";
                    text.pop_back();
                    EXPECT_EQ(find(text, pattern, {1, 0}, with), -1) << with.name << ", cut by the end";
                    text = filler.substr(0, at) + pattern + filler.substr(0, 200);
                }
            }
        }
    }
}

TEST(FindBytes, AgreesWithTheLiteralSearchOnRandomText)
{
    const std::uint32_t seed = test::test_seed(9);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with WORDLOOM_TEST_SEED)");
    std::mt19937 rng(seed);
    for (int round = 0; round < 2000; ++round) {
        // Two letters give many occurrences and near-matches.
        std::string text = round % 2 == 0 ? test::random_text(rng, 300) : std::string(rng() % 3000, 'a');
        for (char &c : text)
            if (round % 2 == 1 && rng() % 8 == 0)
                c = 'b';
        if (text.size() < 2)
            continue;
        const std::size_t from = rng() % (text.size() - 1);
        const std::size_t m = 2 + rng() % std::min<std::size_t>(text.size() - from - 1, 80);
        std::string pattern = text.substr(from, m);
        if (rng() % 3 == 0)
            pattern[rng() % m] ^= 1;
        const every_kth rule{1 + rng() % 4, 0};
        for (const wl::block_scan_implementation &with : wl::block_scan_implementations())
            ASSERT_EQ(find(text, pattern, rule, with), literal_find(text, pattern, rule))
                << with.name << ", round " << round << ": " << test::show(pattern) << " in " << test::show(text);
    }
}

}  // namespace
