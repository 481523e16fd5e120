// Reading the text commands' inputs: each file (or standard input) in
// large blocks, decoded into Shift-JIS in one pass per block, handed on in
// pieces or as lines.  A sequence that cannot be converted is reported as
// FILE:LINE:COLUMN and ends its input, or with -c is dropped and counted.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec.h"
#include "messages.h"
#include "output.h"
#include "session.h"

namespace tool {

// Where the decoded text goes.
class text_sink {
public:
    virtual ~text_sink() = default;
    virtual void begin_input(std::string_view) {}
    // The next decoded Shift-JIS of the input, or text in the output
    // encoding where the reader lets its decoder write that (see
    // text_reader::write_target); pieces end anywhere.
    virtual void text(std::string_view decoded) = 0;
    // The input ended: whole, or stopped at a sequence that could not be
    // converted (or read).
    virtual void end_input(bool) {}
};

class text_reader {
public:
    // force_check: check Shift-JIS read and written as Shift-JIS too, which
    // otherwise passes as it is.
    text_reader(session &s, const text_options &options, bool force_check = false);

    // Reads each input in order; none means standard input, and so does
    // "-".  What cannot be read or converted is reported to the session.
    void read(const std::vector<std::string> &names, text_sink &sink);

    // The decoder, which knows the encoding of the input it reads.
    const codec::decoder &decoder() const { return decoder_; }
    // Lets the decoder hand on text in the output encoding (see
    // codec::decoder::write_target), for a sink that takes it so.
    void write_target() { decoder_.write_target(); }

private:
    bool read_one(const std::string &name, int fd, text_sink &sink, progress &shown);

    session &session_;
    text_options options_;
    codec::decoder decoder_;
};

// The line and column of an input's bytes, kept up as they are passed.
struct input_position {
    std::uint64_t line = 1;
    std::uint64_t offset = 0;      // bytes passed
    std::uint64_t line_start = 0;  // offset of the current line's first byte

    void pass(std::string_view bytes);
    // "LINE:COLUMN" of the next byte, the column counted from 1.
    std::string line_column() const;
};

// "8F B0 A1": bytes named in messages.
std::string hex_bytes(std::string_view bytes);

// "standard input" for "-".
std::string display_name(std::string_view name);

// A line of an input, in Shift-JIS.
struct line {
    std::string_view input;  // the input's name as given, "-" for standard input
    std::uint64_t number;    // from 1 in each input
    char *text;              // without its line end, NUL after it, writable
    std::size_t length;      // NUL bytes inside included
    std::string_view end;    // the line end taken off: "\n", "\r\n" or ""
};

// Hands each whole line to a command; a line cut short by a sequence that
// could not be converted is left out.
class line_splitter : public text_sink {
public:
    explicit line_splitter(std::function<void(line &)> each) : each_(std::move(each)) {}
    void begin_input(std::string_view name) override;
    void text(std::string_view sjis) override;
    void end_input(bool stopped) override;

private:
    void hand_on(std::size_t begin, std::size_t end, std::string_view line_end);

    std::function<void(line &)> each_;
    std::string name_;
    std::string pending_;
    std::size_t scanned_ = 0;
    std::uint64_t number_ = 0;
};

// Runs the command on each NUL-free piece of a line, so that the library,
// which ends its strings at NUL, sees all of it: piece(text, length,
// offset in the line).
void for_each_piece(const line &l, const std::function<void(char *, std::size_t, std::size_t)> &piece);

// Writes a result of the library for line l; bytes of it that are no
// character of the output encoding (a result that splits a character) are
// reported and left out.
void put_result(session &s, output &out, const line &l, std::string_view sjis);

// "NAME:LINE" for messages.
std::string where(const line &l);

}  // namespace tool
