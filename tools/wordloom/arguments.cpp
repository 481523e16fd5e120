#include <cerrno>
#include <climits>
#include <cstdlib>

#include "command.h"

namespace tool {

namespace {

constexpr option_spec common_options[] = {{"help", false}, {"build", true}, {"locale", true}};

const option_spec *find_option(std::string_view name, std::span<const option_spec> options)
{
    for (std::span<const option_spec> list : {std::span<const option_spec>(common_options), options})
        for (const option_spec &spec : list)
            if (spec.name == name)
                return &spec;
    return nullptr;
}

int parse_int(std::string_view option, const std::string &text)
{
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw usage_error{"--" + std::string(option) + " needs a whole number, not '" + text + "'"};
    return static_cast<int>(value);
}

}  // namespace

arguments::arguments(std::span<char *const> args, std::span<const option_spec> options)
{
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options_ended || !arg.starts_with("--") || arg == "-") {
            operands_.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        const option_spec *spec = find_option(name, options);
        if (spec == nullptr)
            throw usage_error{"unknown option '--" + std::string(name) + "'"};
        if (!spec->takes_value) {
            if (equals != std::string_view::npos)
                throw usage_error{"--" + std::string(name) + " takes no value"};
            given_.emplace_back(name, "");
        } else if (equals != std::string_view::npos) {
            given_.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next word is the value even when it starts with '-', so
            // "--n -1" works.
            given_.emplace_back(name, args[++i]);
        } else {
            throw usage_error{"--" + std::string(name) + " needs a value"};
        }
    }
}

bool arguments::has(std::string_view name) const
{
    return value(name).has_value();
}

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

library &session::lib()
{
    if (!library_) {
        // The library reads the locale from the environment once, while it
        // loads, so the variable must be in place before dlopen.
        if (locale_ && setenv("LC_ALL", locale_->c_str(), 1) != 0)
            throw tool_error{"cannot set LC_ALL"};
        library_ = std::make_unique<library>(build_);
    }
    return *library_;
}

}  // namespace tool
