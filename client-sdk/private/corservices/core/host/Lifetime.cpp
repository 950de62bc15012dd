// Installing the host's tables, and the library's answer to whether it is initialised.
#include <corservices/core/host/Lifetime.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/host/QelLogSlots.h"
#include "corservices/core/host/QelMemSlots.h"
#include "corservices/core/instances/InstancesManager.h"

namespace corservices {

namespace {

constexpr std::uint32_t kLogInitValue = 400;
constexpr std::uint32_t kMemInitValue = 500;

}  // namespace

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

bool isCorServicesSdkInitialized()
{
    return InstancesManager::getInstanceNoCheck() != nullptr;
}

}  // namespace corservices
