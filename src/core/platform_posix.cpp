// The platform's answers on POSIX systems.
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/platform.h"

namespace wl {

namespace {

// LC_ALL, then LC_CTYPE, then LANG; an empty variable counts as unset.
const char *ctype_locale_name() noexcept
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

// Upper-cases a codeset name and drops '-' and '_', so that "Shift_JIS",
// "shift-jis" and "SHIFT_JIS" compare equal.  Returns false when the name
// does not fit the buffer.
bool normalize_codeset(std::string_view name, char *out, std::size_t size) noexcept
{
    std::size_t n = 0;
    for (char c : name) {
        if (c == '-' || c == '_')
            continue;
        if (n + 1 >= size)
            return false;
        out[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    out[n] = '\0';
    return true;
}

// Character sets with double-byte lead-byte ranges, normalized.
constexpr const char *dbcs_codesets[] = {
    "SHIFTJIS", "SJIS",      "CP932", "MS932",   "WINDOWS31J", "CP943",  // Japanese
    "EUCJP",    "CP949",     "EUCKR", "UHC",     "JOHAB",                // Korean
    "GBK",      "GB2312",    "CP936", "GB18030", "EUCCN",                // Simplified Chinese
    "BIG5",     "BIG5HKSCS", "CP950", "EUCTW",                           // Traditional Chinese
};

bool is_dbcs_codeset(std::string_view name) noexcept
{
    char normalized[32];
    if (!normalize_codeset(name, normalized, sizeof normalized))
        return false;
    for (const char *codeset : dbcs_codesets)
        if (std::strcmp(normalized, codeset) == 0)
            return true;
    return false;
}

// The codeset part of a locale name that is not installed:
// "ja_JP.SJIS@euro" gives "SJIS"; a name without a '.' gives nothing.
std::string_view codeset_from_name(std::string_view name) noexcept
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return {};
    name.remove_prefix(dot + 1);
    return name.substr(0, name.find('@'));
}

}  // namespace

// The load-time DBCS answer: the character set of the locale that the
// environment names for LC_CTYPE.
bool platform_has_dbcs_codepage() noexcept
{
    const char *name = ctype_locale_name();
    if (locale_t locale = newlocale(LC_CTYPE_MASK, name, locale_t{}); locale != locale_t{}) {
        const bool dbcs = is_dbcs_codeset(nl_langinfo_l(CODESET, locale));
        freelocale(locale);
        return dbcs;
    }
    return is_dbcs_codeset(codeset_from_name(name));
}

// Only glibc's C locale is sure to fold exactly A-Z (a Latin-1 locale would
// fold 0xC0-0xDE as well), and glibc hands that locale out without
// allocating.
bool platform_equal_ignoring_case(const char *a, const char *b, std::size_t limit) noexcept
{
#if defined(__GLIBC__)
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c_locale != locale_t{})
        return (limit == std::numeric_limits<std::size_t>::max() ? strcasecmp_l(a, b, c_locale)
                                                                 : strncasecmp_l(a, b, limit, c_locale)) == 0;
#else
    (void)a;
    (void)b;
    (void)limit;
#endif
    return false;
}

}  // namespace wl
