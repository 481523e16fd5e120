// The encodings the text commands read and write, and the Shift-JIS
// character set (Microsoft's code page 932, as iconv has it) that every
// text is turned into before the library sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tool {

enum class encoding { shift_jis, euc_jp, iso_2022_jp, utf_8 };

// Case-insensitive, with the usual aliases ("sjis", "cp932", "euc", "jis",
// "utf8", ...).
std::optional<encoding> parse_encoding(std::string_view name);
std::string_view encoding_name(encoding e);

// A Shift-JIS character: one byte, or lead * 256 + trail.
using sjis_code = unsigned;

bool is_sjis_lead(unsigned char byte);
// Whether code page 932 holds the character; iconv's table decides.
bool cp932_has(sjis_code code);
// Whether the character can be written in e: EUC-JP and ISO-2022-JP hold
// ASCII, half-width katakana and the JIS X 0208 rows (leads up to 0xEF).
bool encoding_holds(encoding e, sjis_code code);

// The JIS X 0208 row and cell bytes (high, low) of a double-byte character
// whose lead is 0x81..0x9F or 0xE0..0xEF: the reverse of the library's
// arithmetic conversion.
unsigned sjis_to_jis(sjis_code code);

// "8F B0 A1": bytes named in messages.
std::string hex_bytes(std::string_view bytes);

// The character set of the user's locale, for the text given on the
// command line: the C library's, or for a locale that is not installed the
// one its name gives; empty when it is plain ASCII (the bytes are then
// taken as Shift-JIS).  The first call must come before the library's
// locale is set.
std::string locale_codeset();
// Converts command-line text from the locale's character set to Shift-JIS;
// throws usage_error naming what when it cannot.
std::string argument_to_sjis(const std::string &text, std::string_view what);
// Converts a Shift-JIS result back to the locale's character set; throws
// tool_error when it holds no such text.
std::string sjis_to_locale(const std::string &text);

}  // namespace tool
