// A string placed so that its terminator is the last byte before an
// inaccessible page: a read one byte past it faults at once, in any build,
// even where the read is a vector load that the sanitizer does not see
// byte by byte.  The bytes before the string are poisoned for
// AddressSanitizer, so a read before its start is caught there too.
//
// One mapping serves every input: mapping and protecting pages for each
// input would cost the fuzzer more than the kernels it runs.
#pragma once

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {

class page_end {
public:
    // Room for strings of up to capacity bytes, terminator included.
    explicit page_end(std::size_t capacity)
    {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t data_pages = (capacity + page - 1) / page;
        mapping_size_ = (data_pages + 1) * page;
        void *mapping = mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            std::abort();
        start_ = static_cast<unsigned char *>(mapping);
        end_ = start_ + data_pages * page;
        if (mprotect(end_, page, PROT_NONE) != 0)
            std::abort();
        ASAN_POISON_MEMORY_REGION(start_, static_cast<std::size_t>(end_ - start_));
    }
    page_end(const page_end &) = delete;
    page_end &operator=(const page_end &) = delete;
    ~page_end() { munmap(start_, mapping_size_); }

    // The longest text that fits, without its terminator.
    std::size_t room() const { return static_cast<std::size_t>(end_ - start_) - 1; }

    // Copies text (at most room() bytes) and its terminator against the
    // inaccessible page, and returns the copy; the previous one is gone.
    unsigned char *place(const std::string &text)
    {
        unsigned char *copy = end_ - text.size() - 1;
        ASAN_POISON_MEMORY_REGION(start_, static_cast<std::size_t>(end_ - start_));
        ASAN_UNPOISON_MEMORY_REGION(copy, text.size() + 1);
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        return copy;
    }

    // The bytes of the last copy, terminator included, as they are now.
    std::string bytes(const unsigned char *copy) const
    {
        return std::string(reinterpret_cast<const char *>(copy), static_cast<std::size_t>(end_ - copy));
    }

private:
    unsigned char *start_;
    unsigned char *end_;
    std::size_t mapping_size_;
};

}  // namespace fuzz
