/*
 * Turns input files into Shift-JIS text and the text into lines. text_reader reads blocks, decodes
 * them and pushes the result to a sink between begin_input() and end_input(); line_splitter, used
 * as that sink, joins the chunks and calls back once per line. The callback can then walk the
 * line's NUL-separated pieces with for_each_piece() and write results with put_result(). An input
 * that cannot be opened is reported and skipped, and the next one is tried.
 */
#include "text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "messages.h"
#include "read_buffer.h"

namespace tool {

namespace {

// What could not be converted in one input, with -c.
struct losses {
    std::uint64_t count = 0;
    std::string first;  // "LINE:COLUMN"
};

}  // namespace

std::string hex_bytes(std::string_view bytes)
{
    std::string out;
    for (unsigned char b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", b);
        if (!out.empty())
            out += ' ';
        out += two;
    }
    return out;
}

void input_position::pass(std::string_view bytes)
{
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;) {
        ++p;
        ++line;
        // offset still counts only the bytes before this call. With offset 10 and "ab\ncd",
        // line_start becomes 13 and offset 15, so the next byte is column 3; columns count input
        // bytes, not characters.
        line_start = offset + static_cast<std::uint64_t>(p - bytes.data());
    }
    offset += bytes.size();
}

std::string input_position::line_column() const
{
    return std::to_string(line) + ":" + std::to_string(offset - line_start + 1);
}

std::string display_name(std::string_view name)
{
    return name == "-" ? std::string("standard input") : std::string(name);
}

// Building a reader loads the "ja" library for its conversions, whichever build the session has
// chosen.
text_reader::text_reader(session &s, const text_options &options, bool force_check)
    : session_(s),
      options_(options),
      decoder_(options.from, options.to, s.conversions(), force_check || options.to != codec::encoding::shift_jis)
{
}

void text_reader::read(const std::vector<std::string> &names, text_sink &sink)
{
    const std::vector<std::string> inputs = names.empty() ? std::vector<std::string>{"-"} : names;
    progress shown;
    for (const std::string &name : inputs) {
        const int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY);
        if (fd < 0) {
            session_.report(name + ": " + std::strerror(errno));
            continue;
        }
        struct stat info {};
        shown.start_input(display_name(name), fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : 0);
        sink.begin_input(name);
        const bool whole = read_one(name, fd, sink, shown);
        sink.end_input(!whole);
        if (fd != STDIN_FILENO)
            ::close(fd);
    }
}

bool text_reader::read_one(const std::string &name, int fd, text_sink &sink, progress &shown)
{
    decoder_.start();
    read_buffer pending;  // read, not yet decoded
    input_position at;
    losses lost;
    bool whole = true;
    const auto encodings = [&] {
        const std::optional<codec::encoding> from = decoder_.source();
        return "from " + std::string(from ? codec::encoding_name(*from) : "ASCII") +
               (options_.from ? "" : " (guessed; -f names it)") + " to " +
               std::string(codec::encoding_name(options_.to));
    };
    for (bool last = false; !last;) {
        const ssize_t got = pending.read_more(fd);
        const int error = got < 0 ? errno : 0;
        // A read error ends the loop as end of file does, but only after one more decode with last
        // set, so text that arrived before the error still reaches the sink.
        last = got <= 0;
        shown.advance(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (error != 0) {
            session_.report(display_name(name) + ": " + std::strerror(error));
            whole = false;
        }
        std::size_t done = 0;
        for (;;) {
            const codec::decoded d = decoder_.decode(pending.view().substr(done), last);
            at.pass(pending.view().substr(done, d.consumed));
            done += d.consumed;
            sink.text(decoder_.output());
            if (!d.stopped)
                break;
            const std::string_view bytes = pending.view().substr(done, d.stopped->length);
            // Noted before at.pass(bytes) moves on, so the position is that of the first byte
            // dropped.
            if (lost.count++ == 0)
                lost.first = at.line_column();
            if (!options_.skip_invalid) {
                session_.report(display_name(name) + ":" + at.line_column() + ": cannot convert " + hex_bytes(bytes) +
                                " " + encodings() + " (" + std::string(d.stopped->why) + ")");
                return false;
            }
            at.pass(bytes);
            done += bytes.size();
        }
        // What the decoder did not consume moves to the front, and the next block is read in after
        // it.
        pending.drop_front(done);
        if (error != 0)
            return false;
    }
    if (lost.count > 0) {
        session_.report(display_name(name) + ": dropped " + std::to_string(lost.count) + " sequence" +
                        (lost.count == 1 ? "" : "s") + " that could not be converted " + encodings() +
                        ", the first at line:column " + lost.first);
        whole = false;
    }
    return whole;
}

void line_splitter::begin_input(std::string_view name)
{
    name_ = name;
    pending_.clear();
    scanned_ = 0;
    number_ = 0;
}

// The terminator overwrites the LF or CR, or for an unterminated last line the string's own final
// NUL, which is why the line end travels separately. The line points into pending_, so its text
// may be edited in place but is valid only during the callback.
void line_splitter::hand_on(std::size_t begin, std::size_t end, std::string_view line_end)
{
    pending_[end] = '\0';
    line l{name_, ++number_, pending_.data() + begin, end - begin, line_end};
    each_(l);
}

void line_splitter::text(std::string_view sjis)
{
    pending_.append(sjis);
    std::size_t begin = 0;
    while (const void *found = std::memchr(pending_.data() + scanned_, '\n', pending_.size() - scanned_)) {
        const std::size_t newline = static_cast<std::size_t>(static_cast<const char *>(found) - pending_.data());
        // A CR at the end of a chunk waits in pending_ for its LF: "ab\r" then "\ncd" gives "ab"
        // with "\r\n" and leaves "cd". For an empty line newline equals begin, and no byte before
        // the line is looked at.
        const bool crlf = newline > begin && pending_[newline - 1] == '\r';
        hand_on(begin, crlf ? newline - 1 : newline, crlf ? "\r\n" : "\n");
        begin = newline + 1;
        scanned_ = begin;
    }
    pending_.erase(0, begin);
    // The bytes kept hold no LF, so the next call searches only what it appends.
    scanned_ = pending_.size();
}

void line_splitter::end_input(bool stopped)
{
    // An empty line end lets a command that writes it back add no newline. Input that ends in LF
    // leaves nothing here, so no extra empty line appears.
    if (!stopped && !pending_.empty())
        hand_on(0, pending_.size(), "");
    pending_.clear();
    scanned_ = 0;
}

std::string where(const line &l) { return display_name(l.input) + ":" + std::to_string(l.number); }

void put_result(session &s, output &out, const line &l, std::string_view sjis)
{
    const std::size_t bad = out.text(sjis);
    if (bad != std::string_view::npos)
        s.report(where(l) + ": cannot write " + hex_bytes(sjis.substr(bad, 1)) +
                 " of the result as a character (the result splits a double-byte character); it is left out");
}

// Relies on the NUL that hand_on() puts after the line. "ab\0cd", length 5, gives "ab" at 0 and
// "cd" at 3; an empty line gives one empty piece, and a trailing NUL gives an empty last one. The
// length is taken before the callback, which may shorten the piece in place without shifting where
// the next begins.
void for_each_piece(const line &l, const std::function<void(char *, std::size_t, std::size_t)> &piece)
{
    std::size_t at = 0;
    for (;;) {
        const std::size_t length = std::strlen(l.text + at);
        piece(l.text + at, length, at);
        at += length;
        if (at >= l.length)
            break;
        ++at;
    }
}

}  // namespace tool
