// The cap on the kernels: the level WORDLOOM_KERNELS names, read once while
// the library's set-up runs, lowers the kernel every family's exports use
// and nothing else.  Registered once per cap, each run in its own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "convert/euc_to_sjis.h"
#include "convert/jis_text_to_sjis.h"
#include "core/block_scan.h"
#include "core/kernels.h"
#include "mbstring/compare.h"
#include "mbstring/lead_runs.h"

namespace {

// The level a run under the environment's cap should use, worked out from
// the name alone.
wl::isa expected_level()
{
    const struct {
        const char *name;
        wl::isa level;
    } caps[] = {{"scalar", wl::isa::scalar}, {"sse2", wl::isa::sse2}, {"avx2", wl::isa::avx2}};
    const char *const set = std::getenv("WORDLOOM_KERNELS");
    for (const auto &cap : caps)
        if (set != nullptr && std::strcmp(set, cap.name) == 0)
            return std::min(cap.level, wl::processor_level());
    return wl::processor_level();
}

// The kernel a family's exports use: the widest of those the processor
// runs whose level the cap allows.
template <class Implementation>
void uses_the_widest_allowed(std::span<const Implementation> runnable, const Implementation &kernel, wl::isa level)
{
    const Implementation *widest = &runnable.front();
    for (const Implementation &entry : runnable)
        if (entry.level <= level)
            widest = &entry;
    EXPECT_EQ(&kernel, widest) << kernel.name << " in use, " << widest->name << " allowed";
    EXPECT_EQ(runnable.front().level, wl::isa::scalar);
}

TEST(KernelLevel, EveryFamilyUsesTheWidestKernelTheCapAllows)
{
    const wl::isa level = expected_level();
    ASSERT_EQ(wl::kernel_level(), level) << wl::isa_name(wl::kernel_level());
    uses_the_widest_allowed(wl::block_scan_implementations(), wl::block_scan_kernel(), level);
    uses_the_widest_allowed(wl::lead_run_implementations(), wl::lead_run_kernel(), level);
    uses_the_widest_allowed(wl::compare_implementations(), wl::compare_kernel(), level);
    uses_the_widest_allowed(wl::euc_implementations(), wl::euc_kernel(), level);
    uses_the_widest_allowed(wl::jis_implementations(), wl::jis_kernel(), level);
}

// Sets or, given null, removes an environment variable.
void set_environment(const char *name, const char *value)
{
#ifdef _WIN32
    _putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

TEST(KernelLevel, DecidedOnceAtLoad)
{
    const wl::isa level = wl::kernel_level();
    const char *const before = std::getenv("WORDLOOM_KERNELS");
    const std::string saved = before != nullptr ? before : "";
    set_environment("WORDLOOM_KERNELS", level == wl::isa::scalar ? "avx512" : "scalar");
    EXPECT_EQ(wl::kernel_level(), level);
    set_environment("WORDLOOM_KERNELS", before != nullptr ? saved.c_str() : nullptr);
}

TEST(KernelLevel, OnlyTheFourNamesCap)
{
    const struct {
        const char *value;
        wl::isa cap;
    } cases[] = {
        {"scalar", wl::isa::scalar}, {"sse2", wl::isa::sse2},    {"avx2", wl::isa::avx2},
        {"avx512", wl::isa::avx512}, {nullptr, wl::isa::avx512}, {"", wl::isa::avx512},
        {"AVX2", wl::isa::avx512},   {"avx", wl::isa::avx512},   {"scalar ", wl::isa::avx512},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wl::kernel_cap(c.value), c.cap) << (c.value != nullptr ? c.value : "(unset)");
}

}  // namespace
