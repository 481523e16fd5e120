#include "text/sentence.h"

#include <cstring>

#include "core/find_bytes.h"

namespace wl {

namespace {

const unsigned char *find_byte(const unsigned char *s, unsigned char b) noexcept
{
    return reinterpret_cast<const unsigned char *>(std::strchr(reinterpret_cast<const char *>(s), b));
}

std::size_t length(const unsigned char *s) noexcept { return std::strlen(reinterpret_cast<const char *>(s)); }

// The mark closest to the start wins; each kind of mark may only move it earlier.
struct earliest {
    const unsigned char *mark = nullptr;
    void offer(const unsigned char *p) noexcept
    {
        if (p != nullptr && (mark == nullptr || p < mark))
            mark = p;
    }
};

}  // namespace

const unsigned char *find_substring(const unsigned char *s, const unsigned char *t) noexcept
{
    if (t[0] == 0)
        return s;
    if (t[1] == 0)
        return find_byte(s, t[0]);
    // The first occurrence is the first occurrence, however it is found:
    // the byte search finds it reading nothing past the terminator of s.
    const std::size_t m = length(t);
    const std::size_t found = find_bytes(s, t, m, choose_probes(t, m));
    return found == no_occurrence ? nullptr : s + found;
}

// None of the mark bytes can be the second byte of a Shift-JIS character,
// and the bar of " | " follows a space, so byte searches never land inside
// a double-byte character.
const unsigned char *sentence_end(int mode, const unsigned char *base, const unsigned char *s) noexcept
{
    earliest found;
    if (mode == 1)
        found.offer(find_substring(s, reinterpret_cast<const unsigned char *>(" | ")));

    for (const unsigned char *p = find_byte(s, ','); p != nullptr; p = find_byte(p + 1, ',')) {
        if ((p > base && p[-1] == '"') || p[1] == '"') {
            found.offer(p);
            break;
        }
    }

    // An exclamation mark counts only in a text without any question mark.
    if (const unsigned char *question = find_byte(s, '?'))
        found.offer(question);
    else
        found.offer(find_byte(s, '!'));

    if (mode == 0 || mode == 1) {
        for (const unsigned char *p = find_byte(s, '.'); p != nullptr; p = find_byte(p + 1, '.')) {
            // Mode 0: a period before a closing quote.  Mode 1: any period
            // but one two bytes after another, as in the middle of "...".
            const bool ends = mode == 0 ? p[1] == '"' : !(p - base >= 2 && p[-2] == '.');
            if (ends) {
                found.offer(p);
                break;
            }
        }
    }
    return found.mark != nullptr ? found.mark : s + length(s);
}

}  // namespace wl
