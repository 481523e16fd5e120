// Line-by-line reading of the text commands' inputs, one line in memory at
// a time, in Shift-JIS whatever the input's encoding; and their output, in
// the output encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "transcode.h"

namespace tool {

class arguments;
class session;

struct input {
    std::string name;  // as given, "-" for standard input
    bool nul_reported = false;
};

struct line {
    input &from;
    std::uint64_t number;  // from 1 in each input
    char *text;            // the line in Shift-JIS without its end, NUL-terminated, writable
    std::size_t length;    // bytes before the line end, NUL bytes included
    std::string_view end;  // the line end taken off: "\n", "\r\n" or ""
    bool partial;          // the line was cut by a sequence that cannot be converted
};

// How the text commands read and write: -f/--from, -t/--to, -c.
struct text_options {
    encoding from = encoding::shift_jis;
    encoding to = encoding::shift_jis;
    bool skip_invalid = false;  // drop what cannot be converted and go on
    bool checked = false;       // check every character even from Shift-JIS to Shift-JIS
};

// Reads -f, -t and the option that drops invalid sequences; the output
// defaults to the input's encoding unless to_default is given.
text_options read_text_options(const arguments &args, const encoding *to_default = nullptr);

// Hands every line of every input to each, in order.  inputs are file
// names or "-"; none means standard input.  A file that cannot be opened or
// read is reported on stderr and the others are still read.  A sequence
// that cannot be converted ends its input after a partial line (unless
// skip_invalid).  Returns 0, or 1 when some input failed or something was
// not converted.  On a terminal a slow run shows its progress.
int for_each_line(session &s, const text_options &options, const std::vector<std::string> &inputs,
                  const std::function<void(line &)> &each);

// The length of the string the library sees: the line up to its first NUL
// byte.  Says once per input on stderr that the rest of such a line is left
// out.
std::size_t library_length(line &l);

// "NAME:LINE" for messages.
std::string where(const line &l);

// Writes Shift-JIS text to standard output in the output encoding.
void put(std::string_view sjis);
// printf to a string, for output that goes through put.
std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tool
