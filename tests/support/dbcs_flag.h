// Sets the library's DBCS flag for the life of a test and restores it after.
// Only internal tests can do this; export tests get the flag from the locale.
#pragma once

#include "core/chartables.h"

namespace test {

class dbcs_flag {
public:
    explicit dbcs_flag(bool on) : saved_(wl::dbcs_enabled) { set(on); }
    ~dbcs_flag() { wl::dbcs_enabled = saved_; }
    dbcs_flag(const dbcs_flag &) = delete;
    dbcs_flag &operator=(const dbcs_flag &) = delete;
    void set(bool on) { wl::dbcs_enabled = on ? 1 : 0; }

private:
    std::uint32_t saved_;
};

}  // namespace test
