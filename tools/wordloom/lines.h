// Line-by-line reading of the tool's inputs, one line in memory at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

struct input {
    std::string name;  // as given, "-" for standard input
    bool nul_reported = false;
};

struct line {
    input &from;
    std::uint64_t number;  // from 1 in each input
    char *text;            // the line without its end, NUL-terminated, writable
    std::size_t length;    // bytes before the line end, NUL bytes included
    std::string_view end;  // the line end taken off: "\n", "\r\n" or ""
};

// Hands every line of every input to each, in order.  inputs are file
// names or "-"; none means standard input.  A file that cannot be opened or
// read is reported on stderr and the others are still read.  Returns 0, or
// 1 when some input failed.  On a terminal a slow run shows its progress.
int for_each_line(const std::vector<std::string> &inputs, const std::function<void(line &)> &each);

// The length of the string the library sees: the line up to its first NUL
// byte.  Says once per input on stderr that the rest of such a line is left
// out.
std::size_t library_length(line &l);

// "NAME:LINE" for messages.
std::string where(const line &l);

// Writes bytes to standard output.
void put(std::string_view bytes);

}  // namespace tool
