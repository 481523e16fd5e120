/*
 * Sorts command-line words into options, operands and an unparsed rest by tables of option_spec,
 * and keeps the choices under which the library is loaded. Bad input throws usage_error; the
 * readers of values look up what the constructor stored. The session loads a library on first use
 * and keeps it, so the build and locale must be chosen before the first call that needs one.
 */
#include <locale.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "command.h"
#include "progress.h"

namespace tool {

namespace {

// A letter of 0 means there is no short form: a word's characters stop before its NUL, so
// find_short never matches it.
constexpr option_spec globals[] = {
    {"help", 'h', false},  {"version", 'V', false},      {"build", 0, true},
    {"locale", 0, true},   {"single-byte", 0, false},
};

constexpr option_spec text[] = {{"from", 'f', true}, {"to", 't', true}, {"skip-invalid", 'c', false}};

int parse_int(std::string_view option, const std::string &text)
{
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An end short of the NUL catches trailing text, as in "12x". The int limits matter where long
    // is wider: 3000000000 passes strtol there but is refused here.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw usage_error{"--" + std::string(option) + " needs a whole number, not '" + text + "'"};
    return static_cast<int>(value);
}

std::string spelled(const option_spec &spec)
{
    return "--" + std::string(spec.name);
}

}  // namespace

const std::span<const option_spec> global_options = globals;
const std::span<const option_spec> text_options_spec = text;

// The first match wins, and the constructor puts the global table in front, so a global option
// hides a command's option of the same name.
const option_spec *arguments::find_long(std::string_view name) const
{
    for (std::span<const option_spec> list : options_)
        for (const option_spec &spec : list)
            if (spec.name == name)
                return &spec;
    return nullptr;
}

const option_spec *arguments::find_short(char letter) const
{
    for (std::span<const option_spec> list : options_)
        for (const option_spec &spec : list)
            if (spec.letter == letter)
                return &spec;
    return nullptr;
}

arguments::arguments(std::span<char *const> args, std::vector<std::span<const option_spec>> options,
                     bool stop_at_operand)
    : options_(std::move(options))
{
    options_.insert(options_.begin(), global_options);
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options_ended || !arg.starts_with('-') || arg == "-") {
            if (stop_at_operand) {
                // The rest begins with the operand itself, so the caller can read it and parse the
                // words after it against other tables.
                rest_ = args.subspan(i);
                return;
            }
            operands_.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // The value of an option is the rest of its word or the next word,
        // even when that starts with '-', so "--n -1" works.
        const auto next_value = [&](const option_spec &spec) -> std::string {
            // Taking the next word also advances the loop's index, which keeps the value from
            // being read again as an option or operand.
            if (i + 1 >= args.size())
                throw usage_error{spelled(spec) + " needs a value"};
            return args[++i];
        };
        if (arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            // For "--from=x" the '=' is at 6, so the name is the 4 characters from 2 on.
            const std::string_view name = arg.substr(2, equals == arg.npos ? arg.npos : equals - 2);
            const option_spec *spec = find_long(name);
            if (spec == nullptr)
                throw usage_error{"unknown option '--" + std::string(name) + "'"};
            if (!spec->takes_value && equals != arg.npos)
                throw usage_error{spelled(*spec) + " takes no value"};
            // An '=' with nothing after it gives an empty value; the next word is taken only when
            // there is no '='.
            given_.emplace_back(spec->name, !spec->takes_value    ? std::string()
                                            : equals != arg.npos ? std::string(arg.substr(equals + 1))
                                                                 : next_value(*spec));
            continue;
        }
        // Letters may share a word until one takes a value: "-cfutf-8" gives skip-invalid and then
        // from with "utf-8".
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const option_spec *spec = find_short(arg[k]);
            if (spec == nullptr)
                throw usage_error{"unknown option '-" + std::string(1, arg[k]) + "'"};
            if (!spec->takes_value) {
                given_.emplace_back(spec->name, "");
                continue;
            }
            given_.emplace_back(spec->name, k + 1 < arg.size() ? std::string(arg.substr(k + 1)) : next_value(*spec));
            break;
        }
    }
}

bool arguments::has(std::string_view name) const
{
    return value(name).has_value();
}

// Searches from the back, so the last of repeated options counts. A flag is stored with an empty
// string, which is still a value to has().
std::optional<std::string> arguments::value(std::string_view name) const
{
    for (auto it = given_.rbegin(); it != given_.rend(); ++it)
        if (it->first == name)
            return it->second;
    return std::nullopt;
}

std::string arguments::required(std::string_view name) const
{
    std::optional<std::string> found = value(name);
    if (!found)
        throw usage_error{"--" + std::string(name) + " is required"};
    return *found;
}

// The fallback stands in only for an absent option; a malformed number still throws.
int arguments::integer(std::string_view name, int fallback) const
{
    const std::optional<std::string> found = value(name);
    return found ? parse_int(name, *found) : fallback;
}

int arguments::required_integer(std::string_view name) const
{
    return parse_int(name, required(name));
}

void session::choose_build(const std::string &suffix)
{
    if (suffix != "ko" && suffix != "ja")
        throw usage_error{"--build must be ko or ja, not '" + suffix + "'"};
    build_ = suffix;
}

void session::choose_locale(const std::string &name)
{
    locale_ = name;
}

// Both loaders come through here, but only the first call writes the environment; a locale chosen
// later has no effect on it.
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
        throw tool_error{"cannot set LC_ALL"};
}

library &session::lib()
{
    if (!library_) {
        set_locale_for_load();
        library_ = std::make_unique<library>(build_);
        // library_ is already set here, which matters because this test calls lib() again: the
        // inner call skips the loading and returns at once.
        if (!probably_double_byte() && locale_ != "C" && locale_ != "POSIX") {
            const std::string name = locale_.value_or("ja_JP.SJIS");
            // Created only to learn whether the system has the locale, then freed; the process's
            // own locale stays as it was.
            locale_t installed = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{});
            if (installed != locale_t{})
                freelocale(installed);
            else
                say("locale '" + name + "' is not installed here and the library does not know the character "
                    "set in its name as a double-byte one: double-byte characters are off");
        }
    }
    return *library_;
}

// Conversions always use the Japanese build. When that is the chosen build it is shared with
// lib(); otherwise a second library is loaded beside it under the same locale.
const library &session::converter()
{
    if (build_ == "ja")
        return lib();
    if (!converter_) {
        set_locale_for_load();
        converter_ = std::make_unique<library>("ja");
    }
    return *converter_;
}

// Answering true when the test cannot be made keeps lib() from reporting a locale problem it has
// not established.
bool session::probably_double_byte()
{
    // A build that lacks the export fails later, at the command that needs
    // it, with the export's name.
    try {
        return double_byte();
    } catch (const tool_error &) {
        return true;
    }
}

// Asking loads the library if nothing has yet. The two bytes are one hiragana character in
// Shift-JIS, for which 4 is the answer expected.
bool session::double_byte()
{
    // Either build tells hiragana apart only while double-byte characters
    // are in use.
    return WORDLOOM_EXPORT(lib(), kpl_nthctype)(0, "\x82\xa0") == 4;
}

}  // namespace tool
