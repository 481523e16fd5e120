// euc2sjis and jis2sjis against their step-by-step references on seeded
// random strings of up to a few hundred bytes.  The conversions work
// through long text sixteen bytes at a time, so the strings are built from
// pieces that put runs of pairs, odd runs of lead bytes, invalid pairs,
// escapes and the terminator across every block boundary.  Each string
// ends right before a guard page, and the whole buffer is compared.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "convert/convert_text.h"
#include "reference/convert_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "support/random.h"
#include "wordloom.h"

namespace {

template <char *(*convert)(char *), std::string (*expect)(std::string)>
void agrees_with_reference(std::string (*text)(std::mt19937 &, std::size_t))
{
    const std::uint32_t seed = test::test_seed(20240601);
    SCOPED_TRACE("WORDLOOM_TEST_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 3000; ++round) {
        // Every length up to five blocks, then longer ones, long enough for
        // the removed escapes to put the write position well behind the
        // read position.
        const std::size_t length = round < 1500 ? static_cast<std::size_t>(round % 81) : test::below(rng, 2000);
        const std::string input = text(rng, length);
        test::guarded_string s(input);
        ASSERT_EQ(convert(s.str()), s.str());
        const std::string expected = test::korean ? input + '\0' : expect(input + '\0');
        ASSERT_EQ(s.bytes(), expected) << test::show(input);
    }
}

TEST(ConvertDifferential, EucAgreesWithTheReference)
{
    agrees_with_reference<euc2sjis, reference::euc_to_sjis>(test::euc_text);
}

TEST(ConvertDifferential, LongEucRunsAgreeWithTheReference)
{
    agrees_with_reference<euc2sjis, reference::euc_to_sjis>(test::long_run_euc_text);
}

TEST(ConvertDifferential, JisAgreesWithTheReference)
{
    agrees_with_reference<jis2sjis, reference::jis_to_sjis_text>(test::jis_text);
}

TEST(ConvertDifferential, LongJisRunsAgreeWithTheReference)
{
    agrees_with_reference<jis2sjis, reference::jis_to_sjis_text>(test::long_run_jis_text);
}

// Text that shrinks to a quarter at its end: one pair per run, after a
// long stretch with many escapes removed.  Whatever the conversion writes
// ahead of its result has to be overwritten, or put back, by the time the
// result ends.
TEST(ConvertDifferential, JisEndingInShortRuns)
{
    std::string stretch;
    for (int i = 0; i < 40; ++i)
        stretch += "\x1b$B$\"F|\x1b(Bab";
    for (std::size_t runs = 0; runs <= 40; ++runs) {
        for (const char *last : {"", "x", "\x1b$B!"}) {
            std::string input = stretch;
            for (std::size_t k = 0; k < runs; ++k)
                input += "\x1b$B!!\x1b(B";
            input += last;
            test::guarded_string s(input);
            jis2sjis(s.str());
            const std::string expected = test::korean ? input + '\0' : reference::jis_to_sjis_text(input + '\0');
            ASSERT_EQ(s.bytes(), expected) << runs << " short runs, then " << test::show(last);
        }
    }
}

}  // namespace
