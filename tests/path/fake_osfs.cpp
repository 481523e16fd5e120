// The scripted services, linked into the internal tests in place of the
// POSIX version.
#include "path/fake_osfs.h"

#include <cstring>
#include <set>

#include "path/osfs/osfs.h"

namespace test {

namespace {

fake_osfs_state state;
std::set<long> open_handles;
long next_handle = 100;

}  // namespace

fake_osfs_state &fake_osfs() { return state; }

void reset_fake_osfs()
{
    state = fake_osfs_state{};
    open_handles.clear();
}

}  // namespace test

namespace wl::osfs {

int current_drive() noexcept { return test::state.current_drive; }

bool select_drive(int drive) noexcept
{
    test::state.selections.push_back(drive);
    if (test::state.drives.count(drive) == 0)
        return false;
    test::state.current_drive = drive;
    return true;
}

result query_current_dir(char *buffer, std::size_t size) noexcept
{
    // Garbage first, so that a caller who reads the buffer after an error
    // shows it.
    std::memset(buffer, '#', size - 1);
    buffer[size - 1] = '\0';
    const auto drive = test::state.drives.find(test::state.current_drive);
    if (drive == test::state.drives.end() || !drive->second)
        return error_path_not_found;
    const std::string &text = *drive->second;
    if (text.size() >= size)
        return error_buffer_overflow;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return no_error;
}

result find_first(const char *name, std::uint32_t, search_handle &handle, std::uint32_t &attribute) noexcept
{
    test::state.searches.push_back(name);
    const auto entry = test::state.entries.find(name);
    if (entry == test::state.entries.end())
        return error_file_not_found;
    // Like the OS/2 service, a search stays open after an entry is found,
    // even when its extended attributes did not fit.
    if (entry->second.result == no_error || entry->second.result == error_eas_didnt_fit) {
        handle = test::next_handle++;
        test::open_handles.insert(handle);
        ++test::state.open_searches;
    }
    attribute = entry->second.attribute;
    return entry->second.result;
}

void find_close(search_handle handle) noexcept
{
    if (test::open_handles.erase(handle) == 0) {
        ++test::state.bad_closes;
        return;
    }
    --test::state.open_searches;
}

}  // namespace wl::osfs
