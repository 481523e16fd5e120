// Options as declared once, in one table per command, and the command line
// read against them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tool {

struct option_spec {
    std::string_view name;   // the long form, without the leading "--"
    char letter;             // the short form "-x", or 0
    std::string_view value;  // the value's name in the help ("ENC"), empty for a flag
    std::string_view help;   // what it does, for the help and the manual
    bool required = false;
};

// The options known everywhere on the line.
extern const std::span<const option_spec> global_options;

// A command line: "--name value", "--name=value", "-x value", "-xvalue",
// grouped flags "-cq", anywhere; "--" ends the options; "-" is an operand
// (standard input); any other word that starts with '-' is an option and
// must be known.  Throws a usage error.
class arguments {
public:
    // Reads args against the global options and the lists given.  With
    // stop_at_operand, stops at the first operand; rest() is then the
    // first operand and what follows it.
    arguments(std::span<char *const> args, std::vector<std::span<const option_spec>> options,
              bool stop_at_operand = false);

    bool has(std::string_view name) const;
    // The value given last, or nothing.
    std::optional<std::string> value(std::string_view name) const;
    std::string required(std::string_view name) const;
    int integer(std::string_view name, int fallback) const;
    int required_integer(std::string_view name) const;
    const std::vector<std::string> &operands() const { return operands_; }
    // The words before the first operand, and from it on (stop_at_operand).
    std::span<char *const> head() const { return head_; }
    std::span<char *const> rest() const { return rest_; }

private:
    const option_spec *find_long(std::string_view name) const;
    const option_spec *find_short(char letter) const;

    std::vector<std::span<const option_spec>> options_;
    std::vector<std::pair<std::string, std::string>> given_;
    std::vector<std::string> operands_;
    std::span<char *const> head_;
    std::span<char *const> rest_;
};

}  // namespace tool
