// memmem(3) where the C library lacks it (Windows): the same leftmost
// occurrence, found by std::search.
#pragma once

#include <cstring>

#ifdef _WIN32
#include <algorithm>

inline void *memmem(const void *haystack, std::size_t haystack_size, const void *needle, std::size_t needle_size)
{
    const char *first = static_cast<const char *>(haystack);
    const char *last = first + haystack_size;
    const char *n = static_cast<const char *>(needle);
    const char *found = std::search(first, last, n, n + needle_size);
    return found == last && needle_size != 0 ? nullptr : const_cast<char *>(found);
}
#endif
