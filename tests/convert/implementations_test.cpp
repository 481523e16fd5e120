// Every conversion implementation compiled in (scalar, SSE2, ...) against
// the step-by-step references on long seeded random strings, each ending
// right before a guard page; the whole buffer is compared, so bytes left
// behind the new terminator count too.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>

#include "convert/convert_text.h"
#include "convert/euc_to_sjis.h"
#include "convert/jis_text_to_sjis.h"
#include "reference/convert_reference.h"
#include "support/guarded.h"
#include "support/random.h"
#include "support/show.h"

namespace {

template <class Implementation>
void every_implementation_agrees(std::span<const Implementation> implementations,
                                 unsigned char *(*convert)(unsigned char *, const Implementation &) noexcept,
                                 std::string (*expect)(std::string), std::string (*text)(std::mt19937 &, std::size_t))
{
    const std::uint32_t seed = test::test_seed(20261216);
    SCOPED_TRACE("WORDLOOM_TEST_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 400; ++round) {
        // Short strings end inside the first blocks; long ones run the
        // kernels for thousands of bytes before they hand over.
        const std::size_t length = round < 200 ? static_cast<std::size_t>(round) : test::below(rng, 5000);
        const std::string input = text(rng, length);
        const std::string expected = expect(input + '\0');
        for (const Implementation &with : implementations) {
            SCOPED_TRACE(with.name);
            test::guarded_string s(input);
            convert(reinterpret_cast<unsigned char *>(s.str()), with);
            ASSERT_EQ(s.bytes(), expected) << test::show(input);
        }
    }
}

TEST(ConvertImplementations, EucAgreesWithTheReference)
{
    every_implementation_agrees(wl::euc_implementations(), wl::euc_to_sjis, reference::euc_to_sjis, test::euc_text);
}

TEST(ConvertImplementations, LongEucRunsAgreeWithTheReference)
{
    every_implementation_agrees(wl::euc_implementations(), wl::euc_to_sjis, reference::euc_to_sjis,
                                test::long_run_euc_text);
}

TEST(ConvertImplementations, JisAgreesWithTheReference)
{
    every_implementation_agrees(wl::jis_implementations(), wl::jis_text_to_sjis, reference::jis_to_sjis_text,
                                test::jis_text);
}

TEST(ConvertImplementations, OrdinaryJisAgreesWithTheReference)
{
    every_implementation_agrees(wl::jis_implementations(), wl::jis_text_to_sjis, reference::jis_to_sjis_text,
                                test::ordinary_jis_text);
}

TEST(ConvertImplementations, LongJisRunsAgreeWithTheReference)
{
    every_implementation_agrees(wl::jis_implementations(), wl::jis_text_to_sjis, reference::jis_to_sjis_text,
                                test::long_run_jis_text);
}

}  // namespace
