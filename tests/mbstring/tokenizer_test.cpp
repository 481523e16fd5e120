// mbstrtok: whole runs in the tokenizer the library chose (bytes in the
// Korean build without the DBCS flag, characters otherwise), and the resume
// position kept across calls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "reference/mbstring_reference.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "support/random.h"
#include "support/rendezvous.h"
#include "wordloom.h"

namespace {

using namespace std::string_literals;

// The resume position lives in the library, so every test starts from the
// state at load.  A token that runs to the end of its string clears it.
void end_any_run()
{
    static char private_text[] = "x";
    ASSERT_EQ(mbstrtok(private_text, ""), private_text);
}

class Tokenizer : public testing::Test {
protected:
    void SetUp() override { end_any_run(); }
};

bool byte_tokenizer() { return test::korean && !test::dbcs_on(); }

struct run {
    std::vector<long> tokens;  // offsets of the tokens returned, in order
    std::string after;         // the string's bytes after the run
};

struct token_case {
    const char *why;
    std::string text, delimiters;
    run japanese;                 // characters by the Shift-JIS lead test
    std::optional<run> korean;    // Korean build with the flag set, where it differs
    std::optional<run> bytes;     // Korean build with the flag clear, where it differs
};

const token_case token_cases[] = {
    {"empty tokens are skipped", "a,b,,c", ",", {{0, 2, 5}, "a\0b\0,c"s}, {}, {}},
    {"leading delimiters", ",,a", ",", {{2}, ",,a"}, {}, {}},
    {"empty string", "", ",", {{}, ""}, {}, {}},
    {"delimiters only", ",,,", ",", {{}, ",,,"}, {}, {}},
    {"no delimiter in the string", "ab", ";", {{0}, "ab"}, {}, {}},
    {"no delimiters at all", "ab", "", {{0}, "ab"}, {}, {}},
    {"trailing delimiter", "a,", ",", {{0}, "a\0"s}, {}, {}},
    {"full-width space", "ab\x81\x40" "cd", "\x81\x40", {{0, 4}, "ab\0\0cd"s}, {}, {{{0, 4}, "ab\0\x40" "cd"s}}},
    {"one byte of a double-byte delimiter", "a\x40" "b", "\x81\x40", {{0}, "a\x40" "b"}, {},
     {{{0, 2}, "a\0b"s}}},
    {"lead byte of a double-byte delimiter", "\x81\x41", "\x81\x40", {{0}, "\x81\x41"}, {}, {{{1}, "\x81\x41"}}},
    {"comma as a second byte", "\x83,", ",", {{0}, "\x83,"}, {}, {{{0}, "\x83\0"s}}},
    {"letter as a second byte", "\x83" "axay", "a", {{0, 4}, "\x83" "ax\0y"s}, {}, {{{0, 2, 4}, "\x83\0x\0y"s}}},
    {"second byte in the lead range", "\x88\x81\x40", "\x81\x40", {{0}, "\x88\x81\x40"}, {},
     {{{0}, "\x88\0\x40"s}}},
    {"single and double-byte delimiters", "a\x81\x40,b", ",\x81\x40", {{0, 4}, "a\0\0,b"s}, {},
     {{{0, 4}, "a\0\x40,b"s}}},
    {"half-width katakana are single bytes", "\xb1\xb2", "\xb2", {{0}, "\xb1\0"s}, {}, {}},
    {"lone lead byte ends the last token", "ab\x82", ",", {{0}, "ab\x82"}, {{{0}, "ab\0"s}}, {{{0}, "ab\x82"}}},
    {"lone lead byte after delimiters", ",\x82", ",", {{}, ",\x82"}, {{{}, ",\0"s}}, {{{1}, ",\x82"}}},
    {"lone lead byte ending the delimiters", "x,y", ",\x82", {{0, 2}, "x\0y"s}, {}, {}},
    {"lone lead byte in both", "\x82", ",\x82", {{}, "\x82"}, {{{}, "\0"s}}, {}},
    {"lone lead byte as the only delimiter", "a\x82", "\x82", {{0}, "a\x82"}, {{{0}, "a\0"s}}, {{{0}, "a\0"s}}},
};

void PrintTo(const token_case &c, std::ostream *os) { *os << c.why; }

class TokenizerRun : public Tokenizer, public testing::WithParamInterface<token_case> {};

TEST_P(TokenizerRun, WholeRun)
{
    const token_case &c = GetParam();
    const run &expected = byte_tokenizer()   ? c.bytes.value_or(c.japanese)
                          : test::korean     ? c.korean.value_or(c.japanese)
                                             : c.japanese;
    test::guarded_string s(c.text), delimiters(c.delimiters);
    std::vector<long> tokens;
    for (char *t = mbstrtok(s.str(), delimiters.str()); t != nullptr; t = mbstrtok(nullptr, delimiters.str())) {
        tokens.push_back(t - s.str());
        ASSERT_LE(tokens.size(), c.text.size()) << "the run does not end";
    }
    EXPECT_EQ(mbstrtok(nullptr, delimiters.str()), nullptr) << "a finished run stays finished";
    EXPECT_EQ(tokens, expected.tokens) << c.why;
    EXPECT_EQ(s.bytes(), expected.after + '\0') << c.why << ": " << test::show(s.bytes());
    EXPECT_EQ(delimiters.bytes(), c.delimiters + '\0') << c.why << ": the delimiters are never written";
}

INSTANTIATE_TEST_SUITE_P(Strings, TokenizerRun, testing::ValuesIn(token_cases));

// Text that mixes long ASCII stretches (read a byte at a time) with bytes
// that make double-byte text hard, so that stretches end on lead bytes,
// lone lead bytes before the terminator and second bytes that look ASCII.
std::string mixed_text(std::mt19937 &rng, std::size_t pieces)
{
    static const char *const words[] = {"the ", "quick.", "fox, ", "a", "zz~~", "?@", "\x7f\x7e", "  "};
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i)
        text += rng() % 2 == 0 ? std::string(words[rng() % std::size(words)]) : test::random_text(rng, 6);
    return text;
}

