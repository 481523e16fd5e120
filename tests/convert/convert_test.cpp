// euc2sjis and jis2sjis: in place in the Japanese build, untouched in the
// Korean build.  Every buffer is compared whole, so bytes the conversion
// must leave alone behind its terminator are checked too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

// An expected string that holds zero bytes is built with an explicit length, because the plain
// literal constructor stops at the first NUL and would shorten it.
struct euc_case {
    const char *why;
    std::string text;
    std::string japanese;  // the whole string after conversion, same length
};

// GoogleTest finds this by argument-dependent lookup, so it must share the namespace of euc_case;
// a failing parameter then prints as its description instead of raw bytes.
void PrintTo(const euc_case &c, std::ostream *os) { *os << c.why; }

// A pair that is no code turns into two zero bytes, so the length holds. Pairing runs from the
// left: in A4 A4 A2 the first two bytes become 82 A2 and the A2 left before the terminator becomes
// 0. Literals are split where a hex digit follows an escape, since "\xbdab" would read as one
// escape.
const euc_case euc_cases[] = {
    {"pairs and ASCII", "\xa4\xa2\xa5\xa2\xc9\xbd" "ab", "\x82\xa0\x83\x41\x95\x5c" "ab"},
    {"first and last JIS X 0208 codes", "\xa1\xa1\xfe\xfe", "\x81\x40\xef\xfc"},
    {"half-width katakana is no JIS X 0208 code", "x\x8e\xb1y", std::string("x\0\0y", 4)},
    {"0x90-0x9F lead a pair that is no code", "\x90\xa1\x9f\xfe" "z", std::string("\0\0\0\0z", 5)},
    {"0x8F stays, the pair after it converts", "\x8f\xb0\xa1", "\x8f\x88\x9f"},
    {"lead byte before ASCII", "\xa4" "Ay", std::string("\0\0y", 3)},
    {"second byte 0xA0", "\xa1\xa0" "b", std::string("\0\0b", 3)},
    {"second byte 0xFF", "\xa1\xff" "b", std::string("\0\0b", 3)},
    {"second byte below 0x80 borrows", "\xa1\x10" "b", std::string("\0\0b", 3)},
    {"the walk goes on behind a zeroed pair", "\x8e\xb1\xa4\xa2", std::string("\0\0\x82\xa0", 4)},
    {"lone lead byte before the terminator", "a\xa4", std::string("a\0", 2)},
    {"lone 0x8E before the terminator", "a\x8e", std::string("a\0", 2)},
    {"pairs are taken from the left", "\xa4\xa4\xa2", std::string("\x82\xa2\0", 3)},
    {"0xA0 and 0xFF stand alone", "\xa0\xa4\xa2\xff\xa4\xa2", "\xa0\x82\xa0\xff\x82\xa0"},
    {"bytes below 0x8E and 0x8F stand alone", "\x80\x8d\x8f", "\x80\x8d\x8f"},
    {"0x8F before the terminator", "a\x8f", "a\x8f"},
    {"control bytes and escapes pass", "\x1b$B\r\n\t~\\", "\x1b$B\r\n\t~\\"},
    {"empty", "", ""},
};

class EucTest : public testing::TestWithParam<euc_case> {};

TEST_P(EucTest, InPlace)
{
    const euc_case &c = GetParam();
    test::guarded_string s(c.text);
    // On char pointers EXPECT_EQ compares addresses, so this checks only that the argument itself
    // comes back, in both builds.
    EXPECT_EQ(euc2sjis(s.str()), s.str());
    const std::string &expected = test::korean ? c.text : c.japanese;
    EXPECT_EQ(s.bytes(), expected + '\0') << c.why << ": " << test::show(s.bytes());
}

INSTANTIATE_TEST_SUITE_P(Strings, EucTest, testing::ValuesIn(euc_cases));

// A macro rather than a constant, so that it joins with the neighbouring string literals.
#define ESC "\x1b"

struct jis_case {
    const char *why;
    std::string text;
    std::string japanese;  // the converted text, before the terminator written
};

void PrintTo(const jis_case &c, std::ostream *os) { *os << c.why; }

// A closing escape is recognised only on a pair boundary and after at least one pair. In the empty
// run, ESC and ( form an invalid pair and give 0 0, B and a give 91 DF, and the b left before the
// terminator is dropped.
const jis_case jis_cases[] = {
    {"run closed by ESC ( B", ESC "$B$\"F|" ESC "(Babc", "\x82\xa0\x93\xfa" "abc"},
    {"run opened by ESC $ @, closed by ESC ( J", "x" ESC "$@$\"" ESC "(Jy", "x\x82\xa0y"},
    {"edge codes", ESC "$B!!^~_!~~" ESC "(B", "\x81\x40\x9f\xfc\xe0\x40\xef\xfc"},
    {"two runs", ESC "$B$\"" ESC "(B-" ESC "$B$\"" ESC "(B", "\x82\xa0-\x82\xa0"},
    {"closing escapes outside a run are ordinary", "a" ESC "(Bb" ESC "(Ic", "a" ESC "(Bb" ESC "(Ic"},
    {"other escapes outside a run are ordinary", ESC "$A" ESC "$(D" ESC "K", ESC "$A" ESC "$(D" ESC "K"},
    {"line end inside a run", ESC "$B$\"\r\n$\"" ESC "(Bz", std::string("\x82\xa0\0\0\x82\xa0z", 7)},
    {"start sequence inside a run is a pair", ESC "$B$\"" ESC "$B$\"" ESC "(B",
     std::string("\x82\xa0\0\0\x91\xa2\0\0\x84\xc0", 10)},
    {"8-bit pair inside a run", ESC "$B\xa4\xa2" ESC "(B", std::string("\0\0", 2)},
    {"8-bit bytes outside a run", "\x82\xa0\xfe", "\x82\xa0\xfe"},
    {"run never closed", ESC "$B$\"F|", "\x82\xa0\x93\xfa"},
    {"terminator inside a pair", ESC "$B$\"F", "\x82\xa0"},
    {"closing sequence off the pair boundary", ESC "$B$\"F" ESC "(B", std::string("\x82\xa0\0\0\x84\xc0", 6)},
    {"empty run swallows its closing sequence", ESC "$B" ESC "(Bab", std::string("\0\0\x91\xdf", 4)},
    {"start sequence before the terminator", "ab" ESC "$B", "ab"},
    {"cut-off escape outside a run", "a" ESC "$", "a" ESC "$"},
    {"cut-off closing escape inside a run", ESC "$B$\"" ESC "(", std::string("\x82\xa0\0\0", 4)},
    {"empty", "", ""},
};

class JisTest : public testing::TestWithParam<jis_case> {};

TEST_P(JisTest, InPlace)
{
    const jis_case &c = GetParam();
    test::guarded_string s(c.text);
    EXPECT_EQ(jis2sjis(s.str()), s.str());
    // Starts as the untouched input, which is the whole Korean answer. For "ab" ESC "$B" the
    // Japanese build overlays a, b, NUL on the first three of six bytes, so $, B and the old
    // terminator must remain. The overlay keeps the size only while the converted text is no
    // longer than the input.
    std::string expected = c.text + '\0';
    // The bytes after the new terminator are the input's, never written.
    if (test::japanese)
        expected.replace(0, c.japanese.size() + 1, c.japanese + '\0');
    EXPECT_EQ(s.bytes(), expected) << c.why << ": " << test::show(s.bytes());
}

INSTANTIATE_TEST_SUITE_P(Strings, JisTest, testing::ValuesIn(jis_cases));

}  // namespace
