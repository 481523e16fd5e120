// The drive and directory services on Windows, which keeps the model they
// come from: drive letters with a current directory each, and directory
// entries whose attribute bits have the same values (read-only 0x01,
// hidden 0x02, system 0x04, directory 0x10, archive 0x20).  Other Windows
// attribute bits (normal, not content indexed, ...) have no counterpart and
// are dropped.  The search takes the first entry the mask allows and closes
// at once: the handle it gives only has to be passed back to find_close.
#include <direct.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "path/osfs/osfs.h"

namespace wl::osfs {

namespace {

constexpr std::uint32_t known_attributes = attr_read_only | attr_hidden | attr_system | attr_directory | attr_archive;
constexpr search_handle closed_search = 1;

bool allowed(std::uint32_t attribute, std::uint32_t mask) noexcept
{
    return (attribute & (attr_hidden | attr_system | attr_directory) & ~mask) == 0;
}

}  // namespace

int current_drive() noexcept { return _getdrive(); }

bool select_drive(int drive) noexcept { return drive >= 1 && drive <= 26 && _chdrive(drive) == 0; }

// _getdcwd gives "X:\DIR"; the service gives "DIR", so the first three
// bytes are dropped.
result query_current_dir(char *buffer, std::size_t size) noexcept
{
    char path[MAX_PATH + 4];
    if (_getdcwd(0, path, sizeof path) == nullptr)
        return errno == ERANGE ? error_buffer_overflow : error_path_not_found;
    if (std::strlen(path) < 3 || path[1] != ':' || path[2] != '\\')
        return error_path_not_found;
    const char *directory = path + 3;
    const std::size_t length = std::strlen(directory);
    if (length + 1 > size)
        return error_buffer_overflow;
    std::memcpy(buffer, directory, length + 1);
    return no_error;
}

result find_first(const char *name, std::uint32_t mask, search_handle &handle, std::uint32_t &attribute) noexcept
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(name, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return error_file_not_found;
    result outcome = error_no_more_files;
    do {
        const std::uint32_t found = entry.dwFileAttributes & known_attributes;
        if (allowed(found, mask)) {
            attribute = found;
            outcome = no_error;
            break;
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    if (outcome == no_error)
        handle = closed_search;
    return outcome;
}

void find_close(search_handle) noexcept {}

}  // namespace wl::osfs
