// wordloom: the library's capabilities on files and standard input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string>

#include "command.h"

namespace {

using tool::command;

const command *const commands[] = {
    &tool::convert_command, &tool::words_command,   &tool::types_command,
    &tool::find_command,    &tool::token_command,   &tool::phrase_command,
    &tool::squeeze_command, &tool::path_command,    &tool::expand_command,
};

constexpr const char *global_help = R"help(
Text utilities for Shift-JIS text, run through the wordloom library.  The
text commands read the FILEs named, or standard input when there are none
or for "-", line by line: each line is passed without its line end (LF or
CR LF), and a line may be of any length.

Global options (before or after the command):
  --build ko|ja   use the Korean build (libwordloom-ko.so.1) or the
                  Japanese build (libwordloom-ja.so.1); the default is ja
  --locale NAME   set LC_ALL to NAME before the library is loaded.  The
                  library decides once, while it loads, from the character
                  set of the locale (LC_ALL, else LC_CTYPE, else LANG)
                  whether double-byte characters are in use: ja_JP.SJIS
                  turns that on, C turns it off.  While it is off the
                  Korean build sees no lead bytes, and neither build
                  tells double-byte characters apart by their kind.
  --help          show this help, or a command's help after the command
  --version       show the version and the identity of the loaded build

When standard error is a terminal and standard output is not, a run that
takes more than a second shows its progress on standard error.

Exit status: 0 on success, 1 when an input cannot be read or the library
cannot be loaded, 2 for a bad command line.
)help";

void print_tool_help()
{
    std::printf("Usage: wordloom [--build ko|ja] [--locale NAME] COMMAND [OPTIONS] [ARGUMENTS]\n\nCommands:\n");
    for (const command *c : commands)
        std::printf("  %-10.*s %.*s\n", static_cast<int>(c->name.size()), c->name.data(),
                    static_cast<int>(c->summary.size()), c->summary.data());
    std::printf("%s\nRun 'wordloom COMMAND --help' for the options of a command.\n", global_help);
}

void print_command_help(const command &c)
{
    std::printf("Usage: wordloom %.*s\n\n%.*s\nGlobal options --build ko|ja and --locale NAME: see 'wordloom --help'.\n",
                static_cast<int>(c.synopsis.size()), c.synopsis.data(), static_cast<int>(c.help.size()),
                c.help.data());
}

int print_version(tool::session &s)
{
    tool::library &lib = s.lib();
    char language[8] = "";
    WORDLOOM_EXPORT(lib, GetLanguage)(language);
    std::printf("wordloom %s\n%s: build type %d, version %d, language \"%s\"\n", WORDLOOM_VERSION, lib.name().c_str(),
                WORDLOOM_EXPORT(lib, CwExType)(), WORDLOOM_EXPORT(lib, GetExDllVersion)(), language);
    return 0;
}

const command *find_command(std::string_view name)
{
    for (const command *c : commands)
        if (c->name == name)
            return c;
    return nullptr;
}

int run(std::span<char *const> args)
{
    tool::session s;
    std::size_t i = 0;
    // Global options before the command.
    for (; i < args.size() && std::strncmp(args[i], "--", 2) == 0; ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help") {
            print_tool_help();
            return 0;
        }
        if (arg == "--version")
            return print_version(s);
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        if (name != "--build" && name != "--locale")
            throw tool::usage_error{"unknown option '" + std::string(arg) + "'"};
        std::string value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            throw tool::usage_error{std::string(name) + " needs a value"};
        if (name == "--build")
            s.choose_build(value);
        else
            s.choose_locale(value);
    }
    if (i == args.size())
        throw tool::usage_error{"no command given"};

    const command *c = find_command(args[i]);
    if (c == nullptr)
        throw tool::usage_error{"unknown command '" + std::string(args[i]) + "'"};
    try {
        const tool::arguments parsed(args.subspan(i + 1), c->options);
        if (parsed.has("help")) {
            print_command_help(*c);
            return 0;
        }
        if (const auto build = parsed.value("build"))
            s.choose_build(*build);
        if (const auto locale = parsed.value("locale"))
            s.choose_locale(*locale);
        return c->run(s, parsed);
    } catch (tool::usage_error &e) {
        e.message = std::string(c->name) + ": " + e.message + "\nTry 'wordloom " + std::string(c->name) + " --help'.";
        throw;
    }
}

}  // namespace

int main(int argc, char **argv)
{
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
