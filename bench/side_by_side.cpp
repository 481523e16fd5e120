// The Korean and the Japanese build in one process, each loaded with
// dlopen, timed on the same inputs: the tokenizer on 64 KiB of English,
// the searches on 1 MiB of English and Japanese, and a position test near
// the end of 1 MiB.  Two processes of the same program differ by more than
// the builds do on this machine, so the builds are compared here.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text_gen.h"

namespace {

using tokenize_function = char *(*)(char *, const char *);
using search_function = char *(*)(const char *, const char *);
using prepare_function = void (*)(const char *);
using position_function = int (*)(int, const char *);

struct library {
    tokenize_function mbstrtok;
    search_function mbstrstr;
    prepare_function bminitialize;
    search_function bmstrstr;
    position_function is_nth_kanji;
};

// The exports of one build, from its own copy of the library: RTLD_LOCAL
// keeps the two builds' names apart.
library load(const char *path)
{
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        std::exit(1);
    }
    auto find = [&](const char *name) {
        void *symbol = dlsym(handle, name);
        if (symbol == nullptr) {
            std::fprintf(stderr, "%s has no %s\n", path, name);
            std::exit(1);
        }
        return symbol;
    };
    return {reinterpret_cast<tokenize_function>(find("mbstrtok")), reinterpret_cast<search_function>(find("mbstrstr")),
            reinterpret_cast<prepare_function>(find("bminitialize")),
            reinterpret_cast<search_function>(find("bmstrstr")),
            reinterpret_cast<position_function>(find("is_nth_kanji"))};
}

const library &build(const std::string &name)
{
    static const library ko = load(WORDLOOM_KO_LIBRARY);
    static const library ja = load(WORDLOOM_JA_LIBRARY);
    return name == "ko" ? ko : ja;
}

constexpr char delimiters[] = " .,";

void tokenize(benchmark::State &state, const library &lib)
{
    static const std::string text = bench::english_text(1 << 16);
    std::string work = text;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.data(), text.data(), text.size() + 1);
        state.ResumeTiming();
        for (char *t = lib.mbstrtok(work.data(), delimiters); t != nullptr; t = lib.mbstrtok(nullptr, delimiters))
            benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// 1 MiB of text with the pattern as its last bytes.
struct haystack {
    std::string text;
    std::string pattern;
};

const haystack &english()
{
    static const std::string pattern = "the purple lotus";
    static const haystack h{bench::english_text((1 << 20) - pattern.size()) + pattern, pattern};
    return h;
}

const haystack &japanese()
{
    static const std::string pattern = bench::japanese_pattern(16, 7);
    static const haystack h{bench::japanese_text((1 << 20) - pattern.size()) + pattern, pattern};
    return h;
}

void search(benchmark::State &state, const haystack &h, search_function find)
{
    const char *expected = h.text.data() + h.text.size() - h.pattern.size();
    if (find(h.text.c_str(), h.pattern.c_str()) != expected) {
        state.SkipWithError("does not find the pattern at the end");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(find(h.text.c_str(), h.pattern.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(h.text.size()));
}

void position(benchmark::State &state, const library &lib)
{
    static const std::string text = bench::japanese_text(1 << 20);
    const int n = static_cast<int>(text.size()) - 17;
    for (auto _ : state)
        benchmark::DoNotOptimize(lib.is_nth_kanji(n, text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

// builds/WHAT/BUILD, the two builds one after the other for each input.
const bool registered = [] {
    for (const char *name : {"ja", "ko"}) {
        const std::string suffix = std::string("/") + name;
        benchmark::RegisterBenchmark(("builds/tokenize_64KiB" + suffix).c_str(),
                                     [name](benchmark::State &state) { tokenize(state, build(name)); });
    }
    using text_function = const haystack &(*)();
    const std::pair<text_function, const char *> texts[] = {{english, "english"}, {japanese, "japanese"}};
    for (const auto &[text, language] : texts)
        for (const char *name : {"ja", "ko"}) {
            const std::string suffix = std::string("/") + name;
            benchmark::RegisterBenchmark(
                ("builds/mbstrstr_" + std::string(language) + suffix).c_str(),
                [name, text = text](benchmark::State &state) { search(state, text(), build(name).mbstrstr); });
            benchmark::RegisterBenchmark(("builds/bmstrstr_" + std::string(language) + suffix).c_str(),
                                         [name, text = text](benchmark::State &state) {
                                             build(name).bminitialize(text().pattern.c_str());
                                             search(state, text(), build(name).bmstrstr);
                                         });
        }
    for (const char *name : {"ja", "ko"})
        benchmark::RegisterBenchmark(("builds/is_nth_kanji_1MiB/" + std::string(name)).c_str(),
                                     [name](benchmark::State &state) { position(state, build(name)); });
    return true;
}();

}  // namespace
