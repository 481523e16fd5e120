// What every subcommand of the tool shares: errors, the parsed command
// line, the session that loads the library, and the dispatch entry.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library.h"

namespace tool {

// Ends the run with exit status 1 after printing the message.
struct tool_error {
    std::string message;
};

// A bad command line: exit status 2.
struct usage_error {
    std::string message;
};

struct option_spec {
    std::string_view name;  // without the leading "--"
    bool takes_value;
};

// A subcommand's arguments: "--name value", "--name=value" and flags
// anywhere, "--" to end the options, everything else an operand ("-" is
// standard input).  --help, --build and --locale are always known.
class arguments {
public:
    arguments(std::span<char *const> args, std::span<const option_spec> options);

    bool has(std::string_view name) const;
    // The value given last, or nothing.
    std::optional<std::string> value(std::string_view name) const;
    std::string required(std::string_view name) const;
    int integer(std::string_view name, int fallback) const;
    int required_integer(std::string_view name) const;
    const std::vector<std::string> &operands() const { return operands_; }

private:
    std::vector<std::pair<std::string, std::string>> given_;
    std::vector<std::string> operands_;
};

// The build and locale chosen, and the library, loaded on first use so
// that help and usage errors never need it.
class session {
public:
    void choose_build(const std::string &suffix);
    void choose_locale(const std::string &name);
    library &lib();

private:
    std::string build_ = "ja";
    std::optional<std::string> locale_;
    std::unique_ptr<library> library_;
};

struct command {
    std::string_view name;
    std::string_view synopsis;  // the usage line after "wordloom "
    std::string_view summary;   // one line for the tool's help
    std::string_view help;      // the rest of the command's help
    std::span<const option_spec> options;
    int (*run)(session &, const arguments &);  // exit status 0 or 1
};

extern const command convert_command;
extern const command words_command;
extern const command types_command;
extern const command find_command;
extern const command token_command;
extern const command phrase_command;
extern const command squeeze_command;
extern const command path_command;
extern const command expand_command;

}  // namespace tool
