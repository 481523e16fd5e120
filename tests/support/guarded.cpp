/*
 * Lays each buffer flush against the end of its accessible pages and makes the page behind it
 * inaccessible. The platform helpers map, protect and release memory; the constructor works out
 * the layout from the page size, and the destructor releases the whole mapping, guard page
 * included.
 */
#include "support/guarded.h"

#include <cstring>
#include <new>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace test {

namespace {

#ifdef _WIN32
std::size_t page_size()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}
void *map_pages(std::size_t size) { return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }
void protect_page(void *page, std::size_t size)
{
    DWORD old;
    VirtualProtect(page, size, PAGE_NOACCESS, &old);
}
void unmap_pages(void *mapping, std::size_t) { VirtualFree(mapping, 0, MEM_RELEASE); }
#else
std::size_t page_size() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }
void *map_pages(std::size_t size)
{
    void *mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not as null; with this change the constructor's null
    // test serves both platforms.
    return mapping == MAP_FAILED ? nullptr : mapping;
}
void protect_page(void *page, std::size_t size) { mprotect(page, size, PROT_NONE); }
void unmap_pages(void *mapping, std::size_t size) { munmap(mapping, size); }
#endif

}  // namespace

guarded_buffer::guarded_buffer(std::size_t size, unsigned char fill) : size_(size)
{
    const std::size_t page = page_size();
    // Rounds up: with 4096-byte pages, 12 bytes take one page and 4097 take two. Size 0 takes
    // none, which leaves the guard page as the whole mapping.
    const std::size_t data_pages = (size + page - 1) / page;
    mapping_size_ = (data_pages + 1) * page;
    mapping_ = map_pages(mapping_size_);
    if (mapping_ == nullptr)
        throw std::bad_alloc();
    char *guard = static_cast<char *>(mapping_) + data_pages * page;
    protect_page(guard, page);
    data_ = guard - size;
    std::memset(data_, fill, size);
}

guarded_buffer::~guarded_buffer() { unmap_pages(mapping_, mapping_size_); }

guarded_string::guarded_string(std::string_view text) : guarded_buffer(text.size() + 1)
{
    std::memcpy(data(), text.data(), text.size());
    data()[text.size()] = '\0';
}

}  // namespace test
