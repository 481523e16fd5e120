// Realistic inputs generated in-process: Shift-JIS Japanese text (kana,
// kanji with second bytes in the lead range, full-width letters, ASCII),
// English text, and worst cases.  Deterministic for a given size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace bench {

inline std::string english_text(std::size_t size, std::uint32_t seed = 1)
{
    static const char *const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "and",
                                        "then", "runs", "away", "into", "forest", "while", "birds", "sing",
                                        "loudly", "above", "trees", "of", "a", "summer", "morning"};
    std::mt19937 rng(seed);
    std::string text;
    while (text.size() < size) {
        text += words[rng() % (sizeof words / sizeof *words)];
        text += rng() % 12 == 0 ? ". " : " ";
    }
    text.resize(size);
    return text;
}

// Two-byte characters drawn from hiragana, katakana, level-1 kanji (many
// with a second byte from 0x81 to 0x9F), full-width letters and the
// ideographic space, with ASCII words and punctuation between them.
inline std::string japanese_text(std::size_t size, std::uint32_t seed = 2)
{
    std::mt19937 rng(seed);
    std::string text;
    auto put = [&](unsigned lead, unsigned trail) {
        text += static_cast<char>(lead);
        text += static_cast<char>(trail);
    };
    while (text.size() + 8 < size) {
        switch (rng() % 10) {
        case 0: case 1: case 2: put(0x82, 0x9F + rng() % 0x53); break;           // hiragana
        case 3: put(0x83, 0x40 + rng() % 0x3F); break;                           // katakana
        case 4: case 5: case 6: put(0x88 + rng() % 0x10, 0x80 + rng() % 0x20); break;  // kanji, lead-range trail
        case 7: put(0x93 + rng() % 4, 0xA0 + rng() % 0x5C); break;               // kanji
        case 8: put(0x82, 0x60 + rng() % 26); break;                            // full-width capitals
        default: text += rng() % 2 ? "Linux " : "2026, "; break;
        }
    }
    while (text.size() < size)
        text += ' ';
    return text;
}

// A run of lead bytes: the worst case for anything that looks backwards.
inline std::string lead_run_text(std::size_t size) { return std::string(size, '\x88'); }

}  // namespace bench
