// The wordloom build the tool works with, loaded at run time so that one
// tool serves both builds and picks the locale the library sees at load.
#pragma once

#include <string>

#include "wordloom.h"

namespace tool {

class library {
public:
    // Loads "libwordloom-<suffix>.so.1" (suffix "ko" or "ja").
    explicit library(const std::string &suffix);
    ~library();
    library(const library &) = delete;
    library &operator=(const library &) = delete;

    const std::string &name() const { return name_; }

    // The export called symbol, typed as Fn; fails with a tool_error when
    // this build does not provide it.
    template <typename Fn>
    Fn resolve(const char *symbol) const
    {
        return reinterpret_cast<Fn>(address(symbol));
    }

private:
    void *address(const char *symbol) const;

    std::string name_;
    void *handle_ = nullptr;
};

}  // namespace tool

// The export name of the loaded library, with the type the header gives it.
#define WORDLOOM_EXPORT(lib, name) ((lib).resolve<decltype(&::name)>(#name))
