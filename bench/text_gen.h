// Realistic inputs generated in-process: Shift-JIS Japanese text (kana,
// kanji with second bytes in the lead range, full-width letters, ASCII),
// English text, and worst cases.  Deterministic for a given size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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
// with a second byte from 0x80 to 0x9F) and full-width capitals, with
// ASCII words and punctuation between them.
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

// Only two-byte characters of the same kinds, m / 2 of them: a pattern that
// begins and ends on a character boundary.
inline std::string japanese_pattern(std::size_t m, std::uint32_t seed)
{
    // Four bytes in five of the text are two-byte characters.
    const std::string source = japanese_text(4 * m + 64, seed);
    std::string pattern;
    for (std::size_t i = 0; i + 1 < source.size() && pattern.size() < m;) {
        const bool wide = static_cast<unsigned char>(source[i]) >= 0x80;
        if (wide)
            pattern += source.substr(i, 2);
        i += wide ? 2 : 1;
    }
    return pattern;
}

// A run of lead bytes: the worst case for anything that looks backwards.
inline std::string lead_run_text(std::size_t size) { return std::string(size, '\x88'); }

// Text of JIS X 0208 characters that every converter knows (hiragana,
// katakana, level-1 kanji, full-width letters and punctuation) with ASCII
// words between them: a code of 0x2121 or more is a two-byte character,
// anything below an ASCII byte.  About size bytes once written as EUC-JP.
inline std::vector<std::uint16_t> jis_text(std::size_t size, std::uint32_t seed = 3)
{
    std::mt19937 rng(seed);
    std::vector<std::uint16_t> text;
    std::size_t bytes = 0;
    auto put = [&](unsigned row, unsigned cell) {
        text.push_back(static_cast<std::uint16_t>(row << 8 | cell));
        bytes += 2;
    };
    while (bytes + 8 < size) {
        switch (rng() % 10) {
        case 0: case 1: case 2: put(0x24, 0x21 + rng() % 0x53); break;               // hiragana
        case 3: put(0x25, 0x21 + rng() % 0x56); break;                               // katakana
        case 4: case 5: case 6: put(0x30 + rng() % 0x1F, 0x21 + rng() % 0x5E); break;  // level-1 kanji
        case 7: put(0x21, 0x21 + rng() % 0x5E); break;                               // punctuation
        case 8: put(0x23, 0x41 + rng() % 26); break;                                 // full-width capitals
        default:
            for (const char c : std::string(rng() % 2 ? "Linux " : "2026, "))
                text.push_back(static_cast<std::uint16_t>(c));
            bytes += 6;
            break;
        }
    }
    return text;
}

// Japanese prose in the same characters: sentences of 15 to 40 kana and
// kanji with commas, each ended by a full stop, a line break after every
// few, and now and then a number or a Latin word.  Far fewer switches
// between one- and two-byte characters than jis_text.
inline std::vector<std::uint16_t> jis_prose(std::size_t size, std::uint32_t seed = 4)
{
    std::mt19937 rng(seed);
    std::vector<std::uint16_t> text;
    std::size_t bytes = 0;
    auto put = [&](unsigned row, unsigned cell) {
        text.push_back(static_cast<std::uint16_t>(row << 8 | cell));
        bytes += 2;
    };
    while (bytes + 100 < size) {
        for (unsigned n = 15 + rng() % 26; n > 0; --n) {
            switch (rng() % 20) {
            case 0: put(0x21, 0x22); break;  // ideographic comma
            case 1:
                for (const char c : std::string(rng() % 2 ? " 2026 " : " Linux "))
                    text.push_back(static_cast<std::uint16_t>(c));
                bytes += 6;
                break;
            case 2: case 3: put(0x25, 0x21 + rng() % 0x56); break;                           // katakana
            case 4: case 5: case 6: case 7: case 8: put(0x30 + rng() % 0x1F, 0x21 + rng() % 0x5E); break;  // kanji
            default: put(0x24, 0x21 + rng() % 0x53); break;                                  // hiragana
            }
        }
        put(0x21, 0x23);  // ideographic full stop
        if (rng() % 3 == 0) {
            text.push_back('\n');
            bytes += 1;
        }
    }
    return text;
}

// Nothing but level-1 kanji: every byte of the text is half of a pair.
inline std::vector<std::uint16_t> jis_kanji(std::size_t size, std::uint32_t seed = 5)
{
    std::mt19937 rng(seed);
    std::vector<std::uint16_t> text;
    for (std::size_t bytes = 0; bytes + 2 <= size; bytes += 2)
        text.push_back(static_cast<std::uint16_t>((0x30 + rng() % 0x1F) << 8 | (0x21 + rng() % 0x5E)));
    return text;
}

inline std::string to_euc_jp(const std::vector<std::uint16_t> &text)
{
    std::string out;
    for (const std::uint16_t code : text) {
        if (code >= 0x100)
            out += static_cast<char>(code >> 8 | 0x80);
        out += static_cast<char>((code & 0xFF) | (code >= 0x100 ? 0x80 : 0));
    }
    return out;
}

// ISO-2022-JP: ESC $ B opens each run of two-byte characters, ESC ( B
// closes it.
inline std::string to_iso_2022_jp(const std::vector<std::uint16_t> &text)
{
    std::string out;
    bool in_run = false;
    for (const std::uint16_t code : text) {
        const bool wide = code >= 0x100;
        if (wide != in_run)
            out += wide ? "\x1b$B" : "\x1b(B";
        in_run = wide;
        if (wide)
            out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
    if (in_run)
        out += "\x1b(B";
    return out;
}

}  // namespace bench
