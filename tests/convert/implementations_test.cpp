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

// The pieces of 7-bit JIS whose handling a block-wide step works out from
// bit masks, each put at every place of two blocks, after plain bytes or
// inside a run at either place of a pair, and followed by enough ordinary
// text for the kernels to take the blocks around it, or by little.  Every
// implementation against the reference.
TEST(ConvertImplementations, JisPiecesAtEveryPlaceOfABlock)
{
    std::string long_run = "\x1b$@";
    for (char cell = 0x21; cell < 0x71; ++cell)
        long_run += {'$', cell};
    long_run += "\x1b(J";
    const struct {
        std::string piece;
        const char *why;
    } pieces[] = {
        {"\x1b$B!!\x1b(B", "a run of one pair"},
        {long_run, "a run across the block's end"},
        {"\x1b(B\x1b(J", "closing sequences outside a run, copied"},
        {"\x1b$B\x1b(B!!\x1b(B", "a run closed at once, its closing sequence a pair"},
        {"\x1b$B!!!\x1b(B!\x1b(B", "a closing sequence in the middle of a pair"},
        {"\x1b$B!!\r\n$\"\x1b(B", "a line end in a run, two zero bytes"},
        {"\x1b$B!!\x1b$B$\"\x1b(B", "an opening sequence in a run, a pair"},
        {"\x1b$A\x1bK\x1b", "other escapes, copied"},
        {"\x1b$B!!~~\x7f!\x1b(B", "a byte outside the JIS range in a run"},
        {"\x1b(B" + std::string(160, 'a'), "a run closed before two blocks of ASCII in the JIS range"},
    };
    // Plain bytes before the piece, or a run of pairs that the piece
    // begins at either place of.
    const struct {
        const char *opening;
        char filler;
    } befores[] = {{"", 'a'}, {"\x1b$B", '!'}};
    std::string ordinary;
    while (ordinary.size() < 300)
        ordinary += "word \x1b$B$\"F|$N\x1b(B, ";
    for (const auto &[piece, why] : pieces) {
        for (const auto &[opening, filler] : befores) {
            for (std::size_t place = 0; place < 130; ++place) {
                for (const std::string &after : {ordinary, std::string("z")}) {
                    const std::string input = opening + std::string(place, filler) + piece + after;
                    const std::string expected = reference::jis_to_sjis_text(input + '\0');
                    for (const wl::jis_implementation &with : wl::jis_implementations()) {
                        test::guarded_string s(input);
                        wl::jis_text_to_sjis(reinterpret_cast<unsigned char *>(s.str()), with);
                        ASSERT_EQ(s.bytes(), expected)
                            << with.name << ": " << why << " at " << place << ", " << test::show(input);
                    }
                }
            }
        }
    }
}

}  // namespace
