// The exported construction and destruction of a source's shared status, and its registry lock.
#include <corservices/core/notifications/NotificationSourceStatus.h>

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

NotificationSourceStatus::NotificationSourceStatus(StatusType::Enum status)
    : m_status(status),
      m_registryLock(
          newObject<CriticalSection>(CORSERVICES_HERE, "NotificationSourceRegistry", LockLevels::NotificationRegistry))
{
    if (m_registryLock == nullptr)
        failOutOfMemory(sizeof(CriticalSection), CORSERVICES_HERE);
}

NotificationSourceStatus::~NotificationSourceStatus()
{
    deleteObject(m_registryLock, CORSERVICES_HERE);
}

void NotificationSourceStatus::lockRegistry() const
{
    m_registryLock->enter();
}

void NotificationSourceStatus::unlockRegistry() const
{
    m_registryLock->leave();
}

}  // namespace corservices
