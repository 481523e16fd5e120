/*
 * Reads the DBCS setting from the environment once and keeps the answer for later calls, and
 * spells bytes as printable ASCII for failure messages.
 */
#include "support/api_env.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test {

bool dbcs_on()
{
    static const bool on = [] {
        const char *value = std::getenv("WORDLOOM_TEST_DBCS");
        if (value == nullptr) {
            std::fprintf(stderr, "WORDLOOM_TEST_DBCS is not set: run the tests through ctest\n");
            std::abort();
        }
        return std::strcmp(value, "1") == 0;
    }();
    return on;
}

std::string show(const std::string &bytes)
{
    std::string out;
    // Unsigned, so that 0x82 prints as \x82; a negative char would widen to a negative int and
    // lose the two-digit form.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace test
