// Every vector kernel against the scalar code of its family: the byte
// search's filter, the lead-run test, the comparison and the EUC-JP and
// 7-bit JIS conversions.  Each input runs every implementation the
// processor runs, the scalar one included, whatever WORDLOOM_KERNELS says.
//
// Input: a byte choosing the family, a byte of small choices, then
// NUL-separated strings: the pattern and the text (byte search), the text
// (lead runs, conversions), or the two strings (comparison).
//
// Every string sits with its terminator right before an inaccessible page,
// and the bytes before it are poisoned, so a read past either end faults.
//
// Invariants, for every implementation:
// - byte search: the whole search (filter, then the byte-at-a-time finish
//   and the linear fallback) finds the first occurrence that the
//   occurrence test accepts, as memmem does; a filter step alone stops at
//   the scalar filter's candidate, or says none is left before a place no
//   further than the last window;
// - lead runs: the whole test gives the run's start as a walk back does; a
//   kernel step alone stops inside the run, never before its start or seen;
// - comparison: the whole comparison gives the reference's difference at
//   every limit, folded or not; a kernel step alone counts only bytes that
//   are equal and lie inside both strings, no more than the limit;
// - conversions: the whole conversion leaves every byte of the buffer as the
//   scalar one does; a kernel step alone has written what the scalar
//   conversion writes there, and nothing from where it says it stopped.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "convert/euc_to_sjis.h"
#include "convert/jis_text_to_sjis.h"
#include "core/block_scan.h"
#include "core/find_bytes.h"
#include "fuzz_input.h"
#include "mbstring/compare.h"
#include "mbstring/lead_runs.h"
#include "page_end.h"
#include "reference/mbstring_reference.h"

namespace {

// Two strings at a time, each up to a few pages.
fuzz::page_end &first_region()
{
    static fuzz::page_end region(3 * 4096);
    return region;
}
fuzz::page_end &second_region()
{
    static fuzz::page_end region(3 * 4096);
    return region;
}

std::string fitting(std::string text, const fuzz::page_end &region)
{
    if (text.size() > region.room())
        text.resize(region.room());
    return text;
}

// Accepts an occurrence at every step-th offset from phase on.
struct every_step {
    std::size_t step;
    std::size_t phase;
    static bool accepts(void *self, std::size_t offset) noexcept
    {
        const auto *rule = static_cast<const every_step *>(self);
        return offset % rule->step == rule->phase % rule->step;
    }
};

std::size_t first_accepted(const std::string &text, const std::string &pattern, const every_step &rule)
{
    for (std::size_t from = 0; from + pattern.size() <= text.size();) {
        const void *at = memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
        if (at == nullptr)
            break;
        const std::size_t offset = static_cast<std::size_t>(static_cast<const char *>(at) - text.data());
        if (every_step::accepts(const_cast<every_step *>(&rule), offset))
            return offset;
        from = offset + 1;
    }
    return wl::no_occurrence;
}

void check_byte_search(fuzz::input &in)
{
    const unsigned choice = in.byte();
    const std::string pattern = fitting(in.text(), second_region());
    const std::string text = fitting(in.text(), first_region());
    const std::size_t m = pattern.size();
    if (m < 2)
        return;
    const unsigned char *t = first_region().place(text);
    const unsigned char *p = second_region().place(pattern);
    const wl::probe_pair probes = wl::choose_probes(p, m);

    every_step rule{1 + choice % 4, choice / 4 % 4};
    const std::size_t expected = first_accepted(text, pattern, rule);
    for (const wl::block_scan_implementation &with : wl::block_scan_implementations())
        fuzz::check(wl::find_bytes(t, p, m, probes, {every_step::accepts, &rule}, with) == expected,
                    "byte search vs memmem");

    const wl::probe_scan scan{t, m, probes, p[probes.near], p[probes.far]};
    const std::size_t known = text.size();
    const std::size_t windows_end = known >= m ? known - m + 1 : 0;
    for (const std::size_t c : {std::size_t{0}, choice % (known + 1), windows_end / 2}) {
        const wl::scan_result scalar = wl::scan_bytes(scan, c, known);
        for (const wl::block_scan_implementation &with : wl::block_scan_implementations()) {
            const wl::scan_result step = with.scan(scan, c, known);
            fuzz::check(step.position >= c, "filter step went back");
            if (step.candidate) {
                fuzz::check(scalar.candidate && step.position == scalar.position, "filter step's candidate");
            } else {
                fuzz::check(step.position <= std::max(c, windows_end), "filter step stopped past the last window");
                fuzz::check(!scalar.candidate || scalar.position >= step.position, "filter step passed a candidate");
            }
        }
    }
}

// Every offset of a short text; the ends and a sample of a longer one.
std::vector<std::size_t> offsets(std::size_t n)
{
    std::vector<std::size_t> out;
    const std::size_t step = n <= 96 ? 1 : n / 32;
    for (std::size_t k = 0; k <= n; ++k)
        if (k < 32 || k + 32 > n || k % step == 0)
            out.push_back(k);
    return out;
}

void check_lead_runs(fuzz::input &in)
{
    const unsigned choice = in.byte();
    const std::string text = fitting(in.text(), first_region());
    const unsigned char *s = first_region().place(text);
    for (const std::size_t offset : offsets(text.size()))
        for (const std::size_t seen : {std::size_t{0}, offset - std::min<std::size_t>(offset, choice % 80)}) {
            std::size_t start = offset;
            while (start > seen && reference::is_lead(s[start - 1]))
                --start;
            for (const wl::lead_run_implementation &with : wl::lead_run_implementations()) {
                fuzz::check(wl::lead_run_start(s, seen, offset, with) == start, "lead run start vs walking back");
                const std::size_t stop = with.back_over(s, seen, offset);
                fuzz::check(stop >= start && stop <= offset, "lead run step stopped outside the run");
            }
        }
}

void check_compare(fuzz::input &in)
{
    const unsigned choice = in.byte();
    const bool fold = (choice & 1) != 0;
    const std::string a = fitting(in.text(), first_region());
    const std::string b = fitting(in.text(), second_region());
    const unsigned char *x = first_region().place(a);
    const unsigned char *y = second_region().place(b);
    const std::size_t shorter = std::min(a.size(), b.size());
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{1}, shorter, shorter + 1, std::size_t{choice >> 1}, wl::no_limit}) {
        const int expected =
            reference::compare(reinterpret_cast<const char *>(x), reinterpret_cast<const char *>(y), limit, fold);
        for (const wl::compare_implementation &with : wl::compare_implementations()) {
            fuzz::check(wl::compare_bytes(x, y, limit, fold, with) == expected, "comparison vs reference");
            const std::size_t equal = with.equal_prefix(x, y, limit, fold);
            fuzz::check(equal <= limit && equal <= shorter, "comparison step counted past a limit or a terminator");
            for (std::size_t i = 0; i < equal; ++i)
                fuzz::check((fold ? reference::fold(x[i]) : x[i]) == (fold ? reference::fold(y[i]) : y[i]),
                            "comparison step counted a difference");
        }
    }
}

