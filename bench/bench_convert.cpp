// euc2sjis and jis2sjis on 1 MiB of Japanese text (as EUC-JP; the same
// text is a little longer as ISO-2022-JP) against iconv converting the same
// input to CP932, and against memcpy of the same bytes: a mix that switches
// between one- and two-byte characters every 16 bytes or so, prose that
// switches every sentence or two, and nothing but kanji.
//
// The library converts in place, so every iteration restores the input
// with the timer paused; iconv gets the same treatment, though it only
// reads its input, so both start from the same cache state.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "text_gen.h"
#include "wordloom.h"

namespace {

// The three texts as JIS X 0208 codes; each is converted from EUC-JP and
// from ISO-2022-JP.
enum class shape { mixed, prose, kanji };

const std::vector<std::uint16_t> &codes(shape s)
{
    static const std::vector<std::uint16_t> mixed = bench::jis_text(1 << 20);
    static const std::vector<std::uint16_t> prose = bench::jis_prose(1 << 20);
    static const std::vector<std::uint16_t> kanji = bench::jis_kanji(1 << 20);
    return s == shape::mixed ? mixed : s == shape::prose ? prose : kanji;
}

const std::string &euc_input(shape s)
{
    static const std::string texts[] = {bench::to_euc_jp(codes(shape::mixed)), bench::to_euc_jp(codes(shape::prose)),
                                        bench::to_euc_jp(codes(shape::kanji))};
    return texts[static_cast<int>(s)];
}

const std::string &jis_input(shape s)
{
    static const std::string texts[] = {bench::to_iso_2022_jp(codes(shape::mixed)),
                                        bench::to_iso_2022_jp(codes(shape::prose)),
                                        bench::to_iso_2022_jp(codes(shape::kanji))};
    return texts[static_cast<int>(s)];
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

// The bound for a conversion in place: reading the bytes and writing them
// once, as memcpy does from the same input into the work buffer.
void with_memcpy(benchmark::State &state, const std::string &input)
{
    std::string work = input;
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), input.size() + 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

// convert_1MiB/SHAPE/FUNCTION for each text.
const bool registered = [] {
    const std::pair<shape, const char *> shapes[] = {
        {shape::mixed, "mixed"}, {shape::prose, "prose"}, {shape::kanji, "kanji"}};
    for (const auto &[s, name] : shapes) {
        const std::string prefix = std::string("convert_1MiB/") + name + "/";
        benchmark::RegisterBenchmark((prefix + "euc2sjis").c_str(), [s = s](benchmark::State &state) {
            in_place<euc2sjis>(state, euc_input(s), "EUC-JP");
        });
        benchmark::RegisterBenchmark((prefix + "iconv_euc").c_str(),
                                     [s = s](benchmark::State &state) { with_iconv(state, euc_input(s), "EUC-JP"); });
        benchmark::RegisterBenchmark((prefix + "memcpy_euc").c_str(),
                                     [s = s](benchmark::State &state) { with_memcpy(state, euc_input(s)); });
        benchmark::RegisterBenchmark((prefix + "jis2sjis").c_str(), [s = s](benchmark::State &state) {
            in_place<jis2sjis>(state, jis_input(s), "ISO-2022-JP");
        });
        benchmark::RegisterBenchmark((prefix + "iconv_jis").c_str(), [s = s](benchmark::State &state) {
            with_iconv(state, jis_input(s), "ISO-2022-JP");
        });
        benchmark::RegisterBenchmark((prefix + "memcpy_jis").c_str(),
                                     [s = s](benchmark::State &state) { with_memcpy(state, jis_input(s)); });
    }
    return true;
}();

}  // namespace
