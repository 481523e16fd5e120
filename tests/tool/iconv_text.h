// iconv as the tests' reference: whole texts converted by name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "codec.h"
#include "iconv_converter.h"

namespace test_support {

// iconv's names of the tool's encodings.  ISO-2022-JP-2 is the ISO-2022-JP
// that knows ESC ( I; EUC-JP-MS the EUC-JP that holds code page 932, which
// writes its characters as the tool does outside the rows from 85 up and
// JIS X 0212.
inline const char *iconv_name(codec::encoding e)
{
    switch (e) {
    case codec::encoding::shift_jis:
        return "CP932";
    case codec::encoding::euc_jp:
        return "EUC-JP-MS";
    case codec::encoding::iso_2022_jp:
        return "ISO-2022-JP-2";
    case codec::encoding::utf_8:
        return "UTF-8";
    }
    return "";
}

// The whole of text converted, or nothing when iconv cannot; one
// descriptor per direction, kept for the test's run.
inline std::optional<std::string> iconv_text(const char *to, const char *from, std::string_view text)
{
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<codec::iconv_converter>> open;
    std::unique_ptr<codec::iconv_converter> &cd = open[{to, from}];
    if (!cd)
        cd = std::make_unique<codec::iconv_converter>(to, from);
    return cd->convert(text);
}

}  // namespace test_support
