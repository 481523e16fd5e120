// The tool's conversions (the codec library) on arbitrary bytes.
//
// Input: a byte of choices (bits 0-1: the input's encoding; bits 2-3: the
// output's; bit 4: guess the input's encoding instead; bits 5-7: the size
// of the pieces the input is fed in), then the input's bytes.
//
// Invariants:
// - for every pair, the input fed in pieces and every fault skipped, as the
//   tool reads blocks: no read or write outside the pieces, which sit in
//   exactly-sized allocations; no bytes left over at the end; every fault
//   lies inside the bytes not yet taken; the encoder writes everything the
//   decoder produced, since the decoder refuses what the output lacks;
// - guessing the encoding of any start of the input never fails;
// - into Shift-JIS, from each encoding: the same characters as iconv's
//   code page 932 up to the first sequence that cannot be converted, and
//   the same offset for it.  iconv reads the input a byte at a time, which
//   tells where each of its characters and escapes begins.  The texts are
//   compared as characters, since code page 932 has two codes for some.
//   Where the tool departs from iconv on purpose, the yardstick follows it:
//   - ISO-2022-JP: an escape other than ESC ( B, ESC ( J, ESC ( I, ESC $ @
//     and ESC $ B (another character set) stops the input where it
//     begins, which iconv passes on as bytes; ESC $ ( B, which iconv does
//     not read, and DEL, which iconv passes on inside runs too, end the
//     part compared; where iconv stops at a pair of a run that only code
//     page 932 gives a character (NEC's and IBM's rows, user characters),
//     the tool reads on;
//   - EUC-JP: the tool reads rows 85 to 94 as the JIS rows and cells of
//     code page 932 (NEC's selection of IBM's extensions in 89 to 92),
//     where iconv's EUC-JP-MS has user characters, and refuses JIS X 0212
//     (0x8F), which iconv reads in part: the texts are compared up to the
//     first character of either;
//   - UTF-8: a byte order mark opening the input is no part of the text;
//   - Shift-JIS read as Shift-JIS is passed on as it is, and stops where
//     iconv stops reading it as code page 932.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "codec.h"
#include "fuzz_input.h"
#include "wordloom.h"

