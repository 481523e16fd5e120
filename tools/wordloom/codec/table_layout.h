// How the generated code page 932 tables are indexed, shared by the
// generator and the code that reads them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace codec::tables {

// Double-byte codes: leads 0x81..0xFC, second bytes 0x40..0xFC.
constexpr unsigned first_lead = 0x81, last_lead = 0xFC;
constexpr unsigned first_trail = 0x40, last_trail = 0xFC;
constexpr std::size_t trails = last_trail - first_trail + 1;
constexpr std::size_t double_size = (last_lead - first_lead + 1) * trails;

constexpr std::size_t double_index(unsigned code)
{
    return ((code >> 8) - first_lead) * trails + ((code & 0xFF) - first_trail);
}

// EUC-JP bytes 0xA1..0xFE, two of them.
constexpr unsigned euc_first = 0xA1, euc_last = 0xFE;
constexpr std::size_t euc_cells = euc_last - euc_first + 1;
constexpr std::size_t euc_size = euc_cells * euc_cells;

constexpr std::size_t euc_index(unsigned high, unsigned low)
{
    return (high - euc_first) * euc_cells + (low - euc_first);
}

// JIS X 0208 rows and cells, 0x21..0x7E each, as ISO-2022-JP has them.
constexpr unsigned jis_first = 0x21, jis_last = 0x7E;
constexpr std::size_t jis_cells = jis_last - jis_first + 1;

constexpr std::size_t jis_index(unsigned row, unsigned cell)
{
    return (row - jis_first) * jis_cells + (cell - jis_first);
}

// A single byte that code page 932 does not hold.
constexpr std::uint16_t none16 = 0xFFFF;

// Each table gives 0 for a code that has no counterpart.
// Single bytes to Unicode, none16 when code page 932 has no such byte.
extern const std::uint16_t single_to_unicode[256];
// Double-byte codes (double_index) to Unicode.
extern const std::uint16_t double_to_unicode[double_size];
// Any two bytes, first * 256 + second, that are a double-byte character
// of code page 932 to its UTF-8 bytes: the length in the top byte, the
// bytes from the lowest byte up; 0 for bytes that are none.  Indexed by
// the bytes themselves, so that the encoder needs no other test.
extern const std::uint32_t pair_to_utf8[0x10000];
// The same to the character's EUC-JP pair, 0xHHLL: that of the code itself
// or, for an IBM extension, of its twin with a lead up to 0xEF; 0 where
// EUC-JP has none.
extern const std::uint16_t pair_to_euc[0x10000];
// Double-byte codes to the code ISO-2022-JP writes for the character: the
// code itself or its twin with a lead up to 0xEF.
extern const std::uint16_t jis_form[double_size];
// Unicode (the basic plane) to the code page 932 code iconv writes.
extern const std::uint16_t unicode_to_sjis[0x10000];
// JIS X 0208 pairs (jis_index, which is euc_index for EUC-JP) to the
// UTF-8 of the code page 932 character of their row and cell, packed as
// in pair_to_utf8; 0 where code page 932 has none.
extern const std::uint32_t jis_to_utf8[jis_cells * jis_cells];
// Unicode (the basic plane) to the EUC-JP pair of that code, 0xHHLL, as
// pair_to_euc gives it; 0 where it is no pair or EUC-JP has none.
extern const std::uint16_t unicode_to_euc[0x10000];
// Bit cp % 8 of byte cp / 8 set where code page 932 reads the code it
// writes for cp back as cp: UTF-8 that stays as it is on its way through.
extern const std::uint8_t unicode_kept[0x10000 / 8];
// EUC-JP pairs (euc_index) to the code page 932 code of their JIS row and
// cell.
extern const std::uint16_t euc_pair_to_sjis[euc_size];

// Any two bytes, first * 256 + second, to what they are as a double-byte
// character: 0 for none of code page 932, else pair_in_cp932, with
// pair_in_jis when EUC-JP and ISO-2022-JP hold it too.  One look-up
// answers what the lead and second byte ranges and the tables above
// answer together.
constexpr std::uint8_t pair_in_cp932 = 1, pair_in_jis = 2;
extern const std::uint8_t pair_class[0x10000];
// JIS X 0208 pairs (jis_index) to 1 when code page 932 holds the
// character, which every output encoding then holds too (its code has a
// lead below 0xF0), else 0.
extern const std::uint8_t jis_pair_in_cp932[jis_cells * jis_cells];

}  // namespace codec::tables
