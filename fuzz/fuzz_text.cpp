// The word and sentence operations: strword, getSF, gettoken, wordcheck and
// Rekkc.
//
// Input: a flag byte (bit 0: DBCS flag; bits 1-2: Rekkc's fold switch 0, 1
// or 2; bits 3-6: Rekkc's question code), a byte for gettoken's n (-4 to
// 4), a byte for the mode and the extra offset (-2 to 2), a byte for the
// boundary rule, then NUL-separated strings: the text (at most 300 bytes
// are used), the phrase, and up to four more texts for a strword sequence.
//
// The input picks each export's small arguments and the harness sweeps only
// the offsets under them: the fuzzer tries the arguments across inputs, and
// each input stays quick, where a sweep over every argument too would call
// each export twenty times as often for the same input.
//
// Invariants:
// - no read outside the strings, no write outside them or gettoken's
//   buffer of exactly strlen(text) + 1 bytes; nothing but strword writes
//   into a caller's text;
// - offsets run over the whole text and past both ends, sampled for texts
//   over 32 bytes;
// - getSF in modes 0, 1, 2, -1 and 7 from every offset of the text is the
//   earliest mark its rules give, never looking before the string passed;
// - wordcheck under the input's rule (a listed one or one of a range of
//   unlisted ones), for every pos from -2 to beyond the terminator and every
//   kind of length, answers as its rule table says, and refuses spans
//   outside the text;
// - strword sequences, with a second text started partway and an empty
//   text passed, give the reference splitter's words and leave the text as
//   it does;
// - gettoken gives the reference's word for every pos from -2 to beyond
//   the terminator at the input's n, writes nothing after the word's
//   terminator, and ends any strword sequence;
// - Rekkc under the input's question code, listed or not, for every pos
//   from -2 to beyond the terminator, answers as the reference does.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/variant.h"
#include "fuzz_input.h"
#include "reference/text_reference.h"
#include "support/dbcs_flag.h"
#include "wordloom.h"

