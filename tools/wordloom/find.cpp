// find: the lines that hold a pattern, like grep.  The input is searched a
// block of whole lines at a time with the library's search, in the
// input's own bytes where the pattern cannot match inside a character
// there (Shift-JIS through mbstrstr, which never matches on a second
// byte; UTF-8, whose characters cannot hold one another), else in the
// Shift-JIS it decodes to.  Line ends are looked for only around matches,
// and only the lines written are decoded.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include "bytes.h"
#include "command.h"
#include "locale_text.h"
#include "messages.h"
#include "read_buffer.h"
#include "text_input.h"

namespace tool {

namespace {

// The first stretch searched after a match; it doubles while nothing is
// found, so that a search that measures its text first (bmstrstr) does not
// measure the rest of the block again for every match.
constexpr std::size_t first_window = 1 << 12;
// How much of an input's start its encoding is guessed from.
constexpr std::size_t guess_window = 1 << 16;

using search_fn = char *(*)(const char *, const char *) noexcept;

// The search of one pattern, in one encoding's bytes.
struct searcher {
    search_fn search = nullptr;  // null: the empty pattern, which matches at once
    std::string pattern;
};

struct find_options {
    bool count = false;
    bool quiet = false;
    bool first_match = false;  // each input is searched only to its first match
    bool name_inputs = false;
    bool byte_wise = false;  // --bytes, or no double-byte characters
};

class finder {
public:
    finder(session &s, output &out, const text_options &text, const find_options &options, searcher in_sjis,
           searcher in_utf8)
        : session_(s),
          out_(out),
          text_(text),
          options_(options),
          sjis_(std::move(in_sjis)),
          utf8_(std::move(in_utf8)),
          line_decoder_(codec::encoding::shift_jis, out.encoding(), s.conversions())
    {
    }

    // Searches one input; false when it could not be read.
    void search_input(const std::string &name, int fd);
    std::uint64_t matched() const { return matched_; }
    bool done() const { return options_.quiet && matched_ > 0; }
    bool input_done() const { return options_.first_match && input_matches_ > 0; }

private:
    enum class mode { undecided, raw, decoded };

    void choose_mode(std::string_view block, bool last);
    // Searches the whole lines of buf[0, end), buf[end] being writable.
    void search_lines(char *buf, std::size_t end);
    const char *find_in(char *from, char *end, const searcher &with);
    void write_line(std::string_view text, std::size_t match);

    session &session_;
    output &out_;
    text_options text_;
    find_options options_;
    searcher sjis_;
    searcher utf8_;
    codec::decoder line_decoder_;

