#include "locale_text.h"

#include <langinfo.h>

#include <cstdlib>

#include "codec.h"
#include "errors.h"
#include "iconv_converter.h"

namespace tool {

namespace {

// The codeset part of the locale the environment names ("en_US.UTF-8@x"
// gives "UTF-8"), for a locale that is not installed here.
std::string codeset_in_locale_name()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        const std::string_view name = value;
        const std::size_t dot = name.find('.');
        if (dot == name.npos)
            return {};
        return std::string(name.substr(dot + 1, name.find('@', dot) - dot - 1));
    }
    return {};
}

std::string find_locale_codeset()
{
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset != "ANSI_X3.4-1968" && !codeset.empty())
        return codeset;
    // A UTF-8 terminal often names a locale that was never generated (a
    // fresh system has C.UTF-8 only); its text is UTF-8 all the same.
    const std::string named = codeset_in_locale_name();
    if (named.empty() || !codec::iconv_knows("CP932", named.c_str()))
        return {};
    return named;
}

bool is_shift_jis(const std::string &codeset)
{
    return codeset.empty() || codec::parse_encoding(codeset) == codec::encoding::shift_jis;
}

bool is_cp932(const std::string &text)
{
    codec::decoder check(codec::encoding::shift_jis, codec::encoding::shift_jis, {});
    std::string ignored;
    return !check.decode(text, true, ignored).stopped;
}

}  // namespace

std::string locale_codeset()
{
    static const std::string codeset = find_locale_codeset();
    return codeset;
}

std::optional<codec::encoding> locale_encoding() { return codec::parse_encoding(locale_codeset()); }

std::string argument_to_sjis(const std::string &text, std::string_view what)
{
    const std::string from = locale_codeset();
    if (from.empty()) {
        // An ASCII locale says nothing about other bytes: they are taken as
        // Shift-JIS, but UTF-8 is far more likely typed there by mistake.
        if (codec::guess(text) == codec::encoding::utf_8)
            throw usage_error(std::string(what) + " is UTF-8 text, but the locale's character set is ASCII; "
                                                  "run in a UTF-8 locale (LC_ALL=C.UTF-8)");
        if (!is_cp932(text))
            throw usage_error(std::string(what) + " is not Shift-JIS text");
        return text;
    }
    if (is_shift_jis(from)) {
        if (!is_cp932(text))
            throw usage_error(std::string(what) + " is not Shift-JIS text");
        return text;
    }
    // UTF-8, the usual case, through the tool's own tables: no converter
    // to load at start-up.
    std::optional<std::string> out;
    if (locale_encoding() == codec::encoding::utf_8) {
        codec::decoder decode(codec::encoding::utf_8, codec::encoding::shift_jis, {});
        out.emplace();
        if (decode.decode(text, true, *out).stopped)
            out.reset();
    } else {
        out = codec::iconv_converter("CP932", from.c_str()).convert(text);
    }
    if (!out)
        throw usage_error(std::string(what) + " is not " + from + " text that Shift-JIS can hold");
    return *out;
}

std::string sjis_to_locale(const std::string &text)
{
    const std::string to = locale_codeset();
    if (is_shift_jis(to))
        return text;
    std::optional<std::string> out;
    if (locale_encoding() == codec::encoding::utf_8) {
        out.emplace();
        if (codec::encoder(codec::encoding::utf_8).encode(text, *out) != std::string::npos)
            out.reset();
    } else {
        out = codec::iconv_converter(to.c_str(), "CP932").convert(text);
    }
    if (!out)
        throw failure("a result cannot be written in " + to);
    return *out;
}

}  // namespace tool
