/*
 * Builds the general help, a command's help and its usage line as strings and leaves the writing
 * to the caller. Option tables are turned into text by one helper for the usage line and another
 * for the option list, and both kinds of text go through the same word wrapper. The wrapper has to
 * be told the column at which its text starts, because it does not see what the caller has already
 * put on that line. No state is kept between calls.
 */
#include "help.h"

#include <algorithm>

namespace tool {

namespace {

constexpr std::size_t width = 80;
constexpr std::size_t help_column = 22;

// text in lines of at most width columns, the first starting at column
// `first`, the rest indented to `indent`; no line end after the last.
std::string wrap(std::string_view text, std::size_t first, std::size_t indent)
{
    std::string out;
    std::size_t column = first;
    bool line_empty = true;
    while (!text.empty()) {
        // Without a further space the word is all that remains, and the text is then emptied,
        // which ends the loop.
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == text.npos ? text.size() : space + 1);
        if (word.empty()) {
            // Two spaces after a sentence stay two when the line goes on.
            if (!line_empty && column + 1 < width) {
                // For "a.  b" the empty word between the spaces adds one here and "b" adds the
                // other below.
                out += ' ';
                ++column;
            }
            continue;
        }
        // A line may fill all 80 columns: at column 74 a word of 5 letters still fits and one of 6
        // goes down. A word too long for any line is not split but stands alone on its line.
        if (!line_empty && column + 1 + word.size() > width) {
            // Drops the extra space kept after a sentence, which would otherwise end the line.
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '\n' + std::string(indent, ' ');
            column = indent;
            // The indent does not count as text, so the next word gets no space before it.
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        line_empty = false;
    }
    return out;
}

std::string spelled(const option_spec &o)
{
    // Four blanks take the place of "-c, ", so that the long names line up.
    std::string s = o.letter != 0 ? std::string("-") + o.letter + ", " : "    ";
    s += "--" + std::string(o.name);
    if (!o.value.empty())
        s.append(" ").append(o.value);
    return s;
}

std::string option_lines(std::span<const option_spec> options)
{
    std::string out;
    for (const option_spec &o : options) {
        std::string head = std::string("  ") + spelled(o);
        // At least one blank must part the option from its help. "  -f, --from ENC" is 16 long and
        // gets 6 blanks; a head of 22 or more leaves its help to the next line.
        if (head.size() + 1 > help_column)
            head += "\n" + std::string(help_column, ' ');
        else
            head += std::string(help_column - head.size(), ' ');
        out += head + wrap(o.help, help_column, help_column) + "\n";
    }
    return out;
}

// How an option stands in the usage line.
std::string in_usage(const option_spec &o)
{
    // The letter stands for the option where there is one, as in "[-f ENC]"; otherwise the long
    // name does, as in "[--bytes]".
    std::string s = o.letter != 0 ? std::string("-") + o.letter : "--" + std::string(o.name);
    if (!o.value.empty())
        s.append(" ").append(o.value);
    return o.required ? s : "[" + s + "]";
}

constexpr std::string_view tool_intro =
    "Text utilities for Japanese text, run through the wordloom library.  The text commands (convert, words, "
    "types, find, token, phrase, squeeze) read the FILEs named, or standard input when there are none or for "
    "\"-\", in large blocks.  Each input's encoding is guessed from its start (a byte order mark, ISO-2022-JP "
    "escapes, UTF-8, then EUC-JP or Shift-JIS), unless -f names it; the text becomes Shift-JIS (code page 932) "
    "before the library sees it, line by line without the line end (LF or CR LF), and what the commands write "
    "goes out in the encoding -t names (by default the one -f names, else the locale's).  Offsets, in input "
    "and output, are byte offsets in the Shift-JIS form of the line, which is what the library answers about.  "
    "Text given on the command line (a pattern, a phrase, a path) is taken in the character set of the locale.";

constexpr std::string_view tool_outro[] = {
    "Encodings for -f and -t (any case): shift-jis (sjis, shift_jis, cp932, ms932, windows-31j), euc-jp (eucjp, "
    "euc, cp51932; code page 932 by JIS row and cell), iso-2022-jp (jis), utf-8 (utf8); -f also takes auto, "
    "the default.",
    "When standard error is a terminal and standard output is not, a run that takes more than a second shows "
    "how much it has read on standard error.",
    "Exit status: 0 on success; 1 when an input cannot be read, something cannot be converted or written, or the "
    "library cannot be loaded; 2 for a bad command line.  find: 0 when something matched, 1 when nothing did, 2 "
    "on an error.",
};

}  // namespace

std::string usage_line(const command &c)
{
    // An option and its value stay on one line: their space is held by a
    // byte that is no space while the line is wrapped.
    static constexpr char held_space = '\x01';
    // One byte replaces another, so the columns counted in wrapping stay right.
    const auto unbroken = [](std::string word) {
        std::replace(word.begin(), word.end(), ' ', held_space);
        return word;
    };
    std::string line = "wordloom " + std::string(c.name);
    for (std::span<const option_spec> list : c.options)
        for (const option_spec &o : list)
            line.append(" ").append(unbroken(in_usage(o)));
    // The operands keep their real spaces, so the line may break between them.
    if (!c.operands.empty())
        line.append(" ").append(c.operands);
    // 7 is the length of the "Usage: " that command_help puts in front.
    std::string wrapped = wrap(line, 7, 16);
    std::replace(wrapped.begin(), wrapped.end(), held_space, ' ');
    return wrapped;
}

std::string tool_help()
{
    std::string out = "Usage: wordloom [OPTIONS] COMMAND [OPTIONS] [ARGUMENTS]\n"
                      "       wordloom help [COMMAND]\n\nCommands:\n";
    // A name may have at most 11 characters: the subtraction is unsigned and would wrap round to a
    // huge count. Summaries start after 13 columns and are not wrapped, which leaves them 67.
    for (const command *c : all_commands())
        out += "  " + std::string(c->name) + std::string(11 - c->name.size(), ' ') + std::string(c->summary) + "\n";
    out.append("\n").append(wrap(tool_intro, 0, 0)).append("\n\nGlobal options (before or after the command):\n");
    out += option_lines(global_options);
    for (std::string_view paragraph : tool_outro)
        out.append("\n").append(wrap(paragraph, 0, 0)).append("\n");
    out += "\nRun 'wordloom help COMMAND' or 'wordloom COMMAND --help' for the options of a\ncommand.\n";
    return out;
}

std::string command_help(const command &c)
{
    // The command's own help is not wrapped here: it brings its line ends with it, the last one
    // included.
    std::string out = "Usage: " + usage_line(c) + "\n\n" + std::string(c.help);
    bool first = true;
    for (std::span<const option_spec> list : c.options) {
        if (list.empty())
            continue;
        // The heading comes once, before the first list that holds anything, so a command without
        // options, such as guess, gets none.
        out += first ? "\nOptions:\n" : "";
        out += option_lines(list);
        first = false;
    }
    out += "\nGlobal options -h, -V, --build ko|ja, --locale NAME and --single-byte: see\n'wordloom --help'.\n";
    return out;
}

}  // namespace tool
