// A scripted stand-in for the drive and directory services: drives with
// their own current directories, entries with chosen search results, and a
// record of what the code under test asked for.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct fake_entry {
    unsigned long result;     // what find_first answers
    std::uint32_t attribute;  // the attributes of the entry found
};

struct fake_osfs_state {
    int current_drive = 3;
    // Drive number to its current directory; nullopt makes the read fail.
    std::map<int, std::optional<std::string>> drives;
    // Searched name, exactly as passed, to its result; any other name is
    // not found.
    std::map<std::string, fake_entry> entries;

    // What happened.
    std::vector<int> selections;        // every select_drive argument, in order
    std::vector<std::string> searches;  // every name searched, in order
    int open_searches = 0;              // opened and not yet closed
    int bad_closes = 0;                 // closes of a handle that was not open
};

// The one fake file system, reset to nothing by reset_fake_osfs().
fake_osfs_state &fake_osfs();
void reset_fake_osfs();

}  // namespace test
