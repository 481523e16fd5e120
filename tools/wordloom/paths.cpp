// The file-name commands: path and expand.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command.h"
#include "encoding.h"

namespace tool {

namespace {

// Output buffers start out without any NUL byte, so a buffer that the
// library left alone can be told from one it wrote an empty string into.
constexpr char untouched = '\xff';

// A part of a path, written in the locale's character set when it came
// from the command line (path) and as its bytes when it names files
// (expand), since file names are bytes.
void field(const char *label, const std::vector<char> &buffer, bool in_locale)
{
    if (std::memchr(buffer.data(), '\0', buffer.size()) == nullptr)
        std::printf("%-10s (not written)\n", label);
    else
        std::printf("%-10s %s\n", label, in_locale ? sjis_to_locale(buffer.data()).c_str() : buffer.data());
}

int run_path(session &s, const arguments &args)
{
    if (args.operands().empty())
        throw usage_error{"no PATH given"};
    library &lib = s.lib();
    auto directory = WORDLOOM_EXPORT(lib, GetDirectory);
    auto filename = WORDLOOM_EXPORT(lib, GetFilename);
    auto extension = WORDLOOM_EXPORT(lib, GetExtension);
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
        std::printf("%spath       %s\n", first ? "" : "\n", given.c_str());
        field("directory", dir, true);
        field("filename", name, true);
        if (std::memchr(ext.data(), '\0', ext.size()) == nullptr)
            std::printf("extension  (none)\n");
        else
            field("extension", ext, true);
        first = false;
    }
    return 0;
}

int run_expand(session &s, const arguments &args)
{
    if (args.operands().empty())
        throw usage_error{"no SPEC given (use '' for the current directory)"};
    auto expand = WORDLOOM_EXPORT(s.lib(), parse_filename);
    bool first = true;
    for (const std::string &given : args.operands()) {
        std::vector<char> spec(given.begin(), given.end());
        spec.push_back('\0');
        std::vector<char> dir(WORDLOOM_PARSE_DIRECTORY_SIZE(given.size()), untouched);
        std::vector<char> pattern(WORDLOOM_PARSE_PATTERN_SIZE(given.size()), untouched);
        const int result = expand(dir.data(), pattern.data(), spec.data());
        std::printf("%sspec       %s\n", first ? "" : "\n", spec.data());
        field("dir", dir, false);
        field("pattern", pattern, false);
        std::printf("result     %d\n", result);
        first = false;
    }
    return 0;
}

}  // namespace

extern const command path_command{
    "path",
    "path PATH...",
    "split paths into directory, file name and extension",
    R"help(Splits each PATH with GetDirectory, GetFilename and GetExtension.  The
separator is the backslash (a 0x5C that is the second byte of a
double-byte character is not one); ':' and '/' separate nothing.  The
parts come out upper-cased.  PATH is in the character set of the locale
and the parts are written in it.  The directory keeps its final backslash; the
extension is what follows the last dot of the file name, "(none)" when the
name has no dot or begins with one.
)help",
    {},
    run_path,
    1,
};

extern const command expand_command{
    "expand",
    "expand SPEC...",
    "expand file specifications into directory and pattern",
    R"help(Expands each file specification SPEC as typed at a file prompt with
parse_filename: the drive and current directory are filled in, and "*.*"
stands for a whole directory.  Writes the specification as the library
left it (full-width small letters made capitals), the directory, the
pattern ("(not written)" when the library leaves it alone) and the
result (1 when a name after a single leading backslash is not found).
Give '' for the current directory.  Drives and directories are the
library's POSIX mapping of them.
)help",
    {},
    run_expand,
    1,
};

}  // namespace tool
