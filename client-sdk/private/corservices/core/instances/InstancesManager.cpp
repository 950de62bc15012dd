// The single instances manager.
#include "corservices/core/instances/InstancesManager.h"

#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/locks/LockChecker.h>

namespace corservices {

InstancesManager* InstancesManager::s_instance = nullptr;

InstancesManager* InstancesManager::getInstance()
{
    CORSERVICES_CHECK(s_instance != nullptr,
                      "This method must be called AFTER initializeSdk and configureSdk and before uninitialize",
                      "s_instance != 0");
    return s_instance;
}

InstancesManager* InstancesManager::getInstanceNoCheck()
{
    return s_instance;
}

void InstancesManager::createInstance()
{
    if (!s_instance)
        s_instance = new InstancesManager;
    if (s_instance)
        s_instance->incRefCount();
}

void InstancesManager::releaseInstance()
{
    InstancesManager* instance = s_instance;
    if (!instance)
        return;
    // The instance is unreachable before its destruction starts, so nothing logs into a log being destroyed.
    if (instance->getRefCount() == 1)
        s_instance = nullptr;
    instance->decRefCount();
}

InstancesManager::InstancesManager()
{
    LockChecker::createGlobals();
}

InstancesManager::~InstancesManager()
{
    LockChecker::destroyGlobals();
}

}  // namespace corservices
