// The library's record of one notification source: its queue, and the registry from handle id to the listener
// registered for that handle. The registry is guarded by the lock of the source's shared status, because the
// library's jobs poll their handles on the scheduler's thread while the host uses handles of the same source on
// its threads, and because that lock outlives the source: a handle holds it across its whole call on the source.
#pragma once

#include "corservices/core/notifications/NotificationListener.h"
#include "corservices/core/notifications/NotificationQueue.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/notifications/NotificationSourceStatus.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>
#include <utility>

namespace corservices {

template <class T>
class NotificationSourceInternal {
public:
    NotificationSourceInternal(std::uint64_t expiryMilliseconds, const NotificationSourceStatus& status)
        : m_queue(new (CORSERVICES_HERE) NotificationQueue<T>(expiryMilliseconds)), m_status(status), m_nextId(0)
    {
        if (!m_queue.isValid())
            failOutOfMemory(sizeof(NotificationQueue<T>), CORSERVICES_HERE);
    }

    // Ends every registration, then lets go of the queue, which lives on while others hold it.
    ~NotificationSourceInternal()
    {
        Registry registry;
        {
            const NotificationSourceStatus::RegistryGuard guard(m_status);
            registry.swap(m_registry);
        }
    }

    NotificationSourceInternal(const NotificationSourceInternal&) = delete;
    NotificationSourceInternal& operator=(const NotificationSourceInternal&) = delete;

    void pushNotification(const T& notification) { m_queue->pushNotification(notification); }
    const SmartPtr<NotificationQueue<T>>& getQueue() const { return m_queue; }

    // Stores `listener` under the next free handle id and returns that id. Ids only go up; after the counter
    // wraps, an id still registered is skipped rather than taken over.
    std::uint32_t addListener(const SmartPtr<NotificationListener<T>>& listener)
    {
        const NotificationSourceStatus::RegistryGuard guard(m_status);
        while (m_registry.count(m_nextId) != 0)
            ++m_nextId;
        const std::uint32_t id = m_nextId++;
        m_registry.emplace(id, listener);
        return id;
    }

    // The listener registered under `id`, or null.
    SmartPtr<NotificationListener<T>> findListener(std::uint32_t id) const
    {
        const NotificationSourceStatus::RegistryGuard guard(m_status);
        const auto found = m_registry.find(id);
        return found == m_registry.end() ? SmartPtr<NotificationListener<T>>() : found->second;
    }

    // Removes the registry entry of `id` and returns its listener, or null when there is none.
    SmartPtr<NotificationListener<T>> takeListener(std::uint32_t id)
    {
        const NotificationSourceStatus::RegistryGuard guard(m_status);
        const auto found = m_registry.find(id);
        if (found == m_registry.end())
            return SmartPtr<NotificationListener<T>>();
        SmartPtr<NotificationListener<T>> listener = found->second;
        m_registry.erase(found);
        return listener;
    }

private:
    using Registry = Map<std::uint32_t, SmartPtr<NotificationListener<T>>>;

    const SmartPtr<NotificationQueue<T>> m_queue;
    const NotificationSourceStatus& m_status;
    Registry m_registry;
    std::uint32_t m_nextId;
};

}  // namespace corservices
