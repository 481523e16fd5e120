// Substring searches through 1 MiB: bmstrstr against glibc's memmem and
// strstr for patterns of 8 to 32 bytes in English and Japanese text,
// mbstrstr against strstr on both, and both searches on worst cases.
//
// Each text holds its pattern once, as its last bytes, so every search
// reads the whole text and finds the same match; the set-up checks that
// there is no earlier one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "text_gen.h"
#include "wordloom.h"

namespace {

struct haystack {
    std::string text;
    std::string pattern;
};

// The text with pattern planted at its end, 1 MiB in all.
haystack planted(std::string (*generate)(std::size_t, std::uint32_t), const std::string &pattern)
{
    return {generate((1 << 20) - pattern.size(), 1) + pattern, pattern};
}

// English phrases with a word the text never uses.
const std::string &english_pattern(std::size_t m)
{
    static const std::string phrases[] = {"mountain", "the purple lotus", "a summer morning over the ocean."};
    for (const std::string &p : phrases)
        if (p.size() == m)
            return p;
    static const std::string none;
    return none;
}

const haystack &english(std::size_t m)
{
    static haystack cache[33];
    if (cache[m].text.empty())
        cache[m] = planted(bench::english_text, english_pattern(m));
    return cache[m];
}

// Japanese: the first m bytes of another text of the same kind.
const haystack &japanese(std::size_t m)
{
    static haystack cache[33];
    if (cache[m].text.empty())
        cache[m] = planted(bench::japanese_text, bench::japanese_text(1 << 10, 7).substr(0, m));
    return cache[m];
}

const char *by_memmem(const haystack &h)
{
    return static_cast<const char *>(memmem(h.text.data(), h.text.size(), h.pattern.data(), h.pattern.size()));
}

// Runs search over the text; at set-up checks once that it finds the
// planted pattern, where memmem finds it.
template <typename Search>
void run(benchmark::State &state, const haystack &h, Search search)
{
    const char *expected = by_memmem(h);
    if (h.pattern.empty() || expected != h.text.data() + h.text.size() - h.pattern.size() ||
        search(h) != expected) {
        state.SkipWithError("does not find the planted pattern where memmem does");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(search(h));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(h.text.size()));
}

template <const haystack &(*text)(std::size_t)>
void bm_bmstrstr(benchmark::State &state)
{
    const haystack &h = text(static_cast<std::size_t>(state.range(0)));
    bminitialize(h.pattern.c_str());
    run(state, h, [](const haystack &x) { return bmstrstr(x.text.c_str(), x.pattern.c_str()); });
}

template <const haystack &(*text)(std::size_t)>
void bm_memmem(benchmark::State &state)
{
    run(state, text(static_cast<std::size_t>(state.range(0))), by_memmem);
}

template <const haystack &(*text)(std::size_t)>
void bm_strstr(benchmark::State &state)
{
    run(state, text(static_cast<std::size_t>(state.range(0))),
        [](const haystack &x) { return strstr(x.text.c_str(), x.pattern.c_str()); });
}

#define PATTERN_LENGTHS ->Arg(8)->Arg(16)->Arg(32)
BENCHMARK_TEMPLATE(bm_bmstrstr, english)->Name("bm_english_1MiB/bmstrstr") PATTERN_LENGTHS;
BENCHMARK_TEMPLATE(bm_memmem, english)->Name("bm_english_1MiB/memmem") PATTERN_LENGTHS;
BENCHMARK_TEMPLATE(bm_strstr, english)->Name("bm_english_1MiB/strstr") PATTERN_LENGTHS;
BENCHMARK_TEMPLATE(bm_bmstrstr, japanese)->Name("bm_japanese_1MiB/bmstrstr") PATTERN_LENGTHS;
BENCHMARK_TEMPLATE(bm_memmem, japanese)->Name("bm_japanese_1MiB/memmem") PATTERN_LENGTHS;
BENCHMARK_TEMPLATE(bm_strstr, japanese)->Name("bm_japanese_1MiB/strstr") PATTERN_LENGTHS;

// mbstrstr where its answer is strstr's: the planted pattern begins a
// character, and no earlier occurrence of its bytes exists.
template <const haystack &(*text)(std::size_t)>
void bm_mbstrstr(benchmark::State &state)
{
    run(state, text(16), [](const haystack &x) { return mbstrstr(x.text.c_str(), x.pattern.c_str()); });
}

template <const haystack &(*text)(std::size_t)>
void bm_strstr_16(benchmark::State &state)
{
    run(state, text(16), [](const haystack &x) { return strstr(x.text.c_str(), x.pattern.c_str()); });
}

BENCHMARK_TEMPLATE(bm_mbstrstr, english)->Name("mbstrstr_english_1MiB/mbstrstr");
BENCHMARK_TEMPLATE(bm_strstr_16, english)->Name("mbstrstr_english_1MiB/strstr");
BENCHMARK_TEMPLATE(bm_mbstrstr, japanese)->Name("mbstrstr_japanese_1MiB/mbstrstr");
BENCHMARK_TEMPLATE(bm_strstr_16, japanese)->Name("mbstrstr_japanese_1MiB/strstr");

// Worst cases for searches that compare a window from one end.  1 MiB of
// 'a' with 999 'a' and a 'b' (every window matches all but its last byte)
// or a 'b' and 999 'a' (all but its first); neither occurs, so the planted
// pattern at the end is the only match.  And 1 MiB of one lead byte, with
// the pattern's bytes at the end: mbstrstr must find how the run pairs up.
haystack worst(const std::string &pattern, char fill)
{
    return {std::string((1 << 20) - pattern.size(), fill) + pattern, pattern};
}

const haystack &all_but_last()
{
    static const haystack h = worst(std::string(999, 'a') + 'b', 'a');
    return h;
}

const haystack &all_but_first()
{
    static const haystack h = worst('b' + std::string(999, 'a'), 'a');
    return h;
}

// An even run of 0x88 before the pattern, so its bytes begin a character.
const haystack &lead_run()
{
    static const haystack h = worst(std::string(15, '\x88') + 'A', '\x88');
    return h;
}

template <const haystack &(*text)()>
void worst_mbstrstr(benchmark::State &state)
{
    run(state, text(), [](const haystack &x) { return mbstrstr(x.text.c_str(), x.pattern.c_str()); });
}

template <const haystack &(*text)()>
void worst_strstr(benchmark::State &state)
{
    run(state, text(), [](const haystack &x) { return strstr(x.text.c_str(), x.pattern.c_str()); });
}

template <const haystack &(*text)()>
void worst_bmstrstr(benchmark::State &state)
{
    bminitialize(text().pattern.c_str());
    run(state, text(), [](const haystack &x) { return bmstrstr(x.text.c_str(), x.pattern.c_str()); });
}

template <const haystack &(*text)()>
void worst_memmem(benchmark::State &state)
{
    run(state, text(), by_memmem);
}

BENCHMARK_TEMPLATE(worst_mbstrstr, all_but_last)->Name("worst_a999b_1MiB/mbstrstr");
BENCHMARK_TEMPLATE(worst_strstr, all_but_last)->Name("worst_a999b_1MiB/strstr");
BENCHMARK_TEMPLATE(worst_bmstrstr, all_but_first)->Name("worst_ba999_1MiB/bmstrstr");
BENCHMARK_TEMPLATE(worst_memmem, all_but_first)->Name("worst_ba999_1MiB/memmem");
BENCHMARK_TEMPLATE(worst_mbstrstr, lead_run)->Name("worst_lead_run_1MiB/mbstrstr");
BENCHMARK_TEMPLATE(worst_strstr, lead_run)->Name("worst_lead_run_1MiB/strstr");
BENCHMARK_TEMPLATE(worst_bmstrstr, lead_run)->Name("worst_lead_run_1MiB/bmstrstr");
BENCHMARK_TEMPLATE(worst_memmem, lead_run)->Name("worst_lead_run_1MiB/memmem");

}  // namespace
