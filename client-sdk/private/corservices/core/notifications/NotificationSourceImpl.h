// The bodies of NotificationSource's operations. Included where a source is instantiated: by the service client
// that owns the source (which exports the instance the host links against) and by library code and tests that
// make their own sources.
#pragma once

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/notifications/NotificationQueue.h"
#include "corservices/core/notifications/NotificationSourceInternal.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/notifications/NotificationSource.h>

namespace corservices {

template <class T>
NotificationSource<T>::NotificationSource() : NotificationSource(NotificationQueue<T>::DefaultExpiryMilliseconds)
{
}

template <class T>
NotificationSource<T>::NotificationSource(std::uint64_t expiryMilliseconds)
    : m_status(new (CORSERVICES_HERE) NotificationSourceStatus(NotificationSourceStatus::StatusType::Alive)),
      m_internal(nullptr)
{
    if (!m_status.isValid())
        failOutOfMemory(sizeof(NotificationSourceStatus), CORSERVICES_HERE);
    m_internal = newObject<NotificationSourceInternal<T>>(CORSERVICES_HERE, expiryMilliseconds, *m_status);
    if (m_internal == nullptr)
        failOutOfMemory(sizeof(NotificationSourceInternal<T>), CORSERVICES_HERE);
}

template <class T>
NotificationSource<T>::~NotificationSource()
{
    {
        const NotificationSourceStatus::RegistryGuard guard(*m_status);
        m_status->setStatus(NotificationSourceStatus::StatusType::Destroyed);
    }
    deleteObject(m_internal, CORSERVICES_HERE);
}

template <class T>
ListenerHandler<T> NotificationSource<T>::createListener()
{
    const SmartPtr<NotificationListener<T>> listener = m_internal->getQueue()->registerListener();
    if (!listener.isValid()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::CoreNotification,
                        "No memory for a new notification listener.");
        return ListenerHandler<T>();
    }
    const std::uint32_t id = m_internal->addListener(listener);
    ListenerHandler<T> handle(this, id);
    if (!handle.hasSharedState()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::CoreNotification,
                        "No memory for a new notification listener handle.");
        releaseListener(id);
    }
    return handle;
}

template <class T>
bool NotificationSource<T>::releaseListener(const unsigned int& id)
{
    const SmartPtr<NotificationListener<T>> listener = m_internal->takeListener(id);
    if (!listener.isValid())
        return false;
    m_internal->getQueue()->releaseListener(*listener);
    return true;
}

template <class T>
bool NotificationSource<T>::releaseListener(const ListenerHandler<T>& handle)
{
    const unsigned int id = handle;
    return releaseListener(id);
}

template <class T>
bool NotificationSource<T>::isNotificationAvailable(const ListenerHandler<T>& handle) const
{
    const SmartPtr<NotificationListener<T>> listener = m_internal->findListener(handle);
    return listener.isValid() && listener->isNotificationAvailable();
}

template <class T>
T NotificationSource<T>::popNotification(const ListenerHandler<T>& handle)
{
    const SmartPtr<NotificationListener<T>> listener = m_internal->findListener(handle);
    if (!listener.isValid())
        return T();
    const SmartPtr<T> notification = listener->popNotification();
    return notification.isValid() ? T(*notification) : T();
}

}  // namespace corservices
