// The file-name exports: GetFilename, GetDirectory, GetExtension and
// parse_filename, the last against the scripted drive and directory
// services of the tests.
//
// Input: a flag byte (bit 0: DBCS flag; bit 1: C: has no readable current
// directory; bit 2: drive D: exists; bit 3: D: has no readable current
// directory), an entry byte (two bits of search result and two of attributes
// for the whole specification, the same again for the specification without
// its first byte), then NUL-separated strings: the path, which is also the
// specification, and the current directories of C: and D:.
//
// Invariants:
// - no read past a terminator, no write outside the exact output buffers:
//   the part's length plus one for the splits; for parse_filename what it
//   writes plus one, and in the Korean build at least the 255-byte field
//   whenever a drive's directory is read;
// - the splits match the literal walk over the upper-cased path; ext is
//   left exactly as it was when the name has no extension; the path is not
//   changed;
// - parse_filename gives the directory, pattern and result that the
//   decision rules give for the specification and the scripted services,
//   writes nothing where they write nothing, upper-cases the full-width
//   small letters of the specification and nothing else in it, leaves the
//   current drive as it was and closes every search it opened; the Korean
//   build zero-fills its field behind the directory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/variant.h"
#include "fuzz_input.h"
#include "path/fake_osfs.h"
#include "reference/path_reference.h"
#include "support/dbcs_flag.h"
#include "wordloom.h"

namespace {

constexpr unsigned char marker = 0x5A;

bool written_exactly(const fuzz::heap_buffer &out, const std::string &expected)
{
    return std::memcmp(out.get(), expected.c_str(), expected.size() + 1) == 0;
}

bool untouched(const fuzz::heap_buffer &out)
{
    return std::all_of(out.get(), out.get() + out.size(), [](char c) { return c == static_cast<char>(marker); });
}

void check_split(const std::string &path)
{
    const reference::path_parts parts = reference::split_path(path, wl::japanese_build || wl::dbcs_enabled != 0);
    fuzz::heap_string p(path);

    fuzz::heap_buffer name(parts.name.size() + 1);
    GetFilename(p.get(), name.get());
    fuzz::check(written_exactly(name, parts.name), "GetFilename vs reference");

    fuzz::heap_buffer dir(parts.directory.size() + 1);
    GetDirectory(p.get(), dir.get());
    fuzz::check(written_exactly(dir, parts.directory), "GetDirectory vs reference");

    fuzz::heap_buffer ext(parts.extension ? parts.extension->size() + 1 : 4);
    GetExtension(p.get(), ext.get());
    if (parts.extension)
        fuzz::check(written_exactly(ext, *parts.extension), "GetExtension vs reference");
    else
        fuzz::check(untouched(ext), "GetExtension wrote where the name has no extension");
    fuzz::check(p.holds(path), "a split changed the path");
}

// What parse_filename should do, by its decision rules.
struct expansion {
    std::optional<std::string> dir, pattern;
    int result = 0;
    bool field = false;  // the Korean build wrote its 255-byte field
};

constexpr unsigned long results[] = {0, 2, 275, 18};
constexpr std::uint32_t attributes[] = {0x10, 0x30, 0x20, 0x110};

class model {
public:
    explicit model(const test::fake_osfs_state &fs) : fs_(fs) {}

    expansion expand(const std::string &spec)
    {
        expansion e;
        const std::string all_files = "*.*";
        if (spec.empty()) {
            e.dir = current_directory(e);
            e.pattern = all_files;
            return e;
        }
        if (spec.size() >= 2 && spec[1] == ':' && (spec.size() == 2 || spec[2] != '\\')) {
            e.dir = directory_of_drive(static_cast<unsigned char>(spec[0]), e);
            e.pattern = spec.size() == 2 ? all_files : spec.substr(2);
            return e;
        }
        const std::size_t split = reference::name_start(spec);
        if (split == 0) {
            e.dir = current_directory(e);
            e.pattern = spec;
            return e;
        }
        const std::size_t last = split - 1;
        if (last == 0) {
            const std::string name = spec.substr(1);
            e.dir = current_directory(e);
            switch (look_up(name)) {
            case entry::directory:
                *e.dir += name + '\\';
                e.pattern = all_files;
                break;
            case entry::other:
                e.pattern = name;
                break;
            case entry::missing:
                if (wl::japanese_build)
                    e.pattern = spec;
                e.result = 1;
                break;
            }
            return e;
        }
        if (wl::korean_build && last + 1 == spec.size()) {
            if (spec[1] == ':')
                e.dir = spec;
            else if (spec[0] == '\\')
                e.dir = current_directory(e) + spec.substr(1);
            else
                e.dir = letter(fs_.current_drive) + ":\\" + spec;
            e.pattern = all_files;
            return e;
        }
        const std::string file = spec.substr(split);
        if (file.find_first_of("?*") == std::string::npos) {
            switch (look_up(spec)) {
            case entry::directory:
                e.dir = wl::korean_build ? spec + '\\' : with_separator(spec);
                e.pattern = all_files;
                return e;
            case entry::other:
                break;
            case entry::missing:
                return e;
            }
        }
        e.dir = spec.substr(0, split);
        e.pattern = file;
        return e;
    }

private:
    enum class entry { missing, directory, other };

