// The encodings the tool reads and writes, by name.
#pragma once

#include <optional>
#include <string_view>

namespace codec {

enum class encoding { shift_jis, euc_jp, iso_2022_jp, utf_8 };

// Case-insensitive, with the usual aliases ("sjis", "cp932", "euc", "jis",
// "utf8", ...).
std::optional<encoding> parse_encoding(std::string_view name);
// "Shift-JIS", "EUC-JP", "ISO-2022-JP", "UTF-8".
std::string_view encoding_name(encoding e);

}  // namespace codec
