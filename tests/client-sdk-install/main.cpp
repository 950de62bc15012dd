// A host of the installed services library: hands in its log and memory tables, uses the library's text, JSON,
// call handle, log switches and listener handle through the installed headers alone, and checks that every block
// the library took came back with the matching kind.
#include <corservices/core/containers/StringKeyMap.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/errors/AssertionHelper.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/log/LoggingHelper.h>
#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int g_live[4];
int g_inits;
int g_uninits;
int g_failedChecks;

void logInit(std::uint32_t)
{
    ++g_inits;
}

void memInit(std::uint32_t)
{
    ++g_inits;
}

void logUninit()
{
    ++g_uninits;
}

void memUninit()
{
    ++g_uninits;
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

// A notification type as the library's notifications are: counted, copyable, empty by default.
struct HostNote : corservices::RefCountedObject {
    int value = 0;
};

// Reads a document and builds one, each way through the library's JSON types.
const char* useJson()
{
    const corservices::Json document(R"({"Name":"host","values":[1,2.5,"x"]})");
    int first = 0;
    if (!document.isTypeObject() || document["name"].getValueString() != corservices::String("host") ||
        document["values"].getItemsCount() != 3 || !document["values"].getItems()[0].getValue(first) || first != 1)
        return "a parsed document reads differently";
    corservices::JsonWriter writer;
    writer["name"] = "host";
    writer["count"] = 3;
    writer["values"] = document["values"];
    writer["nested"]["flag"] = true;
    const corservices::String text = writer.renderContent(corservices::JsonWriter::Unformatted);
    if (std::strcmp(text.getUtf8(), R"({"name":"host","count":3,"values":[1,2.500000,"x"],"nested":{"flag":true}})") != 0)
        return "a built document renders differently";
    return nullptr;
}

// A call handle as every operation returns one: polled, copied, cancelled.
const char* useAsyncResult()
{
    corservices::AsyncResult<int> call("host call");
    const corservices::AsyncResult<int> copy = call;
    if (!call.isAvailable() || call.getResult() != 0 || !(copy == call) || call.wait(0))
        return "a new call handle reads differently";
    call.cancel();
    if (!copy.isCanceled() || !copy.hasFailed() || copy.getError().m_code != corservices::Errors::CANCELED)
        return "a cancelled call reads differently";
    return nullptr;
}

// The log switches (changing nothing before configureSdk) and a listener handle as a host keeps one before a
// client gives it a registration: copied, assigned, read for its id. Polling reaches a source's exported
// operations, which the library exports for the notification types its clients give out.
const char* useLogAndListener()
{
    corservices::LoggingHelper::setLevel(corservices::LogLevel::Debug);
    corservices::LoggingHelper::enableCategory(corservices::LogCategory::Core, corservices::EnableScope::CurrentSet);
    corservices::LoggingHelper::enableVerbose(false);
    corservices::ListenerHandler<HostNote> handle;
    corservices::ListenerHandler<HostNote> copy = handle;
    copy = corservices::ListenerHandler<HostNote>();
    if (static_cast<unsigned int>(handle) != 0 || static_cast<unsigned int>(copy) != 0)
        return "a listener handle without a registration has an id";
    return nullptr;
}

}  // namespace

int main()
{
    qel_log_dll_interface log{};
    log.pQelLogLibInit = &logInit;
    log.pQelLogLibUninit = &logUninit;
    qel_mem_dll_interface mem{};
    mem.pQelMemLibInit = &memInit;
    mem.pQelMemLibUninit = &memUninit;
    mem.pQelMemAlloc = &memAlloc;
    mem.pQelMemFree = &memFree;
    corservices::initializeQel(&log, &mem);
    corservices::AssertionHelper::registerCallback(&onFailedCheck);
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
    corservices::setupCJSON();
    for (const char* (*use)() : {&useJson, &useAsyncResult, &useLogAndListener}) {
        if (const char* failure = use())
            return fail(failure);
    }
    if (corservices::isCorServicesSdkInitialized())
        return fail("the library reports itself configured before configureSdk");
    // The host's end: the JSON node pools go, then both uninit slots are called.
    if (corservices::uninitializeSdk() != corservices::UninitializeResult::Success || g_uninits != 2)
        return fail("uninitializeSdk did not release the library");
    for (int kind = 1; kind <= 3; ++kind) {
        if (g_live[kind] != 0)
            return fail("a block of the JSON types or the call handle did not come back");
    }
    std::puts("install host: ok");
    return 0;
}
