// A host of the installed services library: hands in its log and memory tables, uses the library, and checks
// that every block the library took came back with the matching kind.
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/containers/StringKeyMap.h>
#include <corservices/core/errors/SystemChecker.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int g_live[4];
int g_inits;
int g_failedChecks;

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

void onFailedCheck(const char*, const char*, unsigned int)
{
    ++g_failedChecks;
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
    corservices::SystemChecker::RegisterSystemCheckCallBack(&onFailedCheck);
    if (g_inits != 2)
        return fail("initializeQel did not call both init slots");

    {
        corservices::String greeting("hello");
        const corservices::String copy = greeting;
        greeting += u" w\u00f6rld";
        corservices::StringStream stream;
        stream << greeting.convertToUpperCase().getUtf8() << corservices::hex << 255;
        const corservices::Vector<corservices::String> words = copy.splitText(corservices::String("l"), 5);
        corservices::StringKeyMap<int> keys;
        keys[corservices::String("Key")] = 1;
        if (std::strcmp(copy.getUtf8(), "hello") != 0 || words.size() != 2 || keys.count("KEY") != 1)
            return fail("the library's text types do not work from a host");
        if (stream.getContent() != "HELLO W\xC3\xB6RLD0xff")
            return fail("the stream wrote something else");
        if (g_failedChecks != 2)
            return fail("upper-casing did not report the two bytes of a non-ASCII letter");
        if (g_live[corservices::AllocationKind::ObjectAllocation] == 0)
            return fail("string contents did not come from the host");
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
