// Standard output of a command, in the output encoding, written in large
// blocks.  A write that fails is a failure; bytes of a result that are no
// character of the output encoding are reported and left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "codec.h"

namespace tool {

class output {
public:
    explicit output(codec::encoding to, int fd = 1);
    ~output();
    output(const output &) = delete;
    output &operator=(const output &) = delete;

    codec::encoding encoding() const { return to_; }
    // Whether what is written goes to /dev/null, where nothing of it can
    // be seen: a command may then stop once its exit status is known.
    bool discarded() const;

    // Shift-JIS text, written in the output encoding.  Returns the offset
    // of the first byte left out, or npos.
    std::size_t text(std::string_view sjis);
    // Bytes already in the output encoding (or the tool's own ASCII).
    void raw(std::string_view bytes);
    // Writes what is buffered; a failure when the output cannot be written.
    void flush();
    // Ends the output (ISO-2022-JP back in ASCII) and flushes it.
    void finish();

private:
    // Room for n more bytes at the end of the buffer, flushing first when
    // the buffer is full.
    char *room(std::size_t n);

    codec::encoder encoder_;
    codec::encoding to_;
    int fd_;
    // The encoder writes straight into the buffer, which is never cleared
    // or copied before it is written out.
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace tool
