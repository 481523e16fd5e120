#include "library.h"

#include <dlfcn.h>

#include "command.h"

namespace tool {

library::library(const std::string &suffix) : name_("libwordloom-" + suffix + ".so.1")
{
    // RTLD_NOW: a library that cannot resolve its own symbols fails here,
    // not halfway through the output.
    handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char *reason = dlerror();
        throw tool_error{"cannot load " + name_ + ": " + (reason != nullptr ? reason : "unknown error")};
    }
}

library::~library()
{
    dlclose(handle_);
}

void *library::address(const char *symbol) const
{
    dlerror();
    void *found = dlsym(handle_, symbol);
    if (found == nullptr)
        throw tool_error{name_ + " does not provide " + symbol + "; this command needs it"};
    return found;
}

}  // namespace tool
