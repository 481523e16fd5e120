// The choice of the byte search's two probes, by a rule on the pattern's
// first bytes and its last (see choose_probes in find_bytes.h), and the
// same rule one candidate at a time, which every faster way of applying
// it must agree with.
#pragma once

#include <cstddef>

#include "core/find_bytes.h"

namespace wl {

probe_pair choose_probes_one_at_a_time(const unsigned char *pattern, std::size_t m) noexcept;

}  // namespace wl
