// The DBCS string operations: case conversion, the tokenizer, the four
// comparisons, mbstrstr, mbstrrev and the two space removals.
//
// Input: a flag byte (bit 0: DBCS flag), a count byte, then NUL-separated
// strings: a, b and up to eight delimiter strings.
//
// Invariants:
// - no read outside the strings, no write outside them or the exact output
//   buffers (strlen(in) + 1 bytes for the space removals);
// - mbstrupr and mbstrlwr match the literal walk with the build's lead test,
//   keep the length and return their argument; converting twice changes
//   nothing more;
// - the comparisons match the byte-by-byte reference at counts 0, 1, the
//   lengths and beyond, are antisymmetric, and give 0 for a string with
//   itself; mbstrcmp gives only -1, 0 or +1;
// - mbstrstr matches the character-wise reference, for a pattern of its own,
//   for a pattern that is a tail of the string itself, and for the string
//   and the pattern repeated into long periodic ones (there against the
//   linear-time reference, which must agree with the literal one on the
//   short strings);
// - mbstrrev reverses bytes (Korean build) or characters (Japanese build),
//   and the byte reversal twice gives the input back;
// - mbdelspace1 and mbdelspace3 match their references into a separate
//   buffer, in place, and into a buffer that starts before the input, and
//   write nothing after the result's terminator;
// - mbstrtok sequences, with the delimiters changing from call to call and a
//   second string started partway, match the reference tokenizer token for
//   token and byte for byte, and never write into the delimiters.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/variant.h"
#include "fuzz_input.h"
#include "reference/mbstring_reference.h"
#include "support/dbcs_flag.h"
#include "wordloom.h"

