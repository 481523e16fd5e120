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

// Ends the run with the command's error status after printing the message.
struct tool_error {
    std::string message;
};

// A bad command line: exit status 2.
struct usage_error {
    std::string message;
};

struct option_spec {
    std::string_view name;  // without the leading "--"
    char letter;            // the short form "-x", or 0
    bool takes_value;
};

// The options known everywhere on the line.
extern const std::span<const option_spec> global_options;
// -f, -t and -c of the text commands (find has -c for its count).
extern const std::span<const option_spec> text_options_spec;

// A command line: "--name value", "--name=value", "-x value", "-xvalue",
// grouped flags "-cq", anywhere; "--" ends the options; "-" is an operand
// (standard input); any other word that starts with '-' is an option and
// must be known.
class arguments {
public:
    // Parses args with the global options and the given lists.  With
    // stop_at_operand, stops at the first operand and leaves it and the
    // rest unread (see rest()).
    arguments(std::span<char *const> args, std::vector<std::span<const option_spec>> options,
              bool stop_at_operand = false);

    bool has(std::string_view name) const;
    // The value given last, or nothing.
    std::optional<std::string> value(std::string_view name) const;
    std::string required(std::string_view name) const;
    int integer(std::string_view name, int fallback) const;
    int required_integer(std::string_view name) const;
    const std::vector<std::string> &operands() const { return operands_; }
    std::span<char *const> rest() const { return rest_; }

private:
    const option_spec *find_long(std::string_view name) const;
    const option_spec *find_short(char letter) const;

    std::vector<std::span<const option_spec>> options_;
    std::vector<std::pair<std::string, std::string>> given_;
    std::vector<std::string> operands_;
    std::span<char *const> rest_;
};

// The build and the double-byte state chosen, and the library, loaded on
// first use so that help and usage errors never need it.
class session {
public:
    void choose_build(const std::string &suffix);
    const std::string &build() const { return build_; }
    // NAME for LC_ALL while the library loads; "C" for single-byte.
    void choose_locale(const std::string &name);
    library &lib();
    // The Japanese build, whose euc2sjis and jis2sjis convert (the Korean
    // build's leave the text as it is).
    const library &converter();
    // Whether the loaded library uses double-byte characters.
    bool double_byte();

private:
    void set_locale_for_load();
    bool probably_double_byte();

    std::string build_ = "ja";
    std::optional<std::string> locale_;
    bool locale_set_ = false;
    std::unique_ptr<library> library_;
    std::unique_ptr<library> converter_;
};

struct command {
    std::string_view name;
    std::string_view synopsis;  // the usage line after "wordloom "
    std::string_view summary;   // one line for the tool's help
    std::string_view help;      // the rest of the command's help
    std::vector<std::span<const option_spec>> options;
    int (*run)(session &, const arguments &);  // the exit status
    int error_status;                          // when the run fails with a tool_error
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

// The text options' part of a text command's help.
extern const std::string_view text_options_help;

}  // namespace tool