// Delimiter strings around the edges of the byte-at-a-time sets: bytes
// either side of 64 and of 0x80, letters (so that few ASCII bytes pass
// unchecked), DEL, double-byte and half-width delimiters before and after
// ASCII ones, and a lone lead byte at the end.
std::string random_delimiters(std::mt19937 &rng)
{
    static const char *const chosen[] = {" .,", "?@", "\x7f", "z", "a ", "\x81\x40 ", " \x81\x40,", ",\x82",
                                         "\xb1.", "\x40\x41\x5c", "", "~\x80\xfd"};
    if (rng() % 2 == 0)
        return chosen[rng() % std::size(chosen)];
    return test::random_text(rng, 4);
}

reference::tokenizer::kind reference_kind()
{
    if (byte_tokenizer())
        return reference::tokenizer::kind::bytes;
    return test::korean ? reference::tokenizer::kind::cutting_characters : reference::tokenizer::kind::characters;
}

// Whole runs against the reference tokenizer, with the delimiters changing
// from call to call and a second string started partway; every string sits
// against a guard page.
TEST_F(Tokenizer, AgreesWithReferenceOnRandomRuns)
{
    const std::uint32_t seed = test::test_seed(16);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with WORDLOOM_TEST_SEED)");
    std::mt19937 rng(seed);
    for (int round = 0; round < 1500; ++round) {
        std::string first_model = mixed_text(rng, rng() % 12), second_model = mixed_text(rng, rng() % 6);
        test::guarded_string first(first_model), second(second_model);
        std::vector<std::string> delimiters;
        std::vector<std::unique_ptr<test::guarded_string>> guarded_delimiters;
        for (std::size_t i = 0, n = 1 + rng() % 3; i < n; ++i) {
            delimiters.push_back(random_delimiters(rng));
            guarded_delimiters.push_back(std::make_unique<test::guarded_string>(delimiters.back()));
        }
        end_any_run();
        reference::tokenizer model(reference_kind());
        const std::size_t calls = first_model.size() + second_model.size() + 3;
        const std::size_t switch_at = 1 + rng() % calls;
        for (std::size_t call = 0; call < calls; ++call) {
            const std::size_t which = call % delimiters.size();
            char *s = nullptr;
            std::string *model_s = nullptr;
            if (call == 0) {
                s = first.str();
                model_s = &first_model;
            } else if (call == switch_at) {
                s = second.str();
                model_s = &second_model;
            }
            const char *token = mbstrtok(s, guarded_delimiters[which]->str());
            const long expected = model.next(model_s, delimiters[which]);
            const char *run = model.searched() == &second_model ? second.str() : first.str();
            ASSERT_EQ(token == nullptr ? -1 : token - run, expected)
                << "round " << round << ", call " << call << ": " << test::show(first_model) << " then "
                << test::show(second_model) << " at " << test::show(delimiters[which]);
            ASSERT_EQ(first.bytes(), first_model + '\0') << "round " << round << ", call " << call;
            ASSERT_EQ(second.bytes(), second_model + '\0') << "round " << round << ", call " << call;
            ASSERT_EQ(guarded_delimiters[which]->bytes(), delimiters[which] + '\0');
        }
    }
    end_any_run();
}

