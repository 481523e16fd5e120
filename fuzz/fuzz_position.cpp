// Position tests and character type, and the identity exports.
//
// Invariants:
// - no read outside the string, at any offset from -2 to beyond it;
// - is_nth_kanji and is_nth_kanji2 agree with a literal walk from the start;
// - they never both answer yes, and a second byte follows a start;
// - kpl_nthctype returns a type code 0-7 or 9-11, 11 exactly for an empty string;
// - the string is not changed;
// - the identity exports give the build's values, GetLanguage writes exactly
//   its 7 bytes ("Korean") or 1 byte (empty) into a buffer of that size, and
//   mbstrconv returns its argument, null included, touching nothing.
#include <cstdint>
#include <cstring>

#include "core/variant.h"
#include "fuzz_input.h"
#include "reference/position_reference.h"
#include "support/dbcs_flag.h"
#include "wordloom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    const bool dbcs = (in.byte() & 1) != 0;
    test::dbcs_flag flag(dbcs);
    // The Korean build walks with the gated tests, the Japanese build with
    // the fixed Shift-JIS ones.
    const reference::position_bytes walk_bytes{.double_byte = dbcs || !wl::korean_build};
    const std::string text = in.text();
    fuzz::heap_string s(text);
    const auto *bytes = reinterpret_cast<const unsigned char *>(s.get());
    const int length = static_cast<int>(text.size());

    for (int n = -2; n <= length + 2; ++n) {
        const int first = is_nth_kanji(n, s.get());
        const int second = is_nth_kanji2(n, s.get());
        fuzz::check(first == (reference::starts_double_byte_at(n, bytes, walk_bytes) ? 0 : 1), "is_nth_kanji vs walk");
        fuzz::check(second == (reference::is_second_byte_at(n, bytes, walk_bytes) ? 0 : 1), "is_nth_kanji2 vs walk");
        fuzz::check(first == 1 || second == 1, "a byte is both a start and a second byte");
        if (second == 0)
            fuzz::check(is_nth_kanji(n - 1, s.get()) == 0, "a second byte without a start before it");
        const int type = kpl_nthctype(n, s.get());
        fuzz::check(type >= 0 && type <= 11 && type != 8, "type code out of range");
        fuzz::check((type == 11) == (length == 0), "type 11 exactly for the empty string");
    }
    fuzz::check(s.holds(text), "the string changed");

    fuzz::check(CwExType() == (wl::korean_build ? 3 : 0), "CwExType");
    fuzz::check(GetExDllVersion() == (wl::korean_build ? 6 : 3), "GetExDllVersion");
    const char *const language = wl::korean_build ? "Korean" : "";
    fuzz::heap_buffer name(std::strlen(language) + 1);
    GetLanguage(name.get());
    fuzz::check(std::memcmp(name.get(), language, name.size()) == 0, "GetLanguage");
    fuzz::check(mbstrconv(s.get()) == s.get() && mbstrconv(nullptr) == nullptr, "mbstrconv returns its argument");
    fuzz::check(s.holds(text), "mbstrconv changed the string");
    return 0;
}
