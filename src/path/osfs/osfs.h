// The drive, directory and directory-search services that file
// specification expansion needs, with the meaning of the OS/2 services they
// stand for.  The shipped libraries link the POSIX version (osfs_posix.cpp);
// tests link a scripted fake.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wl::osfs {

// Result codes; the values are those of the OS/2 services.
using result = unsigned long;
inline constexpr result no_error = 0;
inline constexpr result error_file_not_found = 2;
inline constexpr result error_path_not_found = 3;
inline constexpr result error_no_more_files = 18;
inline constexpr result error_buffer_overflow = 111;
// An entry was found but its extended attributes did not fit; the search
// is open all the same.
inline constexpr result error_eas_didnt_fit = 275;

// Entry attribute bits.
inline constexpr std::uint32_t attr_read_only = 0x01;
inline constexpr std::uint32_t attr_hidden = 0x02;
inline constexpr std::uint32_t attr_system = 0x04;
inline constexpr std::uint32_t attr_directory = 0x10;
inline constexpr std::uint32_t attr_archive = 0x20;

// Drives are numbered 1 for A:, 2 for B:, and so on.
int current_drive() noexcept;

// Makes drive the process's current drive.  False, with the current drive
// unchanged, when drive names no drive.
bool select_drive(int drive) noexcept;

// The current directory of the current drive, without drive letter and
// without leading backslash ("" for the root), NUL-terminated in buffer,
// which has size bytes.  On an error (error_buffer_overflow when the text
// does not fit) the buffer's contents are unspecified.
result query_current_dir(char *buffer, std::size_t size) noexcept;

using search_handle = long;
inline constexpr search_handle no_search = -1;

// Looks for the first entry that name matches ('*' and '?' may stand in its
// last component) among normal entries and those with the hidden, system or
// directory bits that mask allows.  On no_error or error_eas_didnt_fit,
// attribute holds the attributes of the entry found.  handle is set only when a search was opened (on
// no_error, and possibly with another result such as error_eas_didnt_fit);
// the caller closes every handle it gets with find_close.
result find_first(const char *name, std::uint32_t mask, search_handle &handle, std::uint32_t &attribute) noexcept;
void find_close(search_handle handle) noexcept;

}  // namespace wl::osfs
