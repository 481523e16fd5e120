// wordloom: the library's capabilities on files and standard input.
#include <locale.h>

#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "command.h"
#include "errors.h"
#include "help.h"
#include "locale_text.h"
#include "messages.h"

namespace {

using tool::command;

const command *find_command(std::string_view name)
{
    for (const command *c : tool::all_commands())
        if (c->name == name)
            return c;
    return nullptr;
}

// The one place where what went wrong becomes the exit status.
int exit_status(tool::error_kind kind, const command *c)
{
    // A usage error gives 2 whatever the command; a failure gives the command's own status, or 1
    // when there is no command.
    switch (kind) {
    case tool::error_kind::usage:
        return 2;
    case tool::error_kind::failure:
        return c != nullptr ? c->failure_status : 1;
    }
    return 1;
}

void print(const std::string &text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The identity of each build asked for; a failure when one cannot be loaded.
int print_version(tool::session &s)
{
    std::printf("wordloom %s\n", WORDLOOM_VERSION_STRING);
    int status = 0;
    // A build that fails is reported and the loop goes on to the next; a later success does not
    // clear the status.
    for (const std::string &build : s.build_chosen() ? std::vector{s.build()} : std::vector<std::string>{"ja", "ko"}) {
        try {
            const tool::library &lib = s.load(build);
            char language[8] = "";
            WORDLOOM_NEED(lib, GetLanguage)(language);
            const int type = WORDLOOM_NEED(lib, CwExType)();
            const int version = WORDLOOM_NEED(lib, GetExDllVersion)();
            // The loaded library is asked itself, so the line shows what is in effect and not what
            // the options requested.
            const bool double_byte = WORDLOOM_NEED(lib, kpl_nthctype)(0, "\x82\xa0") == 4;
            std::printf("%s: build type %d, version %d, language \"%s\", double-byte characters %s\n",
                        lib.name().c_str(), type, version, language, double_byte ? "in use" : "not in use");
        } catch (const tool::tool_error &e) {
            tool::say(e.message);
            status = exit_status(e.kind, nullptr);
        }
    }
    return status;
}

// Every option name that takes a value anywhere, so that the words before
// the command can be read before it is known.
std::vector<std::span<const tool::option_spec>> every_option()
{
    // The lists are views of the commands' tables. arguments takes the first match, so an option
    // spelled alike in two commands must take a value in both or in neither, or the words before
    // the command are split wrongly.
    std::vector<std::span<const tool::option_spec>> lists;
    for (const command *c : tool::all_commands())
        lists.insert(lists.end(), c->options.begin(), c->options.end());
    return lists;
}

// words holds what stood on both sides of the command's name, without the name. Help is answered
// before a session is made.
int run_command(const command &c, const std::vector<char *> &words)
{
    const tool::arguments args(words, c.options);
    if (args.has("help")) {
        print(tool::command_help(c));
        return 0;
    }
    // Made outside the try block, so a tool_error from here goes up to run, which adds the
    // command's name and the hint.
    tool::session s(args);
    if (args.has("version"))
        return print_version(s);
    try {
        // Only a command that reads text takes its output encoding from the options; the others
        // write Shift-JIS.
        tool::output out(c.reads_text ? s.text(args, c.to_default).to : codec::encoding::shift_jis);
        const tool::outcome done = c.run(s, args, out);
        out.finish();
        // Errors noted in the session override the command's own status unless its outcome says
        // they do not matter.
        return s.failed() && !done.despite_errors ? c.failure_status : done.status;
    } catch (const tool::tool_error &e) {
        // Usage errors go on to run for the hint; other errors are reported here, where the
        // command's failure status is known.
        if (e.kind == tool::error_kind::usage)
            throw;
        tool::say(e.message);
        return exit_status(e.kind, &c);
    } catch (const std::exception &e) {
        tool::say(e.what());
        return c.failure_status;
    }
}

int run(std::span<char *const> words)
{
    // Global options may come before the command as well as after it.
    const tool::arguments head(words, every_option(), true);
    const std::span<char *const> rest = head.rest();
    const std::string_view name = rest.empty() ? std::string_view() : std::string_view(rest[0]);
    // For "--build ko NAME -x f" this joins "--build ko" and "-x f", to be read again with the
    // options of NAME alone. Words after the command come last, so their value wins when an option
    // is given twice.
    std::vector<char *> all(head.head().begin(), head.head().end());
    if (!rest.empty())
        all.insert(all.end(), rest.begin() + 1, rest.end());
    // help is no entry in the command table as far as this function is concerned: it is handled
    // before the lookup and knows the global options only.
    if (name == "help") {
        const tool::arguments asked(all, {});
        if (asked.operands().empty()) {
            print(tool::tool_help());
            return 0;
        }
        if (asked.operands().front() == "help") {
            std::printf("Usage: wordloom help [COMMAND]\n\nShows the tool's help, or the help of COMMAND.\n");
            return 0;
        }
        const command *c = find_command(asked.operands().front());
        if (c == nullptr)
            throw tool::usage_error("unknown command '" + asked.operands().front() + "'");
        print(tool::command_help(*c));
        return 0;
    }
    if (rest.empty()) {
        const tool::arguments only(all, {});
        if (only.has("help")) {
            print(tool::tool_help());
            return 0;
        }
        tool::session s(only);
        if (only.has("version"))
            return print_version(s);
        throw tool::usage_error("no command given");
    }
    const command *c = find_command(name);
    if (c == nullptr)
        throw tool::usage_error("unknown command '" + std::string(name) + "'");
    try {
        return run_command(*c, all);
    } catch (tool::tool_error &e) {
        // The message is changed in place and rethrown, so main receives the same exception with
        // its kind kept.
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
    // Called for its effect: the result is cached on this first call, after setlocale has taken up
    // the user's locale, and later locale changes do not alter it.
    tool::locale_codeset();
    int status;
    try {
        status = run(std::span<char *const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    } catch (const tool::tool_error &e) {
        // An error that came through a command already has its hint, so the general one is added
        // only to other usage errors.
        const bool has_hint = e.message.find("\nTry ") != std::string::npos;
        tool::say(e.message + (has_hint || e.kind != tool::error_kind::usage ? "" : "\nTry 'wordloom --help'."));
        return exit_status(e.kind, nullptr);
    } catch (const std::exception &e) {
        tool::say(e.what());
        return 1;
    }
    // Output is buffered, so a full disk may show only at this flush; ferror also catches earlier
    // failed writes. Either turns the status into 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        tool::say("cannot write the output");
        return 1;
    }
    return status;
}
