// The tool's conversions between Shift-JIS (code page 932, the library's
// form of text) and the encodings it reads and writes, over byte spans.
// Nothing here is global: a decoder or encoder holds the state of one
// stream (the shift state of ISO-2022-JP, the guess of an input), so any
// number of them may run side by side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "encoding.h"
#include "table_layout.h"
#include "wordloom.h"

namespace codec {

// The Japanese build's in-place conversions, which do the JIS X 0208 pairs
// of EUC-JP and ISO-2022-JP.
struct library_conversions {
    decltype(&::euc2sjis) euc2sjis = nullptr;
    decltype(&::jis2sjis) jis2sjis = nullptr;
};

// A sequence that cannot be converted.
struct fault {
    std::size_t offset;  // its first byte, in the text given
    std::size_t length;  // its bytes
    std::string_view why;
};

struct decoded {
    std::size_t consumed;          // bytes of the text taken
    std::optional<fault> stopped;  // the sequence that stopped it, at consumed
};

// Reads one encoding into code page 932 Shift-JIS.
class decoder {
public:
    // from: the input's encoding, or nothing to guess it from the input's
    // first bytes that are not ASCII.  target: the encoding the text will
    // be written in, whose missing characters are refused here, where the
    // input position is known.  checked: false lets Shift-JIS pass as it is
    // (for Shift-JIS written as Shift-JIS).
    decoder(std::optional<encoding> from, encoding target, library_conversions library, bool checked = true);

    // A new input: ISO-2022-JP starts in ASCII, a byte order mark may come,
    // and an input whose encoding is guessed is guessed anew.
    void start();

    // Appends the Shift-JIS of text to out.  Stops before the first
    // sequence that cannot be converted, or, unless last, before a
    // character that text ends in the middle of (the caller hands it over
    // again with what follows).  The caller skips a fault's bytes to go on.
    // Throws std::invalid_argument when the input is EUC-JP or ISO-2022-JP
    // and the library's conversion for it was not given.
    decoded decode(std::string_view text, bool last, std::string &out);
    // The same into the decoder's own room, which output() shows until the
    // next call: no copy of the text on its way.
    decoded decode(std::string_view text, bool last);
    std::string_view output() const { return {buffer_.get(), produced_}; }

    // The input's encoding: the one given, or the guess once made.
    std::optional<encoding> source() const { return from_; }

    // Lets output() be in the target encoding, where nothing needs the
    // text in Shift-JIS on its way (convert): EUC-JP, ISO-2022-JP and
    // UTF-8 into EUC-JP or UTF-8 then take a way of their own, with one
    // table look-up or none per character.
    void write_target() { write_target_ = true; }
    // The encoding of output(): the target's on those ways, else Shift-JIS
    // (ASCII, all that comes before a guess, reads the same in both).
    encoding writes() const { return direct() ? target_ : encoding::shift_jis; }

private:
    enum class shift { ascii, katakana, kanji, other_single, other_double };

    // Room for n more bytes after what the current call has produced.
    char *room(std::size_t n);
    decoded decode_piece(std::string_view piece, bool last, char *&to);
    decoded decode_sjis(std::string_view text, bool last, char *&to);
    decoded decode_euc(std::string_view text, bool last, char *&to);
    decoded decode_euc_through_sjis(std::string_view text, bool last, char *&to);
    decoded decode_jis(std::string_view text, bool last, char *&to);
    decoded decode_utf8(std::string_view text, bool last, char *&to);
    // A stretch of ISO-2022-JP from i, in ASCII, of ASCII and closed runs
    // of pairs that every output holds, converted at to; returns its end.
    std::size_t take_stretch(std::string_view text, std::size_t i, char *&to);
    std::optional<fault> check_run(std::size_t begin, const char *converted, std::size_t length) const;
    bool direct() const;
    // Writes a character of code page 932, a byte or lead * 256 + trail,
    // as output() has it.
    char *put(unsigned code, char *to);
    // Rewrites length bytes of pairs at converted, in place, as output()
    // has them; returns their end.
    char *put_pairs(char *converted, std::size_t length);
    // Whether the output encoding holds a character of code page 932.
    // EUC-JP and ISO-2022-JP lack only the user-defined area and what has
    // no twin below it among the IBM extensions: codes with a lead from
    // 0xF0 up.
    bool target_holds(unsigned code) const
    {
        return code < 0xF000 || (target_ != encoding::iso_2022_jp && target_ != encoding::euc_jp) || jis_holds(code);
    }
    // Why a character that target_holds refuses cannot be converted.
    std::string_view target_lacks() const
    {
        return target_ == encoding::euc_jp ? "EUC-JP has no code for it" : "ISO-2022-JP has no code for it";
    }
    static bool jis_holds(unsigned code);
    // Why a pair that holds_pair refuses cannot be converted.
    std::string_view pair_refused(unsigned code) const;
    // Whether two bytes are a double-byte character that the output
    // encoding holds: the common case, in one look-up.
    bool holds_pair(unsigned code) const { return (tables::pair_class[code] & pair_needs_) == pair_needs_; }

    std::optional<encoding> given_;
    std::optional<encoding> from_;
    encoding target_;
    library_conversions library_;
    bool checked_;
    bool write_target_ = false;
    std::string scratch_;
    std::uint8_t pair_needs_;
    // The size of the next piece decoded: small after a fault, doubling up
    // to a limit while there is none.
    static constexpr std::size_t first_piece = 1 << 12;
    static constexpr std::size_t last_piece = 1 << 18;
    std::size_t piece_ = first_piece;
    bool at_start_ = true;
    shift shift_ = shift::ascii;
    std::unique_ptr<char[]> buffer_;
    std::size_t produced_ = 0;
    std::size_t capacity_ = 0;
};

// Writes code page 932 Shift-JIS in one encoding.
class encoder {
public:
    explicit encoder(encoding to) : to_(to) {}

    // Appends sjis in the output encoding to out.  Bytes that are no
    // character the output can hold (a piece of a character) are left out;
    // returns the offset of the first, or npos when all was written.
    std::size_t encode(std::string_view sjis, std::string &out);
    // The same into memory of at least room_for(sjis.size()) bytes at to:
    // returns the end of what it wrote, and sets first_bad to the offset
    // of the first byte left out unless one was set before (npos).
    char *encode(std::string_view sjis, char *to, std::size_t &first_bad);
    // The room that encoding n bytes of Shift-JIS may take.
    std::size_t room_for(std::size_t n) const;
    // Ends the output: ISO-2022-JP goes back to ASCII.
    void finish(std::string &out);

private:
    enum class shift { ascii, katakana, kanji };
    char *switch_to(shift s, char *to);
    char *encode_shifted(std::string_view sjis, char *to, std::size_t &first_bad);

    encoding to_;
    shift shift_ = shift::ascii;
    // Where encode(sjis, out) writes before the text joins out: room that
    // needs no clearing first.
    std::unique_ptr<char[]> room_;
    std::size_t room_size_ = 0;
};

// The encoding the start of an input is in: a byte order mark, escapes of
// ISO-2022-JP, UTF-8 when its first 64 bytes or all of it are valid UTF-8,
// then EUC-JP or Shift-JIS, whichever reads further (EUC-JP on a tie).  Nothing when the start is ASCII.
// The start may end in the middle of a character.
std::optional<encoding> guess(std::string_view start);

// Whether code page 932 holds the character: a byte, or lead * 256 + trail.
bool cp932_holds(unsigned code);
// Whether e can write that character of code page 932.
bool encoding_holds(encoding e, unsigned code);

}  // namespace codec
