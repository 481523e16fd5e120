#include "session.h"

#include <locale.h>

#include <cstdlib>

#include "locale_text.h"
#include "messages.h"

namespace tool {

namespace {

codec::encoding named_encoding(const std::string &option, const std::string &name)
{
    const std::optional<codec::encoding> e = codec::parse_encoding(name);
    if (!e)
        throw usage_error("--" + option + ": unknown encoding '" + name +
                          "' (shift-jis, euc-jp, iso-2022-jp, utf-8 or auto)");
    return *e;
}

}  // namespace

session::session(const arguments &args)
{
    if (const auto b = args.value("build")) {
        if (*b != "ko" && *b != "ja")
            throw usage_error("--build must be ko or ja, not '" + *b + "'");
        build_ = *b;
        build_chosen_ = true;
    }
    if (const auto l = args.value("locale"))
        locale_ = *l;
    if (args.has("single-byte"))
        locale_ = std::string("C");
}

void session::set_locale_for_load()
{
    if (locale_set_)
        return;
    locale_set_ = true;
    // The library reads the locale from the environment once, while it
    // loads, so the variable must be in place before dlopen.  A Shift-JIS
    // locale turns double-byte characters on even where it is not
    // installed: the library then takes the character set from the name.
    const std::string name = locale_.value_or("ja_JP.SJIS");
    if (setenv("LC_ALL", name.c_str(), 1) != 0)
        throw failure("cannot set LC_ALL");
}

library &session::load(const std::string &suffix)
{
    std::unique_ptr<library> &slot = loaded_[suffix];
    if (slot)
        return *slot;
    set_locale_for_load();
    slot = std::make_unique<library>(suffix);
    // Either build tells hiragana apart only while double-byte characters
    // are in use; a build without the export is told of by the command
    // that needs it.
    const auto type = slot->need_or_null(&exports::kpl_nthctype);
    const bool double_byte = type == nullptr || type(0, "\x82\xa0") == 4;
    if (!double_byte && locale_ != "C" && locale_ != "POSIX") {
        const std::string name = locale_.value_or("ja_JP.SJIS");
        locale_t installed = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{});
        if (installed != locale_t{})
            freelocale(installed);
        else
            warn_once("locale '" + name +
                      "' is not installed here and the library does not know the character "
                      "set in its name as a double-byte one: double-byte characters are off");
    }
    return *slot;
}

codec::library_conversions session::conversions()
{
    // Only EUC-JP and ISO-2022-JP input needs them: the decoder says so
    // when they are missing.
    const library &japanese = load("ja");
    return {japanese.need_or_null(&exports::euc2sjis), japanese.need_or_null(&exports::jis2sjis)};
}

bool session::double_byte() { return WORDLOOM_NEED(lib(), kpl_nthctype)(0, "\x82\xa0") == 4; }

text_options session::text(const arguments &args, std::optional<codec::encoding> to_default) const
{
    text_options options;
    if (const auto from = args.value("from"); from && *from != "auto" && *from != "AUTO")
        options.from = named_encoding("from", *from);
    if (const auto to = args.value("to"))
        options.to = named_encoding("to", *to);
    else
        options.to = to_default     ? *to_default
                     : options.from ? *options.from
                                    : locale_encoding().value_or(codec::encoding::shift_jis);
    options.skip_invalid = args.has("skip-invalid");
    return options;
}

void session::report(std::string_view message)
{
    say(message);
    failed_ = true;
}

void session::warn_once(const std::string &message)
{
    if (warned_.insert(message).second)
        say(message);
}

}  // namespace tool
