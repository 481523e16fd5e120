// Readable bytes for failure messages.
#pragma once

#include <string>

namespace test {

// Printable ASCII as is, every other byte (and the backslash) as \xHH.
std::string show(const std::string &bytes);

}  // namespace test