// The conversions: the whole buffer after each implementation, and after a
// kernel step alone, against the scalar conversion.
template <class Implementation, class Convert, class Step>
void check_conversion(const std::string &text, std::span<const Implementation> implementations, Convert convert,
                      Step step, const char *what)
{
    fuzz::page_end &region = first_region();
    const std::string original = text + '\0';
    unsigned char *s = region.place(text);
    convert(s, implementations[0]);
    const std::string scalar = region.bytes(s);
    for (const Implementation &with : implementations) {
        s = region.place(text);
        convert(s, with);
        fuzz::check(region.bytes(s) == scalar, what);

        s = region.place(text);
        const auto [written, read] = step(s, text.size(), with);
        fuzz::check(written <= read && read <= text.size() + 1, "conversion step stopped outside the text");
        const std::string after = region.bytes(s);
        fuzz::check(after.compare(0, written, scalar, 0, written) == 0, "conversion step wrote other bytes");
        fuzz::check(after.compare(read, std::string::npos, original, read) == 0,
                    "conversion step wrote past where it stopped");
    }
}

struct step_result {
    std::size_t written;  // bytes of output, from the start
    std::size_t read;     // bytes of input taken, from the start
};

void check_euc(fuzz::input &in)
{
    const std::string text = fitting(in.text(), first_region());
    check_conversion(
        text, wl::euc_implementations(), [](unsigned char *s, const auto &with) { wl::euc_to_sjis(s, with); },
        [](unsigned char *s, std::size_t n, const wl::euc_implementation &with) {
            const std::size_t done = with.blocks(s, n);
            return step_result{done, done};
        },
        "EUC-JP conversion vs scalar");
}

void check_jis(fuzz::input &in)
{
    const std::string text = fitting(in.text(), first_region());
    check_conversion(
        text, wl::jis_implementations(), [](unsigned char *s, const auto &with) { wl::jis_text_to_sjis(s, with); },
        [](unsigned char *s, std::size_t n, const wl::jis_implementation &with) {
            const wl::jis_walk at = with.blocks({s, s, false, false}, s + n);
            return step_result{static_cast<std::size_t>(at.w - s), static_cast<std::size_t>(at.r - s)};
        },
        "7-bit JIS conversion vs scalar");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::input in(data, size);
    switch (in.byte() % 5) {
    case 0:
        check_byte_search(in);
        break;
    case 1:
        check_lead_runs(in);
        break;
    case 2:
        check_compare(in);
        break;
    case 3:
        check_euc(in);
        break;
    default:
        check_jis(in);
        break;
    }
    return 0;
}
