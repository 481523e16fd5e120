// Text on the command line and on the terminal: in the character set of
// the user's locale, read once before the library's locale is set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "encoding.h"

namespace tool {

// The character set of the user's locale: the C library's, or for a locale
// that is not installed the one its name gives; empty when it is plain
// ASCII (command-line bytes are then taken as Shift-JIS).  The first call
// must come before the library's locale is set.
std::string locale_codeset();
// The locale's character set when it is one of the tool's encodings.
std::optional<codec::encoding> locale_encoding();
// Command-line text in Shift-JIS; a usage error naming what when it is not
// text of the locale's character set.
std::string argument_to_sjis(const std::string &text, std::string_view what);
// Shift-JIS text back in the locale's character set; a failure when it
// holds no such text.
std::string sjis_to_locale(const std::string &text);

}  // namespace tool
