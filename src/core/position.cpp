// The answers of a walk from the start of the string, one character per
// step with the build's lead test, found without walking from the start.
//
// A character always begins right after a byte that fails the lead test:
// such a byte is a character of its own or the second byte of a pair, and
// either way the next character starts behind it.  So only the run of lead
// bytes directly before the offset matters: the walk crosses it in pairs.
// Inside the string no byte of that run is the terminator, so no pair in
// it is cut short.
#include "core/position.h"

#include <cstring>

#include "core/build_tests.h"

namespace wl {

namespace {

// The number of bytes passing the lead test directly before offset n.
int lead_run_before(int n, const unsigned char *s) noexcept
{
    int k = n;
    while (k > 0 && build_is_lead(s[k - 1]))
        --k;
    return n - k;
}

}  // namespace

bool offset_within(int n, const unsigned char *s) noexcept
{
    const auto offset = static_cast<std::size_t>(n);
    return n >= 0 && strnlen(reinterpret_cast<const char *>(s), offset) == offset;
}

// The walk lands on n when the run before it pairs up evenly.  A lead byte
// just before the terminator still counts as a start.
bool starts_double_byte_within(int n, const unsigned char *s) noexcept
{
    return lead_run_before(n, s) % 2 == 0 && build_is_lead(s[n]);
}

// n is a second byte when the run before it leaves one lead unpaired; the
// terminator is never a second byte, and the byte must pass the trail test.
bool is_second_byte_within(int n, const unsigned char *s) noexcept
{
    return lead_run_before(n, s) % 2 == 1 && build_is_trail(s[n]);
}

bool starts_double_byte_at(int n, const unsigned char *s) noexcept
{
    return offset_within(n, s) && starts_double_byte_within(n, s);
}

bool is_second_byte_at(int n, const unsigned char *s) noexcept
{
    return offset_within(n, s) && is_second_byte_within(n, s);
}

}  // namespace wl
