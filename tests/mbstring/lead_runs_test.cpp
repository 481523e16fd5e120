// Every kernel that crosses runs of lead bytes against a byte-by-byte walk
// back, on texts of long runs broken by single other bytes, so a run's
// start falls anywhere in a kernel's 16-, 64- and 256-byte steps, and from
// every earlier place the search may have seen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mbstring/lead_runs.h"
#include "support/random.h"
#include "support/show.h"

namespace {

bool lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::size_t walk_back(const std::string &s, std::size_t seen, std::size_t offset)
{
    std::size_t k = offset;
    while (k > seen && lead(static_cast<unsigned char>(s[k - 1])))
        --k;
    return k;
}

TEST(LeadRuns, EveryKernelFindsTheRunsStart)
{
    const std::uint32_t seed = test::test_seed(20261217);
    SCOPED_TRACE("WORDLOOM_TEST_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    // Lead bytes at both ends of both ranges, and the bytes just outside.
    const unsigned char leads[] = {0x81, 0x9F, 0xE0, 0xFC};
    const unsigned char others[] = {0x80, 0xA0, 0xDF, 0xFD, 0x40, 0x00 + 'a'};
    for (int round = 0; round < 300; ++round) {
        std::string s;
        while (s.size() < 1500) {
            s.append(rng() % 700, static_cast<char>(leads[rng() % 4]));
            s += static_cast<char>(others[rng() % 6]);
        }
        for (std::size_t k = 0; k < s.size(); ++k)
            if (lead(static_cast<unsigned char>(s[k])))
                s[k] = static_cast<char>(leads[rng() % 4]);
        const auto *bytes = reinterpret_cast<const unsigned char *>(s.data());
        const std::size_t offset = rng() % (s.size() + 1);
        const std::size_t seen = offset == 0 ? 0 : rng() % offset;
        for (const wl::lead_run_implementation &with : wl::lead_run_implementations())
            ASSERT_EQ(wl::lead_run_start(bytes, seen, offset, with), walk_back(s, seen, offset))
                << with.name << ", seen " << seen << ", offset " << offset << " in " << test::show(s);
    }
}

}  // namespace
