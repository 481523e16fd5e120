#include "wordloom.h"

#include "core/bytes.h"
#include "core/chartables.h"
#include "core/position.h"

namespace {

using wl::mbchar;

constexpr mbchar prolonged_sound_mark = 0x815B;

// The classifiers read the gated tests in both builds, so with dbcs_enabled
// clear no double-byte code is legal and none of them holds.
bool mbc_is_legal(mbchar code) noexcept
{
    if (wl::dbcs_enabled == 0)
        return code < 0x100;
    return wl::dbcs_is_lead(static_cast<unsigned char>(code >> 8)) &&
           wl::dbcs_is_trail(static_cast<unsigned char>(code));
}
bool mbc_is_jis_level1_kanji(mbchar code) noexcept { return mbc_is_legal(code) && code >= 0x889F && code <= 0x9872; }
bool mbc_is_jis_level2_kanji(mbchar code) noexcept { return mbc_is_legal(code) && code >= 0x989F && code <= 0xEA9E; }
bool mbc_is_nonkanji(mbchar code) noexcept { return mbc_is_legal(code) && code <= 0x889E; }
bool mbc_is_hiragana(mbchar code) noexcept { return wl::dbcs_enabled != 0 && code >= 0x829F && code <= 0x82F1; }
bool mbc_is_katakana(mbchar code) noexcept
{
    return wl::dbcs_enabled != 0 && code >= 0x8340 && code <= 0x8396 && code != 0x837F;
}

int double_byte_type(mbchar code) noexcept
{
    if (mbc_is_jis_level1_kanji(code) || mbc_is_jis_level2_kanji(code))
        return WORDLOOM_CTYPE_KANJI;
    if (mbc_is_hiragana(code))
        return WORDLOOM_CTYPE_HIRAGANA;
    if (code == prolonged_sound_mark || mbc_is_katakana(code))
        return WORDLOOM_CTYPE_KATAKANA;
    if (code >= 0x824F && code <= 0x8294)
        return WORDLOOM_CTYPE_FULL_ALNUM;
    if (mbc_is_nonkanji(code))
        return WORDLOOM_CTYPE_DBCS_SYMBOL;
    return WORDLOOM_CTYPE_OTHER_DBCS;
}

int single_byte_type(unsigned char b) noexcept
{
    if (wl::is_punct(b) || wl::is_halfwidth_kana_punct(b))
        return WORDLOOM_CTYPE_PUNCT;
    if (wl::is_alnum(b))
        return WORDLOOM_CTYPE_ALNUM;
    if (wl::is_halfwidth_katakana(b))
        return WORDLOOM_CTYPE_HALF_KATAKANA;
    return WORDLOOM_CTYPE_OTHER_SINGLE;
}

mbchar pair_code(unsigned char lead, unsigned char second) noexcept { return static_cast<mbchar>(lead << 8 | second); }

}  // namespace

// kpl_nthctype (ordinal 10)
// Changes nothing.  Returns the type code (0-7, 9-11) of the character that
// covers offset n: 11 for an empty string whatever n is.  A lead byte just
// before the terminator forms the code lead * 256 and gets 10.  An offset
// outside a non-empty string (negative, or beyond the terminator) is never
// read and gets 9, the code of the terminator itself.
int kpl_nthctype(int n, const char *text) noexcept
{
    const unsigned char *s = wl::bytes(text);
    if (s[0] == 0)
        return WORDLOOM_CTYPE_EMPTY;
    if (!wl::offset_within(n, s))
        return WORDLOOM_CTYPE_OTHER_SINGLE;
    if (wl::starts_double_byte_within(n, s))
        return double_byte_type(pair_code(s[n], s[n + 1]));
    if (wl::is_second_byte_within(n, s))
        return double_byte_type(pair_code(s[n - 1], s[n]));
    return single_byte_type(s[n]);
}
