// euc2sjis and jis2sjis on 1 MiB of Japanese text (as EUC-JP; the same
// text is a little longer as ISO-2022-JP) against iconv converting the same
// input to CP932: a mix that switches between one- and two-byte characters
// every 16 bytes or so, and prose that switches every sentence or two.
//
// The library converts in place, so every iteration restores the input
// with the timer paused; iconv gets the same treatment, though it only
// reads its input, so both start from the same cache state.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstring>
#include <string>

#include "text_gen.h"
#include "wordloom.h"

namespace {

const std::string &euc_input()
{
    static const std::string text = bench::to_euc_jp(bench::jis_text(1 << 20));
    return text;
}

const std::string &jis_input()
{
    static const std::string text = bench::to_iso_2022_jp(bench::jis_text(1 << 20));
    return text;
}

const std::string &euc_prose()
{
    static const std::string text = bench::to_euc_jp(bench::jis_prose(1 << 20));
    return text;
}

const std::string &jis_prose()
{
    static const std::string text = bench::to_iso_2022_jp(bench::jis_prose(1 << 20));
    return text;
}

class converter {
public:
    explicit converter(const char *from) : cd_(iconv_open("CP932", from)) {}
    ~converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    converter(const converter &) = delete;
    converter &operator=(const converter &) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in into out, which must be large enough; the bytes written,
    // or -1 when iconv stops early.
    long operator()(const std::string &in, std::string &out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *in_at = const_cast<char *>(in.data());
        std::size_t in_left = in.size();
        char *out_at = out.data();
        std::size_t out_left = out.size();
        if (iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) || in_left != 0)
            return -1;
        return static_cast<long>(out.size() - out_left);
    }

private:
    iconv_t cd_;
};

// What iconv makes of input, or nothing when it cannot convert it.
std::string iconv_result(const char *from, const std::string &input)
{
    converter convert(from);
    std::string out(input.size() * 2, '\0');
    const long written = convert.ok() ? convert(input, out) : -1;
    return written < 0 ? std::string() : out.substr(0, static_cast<std::size_t>(written));
}

template <char *(*convert)(char *)>
void in_place(benchmark::State &state, const std::string &input, const char *from)
{
    std::string work = input;
    convert(work.data());
    const std::string expected = iconv_result(from, input);
    if (expected.empty() || std::string(work.c_str()) != expected) {
        state.SkipWithError("disagrees with iconv");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.data(), input.data(), input.size() + 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(convert(work.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

void with_iconv(benchmark::State &state, const std::string &input, const char *from)
{
    converter convert(from);
    if (!convert.ok()) {
        state.SkipWithError("iconv cannot convert this encoding to CP932");
        return;
    }
    std::string work = input;
    std::string out(input.size() * 2, '\0');
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.data(), input.data(), input.size() + 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(convert(work, out));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

void with_euc2sjis(benchmark::State &state) { in_place<euc2sjis>(state, euc_input(), "EUC-JP"); }
void with_jis2sjis(benchmark::State &state) { in_place<jis2sjis>(state, jis_input(), "ISO-2022-JP"); }
void with_iconv_euc(benchmark::State &state) { with_iconv(state, euc_input(), "EUC-JP"); }
void with_iconv_jis(benchmark::State &state) { with_iconv(state, jis_input(), "ISO-2022-JP"); }

void prose_euc2sjis(benchmark::State &state) { in_place<euc2sjis>(state, euc_prose(), "EUC-JP"); }
void prose_jis2sjis(benchmark::State &state) { in_place<jis2sjis>(state, jis_prose(), "ISO-2022-JP"); }
void prose_iconv_euc(benchmark::State &state) { with_iconv(state, euc_prose(), "EUC-JP"); }
void prose_iconv_jis(benchmark::State &state) { with_iconv(state, jis_prose(), "ISO-2022-JP"); }

BENCHMARK(with_euc2sjis)->Name("convert_1MiB/euc2sjis");
BENCHMARK(with_iconv_euc)->Name("convert_1MiB/iconv_euc");
BENCHMARK(with_jis2sjis)->Name("convert_1MiB/jis2sjis");
BENCHMARK(with_iconv_jis)->Name("convert_1MiB/iconv_jis");
BENCHMARK(prose_euc2sjis)->Name("convert_prose_1MiB/euc2sjis");
BENCHMARK(prose_iconv_euc)->Name("convert_prose_1MiB/iconv_euc");
BENCHMARK(prose_jis2sjis)->Name("convert_prose_1MiB/jis2sjis");
BENCHMARK(prose_iconv_jis)->Name("convert_prose_1MiB/iconv_jis");

}  // namespace
