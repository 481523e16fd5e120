#include <cstdint>
#include <cstring>

#include "wordloom.h"

#include "core/bytes.h"
#include "core/casemap.h"
#include "core/chartables.h"
#include "core/variant.h"
#include "path/osfs/osfs.h"
#include "path/pathsplit.h"

namespace {

namespace osfs = wl::osfs;
using wl::path_separator;

// The buffer length the current directory is asked for.
constexpr std::size_t current_dir_size = 260;

struct expansion_rules {
    // A null specification counts as an empty one.
    bool null_spec_is_empty;
    // A drive's directory text goes into a zero-filled field of this many
    // bytes; 0 writes it whole.
    std::size_t dir_field;
    // The drive letter shown is that of the drive actually selected, not
    // the one written.
    bool letter_of_selected_drive;
    // An entry whose extended attributes did not fit counts as found, and
    // only the low byte of its attributes is compared.
    bool loose_lookup;
    // A '\name' that is not found gives the whole specification as the
    // pattern.
    bool missing_name_as_pattern;
    // A specification ending in a backslash names a directory without
    // asking the file system.
    bool trailing_backslash_is_directory;
    // A directory found always gets a backslash added; otherwise only where
    // it does not end in one.
    bool always_add_separator;
};

constexpr expansion_rules korean_rules{
    .null_spec_is_empty = false,
    .dir_field = 255,
    .letter_of_selected_drive = true,
    .loose_lookup = true,
    .missing_name_as_pattern = false,
    .trailing_backslash_is_directory = true,
    .always_add_separator = true,
};
constexpr expansion_rules japanese_rules{
    .null_spec_is_empty = true,
    .dir_field = 0,
    .letter_of_selected_drive = false,
    .loose_lookup = false,
    .missing_name_as_pattern = true,
    .trailing_backslash_is_directory = false,
    .always_add_separator = false,
};
constexpr expansion_rules rules = wl::for_build(korean_rules, japanese_rules);

const unsigned char all_files[] = "*.*";
const unsigned char root_text[] = {':', path_separator, 0};

void put(unsigned char *out, const unsigned char *from, std::size_t count) noexcept
{
    std::memmove(out, from, count);
    out[count] = 0;
}

std::size_t length(const unsigned char *s) noexcept { return std::strlen(reinterpret_cast<const char *>(s)); }

void put(unsigned char *out, const unsigned char *text) noexcept { put(out, text, length(text)); }

void append(unsigned char *out, const unsigned char *text) noexcept { put(out + length(out), text); }

void append_separator(unsigned char *out) noexcept
{
    const unsigned char separator[] = {path_separator, 0};
    append(out, separator);
}

// Only the last byte is looked at: a directory ending in a pair whose trail
// is 0x5C counts as ending in a separator.
void end_with_separator(unsigned char *dir) noexcept
{
    const std::size_t n = length(dir);
    if (n == 0 || dir[n - 1] != path_separator)
        append_separator(dir);
}

unsigned char drive_letter(int drive) noexcept { return static_cast<unsigned char>(drive + 0x40); }

// "X:\" and the current directory of the current drive, then a separator
// unless it ends in one.  A directory that cannot be read gives the root.
void put_drive_directory(unsigned char *dir, unsigned char letter) noexcept
{
    char current[current_dir_size];
    if (osfs::query_current_dir(current, sizeof current) != osfs::no_error)
        current[0] = '\0';
    current[sizeof current - 1] = '\0';

    unsigned char text[3 + current_dir_size];
    text[0] = letter;
    put(text + 1, root_text);
    append(text + 3, wl::bytes(current));

    if constexpr (rules.dir_field != 0) {
        // A text that would fill the field leaves no room for a terminator,
        // so it gives the root instead.
        std::size_t n = length(text);
        if (n >= rules.dir_field)
            n = 3;
        std::memcpy(dir, text, n);
        std::memset(dir + n, 0, rules.dir_field - n);
    } else {
        put(dir, text);
    }
    end_with_separator(dir);
}

void put_current_directory(unsigned char *dir) noexcept
{
    put_drive_directory(dir, drive_letter(osfs::current_drive()));
}

// Selects the drive of letter for the one read, then the remembered drive
// again.  A letter that names no drive leaves the current drive selected.
void put_directory_of_drive(unsigned char *dir, unsigned char letter) noexcept
{
    const int remembered = osfs::current_drive();
    osfs::select_drive(letter - 0x40);
    if (rules.letter_of_selected_drive)
        letter = drive_letter(osfs::current_drive());
    put_drive_directory(dir, letter);
    osfs::select_drive(remembered);
}

enum class entry { missing, directory, other };

// Only an entry whose attributes are exactly "directory" counts as one; a
// wildcard name is decided by its first match.
entry look_up(const unsigned char *name) noexcept
{
    osfs::search_handle handle = osfs::no_search;
    std::uint32_t attribute = 0;
    const osfs::result result =
        osfs::find_first(reinterpret_cast<const char *>(name), osfs::attr_directory, handle, attribute);
    if (handle != osfs::no_search)
        osfs::find_close(handle);

    bool found = result == osfs::no_error;
    if (rules.loose_lookup) {
        found = found || result == osfs::error_eas_didnt_fit;
        attribute &= 0xFF;
    }
    if (!found)
        return entry::missing;
    return attribute == osfs::attr_directory ? entry::directory : entry::other;
}

// '\name' or a lone backslash: name is taken in the current directory.
int expand_leading_backslash(unsigned char *dir, unsigned char *pattern, const unsigned char *spec) noexcept
{
    put_current_directory(dir);
    const unsigned char *name = spec + 1;
    switch (look_up(name)) {
    case entry::directory:
        append(dir, name);
        append_separator(dir);
        put(pattern, all_files);
        return 0;
    case entry::other:
        put(pattern, name);
        return 0;
    case entry::missing:
        break;
    }
    if (rules.missing_name_as_pattern)
        put(pattern, spec);
    return 1;
}

// A specification ending in a separator, as a directory.
void expand_trailing_backslash(unsigned char *dir, unsigned char *pattern, const unsigned char *spec) noexcept
{
    if (spec[1] == ':') {
        put(dir, spec);
    } else if (spec[0] == path_separator) {
        put_current_directory(dir);
        append(dir, spec + 1);
    } else {
        // 'DIR\' is placed under the root of the current drive.
        dir[0] = drive_letter(osfs::current_drive());
        put(dir + 1, root_text);
        append(dir, spec);
    }
    put(pattern, all_files);
}

void expand_path(unsigned char *dir, unsigned char *pattern, const unsigned char *spec,
                 std::size_t last_separator) noexcept
{
    const unsigned char *file = spec + last_separator + 1;
    if (std::strpbrk(reinterpret_cast<const char *>(file), "?*") == nullptr) {
        switch (look_up(spec)) {
        case entry::directory:
            put(dir, spec);
            if (rules.always_add_separator)
                append_separator(dir);
            else
                end_with_separator(dir);
            put(pattern, all_files);
            return;
        case entry::other:
            break;
        case entry::missing:
            return;
        }
    }
    put(dir, spec, last_separator + 1);
    put(pattern, file);
}

}  // namespace