namespace {

using codec::encoding;

constexpr encoding encodings[] = {encoding::shift_jis, encoding::euc_jp, encoding::iso_2022_jp, encoding::utf_8};

codec::library_conversions library() { return {&::euc2sjis, &::jis2sjis}; }

const char *iconv_name(encoding e)
{
    switch (e) {
    case encoding::shift_jis:
        return "CP932";
    case encoding::euc_jp:
        return "EUC-JP-MS";
    case encoding::iso_2022_jp:
        return "ISO-2022-JP-2";
    case encoding::utf_8:
        break;
    }
    return "UTF-8";
}

// Where a conversion stopped, and what it wrote before.
struct outcome {
    std::string out;
    std::optional<std::size_t> stop;
};

// Whether an escape the tool reads begins text; iconv's ISO-2022-JP-2
// passes the bytes of the others on as they are, the tool refuses them.
bool tool_escape_at(std::string_view text)
{
    for (const std::string_view known : {"\x1b(B", "\x1b(J", "\x1b(I", "\x1b$@", "\x1b$B"})
        if (text.starts_with(known))
            return true;
    return false;
}

// iconv from `from` to `to` over text, a byte at a time: each call takes
// the character that the new byte completes, so each step's bytes are one
// character or one escape, which the tool's refusals are asked about.
outcome iconv_outcome(const char *to, encoding from, std::string_view text)
{
    static iconv_t descriptors[4][2];
    iconv_t &cd = descriptors[static_cast<int>(from)][std::string_view(to) == "CP932" ? 0 : 1];
    if (cd == iconv_t{} || cd == reinterpret_cast<iconv_t>(-1))
        cd = iconv_open(to, iconv_name(from));
    if (cd == reinterpret_cast<iconv_t>(-1))
        fuzz::fail("iconv cannot convert");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    outcome result;
    std::string buffer(text.size() * 4 + 16, '\0');
    char *out = buffer.data();
    std::size_t room = buffer.size();
    std::size_t taken = 0;
    for (std::size_t end = 1; end <= text.size(); ++end) {
        char *in = const_cast<char *>(text.data()) + taken;
        std::size_t left = end - taken;
        char *const out_before = out;
        const bool failed = iconv(cd, &in, &left, &out, &room) == static_cast<std::size_t>(-1);
        const std::size_t next = static_cast<std::size_t>(in - text.data());
        const bool refused = from == encoding::iso_2022_jp && next > taken && text[taken] == '\x1b' &&
                             !tool_escape_at(text.substr(taken));
        if (refused) {
            out = out_before;
            result.stop = taken;
            break;
        }
        taken = next;
        if (failed && errno != EINVAL) {
            result.stop = taken;
            break;
        }
    }
    if (!result.stop && taken < text.size())
        result.stop = taken;  // a character cut off by the end
    result.out.assign(buffer.data(), out);
    return result;
}

// The tool's decoder over the whole input at once, stopping at the first
// fault.
outcome tool_outcome(encoding from, encoding target, std::string_view text)
{
    codec::decoder decode(from, target, library());
    outcome result;
    const codec::decoded d = decode.decode(text, true, result.out);
    if (d.stopped) {
        fuzz::check(d.stopped->offset == d.consumed, "a fault not where the decoder stopped");
        result.stop = d.stopped->offset;
    } else {
        fuzz::check(d.consumed == text.size(), "the decoder left bytes at the end");
    }
    return result;
}

// The length of the EUC-JP text before its first character in rows 85 to
// 94 or of JIS X 0212.  Up to the first sequence that is no EUC-JP the
// walk is in step with the characters; past it nothing is compared.
std::size_t euc_before_departures(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned b = static_cast<unsigned char>(text[i]);
        if (b == 0x8F || b >= 0xF5)
            return i;
        i += b == 0x8E || b >= 0xA1 ? 2 : 1;
    }
    return text.size();
}

// Code page 932 text as the characters it stands for: code page 932 has
// two codes for some of them (NEC's row 13 repeats symbols of JIS X 0208),
// and the tool's EUC-JP and ISO-2022-JP pairs, converted by the library,
// may give the other code than iconv does.
std::string unicode(const std::string &sjis)
{
    const outcome whole = iconv_outcome("UTF-8", encoding::shift_jis, sjis);
    fuzz::check(!whole.stop, "decoded text that is no code page 932");
    return whole.out;
}

// Whether the pair at offset of sjis is one of code page 932's additions
// to JIS X 0208: NEC's row 13, the NEC-selected IBM extensions and the
// user characters.
bool code_page_932_extension(const std::string &sjis, std::size_t offset)
{
    const unsigned code = static_cast<unsigned char>(sjis[offset]) << 8 | static_cast<unsigned char>(sjis[offset + 1]);
    return (code >= 0x8740 && code <= 0x879E) || (code >= 0xED40 && code <= 0xEEFC) ||
           (code >= 0xF040 && code <= 0xF9FC);
}

