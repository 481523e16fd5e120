// The kernel lists: every family of vector kernels lists its
// implementations in one shape, and one choice, made when the library
// loads, decides which of them the exports use.
//
// An entry names its kernel, the instruction-set level it needs and its
// functions.  A family's list starts with its scalar entry, which is always
// there and complete, and goes on in order of level, so the entries a
// processor runs are a prefix of the list.
#pragma once

#include <cstddef>
#include <span>

namespace wl {

// Each level includes the instructions of the levels before it.
enum class isa : unsigned char { scalar, sse2, avx2, avx512 };

const char *isa_name(isa level) noexcept;

// The widest level this build holds kernels for that the processor runs.
isa processor_level() noexcept;

// The widest level the exports' kernels may use: the processor's level,
// lowered to the one WORDLOOM_KERNELS names ("scalar", "sse2", "avx2" or
// "avx512") when the environment sets it.  Unset, or an unknown value,
// keeps the processor's level.  Decided once, while the library loads; it
// changes which kernel computes a result, never the result.
isa kernel_level() noexcept;

// The level WORDLOOM_KERNELS asks for; the widest level when value is null
// or names none.
isa kernel_cap(const char *value) noexcept;

// Whether list is in the shape every family's list keeps.
template <class Entry, std::size_t N>
constexpr bool well_formed(const Entry (&list)[N]) noexcept
{
    if (list[0].level != isa::scalar)
        return false;
    for (std::size_t k = 1; k < N; ++k)
        if (list[k].level < list[k - 1].level)
            return false;
    return true;
}

// The entries of list whose level is at most level.
template <class Entry, std::size_t N>
constexpr std::span<const Entry> up_to(const Entry (&list)[N], isa level) noexcept
{
    std::size_t n = 1;
    while (n < N && list[n].level <= level)
        ++n;
    return {list, n};
}

// Every entry the processor runs, the scalar one first: what the tests
// walk.
template <class Entry, std::size_t N>
std::span<const Entry> runnable(const Entry (&list)[N]) noexcept
{
    return up_to(list, processor_level());
}

// The entry the exports use: the widest within the kernel level.
template <class Entry, std::size_t N>
const Entry &chosen(const Entry (&list)[N]) noexcept
{
    return up_to(list, kernel_level()).back();
}

}  // namespace wl
