// mbstrtok against strtok_r, taking every word of 64 KiB of English text.
// Tokenizing writes into the text, so each iteration restores it with the
// timer paused.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "text_gen.h"
#include "wordloom.h"

namespace {

// Shared by the strtok_r reference and both timed tokenizers, so their token lists are comparable.
constexpr char delimiters[] = " .,";

// Built once on first use and handed out read-only; callers tokenize their own copies.
const std::string &input()
{
    static const std::string text = bench::english_text(1 << 16);
    return text;
}

// Offsets of the tokens that tokenize finds, one pass over a copy.
template <typename Tokenize>
std::vector<long> token_offsets(Tokenize tokenize)
{
    std::string work = input();
    std::vector<long> offsets;
    // Offsets rather than pointers, since each call works in its own buffer: a token at
    // work.data() + 4 is recorded as 4.
    tokenize(work.data(), [&](const char *token) { offsets.push_back(token - work.data()); });
    return offsets;
}

// Compares the token offsets with those from strtok_r before timing, so a tokenizer that splits
// differently reports an error, not a speed.
template <typename Tokenize>
void run(benchmark::State &state, Tokenize tokenize)
{
    const std::vector<long> expected =
        token_offsets([](char *s, auto each) {
            char *save = nullptr;
            for (char *t = strtok_r(s, delimiters, &save); t != nullptr; t = strtok_r(nullptr, delimiters, &save))
                each(t);
        });
    if (token_offsets(tokenize) != expected) {
        state.SkipWithError("finds other tokens than strtok_r");
        return;
    }
    std::string work = input();
    for (auto _ : state) {
        state.PauseTiming();
        // The extra byte is the terminating null. Without the copy, the nulls left by the previous
        // pass would end the next one at its first token.
        std::memcpy(work.data(), input().data(), input().size() + 1);
        state.ResumeTiming();
        tokenize(work.data(), [](const char *token) { benchmark::DoNotOptimize(token); });
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input().size()));
}

void with_mbstrtok(benchmark::State &state)
{
    run(state, [](char *s, auto each) {
        // The null argument continues in the same text; with no save pointer to pass, the position
        // is kept inside mbstrtok, so passes must not interleave.
        for (char *t = mbstrtok(s, delimiters); t != nullptr; t = mbstrtok(nullptr, delimiters))
            each(t);
    });
}

void with_strtok_r(benchmark::State &state)
{
    run(state, [](char *s, auto each) {
        char *save = nullptr;
        for (char *t = strtok_r(s, delimiters, &save); t != nullptr; t = strtok_r(nullptr, delimiters, &save))
            each(t);
    });
}

BENCHMARK(with_mbstrtok)->Name("tokenize_64KiB/mbstrtok");
BENCHMARK(with_strtok_r)->Name("tokenize_64KiB/strtok_r");

}  // namespace