void check_against_iconv(encoding from, std::string_view text)
{
    if (from == encoding::shift_jis) {
        const outcome tool = tool_outcome(from, encoding::shift_jis, text);
        const outcome reference = iconv_outcome("UTF-8", from, text);
        fuzz::check(tool.stop == reference.stop, "Shift-JIS: where the decoder stops vs iconv");
        fuzz::check(tool.out == text.substr(0, tool.stop.value_or(text.size())), "Shift-JIS passed on changed");
        return;
    }
    // ESC $ ( B, the long form of ESC $ B, the tool reads and iconv passes
    // on as bytes; DEL iconv passes on in every shift, the tool outside
    // runs only: the texts are compared up to the first of them.
    if (from == encoding::iso_2022_jp)
        text = text.substr(0, std::min(text.find("\x1b$(B"), text.find('\x7f')));
    if (from == encoding::euc_jp)
        text = text.substr(0, euc_before_departures(text));
    // A byte order mark opens UTF-8 without being a character of it.
    const std::size_t mark = from == encoding::utf_8 && text.starts_with("\xef\xbb\xbf") ? 3 : 0;
    const outcome tool = tool_outcome(from, encoding::shift_jis, text);
    outcome reference = iconv_outcome("CP932", from, text.substr(mark));
    if (reference.stop)
        *reference.stop += mark;
    if (from == encoding::iso_2022_jp && reference.stop && tool.stop.value_or(text.size()) > *reference.stop) {
        // The tool reads pairs of a JIS run that only code page 932 gives
        // characters (its rows of NEC and IBM extensions and of user
        // characters), where iconv's ISO-2022-JP stops.
        fuzz::check(tool.out.size() >= reference.out.size() + 2 &&
                        unicode(tool.out.substr(0, reference.out.size())) == unicode(reference.out),
                    "decoded text vs iconv up to where iconv stops");
        fuzz::check(code_page_932_extension(tool.out, reference.out.size()), "the tool read on where iconv stops");
        return;
    }
    fuzz::check(tool.stop == reference.stop, "where the decoder stops vs iconv");
    fuzz::check(unicode(tool.out) == unicode(reference.out), "decoded text vs iconv");
}

// The input in pieces of piece bytes, each in an allocation of its own
// size, faults skipped, then encoded unless the decoder wrote the output
// encoding itself (direct lets it).
std::string convert_pieces(std::optional<encoding> from, encoding to, std::string_view text, std::size_t piece,
                           bool direct)
{
    codec::decoder decode(from, to, library());
    if (direct)
        decode.write_target();
    codec::encoder encode(to);
    std::string pending, sjis, out;
    for (std::size_t fed = 0; fed < text.size() || !pending.empty();) {
        const std::size_t size = std::min(piece, text.size() - fed);
        pending.append(text.substr(fed, size));
        fed += size;
        const bool last = fed == text.size();
        const fuzz::heap_string held(pending);
        const std::string_view view(held.get(), pending.size());
        std::size_t at = 0;
        for (;;) {
            sjis.clear();
            const codec::decoded d = decode.decode(view.substr(at), last, sjis);
            fuzz::check(d.consumed <= view.size() - at, "the decoder took more than it was given");
            if (decode.writes() == to)
                out += sjis;
            else
                fuzz::check(encode.encode(sjis, out) == std::string_view::npos, "the encoder left out decoded text");
            at += d.consumed;
            if (!d.stopped)
                break;
            fuzz::check(d.stopped->length >= 1 && d.stopped->length <= view.size() - at, "a fault outside the text");
            at += d.stopped->length;
        }
        pending.erase(0, at);
        if (last) {
            fuzz::check(pending.empty(), "the decoder left bytes at the end");
            break;
        }
    }
    encode.finish(out);
    return out;
}

// The decoder's own ways into the output encoding give what the way
// through Shift-JIS gives.
void check_pieces(std::optional<encoding> from, encoding to, std::string_view text, std::size_t piece)
{
    fuzz::check(convert_pieces(from, to, text, piece, true) == convert_pieces(from, to, text, piece, false),
                "written directly vs through Shift-JIS");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    const unsigned choice = in.byte();
    const std::string rest(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    const encoding from = encodings[choice & 3];
    const encoding to = encodings[choice >> 2 & 3];
    const std::size_t piece = std::size_t{1} << (choice >> 5) * 2;

    for (std::size_t length = 0; length <= rest.size() && length <= 64; length += 8) {
        const fuzz::heap_string start(rest.substr(0, length));
        codec::guess(std::string_view(start.get(), length));
    }
    check_pieces((choice & 16) != 0 ? std::nullopt : std::optional<encoding>(from), to, rest, piece);
    check_against_iconv(from, rest);
    return 0;
}
