// The drive and directory services on a POSIX system, which has no drive
// letters.  There is one drive, C: (number 3), standing for '/'; it is
// always the current drive, and selecting any other drive fails.  The
// current directory of C: is the working directory without its leading '/',
// with each '/' written as a backslash ("" for '/').
//
// A searched name becomes a POSIX path: a leading "C:" is dropped, each
// backslash standing as a single-byte character becomes '/' (the 0x5C trail
// of a Shift-JIS pair stays), and a relative name is taken against the
// working directory.  '*' and '?' match in the last component only, byte by
// byte as fnmatch does in the C locale ('[' is an ordinary character there,
// '.' and '..' are never matched); of several matches the first in byte
// order of their names counts.  Attributes: a directory has exactly 0x10;
// every other entry has archive (0x20), with read-only (0x01) added when
// the process may not write it.  Symbolic links are followed; a name that
// cannot be read (missing, dangling, no permission, too long) is not found.
// Nothing stays open after find_first: the handle it gives only has to be
// passed back to find_close.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/bytes.h"
#include "core/charstep.h"
#include "path/osfs/osfs.h"

namespace wl::osfs {

namespace {

constexpr int root_drive = 3;  // C:
constexpr search_handle open_search = 1;

// The entry's attributes, or false when it cannot be read.  at is a
// directory descriptor or AT_FDCWD.
bool attributes_of(int at, const char *name, std::uint32_t &attribute) noexcept
{
    struct stat status;
    if (fstatat(at, name, &status, 0) != 0)
        return false;
    if (S_ISDIR(status.st_mode)) {
        attribute = attr_directory;
        return true;
    }
    attribute = attr_archive;
    if (faccessat(at, name, W_OK, AT_EACCESS) != 0)
        attribute |= attr_read_only;
    return true;
}

// Hidden and system entries never occur here, so only the directory bit
// of the mask matters.
bool allowed(std::uint32_t attribute, std::uint32_t mask) noexcept
{
    return (attribute & (attr_hidden | attr_system | attr_directory) & ~mask) == 0;
}

// A lone lead byte before the terminator is kept as a byte of the name.
constexpr walk_rule name_chars{.lead = lead_test::sjis, .at_terminator = lone_lead::single};

// name as a POSIX path in out; false when it does not fit.
bool to_posix_path(const char *name, char *out, std::size_t size) noexcept
{
    const unsigned char *p = bytes(name);
    if (p[0] == 'C' && p[1] == ':')
        p += 2;
    std::size_t n = 0;
    for (char_read c = read_char<name_chars>(p); !c.at_end(); p += c.length, c = read_char<name_chars>(p)) {
        const auto count = static_cast<std::size_t>(c.length);
        if (n + count >= size)
            return false;
        if (c.code == 0x5C)
            out[n] = '/';
        else
            std::memcpy(out + n, p, count);
        n += count;
    }
    out[n] = '\0';
    return true;
}

// fnmatch pattern for a last component: '*' and '?' stay wild, '[' matches
// itself.  false when it cannot name an entry.
bool to_fnmatch_pattern(const char *component, char *out, std::size_t size) noexcept
{
    if (std::strlen(component) > NAME_MAX)
        return false;
    std::size_t n = 0;
    for (const char *c = component; *c != '\0'; ++c) {
        const char *piece = *c == '[' ? "[[]" : nullptr;
        const std::size_t count = piece != nullptr ? 3 : 1;
        if (n + count >= size)
            return false;
        if (piece != nullptr)
            std::memcpy(out + n, piece, count);
        else
            out[n] = *c;
        n += count;
    }
    out[n] = '\0';
    return true;
}

// fnmatch in the C locale, whatever locale the process has set, so that
// matching goes byte by byte.
class c_locale_scope {
public:
    c_locale_scope() noexcept : c_(newlocale(LC_ALL_MASK, "C", locale_t{}))
    {
        if (c_ != locale_t{})
            previous_ = uselocale(c_);
    }
    ~c_locale_scope()
    {
        if (c_ != locale_t{}) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    c_locale_scope(const c_locale_scope &) = delete;
    c_locale_scope &operator=(const c_locale_scope &) = delete;

private:
    locale_t c_;
    locale_t previous_{};
};

// The first name in byte order in directory that matches pattern and can be
// read, with its attributes.
result find_match(const char *directory, const char *pattern, std::uint32_t mask, std::uint32_t &attribute) noexcept
{
    DIR *d = opendir(directory);
    if (d == nullptr)
        return error_path_not_found;
    char best[NAME_MAX + 1];
    bool found = false;
    {
        c_locale_scope c_locale;
        while (const dirent *e = readdir(d)) {
            const char *name = e->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            if (std::strlen(name) > NAME_MAX || (found && std::strcmp(name, best) >= 0))
                continue;
            if (fnmatch(pattern, name, FNM_NOESCAPE) != 0)
                continue;
            std::uint32_t entry_attribute = 0;
            if (!attributes_of(dirfd(d), name, entry_attribute) || !allowed(entry_attribute, mask))
                continue;
            std::strcpy(best, name);
            attribute = entry_attribute;
            found = true;
        }
    }
    closedir(d);
    return found ? no_error : error_no_more_files;
}

}  // namespace

int current_drive() noexcept { return root_drive; }

bool select_drive(int drive) noexcept { return drive == root_drive; }

result query_current_dir(char *buffer, std::size_t size) noexcept
{
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr || cwd[0] != '/')
        return error_path_not_found;
    const std::size_t n = std::strlen(cwd + 1);
    if (n >= size)
        return error_buffer_overflow;
    for (std::size_t i = 0; i <= n; ++i)
        buffer[i] = cwd[1 + i] == '/' ? '\\' : cwd[1 + i];
    return no_error;
}

result find_first(const char *name, std::uint32_t mask, search_handle &handle, std::uint32_t &attribute) noexcept
{
    char path[PATH_MAX];
    if (!to_posix_path(name, path, sizeof path))
        return error_file_not_found;

    char *slash = std::strrchr(path, '/');
    char *component = slash != nullptr ? slash + 1 : path;
    result found = error_file_not_found;
    if (std::strpbrk(component, "*?") == nullptr) {
        std::uint32_t entry_attribute = 0;
        if (path[0] != '\0' && attributes_of(AT_FDCWD, path, entry_attribute) && allowed(entry_attribute, mask)) {
            attribute = entry_attribute;
            found = no_error;
        }
    } else {
        char pattern[3 * NAME_MAX + 1];
        if (!to_fnmatch_pattern(component, pattern, sizeof pattern))
            return error_no_more_files;
        const char *directory = ".";
        if (slash == path)
            directory = "/";
        else if (slash != nullptr) {
            *slash = '\0';
            directory = path;
        }
        found = find_match(directory, pattern, mask, attribute);
    }
    if (found == no_error)
        handle = open_search;
    return found;
}

void find_close(search_handle) noexcept {}

}  // namespace wl::osfs
