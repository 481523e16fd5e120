// The file-name commands: path and expand.  Their arguments are in the
// locale's character set; the library sees them in Shift-JIS and what it
// answers goes back into the locale's character set.
#include <cstring>
#include <string>
#include <vector>

#include "command.h"
#include "locale_text.h"

namespace tool {

namespace {

// Output buffers start out without any NUL byte, so a buffer that the
// library left alone can be told from one it wrote an empty string into.
constexpr char untouched = '\xff';

bool written(const std::vector<char> &buffer) { return std::memchr(buffer.data(), '\0', buffer.size()) != nullptr; }

std::string field(const char *label, const std::string &value)
{
    std::string line = label;
    line.resize(std::max<std::size_t>(line.size() + 1, 11), ' ');
    return line + value + "\n";
}

// A part of a path in the locale's character set.
std::string part(const char *label, const std::vector<char> &buffer)
{
    return field(label, written(buffer) ? sjis_to_locale(buffer.data()) : "(not written)");
}

outcome run_path(session &s, const arguments &args, output &out)
{
    if (args.operands().empty())
        throw usage_error("no PATH given");
    library &lib = s.lib();
    auto directory = WORDLOOM_NEED(lib, GetDirectory);
    auto filename = WORDLOOM_NEED(lib, GetFilename);
    auto extension = WORDLOOM_NEED(lib, GetExtension);
    bool first = true;
    for (const std::string &given : args.operands()) {
        const std::string path = argument_to_sjis(given, "PATH");
        // Every part is a piece of the path, so its size is enough.
        std::vector<char> dir(path.size() + 1, untouched);
        std::vector<char> name(path.size() + 1, untouched);
        std::vector<char> ext(path.size() + 1, untouched);
        directory(path.c_str(), dir.data());
        filename(path.c_str(), name.data());
        extension(path.c_str(), ext.data());
        out.raw(std::string(first ? "" : "\n").append(field("path", given)));
        out.raw(part("directory", dir));
        out.raw(part("filename", name));
        out.raw(written(ext) ? part("extension", ext) : field("extension", "(none)"));
        first = false;
    }
    return {0};
}

// The directory holds the current directory's name as the file system has
// it, which need not be text of any character set: it is written as it is
// when it does not read as Shift-JIS.
std::string directory_text(const std::vector<char> &dir)
{
    if (!written(dir))
        return "(not written)";
    try {
        return sjis_to_locale(dir.data());
    } catch (const tool_error &) {
        return dir.data();
    }
}

outcome run_expand(session &s, const arguments &args, output &out)
{
    if (args.operands().empty())
        throw usage_error("no SPEC given (use '' for the current directory)");
    auto expand = WORDLOOM_NEED(s.lib(), parse_filename);
    bool first = true;
    for (const std::string &given : args.operands()) {
        const std::string sjis = argument_to_sjis(given, "SPEC");
        std::vector<char> spec(sjis.begin(), sjis.end());
        spec.push_back('\0');
        std::vector<char> dir(WORDLOOM_PARSE_DIRECTORY_SIZE(sjis.size()), untouched);
        std::vector<char> pattern(WORDLOOM_PARSE_PATTERN_SIZE(sjis.size()), untouched);
        const int result = expand(dir.data(), pattern.data(), spec.data());
        out.raw(std::string(first ? "" : "\n").append(field("spec", sjis_to_locale(spec.data()))));
        out.raw(field("dir", directory_text(dir)));
        out.raw(part("pattern", pattern));
        out.raw(field("result", std::to_string(result)));
        first = false;
    }
    return {0};
}

}  // namespace

extern const command path_command{
    "path",
    "PATH...",
    "split paths into directory, file name and extension",
    R"help(Splits each PATH with GetDirectory, GetFilename and GetExtension.  The
separator is the backslash (a 0x5C that is the second byte of a
double-byte character is not one); ':' and '/' separate nothing.  The
parts come out upper-cased.  PATH is in the character set of the locale
and the parts are written in it.  The directory keeps its final
backslash; the extension is what follows the last dot of the file name,
"(none)" when the name has no dot or begins with one.
)help",
    {},
    run_path,
    1,
    false,
};

extern const command expand_command{
    "expand",
    "SPEC...",
    "expand file specifications into directory and pattern",
    R"help(Expands each file specification SPEC as typed at a file prompt with
parse_filename: the drive and current directory are filled in, and "*.*"
stands for a whole directory.  Writes the specification as the library
left it (full-width small letters made capitals), the directory, the
pattern ("(not written)" when the library leaves it alone) and the
result (1 when a name after a single leading backslash is not found).
Give '' for the current directory.  Drives and directories are the
library's POSIX mapping of them.  SPEC is in the character set of the
locale and what is written is in it too, except the names of the
current directory's path, which are written as the file system has them
when they are not Shift-JIS text.
)help",
    {},
    run_expand,
    1,
    false,
};

}  // namespace tool
