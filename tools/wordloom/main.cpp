// wordloom: the library's capabilities on files and standard input.
#include <locale.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string>

#include "command.h"
#include "encoding.h"
#include "progress.h"

namespace {

using tool::command;

const command *const commands[] = {
    &tool::convert_command, &tool::words_command,   &tool::types_command,
    &tool::find_command,    &tool::token_command,   &tool::phrase_command,
    &tool::squeeze_command, &tool::path_command,    &tool::expand_command,
};

constexpr const char *global_help = R"help(
Text utilities for Japanese text, run through the wordloom library.  The
text commands (convert, words, types, find, token, phrase, squeeze) read
the FILEs named, or standard input when there are none or for "-", line
by line, in the encoding -f names; each line becomes Shift-JIS (code page
932) without its line end (LF or CR LF) before the library sees it, and
what they write goes out in the encoding -t names.  Offsets, in input and
output, are byte offsets in the Shift-JIS form of the line, which is what
the library answers about.  Text given on the command line (a pattern, a
phrase) is taken in the character set of the locale.

Global options (anywhere on the line):
  -h, --help        show this help, or a command's help with the command
  -V, --version     show the tool's version and the identity of each build
                    (of the one --build names, when it names one)
  --build ko|ja     use the Korean build (libwordloom-ko.so.1) or the
                    Japanese build (libwordloom-ja.so.1); the default is ja
  --locale NAME     load the library in the locale NAME (LC_ALL).  The
                    library decides once, while it loads, from the
                    character set of the locale whether double-byte
                    characters are in use.  By default the tool loads it in
                    ja_JP.SJIS, so they are, whatever the user's locale; the
                    library reads the character set from the name when that
                    locale is not installed.  A NAME that gives no
                    double-byte characters and is not installed is warned of.
  --single-byte     load the library without double-byte characters (C
                    locale): the Korean build then sees no lead bytes, and
                    neither build tells double-byte characters apart by kind

Encodings for -f and -t (any case): shift-jis (sjis, shift_jis, cp932,
ms932, windows-31j), euc-jp (eucjp, euc), iso-2022-jp (jis), utf-8 (utf8).

When standard error is a terminal and standard output is not, a run that
takes more than a second shows how much it has read on standard error.

Exit status: 0 on success; 1 when an input cannot be read, something cannot
be converted, or the library cannot be loaded; 2 for a bad command line.
find: 0 when something matched, 1 when nothing did, 2 on an error.
)help";

void print_tool_help()
{
    std::printf("Usage: wordloom [OPTIONS] COMMAND [OPTIONS] [ARGUMENTS]\n"
                "       wordloom help [COMMAND]\n\nCommands:\n");
    for (const command *c : commands)
        std::printf("  %-10.*s %.*s\n", static_cast<int>(c->name.size()), c->name.data(),
                    static_cast<int>(c->summary.size()), c->summary.data());
    std::printf("%s\nRun 'wordloom help COMMAND' or 'wordloom COMMAND --help' for the options of a command.\n",
                global_help);
}

// Whether the command takes the shared -f, -t and -c (find has its own -c).
bool reads_text(const command &c)
{
    for (std::span<const tool::option_spec> list : c.options)
        if (list.data() == tool::text_options_spec.data())
            return true;
    return false;
}

void print_command_help(const command &c)
{
    std::printf("Usage: wordloom %.*s\n\n%.*s", static_cast<int>(c.synopsis.size()), c.synopsis.data(),
                static_cast<int>(c.help.size()), c.help.data());
    if (reads_text(c))
        std::printf("%.*s", static_cast<int>(tool::text_options_help.size()), tool::text_options_help.data());
    std::printf("\nGlobal options -h, -V, --build ko|ja, --locale NAME and --single-byte: see 'wordloom --help'.\n");
}

