// The comparisons on two equal 4 KiB strings in separate buffers, against
// the C library's: byte-equal strings for all four, and strings that differ
// only in the case of their letters (English in capitals, English with
// every other letter swapped, Japanese in capitals) for the
// case-insensitive pair.
#include <benchmark/benchmark.h>

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "text_gen.h"
#include "wordloom.h"

namespace {

constexpr std::size_t size = 4096;

struct pair {
    std::string a, b;
};

const pair &equal_strings()
{
    static const pair p{bench::english_text(size), bench::english_text(size)};
    return p;
}

// Copies of one text that differ only in the case of their letters: all
// capitals against none, and every other letter swapped.
template <typename Change>
pair case_changed(const std::string &text, Change change)
{
    pair p{text, text};
    std::size_t letter = 0;
    for (char &c : p.b)
        if (std::isalpha(static_cast<unsigned char>(c)))
            c = change(c, letter++);
    return p;
}

char upper(char c, std::size_t) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char every_other(char c, std::size_t n)
{
    const auto b = static_cast<unsigned char>(c);
    return static_cast<char>(n % 2 ? std::toupper(b) : std::tolower(b));
}

const pair &case_differing_strings()
{
    static const pair p = case_changed(bench::english_text(size), upper);
    return p;
}

const pair &case_mixed_strings()
{
    static const pair p = case_changed(bench::english_text(size), every_other);
    return p;
}

// Shift-JIS text in capitals: its ASCII words, and the second bytes from
// 'a' to 'z', which fold like ASCII letters.
const pair &case_japanese_strings()
{
    static const pair p = case_changed(bench::japanese_text(size), upper);
    return p;
}

int sign(int x) { return (x > 0) - (x < 0); }

// Times compare on the pair; at set-up checks once that it finds the
// strings equal, as the C library's function does.
template <typename Compare>
void run(benchmark::State &state, const pair &p, Compare compare)
{
    if (compare(p.a.c_str(), p.b.c_str()) != 0) {
        state.SkipWithError("does not find the strings equal");
        return;
    }
    // Both directions of a one-byte change, so a comparison that only
    // answers 0 cannot pass.
    std::string smaller = p.b;
    smaller.back() = static_cast<char>(smaller.back() - 1);
    if (sign(compare(p.a.c_str(), smaller.c_str())) != 1 || sign(compare(smaller.c_str(), p.a.c_str())) != -1) {
        state.SkipWithError("does not order strings that differ in their last byte");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(compare(p.a.c_str(), p.b.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void with_mbstrcmp(benchmark::State &state) { run(state, equal_strings(), mbstrcmp); }
void with_strcmp(benchmark::State &state) { run(state, equal_strings(), strcmp); }
void with_mbstricmp(benchmark::State &state) { run(state, equal_strings(), mbstricmp); }
void with_strcasecmp(benchmark::State &state) { run(state, equal_strings(), strcasecmp); }
void with_mbstrncmp(benchmark::State &state)
{
    run(state, equal_strings(), [](const char *a, const char *b) { return mbstrncmp(a, b, size + 1); });
}
void with_strncmp(benchmark::State &state)
{
    run(state, equal_strings(), [](const char *a, const char *b) { return strncmp(a, b, size + 1); });
}
void with_mbstrnicmp(benchmark::State &state)
{
    run(state, equal_strings(), [](const char *a, const char *b) { return mbstrnicmp(a, b, size + 1); });
}
void with_strncasecmp(benchmark::State &state)
{
    run(state, equal_strings(), [](const char *a, const char *b) { return strncasecmp(a, b, size + 1); });
}
template <const pair &(*strings)()>
void case_mbstricmp(benchmark::State &state)
{
    run(state, strings(), mbstricmp);
}
template <const pair &(*strings)()>
void case_strcasecmp(benchmark::State &state)
{
    run(state, strings(), strcasecmp);
}
template <const pair &(*strings)()>
void case_mbstrnicmp(benchmark::State &state)
{
    run(state, strings(), [](const char *a, const char *b) { return mbstrnicmp(a, b, size + 1); });
}
template <const pair &(*strings)()>
void case_strncasecmp(benchmark::State &state)
{
    run(state, strings(), [](const char *a, const char *b) { return strncasecmp(a, b, size + 1); });
}

BENCHMARK(with_mbstrcmp)->Name("compare_4KiB/mbstrcmp");
BENCHMARK(with_strcmp)->Name("compare_4KiB/strcmp");
BENCHMARK(with_mbstricmp)->Name("compare_4KiB/mbstricmp");
BENCHMARK(with_strcasecmp)->Name("compare_4KiB/strcasecmp");
BENCHMARK(with_mbstrncmp)->Name("compare_4KiB/mbstrncmp");
BENCHMARK(with_strncmp)->Name("compare_4KiB/strncmp");
BENCHMARK(with_mbstrnicmp)->Name("compare_4KiB/mbstrnicmp");
BENCHMARK(with_strncasecmp)->Name("compare_4KiB/strncasecmp");
#define CASE_SHAPE(strings, name)                                                                                      \
    BENCHMARK_TEMPLATE(case_mbstricmp, strings)->Name("compare_4KiB_case/" name "/mbstricmp");                         \
    BENCHMARK_TEMPLATE(case_strcasecmp, strings)->Name("compare_4KiB_case/" name "/strcasecmp");                       \
    BENCHMARK_TEMPLATE(case_mbstrnicmp, strings)->Name("compare_4KiB_case/" name "/mbstrnicmp");                       \
    BENCHMARK_TEMPLATE(case_strncasecmp, strings)->Name("compare_4KiB_case/" name "/strncasecmp")
CASE_SHAPE(case_differing_strings, "upper");
CASE_SHAPE(case_mixed_strings, "every_other");
CASE_SHAPE(case_japanese_strings, "japanese");

}  // namespace
