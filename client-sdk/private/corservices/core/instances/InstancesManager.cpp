// The single instances manager.
#include "corservices/core/instances/InstancesManager.h"

#include "corservices/core/errors/FatalError.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/LockChecker.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/core/threads/RunningThreadCount.h"

#include <corservices/core/memory/Allocation.h>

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
    // The instance is unreachable before its destruction starts, so nothing logs into a log being destroyed. The
    // scheduler's thread reads the instance: it ends first, once every job has ended.
    if (instance->getRefCount() == 1) {
        deleteObject(instance->m_scheduler, CORSERVICES_HERE);
        s_instance = nullptr;
    }
    instance->decRefCount();
}

InstancesManager::InstancesManager() : m_scheduler(nullptr)
{
    LockChecker::createGlobals();
}

InstancesManager::~InstancesManager()
{
    // Normally gone already (releaseInstance). Its shutdown cancels every job and waits until its queues are empty;
    // its locks need the lock checker until then.
    deleteObject(m_scheduler, CORSERVICES_HERE);
    LockChecker::destroyGlobals();
}

void InstancesManager::init()
{
    if (m_scheduler)
        return;
    resetRunningThreadCount();
    m_scheduler = newObject<Scheduler>(CORSERVICES_HERE, LockLevels::Execution);
}

Scheduler& InstancesManager::getScheduler()
{
    CORSERVICES_CHECK(m_scheduler != nullptr, "This method must be called AFTER initializeSdk and before uninitialize",
                      "m_scheduler != 0");
    if (!m_scheduler)
        fatalError("the library instance has no scheduler");
    return *m_scheduler;
}

String InstancesManager::getLocaleCode() const
{
    std::lock_guard<std::mutex> lock(m_localeCodeLock);
    return m_localeCode;
}

void InstancesManager::setLocaleCode(const String& code)
{
    std::lock_guard<std::mutex> lock(m_localeCodeLock);
    m_localeCode = code;
}

}  // namespace corservices
