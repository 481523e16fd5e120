// Text in the input encoding becomes Shift-JIS for the library, and what
// the tool writes goes out in the output encoding.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "encoding.h"
#include "library.h"

namespace tool {

// A sequence of the input that cannot be converted.
struct bad_sequence {
    std::size_t column;  // from 1, in bytes of the input line
    std::string bytes;
    std::string why;     // empty, or what the bytes are
};

// Decodes one input, line by line.  ISO-2022-JP keeps its shift state from
// one line to the next, as the runs of real text do.
class decoder {
public:
    // checked: whether every character is checked against code page 932 and
    // the output encoding; unchecked Shift-JIS passes byte for byte.
    // converter: the build whose euc2sjis and jis2sjis convert the JIS X
    // 0208 characters.
    decoder(encoding from, encoding to, bool checked, const library *converter);

    // Appends the Shift-JIS form of text (a line without its end) to out.
    // At each sequence that cannot be converted, bad decides: true drops it
    // and goes on, false stops there.  Returns false when stopped.
    bool decode(std::string_view text, std::string &out, const std::function<bool(const bad_sequence &)> &bad);
    // A new input starts in ASCII.
    void reset() { shift_ = shift::ascii; }

private:
    enum class shift { ascii, katakana, kanji };
    using bad_handler = std::function<bool(const bad_sequence &)>;

    bool decode_euc(std::string_view text, std::string &out, const bad_handler &bad);
    bool decode_jis(std::string_view text, std::string &out, const bad_handler &bad);
    bool decode_utf8(std::string_view text, std::string &out, const bad_handler &bad);
    bool decode_sjis(std::string_view text, std::string &out, const bad_handler &bad);
    // Appends the Shift-JIS of a run of JIS X 0208 row and cell pairs.
    bool add_kanji_run(std::string_view text, std::size_t begin, std::size_t end, std::string &out,
                       const bad_handler &bad);
    // Appends the EUC-JP pairs and ASCII in text[begin, end).
    bool add_euc_run(std::string_view text, std::size_t begin, std::size_t end, std::string &out,
                     const bad_handler &bad);
    // Appends a converted character, or reports it when the output cannot
    // hold it; source is its input bytes at column.
    bool add(sjis_code code, std::string_view source, std::size_t column, std::string &out, const bad_handler &bad);

    encoding from_;
    encoding to_;
    bool checked_;
    const library *converter_;
    shift shift_ = shift::ascii;
};

// Writes Shift-JIS text to standard output in the output encoding.
class encoder {
public:
    explicit encoder(encoding to) : to_(to) {}
    // Writes sjis; a byte sequence that is no character of the output
    // encoding (a piece of a character) is left out and its offset in sjis
    // returned, or npos when all was written.
    std::size_t write(std::string_view sjis);
    // Ends an ISO-2022-JP output in ASCII.
    void finish();

private:
    enum class shift { ascii, katakana, kanji };
    void switch_to(shift s);

    encoding to_;
    shift shift_ = shift::ascii;
};

}  // namespace tool
