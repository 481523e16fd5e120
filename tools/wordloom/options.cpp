/*
 * Splits a command line into options with their values and operands, checked against tables of
 * option_spec. The constructor does all the splitting and throws a usage error at the first word
 * that does not fit; the accessors then only search what it stored. Short and long forms are both
 * stored under the long name, so lookups use that name alone. Numbers are checked only when they
 * are asked for, so a bad one is reported at that point and not during the splitting.
 */
#include "options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "errors.h"

namespace tool {

namespace {

// An empty third field makes a flag, and a letter of 0 means there is no short form.
constexpr option_spec globals[] = {
    {"help", 'h', "", "show this help, or a command's help with the command"},
    {"version", 'V', "",
     "show the tool's version and the identity of each build (of the one --build names, when it names one)"},
    {"build", 0, "ko|ja",
     "use the Korean build (libwordloom-ko.so.1) or the Japanese build (libwordloom-ja.so.1); the default is ja"},
    {"locale", 0, "NAME",
     "load the library in the locale NAME (LC_ALL).  The library decides once, while it loads, from the "
     "character set of the locale whether double-byte characters are in use.  By default the tool loads it in "
     "ja_JP.SJIS, so they are, whatever the user's locale; the library reads the character set from the name "
     "when that locale is not installed.  A NAME that gives no double-byte characters and is not installed is "
     "warned of."},
    {"single-byte", 0, "",
     "load the library without double-byte characters (C locale): the Korean build then sees no lead bytes, and "
     "neither build tells double-byte characters apart by kind"},
};

// Takes the whole text or throws. "12x" fails because strtol stops at the x, and 3000000000 fails
// against INT_MAX even where long can hold it. The empty text needs its own test, since *end is
// then '\0' as after a good number. errno is cleared first because strtol sets it only on error.
int parse_int(std::string_view option, const std::string &text)
{
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw usage_error("--" + std::string(option) + " needs a whole number, not '" + text + "'");
    return static_cast<int>(value);
}

std::string spelled(const option_spec &spec) { return "--" + std::string(spec.name); }

}  // namespace

const std::span<const option_spec> global_options = globals;

// Only the full name matches, not an abbreviation. The first list that has it wins.
const option_spec *arguments::find_long(std::string_view name) const
{
    for (std::span<const option_spec> list : options_)
        for (const option_spec &spec : list)
            if (spec.name == name)
                return &spec;
    return nullptr;
}

// Specs without a short form hold 0, which no letter can match because the words are
// NUL-terminated.
const option_spec *arguments::find_short(char letter) const
{
    for (std::span<const option_spec> list : options_)
        for (const option_spec &spec : list)
            if (spec.letter == letter)
                return &spec;
    return nullptr;
}

// The option tables are held as views and must outlive the object. head_ starts as the whole line
// and rest_ as empty, which is how they stay when no operand stops the reading.
arguments::arguments(std::span<char *const> args, std::vector<std::span<const option_spec>> options,
                     bool stop_at_operand)
    : options_(std::move(options)), head_(args)
{
    // The global options go in front, so they win over a command's option of the same name or
    // letter.
    options_.insert(options_.begin(), global_options);
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options_ended || !arg.starts_with('-') || arg == "-") {
            if (stop_at_operand) {
                // i counts words, including those taken as option values, so in "--build ko NAME"
                // the split comes at 2, before NAME.
                head_ = args.first(i);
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
            if (i + 1 >= args.size())
                throw usage_error(spelled(spec) + " needs a value");
            // Moves the loop's own index, so the word taken as a value is not read again as an
            // option or operand.
            return args[++i];
        };
        if (arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            // In "--build=ko" the equals sign is at 7, so 5 characters from index 2 give "build";
            // without one the name runs to the end of the word.
            const std::string_view name = arg.substr(2, equals == arg.npos ? arg.npos : equals - 2);
            const option_spec *spec = find_long(name);
            if (spec == nullptr)
                throw usage_error("unknown option '--" + std::string(name) + "'");
            const bool flag = spec->value.empty();
            if (flag && equals != arg.npos)
                throw usage_error(spelled(*spec) + " takes no value");
            // "--name=" gives an empty value and does not take the next word.
            given_.emplace_back(spec->name, flag                 ? std::string()
                                            : equals != arg.npos ? std::string(arg.substr(equals + 1))
                                                                 : next_value(*spec));
            continue;
        }
        // With a flag c and an option f that takes a value, "-cfab" gives c and then f with "ab".
        // An equals sign is not special here: "-f=ab" gives "=ab".
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const option_spec *spec = find_short(arg[k]);
            if (spec == nullptr)
                throw usage_error("unknown option '-" + std::string(1, arg[k]) + "'");
            if (spec->value.empty()) {
                given_.emplace_back(spec->name, "");
                continue;
            }
            given_.emplace_back(spec->name, k + 1 < arg.size() ? std::string(arg.substr(k + 1)) : next_value(*spec));
            // The rest of the word was the value, so its characters must not be read as more
            // letters.
            break;
        }
    }
}

// A flag is stored with an empty value, which still counts as given.
bool arguments::has(std::string_view name) const { return value(name).has_value(); }

// Searches from the end, so of "--build ko --build ja" the result is "ja".
std::optional<std::string> arguments::value(std::string_view name) const
{
    for (auto it = given_.rbegin(); it != given_.rend(); ++it)
        if (it->first == name)
            return it->second;
    return std::nullopt;
}

// Only absence is an error; an option given with an empty value passes.
std::string arguments::required(std::string_view name) const
{
    std::optional<std::string> found = value(name);
    if (!found)
        throw usage_error("--" + std::string(name) + " is required");
    return *found;
}

// The fallback stands in only for an option that was not given; a malformed number throws.
int arguments::integer(std::string_view name, int fallback) const
{
    const std::optional<std::string> found = value(name);
    return found ? parse_int(name, *found) : fallback;
}

int arguments::required_integer(std::string_view name) const { return parse_int(name, required(name)); }

}  // namespace tool
