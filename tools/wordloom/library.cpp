#include "library.h"

#include <dlfcn.h>

namespace tool {

namespace {

template <typename Fn>
void resolve(void *handle, Fn &slot, const char *symbol)
{
    slot = reinterpret_cast<Fn>(dlsym(handle, symbol));
}

}  // namespace

library::library(const std::string &suffix) : name_("libwordloom-" + suffix + ".so.1")
{
    // RTLD_NOW: a library that cannot resolve its own symbols fails here,
    // not halfway through the output.
    handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char *reason = dlerror();
        throw failure("cannot load " + name_ + ": " + (reason != nullptr ? reason : "unknown error"));
    }
#define WORDLOOM_EXPORT_ENTRY(name) resolve(handle_, table_.name, #name);
#include "export_list.inc"
#undef WORDLOOM_EXPORT_ENTRY
}

library::~library() { dlclose(handle_); }

}  // namespace tool
