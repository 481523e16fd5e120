// The conversions to Shift-JIS: euc2sjis and jis2sjis.
//
// Input: a flag byte (bit 0: DBCS flag; bits 1-2: the opening and closing
// escapes of the JIS runs), then the text, which is converted as it stands
// and also read as a recipe for valid text: bytes below 0x80 give ASCII
// characters, a byte from 0x80 up and the next give a JIS X 0208 character.
//
// Invariants:
// - no read past the terminator, no write outside the string;
// - Korean build: both return their argument, null included, and change
//   no byte;
// - Japanese build: on any bytes, the whole string afterwards, bytes behind
//   the new terminator included, is what the conversion rules give;
//   euc2sjis keeps the length in bytes, jis2sjis never lengthens the text;
// - on valid EUC-JP text and the same text as 7-bit JIS, both give the bytes
//   iconv gives for CP932; pure ASCII passes unchanged.
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/variant.h"
#include "fuzz_input.h"
#include "reference/convert_reference.h"
#include "support/dbcs_flag.h"
#include "wordloom.h"

namespace {

// iconv's CP932 bytes for each EUC-JP pair it converts, asked once.
class iconv_table {
public:
    iconv_table()
    {
        iconv_t cd = iconv_open("CP932", "EUC-JP");
        fuzz::check(cd != reinterpret_cast<iconv_t>(-1), "iconv converts EUC-JP to CP932");
        for (unsigned row = 0xA1; row <= 0xFE; ++row)
            for (unsigned cell = 0xA1; cell <= 0xFE; ++cell)
                pairs_[(row - 0xA1) * 94 + (cell - 0xA1)] =
                    convert(cd, {static_cast<char>(row), static_cast<char>(cell)});
        for (unsigned b = 1; b < 0x80; ++b)
            single_[b] = convert(cd, std::string(1, static_cast<char>(b)));
        iconv_close(cd);
    }
    const std::optional<std::string> &pair(unsigned row, unsigned cell) const
    {
        return pairs_[(row - 0xA1) * 94 + (cell - 0xA1)];
    }
    const std::optional<std::string> &single(unsigned char b) const { return single_[b]; }

private:
    static std::optional<std::string> convert(iconv_t cd, std::string in)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char out[16];
        char *in_at = in.data();
        std::size_t in_left = in.size();
        char *out_at = out;
        std::size_t out_left = sizeof out;
        if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return std::string(out, sizeof out - out_left);
    }
    std::optional<std::string> pairs_[94 * 94];
    std::optional<std::string> single_[0x80];
};

const char *const ascii =
    "\t\n\r !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

struct valid_text {
    std::string euc, jis, sjis;
};

// Text iconv converts, in both encodings, with the CP932 bytes iconv gives.
valid_text make_valid(const std::string &recipe, unsigned escapes)
{
    static const iconv_table table;
    const char *const open = (escapes & 1) ? "\x1b$@" : "\x1b$B";
    const char *const close = (escapes & 2) ? "\x1b(J" : "\x1b(B";
    valid_text t;
    bool in_run = false;
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(recipe[i]);
        if (b < 0x80) {
            const char c = ascii[b % std::strlen(ascii)];
            const std::optional<std::string> &sjis = table.single(static_cast<unsigned char>(c));
            if (!sjis)
                continue;
            if (in_run)
                t.jis += close;
            in_run = false;
            t.euc += c;
            t.jis += c;
            t.sjis += *sjis;
            continue;
        }
        const unsigned row = 0xA1 + (b - 0x80) % 94;
        const unsigned cell = 0xA1 + (i + 1 < recipe.size() ? static_cast<unsigned char>(recipe[++i]) : 0u) % 94;
        const std::optional<std::string> &sjis = table.pair(row, cell);
        if (!sjis)
            continue;
        if (!in_run)
            t.jis += open;
        in_run = true;
        t.euc += static_cast<char>(row);
        t.euc += static_cast<char>(cell);
        t.jis += static_cast<char>(row & 0x7F);
        t.jis += static_cast<char>(cell & 0x7F);
        t.sjis += *sjis;
    }
    if (in_run)
        t.jis += close;
    return t;
}

using converter = char *(*)(char *) noexcept;

void check_any_bytes(const std::string &text)
{
    const struct {
        converter convert;
        std::string (*rule)(std::string);
    } conversions[] = {{euc2sjis, reference::euc_to_sjis}, {jis2sjis, reference::jis_to_sjis_text}};
    for (const auto &c : conversions) {
        fuzz::heap_string s(text);
        fuzz::check(c.convert(s.get()) == s.get(), "a conversion returns its argument");
        if constexpr (wl::korean_build) {
            fuzz::check(s.holds(text), "the Korean build changed the string");
            fuzz::check(c.convert(nullptr) == nullptr, "the Korean build returns null");
        } else {
            fuzz::check(s.matches(c.rule(text + '\0')), "conversion vs its rules");
            fuzz::check(std::strlen(s.get()) <= text.size(), "a conversion lengthened the text");
        }
    }
}

void check_valid(const std::string &recipe, unsigned escapes)
{
    const valid_text t = make_valid(recipe, escapes);
    fuzz::heap_string euc(t.euc), jis(t.jis);
    euc2sjis(euc.get());
    jis2sjis(jis.get());
    if constexpr (wl::korean_build) {
        fuzz::check(euc.holds(t.euc) && jis.holds(t.jis), "the Korean build converted");
    } else {
        fuzz::check(euc.holds(t.sjis), "euc2sjis vs iconv");
        fuzz::check(std::string(jis.get()) == t.sjis, "jis2sjis vs iconv");
        if (t.euc == t.jis)
            fuzz::check(t.sjis == t.euc, "ASCII passes unchanged");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    const unsigned flags = in.byte();
    test::dbcs_flag flag(flags & 1);
    const std::string text = in.text();
    check_any_bytes(text);
    check_valid(text, flags >> 1);
    return 0;
}
