// euc2sjis and jis2sjis against their step-by-step references on seeded
// random strings of up to a few hundred bytes.  The conversions work
// through long text sixteen bytes at a time, so the strings are built from
// pieces that put runs of pairs, odd runs of lead bytes, invalid pairs,
// escapes and the terminator across every block boundary.  Each string
// ends right before a guard page, and the whole buffer is compared.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "reference/convert_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "support/random.h"
#include "wordloom.h"

namespace {

std::size_t below(std::mt19937 &rng, std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

std::string pick_bytes(std::mt19937 &rng, std::size_t count, const std::string &from)
{
    std::string out;
    for (; count > 0; --count)
        out += from[below(rng, from.size())];
    return out;
}

std::string bytes_between(std::mt19937 &rng, std::size_t count, unsigned low, unsigned high)
{
    std::string out;
    for (; count > 0; --count)
        out += static_cast<char>(low + below(rng, high - low + 1));
    return out;
}

// EUC-JP: valid pairs, runs of lead bytes of any length, the bytes at the
// edges of the lead classes (0x8E, 0x8F, 0x90, 0x9F, 0xA0, 0xA1, 0xDF,
// 0xE0, 0xFE, 0xFF), and ASCII.
std::string euc_text(std::mt19937 &rng, std::size_t length)
{
    std::string s;
    while (s.size() < length) {
        switch (below(rng, 4)) {
        case 0: s += bytes_between(rng, 2 * below(rng, 12), 0xA1, 0xFE); break;
        case 1: s += bytes_between(rng, below(rng, 24), 0x8E, 0xFF); break;
        case 2: s += pick_bytes(rng, 1 + below(rng, 4), "\x8d\x8e\x8f\x90\x9f\xa0\xa1\xdf\xe0\xfe\xff\x7f\x80"); break;
        default: s += pick_bytes(rng, below(rng, 10), "ab \r\n"); break;
        }
    }
    s.resize(length);
    return s;
}

// 7-bit JIS: the opening and closing escapes, other escapes, cut-off
// escapes, runs of bytes from the JIS range and a little around it, line
// ends and 8-bit bytes inside runs, and ASCII between them.
std::string jis_text(std::mt19937 &rng, std::size_t length)
{
    static const char *const escapes[] = {"\x1b$B", "\x1b$@", "\x1b(B", "\x1b(J", "\x1b(I", "\x1b$A", "\x1b$", "\x1b"};
    std::string s;
    while (s.size() < length) {
        switch (below(rng, 4)) {
        case 0: s += escapes[below(rng, 8)]; break;
        case 1: s += bytes_between(rng, 2 * below(rng, 14), 0x21, 0x7E); break;
        case 2: s += pick_bytes(rng, 1 + below(rng, 3), "\x20\x7f\x0d\x0a\xa1\x1b!~"); break;
        default: s += pick_bytes(rng, below(rng, 8), "abc ("); break;
        }
    }
    s.resize(length);
    return s;
}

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
        const std::size_t length = round < 1500 ? static_cast<std::size_t>(round % 81) : below(rng, 2000);
        const std::string input = text(rng, length);
        test::guarded_string s(input);
        ASSERT_EQ(convert(s.str()), s.str());
        const std::string expected = test::korean ? input + '\0' : expect(input + '\0');
        ASSERT_EQ(s.bytes(), expected) << test::show(input);
    }
}

TEST(ConvertDifferential, EucAgreesWithTheReference)
{
    agrees_with_reference<euc2sjis, reference::euc_to_sjis>(euc_text);
}

TEST(ConvertDifferential, JisAgreesWithTheReference)
{
    agrees_with_reference<jis2sjis, reference::jis_to_sjis_text>(jis_text);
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