    static std::string letter(int drive) { return std::string(1, static_cast<char>(drive + 0x40)); }

    static std::string with_separator(const std::string &dir)
    {
        return !dir.empty() && dir.back() == '\\' ? dir : dir + '\\';
    }

    // The drive text of drive, under the letter given, then a separator.
    std::string drive_text(int drive, const std::string &letter_text, expansion &e) const
    {
        std::string text = letter_text + ":\\";
        const auto d = fs_.drives.find(drive);
        if (d != fs_.drives.end() && d->second && d->second->size() < 260)
            text += *d->second;
        if (wl::korean_build) {
            e.field = true;
            if (text.size() >= 255)
                text.resize(3);
        }
        return with_separator(text);
    }

    std::string current_directory(expansion &e) const
    {
        return drive_text(fs_.current_drive, letter(fs_.current_drive), e);
    }

    std::string directory_of_drive(unsigned char spec_letter, expansion &e) const
    {
        const int wanted = spec_letter - 0x40;
        const int drive = fs_.drives.count(wanted) != 0 ? wanted : fs_.current_drive;
        // The Korean build names the drive selected, the Japanese build the
        // letter as written.
        return drive_text(drive, wl::korean_build ? letter(drive) : std::string(1, static_cast<char>(spec_letter)), e);
    }

    entry look_up(const std::string &name) const
    {
        const auto found = fs_.entries.find(name);
        if (found == fs_.entries.end())
            return entry::missing;
        const unsigned long result = found->second.result;
        std::uint32_t attribute = found->second.attribute;
        if (wl::korean_build)
            attribute &= 0xFF;
        const bool ok = result == 0 || (wl::korean_build && result == 275);
        if (!ok)
            return entry::missing;
        return attribute == 0x10 ? entry::directory : entry::other;
    }

    const test::fake_osfs_state &fs_;
};

void check_parse(const std::string &text, unsigned flags, unsigned entries, const std::string &c_dir,
                 const std::string &d_dir)
{
    test::reset_fake_osfs();
    test::fake_osfs_state &fs = test::fake_osfs();
    fs.current_drive = 3;
    fs.drives[3] = (flags & 2) ? std::nullopt : std::optional<std::string>(c_dir);
    if (flags & 4)
        fs.drives[4] = (flags & 8) ? std::nullopt : std::optional<std::string>(d_dir);

    const std::string spec = reference::convert_full_width(text, true);
    fs.entries[spec] = {results[entries & 3], attributes[entries >> 2 & 3]};
    if (!spec.empty())
        fs.entries[spec.substr(1)] = {results[entries >> 4 & 3], attributes[entries >> 6 & 3]};
    const expansion e = model(fs).expand(spec);

    auto size_of = [](const std::optional<std::string> &s, bool field) {
        const std::size_t needed = s ? s->size() + 1 : 1;
        return field ? std::max<std::size_t>(needed, 255) : needed;
    };
    fuzz::heap_buffer dir(size_of(e.dir, e.field));
    fuzz::heap_buffer pattern(size_of(e.pattern, false));
    fuzz::heap_string s(text);
    const int result = parse_filename(dir.get(), pattern.get(), s.get());

    fuzz::check(result == e.result, "parse_filename result vs rules");
    fuzz::check(s.holds(spec), "parse_filename upper-cases the full-width letters of spec only");
    fuzz::check(e.dir ? written_exactly(dir, *e.dir) : untouched(dir), "parse_filename dir vs rules");
    fuzz::check(e.pattern ? written_exactly(pattern, *e.pattern) : untouched(pattern),
                "parse_filename pattern vs rules");
    if (e.field && e.dir)
        for (std::size_t i = e.dir->size(); i < 255; ++i)
            fuzz::check(dir.get()[i] == 0, "the Korean build's field is zero-filled");
    fuzz::check(fs.current_drive == 3, "parse_filename left another drive selected");
    fuzz::check(fs.open_searches == 0 && fs.bad_closes == 0, "parse_filename left a search open");

    if constexpr (wl::japanese_build) {
        if (text.empty()) {
            const expansion empty = model(fs).expand("");
            fuzz::heap_buffer null_dir(empty.dir->size() + 1), null_pattern(4);
            fuzz::check(parse_filename(null_dir.get(), null_pattern.get(), nullptr) == 0, "a null spec gives 0");
            fuzz::check(written_exactly(null_dir, *empty.dir) && written_exactly(null_pattern, "*.*"),
                        "a null spec is taken for an empty one");
        }
    }
    test::reset_fake_osfs();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    const unsigned flags = in.byte();
    test::dbcs_flag flag(flags & 1);
    const unsigned entries = in.byte();
    const std::string path = in.text();
    const std::string c_dir = in.text();
    const std::string d_dir = in.text();
    check_split(path);
    check_parse(path, flags, entries, c_dir, d_dir);
    return 0;
}
