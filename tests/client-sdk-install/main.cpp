// A host of the installed services library: hands in its log and memory tables, uses the library, and checks
// that every block the library took came back with the matching kind.
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/memory/ContainerAllocator.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int g_live[4];
int g_inits;

void logInit(std::uint32_t)
{
    ++g_inits;
}

void memInit(std::uint32_t)
{
    ++g_inits;
}

void* memAlloc(std::uint32_t size, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t kind, const char*,
               const char*, std::uint32_t, std::uint64_t)
{
    if (kind >= 1 && kind <= 3)
        ++g_live[kind];
    return std::malloc(size == 0 ? 1 : size);
}

void memFree(void* block, std::uint32_t kind, const char*, std::uint32_t)
{
    if (!block)
        return;
    if (kind >= 4 && kind <= 6)
        --g_live[kind - 3];
    std::free(block);
}

int fail(const char* what)
{
    std::fprintf(stderr, "install host: %s\n", what);
    return 1;
}

}  // namespace

int main()
{
    qel_log_dll_interface log{};
    log.pQelLogLibInit = &logInit;
    qel_mem_dll_interface mem{};
    mem.pQelMemLibInit = &memInit;
    mem.pQelMemAlloc = &memAlloc;
    mem.pQelMemFree = &memFree;
    corservices::initializeQel(&log, &mem);
    if (g_inits != 2)
        return fail("initializeQel did not call both init slots");

    {
        std::vector<int, corservices::ContainerAllocator<int>> numbers;
        for (int i = 0; i < 100; ++i)
            numbers.push_back(i);
        if (g_live[corservices::AllocationKind::ContainerAllocation] != 1)
            return fail("container storage did not come from the host");
    }
    for (int kind = 1; kind <= 3; ++kind) {
        if (g_live[kind] != 0)
            return fail("a block went back with the wrong kind or not at all");
    }
    if (corservices::isCorServicesSdkInitialized())
        return fail("the library reports itself configured before configureSdk");
    std::puts("install host: ok");
    return 0;
}
