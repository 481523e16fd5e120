// The probe choice applied sixteen candidates at once agrees with the rule
// applied one candidate at a time, on patterns made to tie: few byte
// values, of equal and unequal rarity, at lengths around the candidates'
// span and around the longest pattern the fast way takes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/probes.h"
#include "support/random.h"
#include "support/show.h"

namespace {

TEST(Probes, SixteenAtOnceAgreesWithOneAtATime)
{
    const std::uint32_t seed = test::test_seed(23);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with WORDLOOM_TEST_SEED)");
    std::mt19937 rng(seed);
    // Byte values of equal rarity ('h' and 'i', the lead bytes 0x88 and
    // 0x89), of different rarity, and one never seen in text.
    const std::string alphabets[] = {"hi", "ae t", "\x82\x88\x89\xA0", "zQ\xFD", "hi\x88\x89 \xFD"};
    const std::size_t lengths[] = {2, 3, 8, 15, 16, 17, 18, 31, 64, 300, 0xFFFE, 0xFFFF, 0x10010};
    for (int round = 0; round < 20000; ++round) {
        const std::string &alphabet = alphabets[rng() % std::size(alphabets)];
        const std::size_t m = round % 50 == 0 ? lengths[rng() % std::size(lengths)] : 2 + rng() % 40;
        std::string pattern(m, ' ');
        for (char &c : pattern)
            c = alphabet[rng() % alphabet.size()];
        const auto *p = reinterpret_cast<const unsigned char *>(pattern.data());
        const wl::probe_pair fast = wl::choose_probes(p, m);
        const wl::probe_pair rule = wl::choose_probes_one_at_a_time(p, m);
        ASSERT_EQ(fast.near, rule.near) << test::show(pattern.substr(0, 40)) << ", " << m << " bytes";
        ASSERT_EQ(fast.far, rule.far) << test::show(pattern.substr(0, 40)) << ", " << m << " bytes";
    }
}

}  // namespace