namespace {

bool lead_bytes_seen() { return wl::japanese_build || wl::dbcs_enabled != 0; }

void check_case(const std::string &text)
{
    for (const bool upper : {true, false}) {
        fuzz::heap_string s(text);
        char *result = upper ? mbstrupr(s.get()) : mbstrlwr(s.get());
        fuzz::check(result == s.get(), "case conversion returns its argument");
        const std::string expected = reference::convert_case(text, upper, lead_bytes_seen());
        fuzz::check(s.holds(expected), "case conversion vs reference");
        upper ? mbstrupr(s.get()) : mbstrlwr(s.get());
        fuzz::check(s.holds(expected), "case conversion twice");
    }
}

int sign(int v) { return (v > 0) - (v < 0); }

void check_compare(const std::string &a, const std::string &b, unsigned selector)
{
    fuzz::heap_string x(a), y(b);
    const int cmp = mbstrcmp(x.get(), y.get());
    fuzz::check(cmp >= -1 && cmp <= 1, "mbstrcmp gives -1, 0 or +1");
    fuzz::check(cmp == reference::strcmp_sign(x.get(), y.get()), "mbstrcmp vs reference");
    fuzz::check(cmp == -mbstrcmp(y.get(), x.get()), "mbstrcmp antisymmetric");
    fuzz::check(mbstrcmp(x.get(), x.get()) == 0, "mbstrcmp of a string with itself");

    const int icmp = mbstricmp(x.get(), y.get());
    fuzz::check(icmp == reference::compare(x.get(), y.get(), SIZE_MAX, true), "mbstricmp vs reference");
    fuzz::check(icmp == -mbstricmp(y.get(), x.get()), "mbstricmp antisymmetric");
    fuzz::check(mbstricmp(x.get(), x.get()) == 0, "mbstricmp of a string with itself");

    const unsigned counts[] = {0u,
                               1u,
                               2u,
                               static_cast<unsigned>(a.size()),
                               static_cast<unsigned>(a.size() + 1),
                               static_cast<unsigned>(b.size()),
                               static_cast<unsigned>(b.size() + 1),
                               selector,
                               UINT_MAX};
    for (const unsigned n : counts) {
        const int ncmp = mbstrncmp(x.get(), y.get(), n);
        fuzz::check(ncmp == reference::compare(x.get(), y.get(), n, false), "mbstrncmp vs reference");
        fuzz::check(ncmp == -mbstrncmp(y.get(), x.get(), n), "mbstrncmp antisymmetric");
        if (n == UINT_MAX)
            fuzz::check(sign(ncmp) == cmp, "mbstrncmp with no limit agrees with mbstrcmp");
        const int nicmp = mbstrnicmp(x.get(), y.get(), n);
        fuzz::check(nicmp == reference::compare(x.get(), y.get(), n, true), "mbstrnicmp vs reference");
        fuzz::check(mbstrnicmp(y.get(), y.get(), n) == 0, "mbstrnicmp of a string with itself");
    }
    fuzz::check(x.holds(a) && y.holds(b), "a comparison changed a string");
}

void check_search(const std::string &a, const std::string &b, unsigned selector)
{
    fuzz::heap_string s(a), pattern(b);
    const char *found = mbstrstr(s.get(), pattern.get());
    const long expected = reference::find(s.get(), pattern.get());
    fuzz::check(found == (expected < 0 ? nullptr : s.get() + expected), "mbstrstr vs reference");
    fuzz::check(reference::find_linear(s.get(), pattern.get()) == expected, "linear reference search vs reference");

    // A tail of the string as its own pattern: found at the latest where it
    // begins, unless that is inside a double-byte character.
    const std::size_t tail = a.empty() ? 0 : selector % (a.size() + 1);
    const char *self = mbstrstr(s.get(), s.get() + tail);
    const long self_expected = reference::find(s.get(), s.get() + tail);
    fuzz::check(self == (self_expected < 0 ? nullptr : s.get() + self_expected), "mbstrstr of its own tail");
    fuzz::check(s.holds(a) && pattern.holds(b), "mbstrstr changed a string");

    // The string repeated past a few thousand bytes and a pattern of b
    // repeated: occurrences of its bytes that begin no character, and
    // near-matches at every period, enough to move the search from its
    // byte filter onto its linear fallback.
    if (a.empty() || b.empty() || selector % 4 != 0)
        return;
    std::string long_pattern;
    for (unsigned i = 0; i <= selector / 4 % 8 && long_pattern.size() < 200; ++i)
        long_pattern += b;
    fuzz::heap_string t = fuzz::heap_string::repeated(a, 6000), p(long_pattern);
    const char *long_found = mbstrstr(t.get(), p.get());
    const long long_expected = reference::find_linear(t.get(), p.get());
    fuzz::check(long_found == (long_expected < 0 ? nullptr : t.get() + long_expected), "mbstrstr on long text");
}

void check_reverse(const std::string &text)
{
    fuzz::heap_string s(text);
    fuzz::check(mbstrrev(s.get()) == s.get(), "mbstrrev returns its argument");
    const std::string expected =
        wl::korean_build ? reference::reverse_bytes(text) : reference::reverse_characters(text);
    fuzz::check(s.holds(expected), "mbstrrev vs reference");
    if constexpr (wl::korean_build) {
        mbstrrev(s.get());
        fuzz::check(s.holds(text), "reversing bytes twice");
    }
}

using space_remover = char *(*)(char *, const char *) noexcept;

void check_space(const std::string &text, unsigned selector)
{
    const struct {
        space_remover remove;
        std::string expected;
    } removers[] = {{mbdelspace1, reference::without_leading_spaces(text)},
                    {mbdelspace3, reference::squeezed_white_space(text)}};
    for (const auto &r : removers) {
        fuzz::heap_string in(text);
        fuzz::heap_buffer out(text.size() + 1);
        fuzz::check(r.remove(out.get(), in.get()) == out.get(), "space removal returns out");
        fuzz::check(std::string(out.get(), r.expected.size() + 1) == r.expected + '\0', "space removal vs reference");
        for (std::size_t i = r.expected.size() + 1; i < out.size(); ++i)
            fuzz::check(out.get()[i] == fuzz::heap_buffer::marker, "space removal wrote past the result");
        fuzz::check(in.holds(text), "space removal changed its input");

        fuzz::check(r.remove(in.get(), in.get()) == in.get(), "space removal in place returns out");
        fuzz::check(std::string(in.get()) == r.expected, "space removal in place");

        // out begins before the input, in the same allocation.
        const std::size_t gap = 1 + selector % 8;
        const std::size_t before = selector / 8 % (gap + 1);
        fuzz::heap_string shared(std::string(gap, '#') + text);
        char *const out_at = shared.get() + gap - before;
        fuzz::check(r.remove(out_at, shared.get() + gap) == out_at, "space removal before its input");
        fuzz::check(std::string(out_at) == r.expected, "space removal into a buffer before its input");
    }
}

reference::tokenizer::kind tokenizer_kind()
{
    if (wl::japanese_build)
        return reference::tokenizer::kind::characters;
    return wl::dbcs_enabled != 0 ? reference::tokenizer::kind::cutting_characters : reference::tokenizer::kind::bytes;
}

// Ends every run the library may remember, in both of the Korean build's
// stores, so that no position into a freed string outlives the input.
void reset_tokenizer()
{
    static char text[] = "x";
    for (const bool on : {false, true}) {
        test::dbcs_flag flag(on);
        text[0] = 'x';
        fuzz::check(mbstrtok(text, "") == text, "tokenizer reset");
    }
}

void check_tokenizer(const std::string &a, const std::string &b, const std::vector<std::string> &delimiters,
                     unsigned selector)
{
    reset_tokenizer();
    std::vector<fuzz::heap_string> delims;
    for (const std::string &d : delimiters)
        delims.emplace_back(d);

    fuzz::heap_string first(a), second(b);
    std::string first_model = first.all(), second_model = second.all();
    reference::tokenizer model(tokenizer_kind());
    fuzz::heap_string *run = nullptr;  // the string the library continues

    const std::size_t switch_at = selector % (a.size() + 2);
    const std::size_t calls = a.size() + b.size() + 4;
    for (std::size_t call = 0; call < calls; ++call) {
        const std::size_t which = call % delims.size();
        char *s = nullptr;
        std::string *model_s = nullptr;
        if (call == 0) {
            s = first.get();
            model_s = &first_model;
        } else if (call == switch_at) {
            s = second.get();
            model_s = &second_model;
        }
        char *token = mbstrtok(s, delims[which].get());
        const long expected = model.next(model_s, delimiters[which]);
        if (model.searched() == &first_model)
            run = &first;
        else if (model.searched() == &second_model)
            run = &second;
        fuzz::check((token == nullptr) == (expected < 0), "mbstrtok token or null vs reference");
        if (token != nullptr)
            fuzz::check(token == run->get() + expected, "mbstrtok token position vs reference");
        fuzz::check(first.matches(first_model) && second.matches(second_model), "mbstrtok string bytes vs reference");
        fuzz::check(delims[which].holds(delimiters[which]), "mbstrtok wrote into the delimiters");
    }
    reset_tokenizer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    test::dbcs_flag flag(in.byte() & 1);
    const unsigned selector = in.byte();
    const std::string a = in.text();
    const std::string b = in.text();
    std::vector<std::string> delimiters;
    while (!in.empty() && delimiters.size() < 8)
        delimiters.push_back(in.text());
    if (delimiters.empty())
        delimiters.push_back(b);

    check_case(a);
    check_compare(a, b, selector);
    check_search(a, b, selector);
    check_reverse(a);
    check_space(a, selector);
    check_tokenizer(a, b, delimiters, selector);
    return 0;
}
