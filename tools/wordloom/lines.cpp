/*
 * Runs the line loop of a text command. for_each_line opens the inputs in turn, and read_input has
 * line_reader split each into raw lines, takes off the line end, converts the rest and hands it to
 * the callback. What the callback writes goes through put to an encoder kept in a file-wide
 * variable, beside the current line and the output status. That shared state allows one loop at a
 * time, in one thread. A failed input or a lost character makes the result 1 without keeping later
 * inputs from being read.
 */
#include "lines.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "command.h"
#include "progress.h"

#include <unistd.h>

namespace tool {

namespace {

// The output of the command that runs, and the line it works on, so that
// what cannot be written is reported where it came from.
std::unique_ptr<encoder> output;
// Points to a local of read_input's loop, so it is set just around the callback; put names no
// place when it is null.
const line *current = nullptr;
// Turns 1 at the first byte put cannot write, and nothing sets it back.
int output_status = 0;

std::string display_name(const std::string &name)
{
    return name == "-" ? std::string("standard input") : name;
}

// Reads lines from a file in blocks of what is there, so that progress
// shows while a long line comes in.
class line_reader {
public:
    // The descriptor is read directly, past stdio's buffer, so nothing may have been read through
    // file before. shown must outlive the reader.
    line_reader(std::FILE *file, progress &shown) : fd_(fileno(file)), shown_(shown) {}

    int error() const { return error_; }

