#include "support/guarded.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace test {

guarded_buffer::guarded_buffer(std::size_t size, unsigned char fill) : size_(size)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t data_pages = (size + page - 1) / page;
    mapping_size_ = (data_pages + 1) * page;
    mapping_ = mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED)
        throw std::bad_alloc();
    char *guard = static_cast<char *>(mapping_) + data_pages * page;
    mprotect(guard, page, PROT_NONE);
    data_ = guard - size;
    std::memset(data_, fill, size);
}

guarded_buffer::~guarded_buffer()
{
    munmap(mapping_, mapping_size_);
}

guarded_string::guarded_string(std::string_view text) : guarded_buffer(text.size() + 1)
{
    std::memcpy(data(), text.data(), text.size());
    data()[text.size()] = '\0';
}

}  // namespace test
