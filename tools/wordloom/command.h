// A subcommand of the tool: its name, its options (declared once, here, for
// the parser, the help and the manual's check), its help, and its run.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codec.h"
#include "options.h"
#include "output.h"
#include "session.h"

namespace tool {

struct outcome {
    int status;                   // when nothing failed
    bool despite_errors = false;  // the status stands even after errors (find -q)
};

struct command {
    std::string_view name;
    std::string_view operands;  // the end of the usage line: "[FILE...]"
    std::string_view summary;   // one line for the tool's help
    std::string_view help;      // what it does, before its options
    std::vector<std::span<const option_spec>> options;
    outcome (*run)(session &, const arguments &, output &);
    int failure_status;  // the exit status after an error of the run
    bool reads_text;     // takes -f and -t: the output is in the encoding -t names
    std::optional<codec::encoding> to_default = std::nullopt;  // the output's encoding without -t and -f
};

// -f, -t and -c of the text commands (find has -c for its count).
extern const std::span<const option_spec> text_options_spec;

extern const command convert_command;
extern const command guess_command;
extern const command words_command;
extern const command types_command;
extern const command find_command;
extern const command token_command;
extern const command phrase_command;
extern const command squeeze_command;
extern const command path_command;
extern const command expand_command;

// Every command, in the order the help lists them.
std::span<const command *const> all_commands();

}  // namespace tool
