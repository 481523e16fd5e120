// The help texts, made from the commands' tables so that every option is
// listed as it is declared, in lines of at most 80 columns.
#pragma once

#include <string>

#include "command.h"

namespace tool {

std::string tool_help();
std::string command_help(const command &c);
// "wordloom NAME [OPTIONS...] OPERANDS", wrapped.
std::string usage_line(const command &c);

}  // namespace tool
