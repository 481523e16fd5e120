// Substring searches through 1 MiB: mbstrstr and bmstrstr beside glibc's
// strstr and memmem on English and Japanese text, for patterns of 8 to 64
// bytes that occur early (4 KiB in), late (as the text's last bytes) or
// never; and the worst cases.
//
// Every text holds its pattern at most once, where it was planted; the
// set-up checks that memmem finds it there (or nowhere) and that the
// function timed gives the same answer.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "text_gen.h"
#include "wordloom.h"

namespace {

constexpr std::size_t text_size = 1 << 20;
constexpr std::size_t early_offset = 4096;

struct haystack {
    std::string text;
    std::string pattern;
};

enum class where { early, late, never };
constexpr std::array<std::pair<where, const char *>, 3> placements{
    {{where::early, "early"}, {where::late, "late"}, {where::never, "never"}}};
constexpr std::array<std::size_t, 4> pattern_lengths{8, 16, 32, 64};

using generator = std::string (*)(std::size_t, std::uint32_t);

// English phrases with a word the text never uses, by length.
std::string english_pattern(std::size_t m)
{
    static const std::string phrases[] = {"mountain", "the purple lotus", "a summer morning over the ocean.",
                                          "the purple lotus opened slowly as the morning sun rose over hill"};
    for (const std::string &p : phrases)
        if (p.size() == m)
            return p;
    return {};
}

// 1 MiB of text from generate with pattern planted at where: the text
// before and after it come from different seeds, so neither repeats.
haystack planted(generator generate, const std::string &pattern, where at)
{
    switch (at) {
    case where::early:
        return {generate(early_offset, 1) + pattern + generate(text_size - early_offset - pattern.size(), 9), pattern};
    case where::late:
        return {generate(text_size - pattern.size(), 1) + pattern, pattern};
    case where::never:
        break;
    }
    return {generate(text_size, 1), pattern};
}

const haystack &text_for(const std::string &language, where at, std::size_t m)
{
    static std::map<std::tuple<std::string, where, std::size_t>, haystack> cache;
    const auto key = std::make_tuple(language, at, m);
    auto found = cache.find(key);
    if (found == cache.end()) {
        const bool english = language == "english";
        const std::string pattern = english ? english_pattern(m) : bench::japanese_pattern(m, 7);
        found = cache
                    .emplace(key, planted(english ? generator{bench::english_text} : generator{bench::japanese_text},
                                          pattern, at))
                    .first;
    }
    return found->second;
}

const char *by_memmem(const haystack &h)
{
    return static_cast<const char *>(memmem(h.text.data(), h.text.size(), h.pattern.data(), h.pattern.size()));
}
const char *by_strstr(const haystack &h) { return strstr(h.text.c_str(), h.pattern.c_str()); }
const char *by_mbstrstr(const haystack &h) { return mbstrstr(h.text.c_str(), h.pattern.c_str()); }
const char *by_bmstrstr(const haystack &h) { return bmstrstr(h.text.c_str(), h.pattern.c_str()); }

// Where the planted pattern begins, or null when none was planted.
const char *planted_at(const haystack &h, where at)
{
    switch (at) {
    case where::early:
        return h.text.data() + early_offset;
    case where::late:
        return h.text.data() + h.text.size() - h.pattern.size();
    case where::never:
        break;
    }
    return nullptr;
}

// Runs search over the text; at set-up checks once that memmem finds the
// pattern only where it was planted and that search agrees.
template <typename Search>
void run(benchmark::State &state, const haystack &h, where at, Search search)
{
    if (search == by_bmstrstr)
        bminitialize(h.pattern.c_str());
    if (h.pattern.empty() || by_memmem(h) != planted_at(h, at) || search(h) != by_memmem(h)) {
        state.SkipWithError("does not find the pattern where memmem does, or the text holds another");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(search(h));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(h.text.size()));
}

constexpr std::array<std::pair<const char *(*)(const haystack &), const char *>, 4> searches{
    {{by_mbstrstr, "mbstrstr"}, {by_bmstrstr, "bmstrstr"}, {by_strstr, "strstr"}, {by_memmem, "memmem"}}};

// search/LANGUAGE/WHERE/LENGTH/FUNCTION for every shape.
const bool registered = [] {
    for (const char *language : {"english", "japanese"})
        for (const auto &[at, place] : placements)
            for (const std::size_t m : pattern_lengths)
                for (const auto &[search, name] : searches) {
                    const std::string id =
                        std::string("search/") + language + "/" + place + "/" + std::to_string(m) + "/" + name;
                    benchmark::RegisterBenchmark(id.c_str(),
                                                 [language, at = at, m, search = search](benchmark::State &state) {
                                                     run(state, text_for(language, at, m), at, search);
                                                 });
                }
    return true;
}();

// Worst cases for searches that compare a window from one end: 1 MiB of
// 'a' with 999 'a' and a 'b' (every window matches all but its last byte)
// or a 'b' and 999 'a' (all but its first), planted at the end or nowhere.
// And 1 MiB of one lead byte with a lead byte and 'A' at the end, or 15
// lead bytes and 'A': mbstrstr must find how the run pairs up.
haystack worst(const std::string &pattern, char fill, where at)
{
    if (at == where::never)
        return {std::string(text_size, fill), pattern};
    return {std::string(text_size - pattern.size(), fill) + pattern, pattern};
}

const haystack &all_but_last(where at)
{
    static const haystack late = worst(std::string(999, 'a') + 'b', 'a', where::late);
    static const haystack never = worst(std::string(999, 'a') + 'b', 'a', where::never);
    return at == where::late ? late : never;
}

const haystack &all_but_first(where at)
{
    static const haystack late = worst('b' + std::string(999, 'a'), 'a', where::late);
    static const haystack never = worst('b' + std::string(999, 'a'), 'a', where::never);
    return at == where::late ? late : never;
}

// An even run of 0x88 before the pattern, so its bytes begin a character.
const haystack &lead_run_2(where)
{
    static const haystack h = worst("\x88"
                                    "A",
                                    '\x88', where::late);
    return h;
}

const haystack &lead_run_16(where)
{
    static const haystack h = worst(std::string(15, '\x88') + 'A', '\x88', where::late);
    return h;
}

using search_function = const char *(*)(const haystack &);

const char *name_of(search_function search)
{
    for (const auto &[function, name] : searches)
        if (function == search)
            return name;
    return "?";
}

struct worst_case {
    const char *name;
    const haystack &(*text)(where);
    where at;
    std::vector<search_function> searches;
};

const bool worst_registered = [] {
    const worst_case cases[] = {
        {"a999b_late", all_but_last, where::late, {by_mbstrstr, by_strstr}},
        {"a999b_never", all_but_last, where::never, {by_mbstrstr, by_strstr}},
        {"ba999_late", all_but_first, where::late, {by_bmstrstr, by_memmem}},
        {"ba999_never", all_but_first, where::never, {by_bmstrstr, by_memmem}},
        {"lead_run_2", lead_run_2, where::late, {by_mbstrstr, by_strstr, by_bmstrstr, by_memmem}},
        {"lead_run_16", lead_run_16, where::late, {by_mbstrstr, by_strstr, by_bmstrstr, by_memmem}},
    };
    for (const worst_case &c : cases)
        for (const search_function search : c.searches)
            benchmark::RegisterBenchmark(
                (std::string("worst/") + c.name + "/" + name_of(search)).c_str(),
                [text = c.text, at = c.at, search](benchmark::State &state) { run(state, text(at), at, search); });
    return true;
}();

}  // namespace