// parse_filename (ordinal 28)
// Expands the file specification spec into a directory, written to dir and
// normally drive-qualified and ending in a backslash, and a file pattern,
// written to pattern, against the current drive and directory.  spec is
// changed in place: its full-width small letters become full-width capitals
// (ASCII letters stay, so drive letters must be capitals).  Returns 1 when
// spec is a name behind a single leading backslash that is not found, else
// 0; some shapes leave one output or both unwritten.
//   ''           current directory, "*.*" (Japanese build: a null spec too)
//   'X:'         current directory of drive X, "*.*"
//   'X:name'     current directory of drive X, 'name'
//   'name'       current directory, 'name'; also any spec without a
//                backslash that holds ':' elsewhere (':', 'AB:C')
//   '\name'      current directory, then name looked up there: a directory
//                gives dir 'name\' added and "*.*", another entry the
//                pattern 'name', nothing found result 1 (Korean build:
//                pattern unwritten; Japanese build: pattern '\name')
//   'DIR\'       Korean build only, without looking: 'X:\DIR\' given,
//                '\DIR\' under the current directory, 'DIR\' under the
//                root of the current drive; "*.*"
//   path         wildcards in the last part: dir up to the last backslash,
//                the last part as pattern.  Otherwise the whole spec is
//                looked up: a directory gives spec and a backslash (Japanese
//                build: unless it ends in 0x5C) and "*.*", another entry
//                splits at the last backslash, nothing found writes nothing.
// A drive is selected only for the read of its directory, and the previous
// drive is selected again before returning; a letter that names no drive
// selects none (Korean build: dir shows the current drive; Japanese build:
// the letter as written with the current drive's directory).  A directory
// that cannot be read gives the drive's root.  Korean build: the drive's
// directory text fills a zero-filled 255-byte field of dir, so dir must
// hold at least 256 bytes; a text of 255 bytes or more gives the root.
// Japanese build: the text is written whole.  A lead byte just before the
// terminator ends the backslash search and stays in spec as it is.
int parse_filename(char *dir_arg, char *pattern_arg, char *spec_arg) noexcept
{
    unsigned char *dir = wl::bytes(dir_arg);
    unsigned char *pattern = wl::bytes(pattern_arg);
    unsigned char *spec = wl::bytes(spec_arg);

    if ((rules.null_spec_is_empty && spec == nullptr) || spec[0] == 0) {
        put_current_directory(dir);
        put(pattern, all_files);
        return 0;
    }

    wl::mb_full_upper(spec);
    if (spec[1] == ':' && spec[2] != path_separator) {
        put_directory_of_drive(dir, spec[0]);
        put(pattern, spec[2] == 0 ? all_files : spec + 2);
        return 0;
    }

    const std::size_t last = wl::last_separator(spec);
    if (last == wl::no_separator) {
        // With nothing to split at, a ':' elsewhere is part of the name.
        put_current_directory(dir);
        put(pattern, spec);
        return 0;
    }
    // A second byte ':' with a backslash at 0 was taken as a drive above.
    if (last == 0)
        return expand_leading_backslash(dir, pattern, spec);
    if (rules.trailing_backslash_is_directory && spec[last + 1] == 0) {
        expand_trailing_backslash(dir, pattern, spec);
        return 0;
    }
    expand_path(dir, pattern, spec, last);
    return 0;
}
