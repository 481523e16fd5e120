// Seeded random input for differential tests.  The seed comes from
// WORDLOOM_TEST_SEED when set, so a failure can be replayed, and is printed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace test {

inline std::optional<std::uint32_t> seed_from_environment()
{
    const char *value = std::getenv("WORDLOOM_TEST_SEED");
    if (value == nullptr)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::strtoul(value, nullptr, 0));
}

// The environment's seed, or fallback; printed, so that any run can be
// replayed.
inline std::uint32_t test_seed(std::uint32_t fallback)
{
    const std::uint32_t seed = seed_from_environment().value_or(fallback);
    std::printf("random seed %lu (replay with WORDLOOM_TEST_SEED=%lu)\n", static_cast<unsigned long>(seed),
                static_cast<unsigned long>(seed));
    return seed;
}

// Bytes that make double-byte text hard: lead bytes (0x81, 0x9F, 0xE0, 0xFC),
// trail bytes that are ASCII letters or a backslash, bytes that are neither,
// half-width katakana, and the second byte of a kanji in the lead range.
inline const std::vector<unsigned char> &hostile_bytes()
{
    static const std::vector<unsigned char> bytes = {0x81, 0x82, 0x88, 0x9F, 0xE0, 0xFC, 0x40, 0x41, 0x5C, 0x61,
                                                     0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF, ' ',  '.',  'a'};
    return bytes;
}

// A string of length up to max_length, drawing mostly from hostile_bytes
// and sometimes from any non-NUL byte.
inline std::string random_text(std::mt19937 &rng, std::size_t max_length)
{
    std::uniform_int_distribution<std::size_t> length(0, max_length);
    std::uniform_int_distribution<int> any(1, 255);
    std::uniform_int_distribution<std::size_t> pick(0, hostile_bytes().size() - 1);
    std::string text(length(rng), '\0');
    for (char &c : text)
        c = static_cast<char>(rng() % 4 == 0 ? any(rng) : hostile_bytes()[pick(rng)]);
    return text;
}

}  // namespace test
