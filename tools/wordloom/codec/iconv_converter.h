// An iconv descriptor: opened checked, closed when it goes.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace codec {

class iconv_converter {
public:
    // Throws std::runtime_error when iconv cannot convert from `from` to `to`.
    iconv_converter(const char *to, const char *from);
    ~iconv_converter();
    iconv_converter(const iconv_converter &) = delete;
    iconv_converter &operator=(const iconv_converter &) = delete;

    // The whole of text converted, or nothing when some of it cannot be.
    std::optional<std::string> convert(std::string_view text);

private:
    iconv_t cd_;
};

// Whether iconv can convert from `from` to `to` at all.
bool iconv_knows(const char *to, const char *from);

}  // namespace codec