namespace {

constexpr std::size_t max_text = 300;

bool lead_bytes_seen() { return wl::japanese_build || wl::dbcs_enabled != 0; }

// Every offset from -2 to beyond the terminator of a short text; for a
// longer one the ends, the offsets around the 259-byte working copy, and
// a sample between, to keep each input quick.
std::vector<int> positions(std::size_t size)
{
    const int length = static_cast<int>(size);
    std::vector<int> out;
    const int step = length <= 32 ? 1 : length / 16;
    for (int pos = -2; pos <= length + 2; ++pos)
        if (pos < 3 || pos > length - 3 || (pos >= 256 && pos <= 262) || pos % step == 0)
            out.push_back(pos);
    return out;
}

const int rules[] = {0, 1, 2, 3, 11, 13, 21, 23, 31, 33, 4, 10, 12, 22, 32, 34, -1, -11, INT_MIN, INT_MAX};
const int codes[] = {0, 1, 11, -9, -1, 2, -10, 12, 3, 10, 13, -2, -8, -11, INT_MIN, INT_MAX};

void check_getSF(const std::string &text)
{
    fuzz::heap_string s(text);
    for (const int k : positions(text.size())) {
        if (k < 0 || k > static_cast<int>(text.size()))
            continue;
        const std::string rest = text.substr(static_cast<std::size_t>(k));
        for (const int mode : {0, 1, 2, -1, 7}) {
            const char *mark = getSF(mode, s.get() + k);
            fuzz::check(mark == s.get() + k + reference::sentence_end(mode, rest, 0), "getSF vs reference");
        }
    }
    fuzz::check(s.holds(text), "getSF changed the text");
}

void check_wordcheck(const std::string &text, int rule)
{
    fuzz::heap_string s(text);
    const int length = static_cast<int>(text.size());
    for (const int pos : positions(text.size()))
        for (const int len : {-1, 0, 1, 3, length - pos, length - pos + 1})
            fuzz::check(wordcheck(rule, s.get(), pos, len) == reference::wordcheck(rule, text, pos, len),
                        "wordcheck vs reference");
    fuzz::check(s.holds(text), "wordcheck changed the text");
}

// Ends the library's word sequence so that no position into a freed text
// outlives the input.
void reset_strword()
{
    static char text[] = "x";
    text[0] = 'x';
    fuzz::check(strword(text) == text, "strword reset");
    fuzz::check(strword(nullptr) == nullptr, "strword reset ends the sequence");
}

void check_strword(const std::vector<std::string> &texts, unsigned selector)
{
    reset_strword();
    std::vector<fuzz::heap_string> heap;
    std::vector<std::string> model_texts;
    for (const std::string &t : texts) {
        heap.emplace_back(t);
        model_texts.push_back(t + '\0');
    }
    reference::word_splitter model(wl::korean_build, lead_bytes_seen());
    std::size_t current = 0;  // the text the library goes on with

    std::size_t next_text = 0;
    std::size_t calls = 4;
    for (const std::string &t : texts)
        calls += t.size() + 2;
    for (std::size_t call = 0; call < calls; ++call) {
        // A new text at the first call and then now and again, as the
        // selector's bits say.
        const bool start = next_text < texts.size() && (call == 0 || (selector >> (call % 8) & 1) != 0);
        char *const argument = start ? heap[next_text].get() : nullptr;
        const reference::word_splitter::word expected = model.next(start ? &model_texts[next_text] : nullptr);
        const char *word = strword(argument);
        if (start && !(texts[next_text].empty() && wl::japanese_build))
            current = texts[next_text].empty() ? current : next_text;
        next_text += start ? 1 : 0;

        fuzz::check((word == nullptr) == expected.none, "strword word or null vs reference");
        if (word == nullptr)
            continue;
        if (expected.own_buffer) {
            fuzz::check(std::string(word) == expected.own, "strword double-byte word vs reference");
            const char *begin = heap[current].get();
            fuzz::check(word < begin || word >= begin + heap[current].size(), "strword double-byte word in the text");
        } else {
            fuzz::check(word == heap[current].get() + expected.at, "strword word position vs reference");
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            fuzz::check(heap[i].matches(model_texts[i]), "strword text bytes vs reference");
    }
    reset_strword();
}

void check_gettoken(const std::string &text, int n, int mode, int extra)
{
    fuzz::heap_string s(text);
    fuzz::heap_buffer out(text.size() + 1);
    for (const int pos : positions(text.size())) {
        const std::string expected =
            reference::gettoken(wl::korean_build, lead_bytes_seen(), n, mode, pos, extra, text);
        out.fill();
        gettoken(n, mode, pos, extra, s.get(), out.get());
        fuzz::check(std::memcmp(out.get(), expected.c_str(), expected.size() + 1) == 0, "gettoken vs reference");
        for (std::size_t i = expected.size() + 1; i < out.size(); ++i)
            fuzz::check(out.get()[i] == fuzz::heap_buffer::marker, "gettoken wrote past the word");
    }
    fuzz::check(s.holds(text), "gettoken changed the text");
    fuzz::check(strword(nullptr) == nullptr, "gettoken leaves a word sequence behind");
}

void check_rekkc(const std::string &text, const std::string &phrase, int code, int fold, int rule, int extra)
{
    fuzz::heap_string s(text), p(phrase);
    for (const int pos : positions(text.size()))
        fuzz::check(Rekkc(code, fold, rule, pos, extra, s.get(), p.get()) ==
                        reference::rekkc(code, fold, rule, pos, extra, text, phrase),
                    "Rekkc vs reference");
    fuzz::check(s.holds(text) && p.holds(phrase), "Rekkc changed a string");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    const unsigned flags = in.byte();
    test::dbcs_flag flag(flags & 1);
    const int fold = static_cast<int>(flags >> 1 & 3) % 3;
    const int code = codes[(flags >> 3) % (sizeof codes / sizeof codes[0])];
    const int n = static_cast<int>(in.byte() % 9) - 4;
    const unsigned mode_byte = in.byte();
    const int modes[] = {0, 1, 2, -1};
    const int mode = modes[mode_byte & 3];
    const int extra = static_cast<int>(mode_byte >> 2 & 7) % 5 - 2;
    const unsigned rule_byte = in.byte();
    const int rule = rules[rule_byte % (sizeof rules / sizeof rules[0])];
    std::string text = in.text();
    if (text.size() > max_text)
        text.resize(max_text);
    const std::string phrase = in.text();
    std::vector<std::string> texts = {text};
    while (!in.empty() && texts.size() < 5)
        texts.push_back(in.text().substr(0, max_text));

    check_getSF(text);
    check_wordcheck(text, rule);
    check_strword(texts, rule_byte ^ mode_byte);
    check_gettoken(text, n, mode, extra);
    check_rekkc(text, phrase, code, fold, rule, extra);
    return 0;
}
