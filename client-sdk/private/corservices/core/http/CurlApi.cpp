// libcurl's allocation callbacks on the host's memory interface. realloc needs the size of the old block, so each
// block carries a small header with its size in front of what libcurl sees; the header keeps libcurl's part
// aligned as the host's block is.
#include "corservices/core/http/CurlApi.h"

#include <corservices/core/memory/Allocation.h>

#include <curl/curl.h>

#include <cstddef>
#include <cstring>
#include <limits>

namespace corservices {

namespace {

struct CurlBlock;

constexpr std::size_t kHeaderSize = 16;
static_assert(kHeaderSize >= sizeof(std::size_t) && kHeaderSize % alignof(std::max_align_t) == 0,
              "the header keeps the block's alignment");

void* curlMalloc(size_t size)
{
    if (size > std::numeric_limits<std::uint32_t>::max() - kHeaderSize)
        return nullptr;
    void* block = allocate<CurlBlock>(size + kHeaderSize, DefaultAlignment, AllocationKind::ObjectAllocation,
                                      LibraryCategory, CORSERVICES_HERE);
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof(size));
    return static_cast<unsigned char*>(block) + kHeaderSize;
}

void curlFree(void* pointer)
{
    if (!pointer)
        return;
    void* block = static_cast<unsigned char*>(pointer) - kHeaderSize;
    freeBlock(block, AllocationKind::ObjectRelease, CORSERVICES_HERE);
}

void* curlRealloc(void* pointer, size_t size)
{
    if (!pointer)
        return curlMalloc(size);
    if (size == 0) {
        curlFree(pointer);
        return nullptr;
    }
    std::size_t oldSize;
    std::memcpy(&oldSize, static_cast<unsigned char*>(pointer) - kHeaderSize, sizeof(oldSize));
    void* grown = curlMalloc(size);
    if (!grown)
        return nullptr;
    std::memcpy(grown, pointer, oldSize < size ? oldSize : size);
    curlFree(pointer);
    return grown;
}

char* curlStrdup(const char* text)
{
    const std::size_t length = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(curlMalloc(length));
    if (copy)
        std::memcpy(copy, text, length);
    return copy;
}

void* curlCalloc(size_t count, size_t size)
{
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size)
        return nullptr;
    void* block = curlMalloc(count * size);
    if (block)
        std::memset(block, 0, count * size);
    return block;
}

}  // namespace

bool CurlApi::globalInit() const
{
    return curl_global_init_mem(CURL_GLOBAL_DEFAULT, &curlMalloc, &curlFree, &curlRealloc, &curlStrdup,
                                &curlCalloc) == CURLE_OK;
}

void CurlApi::globalCleanup() const
{
    curl_global_cleanup();
}

}  // namespace corservices