    // The input being read.
    std::string name_;
    mode mode_ = mode::undecided;
    codec::encoding encoding_ = codec::encoding::shift_jis;
    std::uint64_t line_ = 1;  // the line number at the start of the buffer
    std::uint64_t input_matches_ = 0;
    std::uint64_t matched_ = 0;
    std::string sjis_line_;
    char *lines_end_ = nullptr;  // of the lines being searched
    char *next_nul_ = nullptr;   // the first NUL byte not yet passed, or lines_end_
};

void finder::choose_mode(std::string_view block, bool last)
{
    std::optional<codec::encoding> e = text_.from;
    if (!e) {
        const std::size_t ascii = codec::bytes::ascii_run(block.data(), block.size());
        const std::size_t escape = block.substr(0, ascii).find("\x1b");
        const std::size_t first = std::min(ascii, escape);
        if (first == block.size() && !last)
            return;  // ASCII reads the same in every encoding: wait
        e = first == block.size()
                ? codec::encoding::shift_jis
                : codec::guess(block.substr(first, guess_window)).value_or(codec::encoding::shift_jis);
    }
    encoding_ = *e;
    // A byte-wise search of the Shift-JIS form finds what a search of UTF-8
    // would not (a letter as the second byte of a character).
    mode_ = encoding_ == codec::encoding::shift_jis || (encoding_ == codec::encoding::utf_8 && !options_.byte_wise)
                ? mode::raw
                : mode::decoded;
}

const char *finder::find_in(char *from, char *end, const searcher &with)
{
    if (with.search == nullptr)
        return from;
    // The library ends its strings at NUL: a NUL byte inside a line ends
    // one search, and the next starts after it.  The next NUL byte is
    // looked for once, not after every search.
    while (from < end) {
        if (next_nul_ < from) {
            const void *nul = std::memchr(from, '\0', static_cast<std::size_t>(lines_end_ - from));
            next_nul_ = nul != nullptr ? static_cast<char *>(const_cast<void *>(nul)) : lines_end_;
        }
        char *stop = std::min(end, next_nul_);
        const char saved = *stop;
        *stop = '\0';
        const char *found = with.search(from, with.pattern.c_str());
        *stop = saved;
        if (found != nullptr || stop == end)
            return found;
        from = stop + 1;
    }
    return nullptr;
}

void finder::write_line(std::string_view text, std::size_t match)
{
    // The line as it is, CR included; the offset is that of the match in
    // the line's Shift-JIS form.
    std::size_t offset = match;
    std::string_view sjis = text;
    const bool raw = mode_ == mode::raw;
    if (raw && (encoding_ != codec::encoding::shift_jis || out_.encoding() != encoding_)) {
        sjis_line_.clear();
        line_decoder_ = codec::decoder(encoding_, out_.encoding(), session_.conversions());
        const codec::decoded whole = line_decoder_.decode(text, true, sjis_line_);
        if (whole.stopped) {
            session_.report(display_name(name_) + ":" + std::to_string(line_) + ":" +
                            std::to_string(whole.stopped->offset + 1) + ": cannot convert the line from " +
                            std::string(codec::encoding_name(encoding_)) + " (" + std::string(whole.stopped->why) +
                            ")");
            return;
        }
        if (encoding_ != codec::encoding::shift_jis) {
            std::string prefix;
            codec::decoder(encoding_, codec::encoding::shift_jis, session_.conversions())
                .decode(text.substr(0, match), true, prefix);
            offset = prefix.size();
        }
        sjis = sjis_line_;
    }
    std::string head = options_.name_inputs ? name_ + ":" : std::string();
    head += std::to_string(line_) + ":" + std::to_string(offset) + ":";
    out_.text(head);
    if (raw && out_.encoding() == encoding_)
        out_.raw(text);
    else
        out_.text(sjis);
    out_.text("\n");
}

void finder::search_lines(char *buf, std::size_t end)
{
    const searcher &with = mode_ == mode::raw && encoding_ == codec::encoding::utf_8 ? utf8_ : sjis_;
    const bool numbering = !options_.count && !options_.quiet;
    char *base = buf;
    lines_end_ = base + end;
    next_nul_ = nullptr;
    std::size_t counted = 0;  // line_ is the number of the line at base + counted
    const auto count_lines_to = [&](std::size_t upto) {
        for (const char *p = base + counted;
             (p = static_cast<const char *>(std::memchr(p, '\n', upto - static_cast<std::size_t>(p - base)))) !=
             nullptr;
             ++p)
            ++line_;
        counted = upto;
    };
    std::size_t at = 0;  // a line start
    std::size_t window = first_window;
    while (at < end) {
        // The stretch searched ends at a line end, which no match crosses.
        std::size_t limit = std::min(end, at + window);
        const void *limit_end = std::memchr(base + limit, '\n', end - limit);
        limit = limit_end != nullptr ? static_cast<std::size_t>(static_cast<const char *>(limit_end) - base) : end;
        const char *found = find_in(base + at, base + limit, with);
        if (found == nullptr) {
            at = limit + 1;
            window *= 2;
            continue;
        }
        const std::size_t match = static_cast<std::size_t>(found - base);
        std::size_t start = match;
        while (start > at && base[start - 1] != '\n')
            --start;
        const void *newline = std::memchr(base + match, '\n', end - match);
        const std::size_t stop =
            newline != nullptr ? static_cast<std::size_t>(static_cast<const char *>(newline) - base) : end;
        ++matched_;
        ++input_matches_;
        if (options_.first_match)
            return;
        if (numbering) {
            count_lines_to(start);
            write_line(std::string_view(base + start, stop - start), match - start);
        }
        at = stop + 1;
        window = first_window;
    }
    if (numbering)
        count_lines_to(end);
}

void finder::search_input(const std::string &name, int fd)
{
    name_ = name;
    mode_ = mode::undecided;
    line_ = 1;
    input_matches_ = 0;
    codec::decoder decoder(text_.from, codec::encoding::shift_jis, session_.conversions(), false);
    input_position position;
    std::uint64_t dropped = 0;
    read_buffer pending;  // read, not yet searched: whole lines and a part of one
    std::string decoded;
    for (bool last = false; !last && !input_done();) {
        const ssize_t got = pending.read_more(fd);
        if (got < 0) {
            session_.report(display_name(name) + ": " + std::strerror(errno));
            break;
        }
        last = got == 0;
        if (mode_ == mode::undecided)
            choose_mode(pending.view(), last);
        if (mode_ == mode::undecided)
            continue;
        if (mode_ == mode::decoded) {
            std::size_t done_bytes = 0;
            for (;;) {
                const codec::decoded d = decoder.decode(pending.view().substr(done_bytes), last, decoded);
                position.pass(pending.view().substr(done_bytes, d.consumed));
                done_bytes += d.consumed;
                if (!d.stopped)
                    break;
                const std::string_view bytes = pending.view().substr(done_bytes, d.stopped->length);
                if (!text_.skip_invalid) {
                    session_.report(display_name(name) + ":" + position.line_column() + ": cannot convert " +
                                    hex_bytes(bytes) + " from " +
                                    std::string(codec::encoding_name(decoder.source().value_or(encoding_))) + " (" +
                                    std::string(d.stopped->why) + ")");
                    // The lines before it are searched; the input ends there.
                    const char *newline = static_cast<const char *>(memrchr(decoded.data(), '\n', decoded.size()));
                    decoded.resize(newline != nullptr ? static_cast<std::size_t>(newline - decoded.data()) + 1 : 0);
                    last = true;
                    break;
                }
                ++dropped;
                position.pass(bytes);
                done_bytes += bytes.size();
            }
            pending.drop_front(done_bytes);
        }
        char *lines = mode_ == mode::raw ? pending.data() : decoded.data();
        const std::size_t held = mode_ == mode::raw ? pending.size() : decoded.size();
        std::size_t whole = held;
        if (!last) {
            const char *newline = static_cast<const char *>(memrchr(lines, '\n', held));
            whole = newline != nullptr ? static_cast<std::size_t>(newline - lines) + 1 : 0;
        }
        search_lines(lines, whole);
        if (mode_ == mode::raw)
            pending.drop_front(whole);
        else
            decoded.erase(0, whole);
    }
    if (dropped > 0)
        session_.report(display_name(name) + ": dropped " + std::to_string(dropped) +
                        " sequences that could not be converted");
    if (options_.count && !options_.first_match)
        out_.text((options_.name_inputs ? name + ":" : std::string()) + std::to_string(input_matches_) + "\n");
}

constexpr option_spec find_options_spec[] = {
    {"count", 'c', "", "write only the number of matching lines (per FILE)"},
    {"quiet", 'q', "", "write nothing; the exit status tells, 0 as soon as a line matched"},
    {"bytes", 0, "", "the byte-wise Boyer-Moore search"},
    {"from", 'f', "ENC", "the encoding of the input (default auto: guessed for each input)"},
    {"to", 't', "ENC", "the encoding of the lines written (default the one -f names, else the locale's)"},
    {"skip-invalid", 0, "", "accepted for the other text commands' sake; find decodes only the lines it writes"},
};

outcome run_find(session &s, const arguments &args, output &out)
{
    if (args.operands().empty())
        throw usage_error("no PATTERN given");
    const std::string pattern = argument_to_sjis(args.operands().front(), "PATTERN");
    if (pattern.find('\n') != std::string::npos)
        throw usage_error("PATTERN must not hold a line end");
    const std::vector<std::string> inputs(args.operands().begin() + 1, args.operands().end());
    const text_options text = s.text(args);
    find_options options;
    options.count = args.has("count");
    options.quiet = args.has("quiet");
    options.name_inputs = inputs.size() > 1;
    // Written to /dev/null, the lines and counts cannot be seen: only the
    // exit status can, and the first match in each input decides it, as
    // with grep.
    options.first_match = options.quiet || out.discarded();

    library &lib = s.lib();
    // In the double-byte state the character-wise search keeps a match from
    // starting on a second byte; otherwise every byte is a character.
    const bool bytes = args.has("bytes") || !s.double_byte();
    options.byte_wise = bytes;
    searcher in_sjis;
    searcher in_utf8;
    if (!pattern.empty()) {
        in_sjis = {bytes ? WORDLOOM_NEED(lib, bmstrstr) : WORDLOOM_NEED(lib, mbstrstr), pattern};
        if (bytes)
            WORDLOOM_NEED(lib, bminitialize)(pattern.c_str());
        std::string utf8;
        codec::encoder(codec::encoding::utf_8).encode(pattern, utf8);
        in_utf8 = {WORDLOOM_NEED(lib, bmstrstr2), utf8};
        WORDLOOM_NEED(lib, bminitialize2)(utf8.c_str());
    }
    finder find(s, out, text, options, in_sjis, in_utf8);
    const std::vector<std::string> names = inputs.empty() ? std::vector<std::string>{"-"} : inputs;
    for (const std::string &name : names) {
        const int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY);
        if (fd < 0) {
            s.report(name + ": " + std::strerror(errno));
            continue;
        }
        find.search_input(name, fd);
        if (fd != STDIN_FILENO)
            ::close(fd);
        if (find.done())
            return {0, true};
    }
    return {find.matched() > 0 ? 0 : 1};
}

}  // namespace

extern const command find_command{
    "find",
    "PATTERN [FILE...]",
    "print the lines that hold PATTERN, like grep",
    R"help(Searches each line for PATTERN, which is in the character set of the
locale, and writes LINE:OFFSET: and the line as it is (CR included) once
for each line that holds it, OFFSET the byte offset of the first match in
the Shift-JIS form of the line, counted from 0; with several FILEs,
FILE:LINE:OFFSET:.  An empty PATTERN matches every line.  While
double-byte characters are in use, the search goes character by character
(mbstrstr): a match never begins on the second byte of a double-byte
character nor ends inside one, so "A" is not found in katakana A (0x83
0x41).  Otherwise, and with --bytes, it goes byte by byte with the
Boyer-Moore search (bminitialize, bmstrstr).  Shift-JIS input is searched
as it is and UTF-8 input in UTF-8 (a UTF-8 character never begins inside
another); other input is searched in its Shift-JIS form.  Only the lines
written are converted: -c and -q read nothing else.  Written to /dev/null,
where only the exit status can be seen, each FILE is read to its first
match, as grep does.
)help",
    {find_options_spec},
    run_find,
    2,
    true,
};

}  // namespace tool
