// The two-slot Boyer-Moore search: bminitialize, bminitialize2, bmstrstr and
// bmstrstr2 in sequences.
//
// Input: a flag byte (bit 0: DBCS flag), then NUL-separated strings: the
// patterns that first prepare slot 1 and slot 2, then steps.  A step is an
// operation byte (low two bits: prepare slot 1, prepare slot 2, search with
// slot 1, search with slot 2) followed by a string, the pattern to prepare
// or the text to search.
//
// Invariants:
// - no read outside the text or the pattern, whose NUL ends its allocation;
// - a search finds the leftmost occurrence, as memmem and the literal byte
//   search do, also in the text repeated into a long periodic one; the
//   empty prepared pattern gives the text itself;
// - the same pattern in a longer string gives the same answer, a string that
//   ends before the prepared length gives null;
// - each slot's table is the bad-character shift of its pattern by its
//   definition, and preparing one slot leaves the other as it was;
// - neither the text nor the pattern is changed.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "reference/search_reference.h"
#include "search/boyer_moore.h"
#include "support/dbcs_flag.h"
#include "wordloom.h"

namespace {

struct slot_model {
    using prepare_fn = void (*)(const char *) noexcept;
    using search_fn = char *(*)(const char *, const char *) noexcept;
    prepare_fn prepare;
    search_fn search;
    const wl::bm_slot &slot;
    std::string pattern;
};

void check_table(const slot_model &m)
{
    const auto shifts = reference::bad_character_shifts(m.pattern);
    fuzz::check(m.slot.length == m.pattern.size(), "slot length");
    for (std::size_t value = 0; value < 256; ++value)
        fuzz::check(m.slot.skip[value] == shifts[value], "slot table vs its definition");
}

void prepare(slot_model &m, const std::string &pattern)
{
    fuzz::heap_string p(pattern);
    m.prepare(p.get());
    m.pattern = pattern;
    fuzz::check(p.holds(pattern), "preparing changed the pattern");
}

void search(const slot_model &m, const std::string &text, unsigned extra)
{
    fuzz::heap_string t(text);
    fuzz::heap_string p(m.pattern);
    const char *found = m.search(t.get(), p.get());
    const void *expected =
        m.pattern.empty() ? t.get() : memmem(t.get(), text.size(), m.pattern.data(), m.pattern.size());
    fuzz::check(found == expected, "search vs memmem");
    fuzz::check(found == reference::find_bytes(t.get(), p.get()), "search vs the literal search");

    // The pattern argument need only begin with the prepared bytes.
    fuzz::heap_string longer(m.pattern + std::string(1 + extra % 4, static_cast<char>(extra | 1)));
    fuzz::check(m.search(t.get(), longer.get()) == found, "search with a longer pattern string");
    if (!m.pattern.empty()) {
        fuzz::heap_string shorter(m.pattern.substr(0, extra % m.pattern.size()));
        fuzz::check(m.search(t.get(), shorter.get()) == nullptr, "search with a shorter pattern string");
    }
    fuzz::check(t.holds(text) && p.holds(m.pattern), "search changed a string");

    // The text repeated past a few thousand bytes, with the pattern planted
    // at its end or not: near-matches at every period of the text, enough to
    // move the search from its byte filter onto its linear fallback.
    if (text.empty() || m.pattern.size() < 2 || extra % 4 != 0)
        return;
    fuzz::heap_string long_t = fuzz::heap_string::repeated(text, 6000, (extra & 4) != 0 ? m.pattern : std::string());
    const void *long_expected = memmem(long_t.get(), long_t.length(), m.pattern.data(), m.pattern.size());
    fuzz::check(m.search(long_t.get(), p.get()) == long_expected, "search in a long text vs memmem");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    test::dbcs_flag flag(in.byte() & 1);
    slot_model slots[] = {{bminitialize, bmstrstr, wl::bm_slot1, {}}, {bminitialize2, bmstrstr2, wl::bm_slot2, {}}};
    prepare(slots[0], in.text());
    prepare(slots[1], in.text());
    check_table(slots[0]);
    check_table(slots[1]);

    for (int steps = 0; !in.empty() && steps < 64; ++steps) {
        const unsigned op = in.byte();
        slot_model &m = slots[op & 1];
        const std::string argument = in.text();
        if ((op & 2) == 0) {
            prepare(m, argument);
            check_table(slots[0]);
            check_table(slots[1]);
        } else {
            search(m, argument, op >> 2);
        }
    }
    return 0;
}
