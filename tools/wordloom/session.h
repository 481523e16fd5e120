// One run of the tool, built once from the command line: the build and the
// locale the library is loaded in, the encodings of the text, and whether
// an error has been reported.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "codec.h"
#include "errors.h"
#include "library.h"
#include "options.h"

namespace tool {

// How a text command reads and writes: -f/--from, -t/--to, -c.
struct text_options {
    std::optional<codec::encoding> from;  // nothing: guessed for each input
    codec::encoding to = codec::encoding::shift_jis;
    bool skip_invalid = false;  // drop what cannot be converted and go on
};

class session {
public:
    // Reads --build, --locale and --single-byte; a usage error when bad.
    explicit session(const arguments &args);

    const std::string &build() const { return build_; }
    bool build_chosen() const { return build_chosen_; }
    // The build chosen, loaded on first use so that help and usage errors
    // never need it.
    library &lib() { return load(build_); }
    // Another build, loaded in the same locale.
    library &load(const std::string &suffix);
    // The Japanese build's conversions (the Korean build's leave the text
    // as it is).
    codec::library_conversions conversions();
    // Whether the loaded library uses double-byte characters.
    bool double_byte();

    // The encodings and -c of a text command.  The output's encoding is -t,
    // else to_default when given, else -f, else the locale's when it is one
    // of the tool's, else Shift-JIS.
    text_options text(const arguments &args, std::optional<codec::encoding> to_default = std::nullopt) const;

    // Reports an error that does not end the run at once; the run fails.
    void report(std::string_view message);
    // Says something once however often it comes up.
    void warn_once(const std::string &message);
    bool failed() const { return failed_; }

private:
    void set_locale_for_load();

    std::string build_ = "ja";
    bool build_chosen_ = false;
    std::optional<std::string> locale_;
    bool locale_set_ = false;
    std::map<std::string, std::unique_ptr<library>> loaded_;
    std::set<std::string> warned_;
    bool failed_ = false;
};

}  // namespace tool
