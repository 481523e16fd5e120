// The list of commands, and the options the text commands share.
#include "command.h"

namespace tool {

namespace {

// The array behind text_options_spec, so a change here reaches every command that lists that span
// among its options, as convert does.
constexpr option_spec text[] = {
    {"from", 'f', "ENC",
     "the encoding of the input: auto (the default: guessed for each input from its start), shift-jis, euc-jp, "
     "iso-2022-jp or utf-8 (see 'wordloom --help')"},
    {"to", 't', "ENC",
     "the encoding of the output; the default is the one -f names, else the locale's character set when it is "
     "one of these, else Shift-JIS"},
    {"skip-invalid", 'c', "",
     "drop what cannot be converted and go on; one line per input says how many sequences were dropped and where "
     "the first was, and the exit status is 1.  Without it, the first such sequence stops its input with "
     "\"FILE:LINE:COLUMN: cannot convert BYTES\", the column counted in bytes of the input line from 1, and the "
     "exit status is 1.  Shift-JIS read and written as Shift-JIS passes as it is, unchecked, except in convert."},
};

// Holds only addresses, which are fixed before any constructor runs, whatever order the command
// objects are built in.
const command *const commands[] = {
    &convert_command, &guess_command,  &words_command,   &types_command, &find_command,
    &token_command,   &phrase_command, &squeeze_command, &path_command,  &expand_command,
};

}  // namespace

// Constant-initialized from a static array, so that commands defined in other files can copy it
// into their option lists during static initialization, whatever the order of the files.
const std::span<const option_spec> text_options_spec = text;

std::span<const command *const> all_commands() { return commands; }

}  // namespace tool
