// The comparison reads no byte beyond either terminator.  In order:
//   1. a short head, byte by byte: most strings that differ do so early;
//   2. the C library's strcmp or strncmp over the rest, unless the head
//      met bytes that differ in case alone: byte-equal strings are equal
//      folded too, and this settles them at its speed; folded,
//      the platform settles strings that differ only in case where it can
//      tell that exactly, unless the kernel is the faster way;
//   3. otherwise the kernel finds how far the strings agree, and the byte
//      loop settles the first difference from there.
#include "mbstring/compare.h"

#include <cstring>

#include "core/bytes.h"
#include "core/casemap.h"
#include "core/platform.h"
#include "mbstring/compare_avx2.h"
#include "mbstring/compare_avx512.h"
#include "mbstring/compare_sse2.h"

namespace wl {

namespace {

constexpr std::size_t head_bytes = 8;

std::size_t no_equal_prefix(const unsigned char *, const unsigned char *, std::size_t, bool) noexcept { return 0; }

constexpr compare_implementation implementations[] = {
    {"scalar", isa::scalar, no_equal_prefix, false},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, equal_prefix_sse2, false},
#endif
#if WORDLOOM_AVX2
    // Measuring both strings and then comparing them 32 bytes a block reads
    // each string twice, and took longer than the C library's strcasecmp_l
    // (whose AVX2 version reads each once) on strings equal but for case;
    // so this kernel only finds where strings that differ part.
    {"avx2", isa::avx2, equal_prefix_avx2, false},
#endif
#if WORDLOOM_AVX512
    // Measuring both strings and comparing them 64 bytes a block beats
    // the C library's strcasecmp, which reads aligned blocks past the
    // terminator and so needs no measuring.
    {"avx512", isa::avx512, equal_prefix_avx512, true},
#endif
};

static_assert(well_formed(implementations));

unsigned fold_byte(unsigned char b, bool fold) noexcept { return fold ? ascii_tolower(b) : b; }

// From byte i on, one byte at a time.  A difference stops before an unequal
// terminator is passed; equal bytes stop only at the common terminator.
int compare_from(const unsigned char *a, const unsigned char *b, std::size_t i, std::size_t limit, bool fold) noexcept
{
    for (;; ++i) {
        if (i == limit)
            return 0;
        const unsigned x = fold_byte(a[i], fold);
        const unsigned y = fold_byte(b[i], fold);
        if (x != y || x == 0)
            return static_cast<int>(x) - static_cast<int>(y);
    }
}

bool c_library_equal(const char *a, const char *b, std::size_t limit) noexcept
{
    return (limit == no_limit ? std::strcmp(a, b) : std::strncmp(a, b, limit)) == 0;
}

}  // namespace

int compare_bytes(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold,
                  const compare_implementation &with) noexcept
{
    if (a == b)
        return 0;
    const std::size_t head = limit < head_bytes ? limit : head_bytes;
    bool case_differs = false;
    for (std::size_t i = 0; i < head; ++i) {
        // Equal bytes go on at once; only unequal ones are folded.
        if (a[i] == b[i]) {
            if (a[i] == 0)
                return 0;
            continue;
        }
        const unsigned x = fold_byte(a[i], fold);
        const unsigned y = fold_byte(b[i], fold);
        if (x != y)
            return static_cast<int>(x) - static_cast<int>(y);
        case_differs = true;
    }
    if (head == limit)
        return 0;
    a += head;
    b += head;
    const std::size_t remaining = limit == no_limit ? no_limit : limit - head;
    // Strings already seen to differ in case cannot be byte-equal.
    if (!case_differs && c_library_equal(chars(a), chars(b), remaining))
        return 0;
    if (fold && !with.folds_faster && platform_equal_ignoring_case(chars(a), chars(b), remaining))
        return 0;
    return compare_from(a, b, with.equal_prefix(a, b, remaining, fold), remaining, fold);
}

int compare_bytes(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept
{
    return compare_bytes(a, b, limit, fold, compare_kernel());
}

std::span<const compare_implementation> compare_implementations() noexcept { return runnable(implementations); }

const compare_implementation &compare_kernel() noexcept
{
    static const compare_implementation &kernel = chosen(implementations);
    return kernel;
}

}  // namespace wl