    // The next line with its end, or false at the end of the input.
    bool next(std::string &raw)
    {
        raw.clear();
        for (;;) {
            // With "ab\ncd" pending, the first call returns "ab\n" and sets start_ to 3; the next
            // finds no newline in "cd", moves it to raw and reads another block.
            if (const void *found = std::memchr(pending_.data() + start_, '\n', pending_.size() - start_)) {
                const std::size_t end = static_cast<const char *>(found) - pending_.data() + 1;
                raw.append(pending_, start_, end - start_);
                start_ = end;
                return true;
            }
            raw.append(pending_, start_);
            pending_.clear();
            start_ = 0;
            pending_.resize(block);
            ssize_t got;
            do
                got = ::read(fd_, pending_.data(), block);
            while (got < 0 && errno == EINTR);
            // Saved at once, because later calls can change errno before read_input reports it.
            if (got < 0)
                error_ = errno;
            // A failed read leaves pending_ empty just as the end of the input does; only error()
            // tells the two apart.
            pending_.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
            shown_.advance(pending_.size());
            // A last line without a newline is still returned; the call after it finds nothing
            // more and returns false.
            if (pending_.empty())
                return !raw.empty();
        }
    }

private:
    static constexpr std::size_t block = 1 << 16;
    int fd_;
    int error_ = 0;
    progress &shown_;
    std::string pending_;
    // Index in pending_ of the first byte not yet returned, at most pending_.size().
    std::size_t start_ = 0;
};

// What could not be converted in one input.
struct losses {
    std::uint64_t count = 0;
    std::string first;  // "LINE:COLUMN"
};

// Reads one input to its end.  Returns false when it could not be read
// whole or something in it was not converted.
bool read_input(const text_options &options, decoder &decode, input &in, std::FILE *file,
                progress &shown, const std::function<void(line &)> &each)
{
    shown.start_input(display_name(in.name), file);
    // One decoder serves the whole run, so it is reset for each input, but not for each line.
    decode.reset();
    line_reader reader(file, shown);
    std::string raw;
    std::string text;
    losses lost;
    bool stopped = false;
    std::uint64_t number = 0;
    while (!stopped && reader.next(raw)) {
        ++number;
        std::string_view body = raw;
        std::string_view end;
        // Tested before "\n", which such a line also ends with: "ab\r\n" gives the body "ab",
        // while a "\r" elsewhere stays in the text.
        if (body.ends_with("\r\n"))
            end = "\r\n";
        else if (body.ends_with('\n'))
            end = "\n";
        body.remove_suffix(end.size());
        text.clear();
        // The handler counts each loss and its result decides what follows: true goes on after the
        // sequence, false ends the line and, through stopped, the input.
        const bool whole = decode.decode(body, text, [&](const bad_sequence &bad) {
            const std::string at = std::to_string(number) + ":" + std::to_string(bad.column);
            if (lost.count++ == 0)
                lost.first = at;
            if (options.skip_invalid)
                return true;
            say(display_name(in.name) + ":" + at + ": cannot convert " + hex_bytes(bad.bytes) + " from " +
                std::string(encoding_name(options.from)) + " to " + std::string(encoding_name(options.to)) +
                (bad.why.empty() ? "" : " (" + bad.why + ")"));
            return false;
        });
        stopped = !whole;
        // The line points into text, which the next pass reuses, so the callback must not keep it.
        // A cut line gets an empty end even when the input had one.
        line current_line{in, number, text.data(), text.size(), whole ? end : std::string_view(), !whole};
        current = &current_line;
        each(current_line);
        current = nullptr;
    }
    if (options.skip_invalid && lost.count > 0)
        say(display_name(in.name) + ": dropped " + std::to_string(lost.count) + " sequence" +
            (lost.count == 1 ? "" : "s") + " that could not be converted from " +
            std::string(encoding_name(options.from)) + " to " + std::string(encoding_name(options.to)) +
            ", the first at line:column " + lost.first);
    if (reader.error() != 0) {
        say(display_name(in.name) + ": " + std::strerror(reader.error()));
        return false;
    }
    // Dropped sequences count as well, so skip_invalid lets reading go on but the input still
    // gives status 1.
    return lost.count == 0;
}

}  // namespace

text_options read_text_options(const arguments &args, const encoding *to_default)
{
    text_options options;
    const auto named = [](const std::string &option, const std::string &name) {
        const std::optional<encoding> e = parse_encoding(name);
        if (!e)
            throw usage_error{"--" + option + ": unknown encoding '" + name +
                              "' (shift-jis, euc-jp, iso-2022-jp or utf-8)"};
        return *e;
    };
    if (const auto from = args.value("from"))
        options.from = named("from", *from);
    // Later steps override earlier ones. With --from euc-jp alone the output is EUC-JP too; a
    // to_default of UTF-8 changes that, and --to beats both.
    options.to = options.from;
    if (to_default != nullptr)
        options.to = *to_default;
    if (const auto to = args.value("to"))
        options.to = named("to", *to);
    options.skip_invalid = args.has("skip-invalid");
    // False only from Shift-JIS to Shift-JIS; UTF-8 to UTF-8 is checked.
    options.checked = options.from != options.to || options.from != encoding::shift_jis;
    return options;
}

int for_each_line(session &s, const text_options &options, const std::vector<std::string> &inputs,
                  const std::function<void(line &)> &each)
{
    // The session's converter is asked for only with these two input encodings; the decoder gets
    // null for the others.
    const bool conversions = options.from == encoding::euc_jp || options.from == encoding::iso_2022_jp;
    decoder decode(options.from, options.to, options.checked, conversions ? &s.converter() : nullptr);
    output = std::make_unique<encoder>(options.to);
    const std::vector<std::string> names = inputs.empty() ? std::vector<std::string>{"-"} : inputs;
    progress shown;
    int status = 0;
    for (const std::string &name : names) {
        input in{name};
        if (name == "-") {
            if (!read_input(options, decode, in, stdin, shown, each))
                status = 1;
            std::clearerr(stdin);
            continue;
        }
        std::FILE *file = std::fopen(name.c_str(), "r");
        if (file == nullptr) {
            say(name + ": " + std::strerror(errno));
            status = 1;
            continue;
        }
        if (!read_input(options, decode, in, file, shown, each))
            status = 1;
        std::fclose(file);
    }
    output->finish();
    return status == 0 ? output_status : status;
}

std::size_t library_length(line &l)
{
    // For the five bytes "ab\0cd" strlen gives 2 and l.length is 5. l.length itself stays as it
    // is, so callers must use the result.
    const std::size_t length = std::strlen(l.text);
    if (length != l.length && !l.from.nul_reported) {
        say(where(l) + ": a NUL byte ends the text of this line; what follows it is left out");
        l.from.nul_reported = true;
    }
    return length;
}

std::string where(const line &l)
{
    return display_name(l.from.name) + ":" + std::to_string(l.number);
}

void put(std::string_view sjis)
{
    // Before for_each_line has made an encoder, the bytes go out unconverted.
    if (!output) {
        std::fwrite(sjis.data(), 1, sjis.size(), stdout);
        return;
    }
    // The result is npos on success, else the index of the byte that the message shows.
    const std::size_t bad = output->write(sjis);
    if (bad == std::string_view::npos)
        return;
    output_status = 1;
    say((current != nullptr ? where(*current) + ": " : std::string()) + "cannot write " +
        hex_bytes(sjis.substr(bad, 1)) + " of the result as a character (the result splits a double-byte "
        "character); it is left out");
}

std::string format(const char *pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    char buffer[256];
    const int length = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have: for 300 it stored 255 bytes and the
    // NUL, so the result is cut to 255. An error gives an empty string.
    return std::string(buffer, length < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

}  // namespace tool
