// The substring search and the sentence-mark search on their own, with the
// bytes before the start position that only the library's callers see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "reference/search_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "support/random.h"
#include "text/sentence.h"

namespace {

const unsigned char *u(const char *s) { return reinterpret_cast<const unsigned char *>(s); }

// Byte by byte, obviously right.
long naive_find(const std::string &s, const std::string &t)
{
    const char *const found = reference::find_bytes(s.c_str(), t.c_str());
    return found == nullptr ? -1 : static_cast<long>(found - s.c_str());
}

// Searches a guarded copy of the text, where a read past the terminator faults. The result is an
// offset, or -1 for no match, because naive_find searches a different copy and pointers into the
// two could not be compared.
long found_at(const test::guarded_string &s, const std::string &t)
{
    const unsigned char *p = wl::find_substring(u(s.data()), u(t.c_str()));
    return p == nullptr ? -1 : static_cast<long>(p - u(s.data()));
}

TEST(FindSubstring, Cases)
{
    // The text with 0x82 is written as two literals because a hex escape takes in every hex digit
    // after it, and the letter a is one.
    const struct {
        std::string s, t;
        long expected;
    } cases[] = {
        {"abcabd", "abd", 3},
        {"aab", "ab", 1},
        {"ab", "abc", -1},
        {"abc", "", 0},
        {"", "", 0},
        {"", "a", -1},
        {"abc", "c", 2},
        {"abc", "abc", 0},
        {"abcab", "abx", -1},
        {"\x82\x61" "a", "a", 1},  // byte-wise: the second byte matches first
        {"aaaa", "aaa", 0},
    };
    for (const auto &c : cases) {
        test::guarded_string s(c.s);
        EXPECT_EQ(found_at(s, c.t), c.expected) << test::show(c.s) << " / " << test::show(c.t);
    }
}

TEST(FindSubstring, AgreesWithByteByByteSearch)
{
    const std::uint32_t seed = test::test_seed(20240601u);
    SCOPED_TRACE("WORDLOOM_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // Few byte values and short strings make matches and near matches frequent. Lengths run from 0
    // to 12 for the text and from 0 to 4 for the phrase, so empty strings and phrases longer than
    // the text can occur too.
    const std::string alphabet = "ab\x82 ";
    auto make = [&](std::size_t max) {
        std::string r(random() % (max + 1), 'a');
        for (char &ch : r)
            ch = alphabet[random() % alphabet.size()];
        return r;
    };
    for (int i = 0; i < 2000; ++i) {
        const std::string s = make(12), t = make(4);
        test::guarded_string guarded(s);
        ASSERT_EQ(found_at(guarded, t), naive_find(s, t))
            << "seed " << seed << ": " << test::show(s) << " / " << test::show(t);
    }
}

TEST(SentenceEnd, BytesBeforeTheStartAreRead)
{
    // The search begins at start, but bytes before it still decide whether a mark counts. For
    // ".a.b" from 2 in mode 1, the period at 2 has another one two bytes back, at 0, so it is
    // passed over and the answer is the terminator at 4. In "xa.b" that earlier byte is x, and the
    // answer is 2.
    const struct {
        const char *why;
        std::string buffer;
        int start, mode;
        long expected;  // offset in the buffer
    } cases[] = {
        {"quote before a comma at the start", "\",x", 1, 0, 1},
        {"quote before a comma, start after it", "\",x", 2, 0, 3},
        {"period two bytes before a period at the start", ".a.b", 2, 1, 4},
        {"a later period still counts", ".a.bc.", 2, 1, 5},
        {"no period before the start", "xa.b", 2, 1, 2},
        {"the buffer begins one byte before the period", "a.b", 1, 1, 1},
        {"mode 0 ignores plain periods", ".a.b", 2, 0, 4},
    };
    for (const auto &c : cases) {
        test::guarded_string buffer(c.buffer);
        const unsigned char *base = u(buffer.data());
        // Measured from the buffer's beginning, not from start, so a mark right at the start gives
        // start itself.
        EXPECT_EQ(wl::sentence_end(c.mode, base, base + c.start) - base, c.expected) << c.why;
    }
}

}  // namespace