// The identity of each build asked for; 1 when one cannot be loaded.
int print_version(const std::vector<std::string> &builds, const std::optional<std::string> &locale)
{
    std::printf("wordloom %s\n", WORDLOOM_VERSION_STRING);
    int status = 0;
    for (const std::string &build : builds) {
        tool::session s;
        s.choose_build(build);
        if (locale)
            s.choose_locale(*locale);
        try {
            tool::library &lib = s.lib();
            char language[8] = "";
            WORDLOOM_EXPORT(lib, GetLanguage)(language);
            std::printf("%s: build type %d, version %d, language \"%s\", double-byte characters %s\n",
                        lib.name().c_str(), WORDLOOM_EXPORT(lib, CwExType)(), WORDLOOM_EXPORT(lib, GetExDllVersion)(),
                        language, s.double_byte() ? "in use" : "not in use");
        } catch (const tool::tool_error &e) {
            std::fflush(stdout);
            tool::say(e.message);
            status = 1;
        }
    }
    return status;
}

const command *find_command(std::string_view name)
{
    for (const command *c : commands)
        if (c->name == name)
            return c;
    return nullptr;
}

struct choices {
    std::optional<std::string> build;
    std::optional<std::string> locale;
    bool help = false;
    bool version = false;

    void take(const tool::arguments &args)
    {
        if (const auto b = args.value("build"))
            build = b;
        if (const auto l = args.value("locale"))
            locale = l;
        if (args.has("single-byte"))
            locale = "C";
        help = help || args.has("help");
        version = version || args.has("version");
    }
};

int run_command(const command &c, std::span<char *const> args, choices &chosen)
{
    const tool::arguments parsed(args, c.options);
    chosen.take(parsed);
    if (chosen.help) {
        print_command_help(c);
        return 0;
    }
    if (chosen.build)
        tool::session{}.choose_build(*chosen.build);
    if (chosen.version)
        return print_version(chosen.build ? std::vector{*chosen.build} : std::vector<std::string>{"ja", "ko"},
                             chosen.locale);
    tool::session s;
    if (chosen.build)
        s.choose_build(*chosen.build);
    if (chosen.locale)
        s.choose_locale(*chosen.locale);
    try {
        return c.run(s, parsed);
    } catch (const tool::tool_error &e) {
        std::fflush(stdout);
        tool::say(e.message);
        return c.error_status;
    }
}

int run(std::span<char *const> args)
{
    choices chosen;
    const tool::arguments head(args, {}, true);
    chosen.take(head);
    const std::span<char *const> rest = head.rest();
    const std::string_view name = rest.empty() ? std::string_view() : std::string_view(rest[0]);
    if (name == "help") {
        const tool::arguments asked(rest.subspan(1), {});
        if (asked.operands().empty()) {
            print_tool_help();
            return 0;
        }
        const command *c = find_command(asked.operands().front());
        if (c == nullptr)
            throw tool::usage_error{"unknown command '" + asked.operands().front() + "'"};
        print_command_help(*c);
        return 0;
    }
    if (rest.empty()) {
        if (chosen.help) {
            print_tool_help();
            return 0;
        }
        if (chosen.version) {
            if (chosen.build)
                tool::session{}.choose_build(*chosen.build);
            return print_version(chosen.build ? std::vector{*chosen.build} : std::vector<std::string>{"ja", "ko"},
                                 chosen.locale);
        }
        throw tool::usage_error{"no command given"};
    }
    const command *c = find_command(name);
    if (c == nullptr)
        throw tool::usage_error{"unknown command '" + std::string(name) + "'"};
    try {
        return run_command(*c, rest.subspan(1), chosen);
    } catch (tool::usage_error &e) {
        e.message = std::string(c->name) + ": " + e.message + "\nTry 'wordloom " + std::string(c->name) + " --help'.";
        throw;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // The character set of the user's locale, for text on the command line.
    // The library's own locale is set in the environment before it loads.
    setlocale(LC_CTYPE, "");
    tool::locale_codeset();
    int status;
    try {
        status = run(std::span<char *const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    } catch (const tool::usage_error &e) {
        std::fflush(stdout);
        const bool has_hint = e.message.find("\nTry ") != std::string::npos;
        std::fprintf(stderr, "wordloom: %s\n%s", e.message.c_str(), has_hint ? "" : "Try 'wordloom --help'.\n");
        return 2;
    } catch (const tool::tool_error &e) {
        std::fflush(stdout);
        std::fprintf(stderr, "wordloom: %s\n", e.message.c_str());
        return 1;
    } catch (const std::exception &e) {
        std::fflush(stdout);
        std::fprintf(stderr, "wordloom: %s\n", e.what());
        return 1;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "wordloom: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}
