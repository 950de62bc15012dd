// Installing and releasing the host's tables, and the library's answers about its lifetime.
#include <corservices/core/host/Lifetime.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/host/QelLogSlots.h"
#include "corservices/core/host/QelMemSlots.h"
#include "corservices/core/json/JsonNodesPoolManager.h"
#include "corservices/core/log/EventLog.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr std::uint32_t kLogInitValue = 400;
constexpr std::uint32_t kMemInitValue = 500;
// The library's iterator debug level; a host built with another one would share containers laid out differently.
constexpr std::uint32_t kIteratorDebugLevel = 0;

// Nodes handed out and not returned: JSON values somebody still holds.
bool areJsonNodesInUse()
{
    const std::uint64_t capacity =
        std::uint64_t{JsonNodesPoolManager::getNumberOfPools()} * JsonNodesPoolManager::getDefaultPoolSize();
    return capacity > JsonNodesPoolManager::getTotalNumberOfFreeNodes();
}

}  // namespace

EventLog* g_testEventLog = nullptr;

void initializeQel(const qel_log_dll_interface* logInterface, const qel_mem_dll_interface* memInterface)
{
    const bool logReady = logInterface && logInterface->pQelLogLibInit;
    const bool memReady = memInterface && memInterface->pQelMemLibInit;
    CORSERVICES_CHECK(logReady, "The qel log interface must have been populated.",
                      "logInterface->pQelLogLibInit != 0");
    CORSERVICES_CHECK(memReady, "The qel mem interface must have been populated.",
                      "memInterface->pQelMemLibInit != 0");
    // Half a host is no host: install nothing rather than a log without memory or the reverse.
    if (!logReady || !memReady)
        return;
    QelLogSetInterface(logInterface);
    QelMemSetInterface(memInterface);
    QelLogLibInit(kLogInitValue);
    QelMemLibInit(kMemInitValue);
}

UninitializeResult::Enum uninitializeSdk()
{
    const UninitializeResult::Enum released = InstancesManager::releaseInstance();
    if (released != UninitializeResult::Success)
        return released;
    deleteObject(g_testEventLog, CORSERVICES_HERE);
    // A reference of an earlier configure keeps the instance: it still logs, allocates and reads JSON through
    // what the host installed, which stays until the last release.
    if (InstancesManager::getInstanceNoCheck())
        return UninitializeResult::Success;
    // The pools go back to the host only once every node has come back: a value the host still holds would
    // otherwise point into freed memory.
    if (areJsonNodesInUse())
        return UninitializeResult::PendingJobs;
    JsonNodesPoolManager::uninitialize();
    QelMemLibUninit();
    QelLogLibUninit();
    return UninitializeResult::Success;
}

bool isCorServicesSdkInitialized()
{
    return InstancesManager::getInstanceNoCheck() != nullptr;
}

void verifyDefineMismatch(std::uint32_t debugIteratorLevel)
{
    CORSERVICES_CHECK(debugIteratorLevel == kIteratorDebugLevel,
                      "SDK & engine must have the same iterator debug level.Either change your iterator level or change "
                      "the iterator level with the sdk custom flags.",
                      "sdkIteratorLevel == debugIteratorLevel");
}

}  // namespace corservices
