// mbdelspace1 and mbdelspace3, into a separate buffer and over their own
// input: the result, and every byte of the buffer around it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

// Pins two space-removing functions with one table: mbdelspace1 drops leading ASCII and full-width
// spaces but stops at a tab, and mbdelspace3 cuts each run of ASCII white space to its first byte
// and leaves full-width spaces alone. Each row is one input with the result expected of each
// function. Both parameterised tests pass their function and the matching column to check(), which
// runs it into a separate buffer and then over its own input at several distances.
struct space_case {
    const char *why;
    std::string in;
    std::string leading_removed;  // mbdelspace1
    std::string runs_shortened;   // mbdelspace3
};

// Some literals are split before a letter such as b because a hex escape would otherwise swallow
// it as another digit.
const space_case space_cases[] = {
    {"leading and inner spaces", "  ab cd ", "ab cd ", " ab cd "},
    {"full-width and ASCII spaces mixed", "\x81\x40 \x81\x40x", "x", "\x81\x40 \x81\x40x"},
    {"full-width spaces only", "\x81\x40\x81\x40", "", "\x81\x40\x81\x40"},
    {"tab first", "\tx", "\tx", "\tx"},
    {"a double-byte character that is not a space", "\x81\x41x", "\x81\x41x", "\x81\x41x"},
    {"0x40 after another lead byte", "\x82\x40x", "\x82\x40x", "\x82\x40x"},
    {"0x81 before an ASCII space", " \x81 x", "\x81 x", " \x81 x"},
    {"lone 0x81 before the terminator", " \x81", "\x81", " \x81"},
    {"inner run", "a   b", "a   b", "a b"},
    {"a run keeps its first byte", "\t  c", "\t  c", "\tc"},
    {"runs at both ends", "  x  ", "x  ", " x "},
    {"every white-space byte", "a\r\n\t\v\f b", "a\r\n\t\v\f b", "a\rb"},
    {"full-width spaces are not white space", "a\x81\x40\x81\x40" "b", "a\x81\x40\x81\x40" "b",
     "a\x81\x40\x81\x40" "b"},
    {"spaces only", "   ", "", " "},
    {"empty", "", "", ""},
};

void PrintTo(const space_case &c, std::ostream *os) { *os << c.why; }

using space_function = char *(*)(char *, const char *);

class SpaceTest : public testing::TestWithParam<space_case> {
protected:
    static void check(space_function remove, const std::string &in, const std::string &result)
    {
        {
            SCOPED_TRACE("separate output of exactly the input's size");
            test::guarded_string input(in);
            test::guarded_buffer out(in.size() + 1);
            EXPECT_EQ(remove(out.data(), input.str()), out.data());
            // With "  ab cd " and the result "ab cd ", the nine bytes must be six of text, the
            // terminator and two of untouched 0xEE fill.
            EXPECT_EQ(test::show(out.bytes()),
                      test::show(result + '\0' + std::string(in.size() - result.size(), '\xEE')));
            EXPECT_EQ(input.bytes(), in + '\0');
        }
        // The output starts at the input or before it; the call writes the
        // result and its terminator and leaves every other byte alone.
        for (std::size_t gap : {std::size_t{0}, std::size_t{1}, std::size_t{3}, in.size() + 2}) {
            SCOPED_TRACE("output " + std::to_string(gap) + " bytes before the input");
            // The largest gap, in.size() + 2, puts the input wholly past the output; the smaller
            // ones can make them overlap.
            const std::string before = std::string(gap, 'Z') + in + '\0';
            test::guarded_buffer buffer(before.size());
            std::memcpy(buffer.data(), before.data(), before.size());
            EXPECT_EQ(remove(buffer.data(), buffer.data() + gap), buffer.data());
            std::string expected = before;
            // For "a   b" shortened at gap 1, "Za   b" becomes "a b", a terminator, then the old "
            // b" and its terminator.
            expected.replace(0, result.size() + 1, result + '\0');
            EXPECT_EQ(test::show(buffer.bytes()), test::show(expected));
        }
    }
};

TEST_P(SpaceTest, LeadingSpacesRemoved)
{
    SCOPED_TRACE(GetParam().why);
    check(mbdelspace1, GetParam().in, GetParam().leading_removed);
}

TEST_P(SpaceTest, RunsShortened)
{
    SCOPED_TRACE(GetParam().why);
    check(mbdelspace3, GetParam().in, GetParam().runs_shortened);
}

INSTANTIATE_TEST_SUITE_P(Strings, SpaceTest, testing::ValuesIn(space_cases));

}  // namespace
