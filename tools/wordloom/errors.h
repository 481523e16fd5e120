// The one way the tool's errors travel: a kind and a message.  The kind
// alone decides the exit status (exit_status in main.cpp).
#pragma once

#include <string>
#include <utility>

namespace tool {

enum class error_kind {
    usage,    // a bad command line
    failure,  // an input that cannot be read or converted, output that
              // cannot be written, a library that cannot be loaded
};

struct tool_error {
    error_kind kind;
    std::string message;
};

inline tool_error usage_error(std::string message) { return {error_kind::usage, std::move(message)}; }

inline tool_error failure(std::string message) { return {error_kind::failure, std::move(message)}; }

}  // namespace tool
