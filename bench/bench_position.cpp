// Position tests and character type near the end of a long text, against
// the literal walk from the start and against the bound check alone; and
// classifying every offset.
#include <benchmark/benchmark.h>

#include <cstring>

#include "text_gen.h"
#include "wordloom.h"

namespace {

bool lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The walk from the start that the position tests describe: the offset of
// the character that holds byte n.
int walk_to(int n, const char *text)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    int p = 0;
    for (;;) {
        const int next = p + ((lead(s[p]) && s[p + 1] != 0) ? 2 : 1);
        if (next > n || s[p] == 0)
            return p;
        p = next;
    }
}

// The timed baseline: the same walk, stepping to n and no further.
int walk_is_nth_kanji(int n, const char *text)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    int p = 0;
    while (p < n && s[p] != 0)
        p += (lead(s[p]) && s[p + 1] != 0) ? 2 : 1;
    return p == n && lead(s[p]) ? 0 : 1;
}

int walk_is_nth_kanji2(int n, const char *text)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    const int p = walk_to(n, text);
    return p == n - 1 && lead(s[p]) && s[n] != 0 && trail(s[n]) ? 0 : 1;
}

// The character type from the character's own start, which the walk finds.
int walk_kpl_nthctype(int n, const char *text)
{
    const int p = walk_to(n, text);
    return kpl_nthctype(n - p, text + p);
}

const std::string &japanese_mib()
{
    static const std::string text = bench::japanese_text(1 << 20);
    return text;
}

// Each position test near the end of the text; at set-up, checked once at
// the offsets around against its walk.
template <int (*test)(int, const char *), int (*walk)(int, const char *)>
void near_the_end(benchmark::State &state)
{
    const std::string &text = japanese_mib();
    const int n = static_cast<int>(text.size()) - 17;
    for (int k = n - 4; k <= n + 4; ++k) {
        if (test != walk && test(k, text.c_str()) != walk(k, text.c_str())) {
            state.SkipWithError("disagrees with the walk from the start");
            return;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(test(n, text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

BENCHMARK_TEMPLATE(near_the_end, is_nth_kanji, walk_is_nth_kanji)->Name("position_1MiB/is_nth_kanji");
BENCHMARK_TEMPLATE(near_the_end, is_nth_kanji2, walk_is_nth_kanji2)->Name("position_1MiB/is_nth_kanji2");
BENCHMARK_TEMPLATE(near_the_end, kpl_nthctype, walk_kpl_nthctype)->Name("position_1MiB/kpl_nthctype");
BENCHMARK_TEMPLATE(near_the_end, walk_is_nth_kanji, walk_is_nth_kanji)->Name("position_1MiB/walk");

// The check that the offset lies inside the string, alone: strnlen up to
// it.  A stateless test cannot answer without it, so it is the least time
// any of them can take.
int bound_check(int n, const char *text)
{
    return strnlen(text, static_cast<std::size_t>(n)) == static_cast<std::size_t>(n) ? 0 : 1;
}
BENCHMARK_TEMPLATE(near_the_end, bound_check, bound_check)->Name("position_1MiB/strnlen");

// Classifying every offset of a text: linear, not quadratic, in its size.
void every_offset(benchmark::State &state)
{
    const std::string text = bench::japanese_text(static_cast<std::size_t>(state.range(0)));
    for (int n = 0; n < 64; ++n) {
        if (kpl_nthctype(n, text.c_str()) != walk_kpl_nthctype(n, text.c_str())) {
            state.SkipWithError("disagrees with the walk from the start");
            return;
        }
    }
    for (auto _ : state)
        for (int n = 0; n < static_cast<int>(text.size()); ++n)
            benchmark::DoNotOptimize(kpl_nthctype(n, text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(every_offset)->Name("kpl_nthctype_every_offset")->RangeMultiplier(4)->Range(1 << 12, 1 << 16)->Complexity();

// The check that each offset lies inside the string, alone: strnlen up to
// the offset, which the position tests cannot skip without reading past a
// terminator the offset may lie beyond.
void bound_check_every_offset(benchmark::State &state)
{
    const std::string text = bench::japanese_text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        for (std::size_t n = 0; n < text.size(); ++n)
            benchmark::DoNotOptimize(strnlen(text.c_str(), n));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(bound_check_every_offset)->Name("strnlen_every_offset")->RangeMultiplier(4)->Range(1 << 12, 1 << 16)->Complexity();

}  // namespace