TEST_F(Tokenizer, NullBeforeAnyStringFindsNothing)
{
    EXPECT_EQ(mbstrtok(nullptr, ","), nullptr);
    EXPECT_EQ(mbstrtok(nullptr, ""), nullptr);
}

TEST_F(Tokenizer, DelimitersOnlyStringDoesNotInterruptARun)
{
    char text[] = "x,y";
    char delimiters_only[] = ",,";
    char empty[] = "";
    EXPECT_EQ(mbstrtok(text, ","), text);
    EXPECT_EQ(mbstrtok(delimiters_only, ","), nullptr);
    EXPECT_EQ(mbstrtok(empty, ","), nullptr);
    EXPECT_EQ(mbstrtok(nullptr, ","), text + 2);
    EXPECT_EQ(mbstrtok(nullptr, ","), nullptr);
    EXPECT_EQ(std::string(delimiters_only), ",,");
}

TEST_F(Tokenizer, NewStringReplacesARun)
{
    char first[] = "a,b,c";
    char second[] = "p;q";
    EXPECT_EQ(mbstrtok(first, ","), first);
    EXPECT_EQ(mbstrtok(second, ";"), second);
    EXPECT_EQ(mbstrtok(nullptr, ";"), second + 2);
    EXPECT_EQ(mbstrtok(nullptr, ","), nullptr) << "the first string is not taken up again";
    EXPECT_EQ(std::string(first, sizeof first), "a\0b,c\0"s);
}

TEST_F(Tokenizer, DelimitersMayChangeFromCallToCall)
{
    char text[] = "a,b;c d";
    EXPECT_EQ(mbstrtok(text, ","), text);
    EXPECT_EQ(mbstrtok(nullptr, ";"), text + 2);
    EXPECT_EQ(mbstrtok(nullptr, " "), text + 4);
    EXPECT_EQ(mbstrtok(nullptr, " "), text + 6);
    EXPECT_EQ(mbstrtok(nullptr, " "), nullptr);
    EXPECT_EQ(std::string(text, sizeof text), "a\0b\0c\0d\0"s);
}

TEST_F(Tokenizer, ReadOnlyDelimitersEndingInALoneLeadByte)
{
    // A literal lives in read-only memory: any write into it faults.
    static const char *const delimiters = ",\x82";
    char text[] = "a,b\x82";
    EXPECT_EQ(mbstrtok(text, delimiters), text);
    EXPECT_EQ(mbstrtok(nullptr, delimiters), text + 2);
    EXPECT_EQ(mbstrtok(nullptr, delimiters), nullptr);
    const std::string last = test::japanese ? "b\x82" : "b";
    EXPECT_EQ(std::string(text + 2), last);
}

TEST_F(Tokenizer, ThreadsTokenizeAtOnceInTheByteTokenizer)
{
    if (!byte_tokenizer())
        GTEST_SKIP() << "only the Korean build's byte tokenizer keeps a position per thread";

    char main_text[] = "a,b,c";
    ASSERT_EQ(mbstrtok(main_text, ","), main_text);

    // Both threads make each call before either makes the next.
    test::rendezvous step(2);
    auto tokenize = [&](std::string text, std::vector<std::string> &results) {
        auto record = [&](const char *t) {
            results.push_back(t == nullptr ? "(null)" : t);
            step.arrive_and_wait();
        };
        record(mbstrtok(nullptr, ","));
        record(mbstrtok(text.data(), ","));
        for (int i = 0; i < 3; ++i)
            record(mbstrtok(nullptr, ","));
    };
    std::vector<std::string> one, two;
    std::thread first(tokenize, "1,2,3", std::ref(one));
    std::thread second(tokenize, "x,y,z", std::ref(two));
    first.join();
    second.join();

    const std::vector<std::string> expected_one = {"(null)", "1", "2", "3", "(null)"};
    const std::vector<std::string> expected_two = {"(null)", "x", "y", "z", "(null)"};
    EXPECT_EQ(one, expected_one);
    EXPECT_EQ(two, expected_two);
    EXPECT_EQ(mbstrtok(nullptr, ","), main_text + 2) << "other threads leave this thread's run alone";
}

}  // namespace
