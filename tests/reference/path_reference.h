// Path splitting step by step: an upper-cased copy of the whole path and a
// walk over it for the last backslash that stands as a single-byte
// character.
#pragma once

#include <optional>
#include <string>

#include "reference/mbstring_reference.h"

namespace reference {

// The first byte after the last backslash that no lead byte claims as its
// second byte; 0 when there is none.  A lead byte before the terminator
// makes the walk jump past it.
inline std::size_t name_start(const std::string &path)
{
    std::size_t split = 0;
    for (std::size_t i = 0; i <= path.size();) {
        const unsigned char b = i < path.size() ? static_cast<unsigned char>(path[i]) : 0;
        if (is_lead(b)) {
            i += 2;
        } else {
            if (b == 0x5C)
                split = i + 1;
            i += 1;
        }
    }
    return split;
}

struct path_parts {
    std::string directory;
    std::string name;
    std::optional<std::string> extension;  // nullopt: ext is not written
};

inline path_parts split_path(const std::string &path, bool lead_bytes_seen)
{
    const std::string upper = convert_case(path, true, lead_bytes_seen);
    const std::size_t split = name_start(path);
    path_parts parts{upper.substr(0, split), upper.substr(split), std::nullopt};
    const std::size_t dot = parts.name.rfind('.');
    if (dot != std::string::npos && parts.name[0] != '.')
        parts.extension = parts.name.substr(dot + 1);
    return parts;
}

}  // namespace reference
