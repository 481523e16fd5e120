// The wordloom build the tool works with, loaded at run time so that one
// tool serves both builds and picks the locale the library sees at load.
// Every export is looked up once, at load, into a table typed by the
// header; the list of names is generated from include/wordloom.def.
#pragma once

#include <string>

#include "errors.h"
#include "wordloom.h"

namespace tool {

struct exports {
#define WORDLOOM_EXPORT_ENTRY(name) decltype(&::name) name = nullptr;
#include "export_list.inc"
#undef WORDLOOM_EXPORT_ENTRY
};

class library {
public:
    // Loads "libwordloom-<suffix>.so.1" (suffix "ko" or "ja").
    explicit library(const std::string &suffix);
    ~library();
    library(const library &) = delete;
    library &operator=(const library &) = delete;

    const std::string &name() const { return name_; }

    // The export, or a failure that names it when this build lacks it.
    template <typename Fn>
    Fn need(Fn exports::*member, const char *symbol) const
    {
        if (table_.*member == nullptr)
            throw failure(name_ + " does not provide " + symbol + "; this command needs it");
        return table_.*member;
    }

    // The export, or null when this build lacks it.
    template <typename Fn>
    Fn need_or_null(Fn exports::*member) const
    {
        return table_.*member;
    }

private:
    std::string name_;
    void *handle_ = nullptr;
    exports table_;
};

}  // namespace tool

// The export of the loaded library, with the type the header gives it.
#define WORDLOOM_NEED(lib, name) ((lib).need(&::tool::exports::name, #name))
