// The thread-safe fan-out store under every notification stream: one first-in-first-out list per registered
// listener, all guarded by the queue's own lock. A push appends a copy to every list; a pop takes the oldest entry
// of one list. Entries older than the queue's expiry are dropped at every push and pop, for all listeners; that
// expiry is the only bound on a list.
#pragma once

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/notifications/NotificationListener.h"
#include "corservices/core/notifications/NotificationQueueEntry.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Queue.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace corservices {

template <class T>
class NotificationQueue : public RefCountedObject {
public:
    static constexpr std::uint64_t DefaultExpiryMilliseconds = 60000;

    explicit NotificationQueue(std::uint64_t expiryMilliseconds = DefaultExpiryMilliseconds)
        : m_expiry(expiryMilliseconds), m_lock("NotificationEventHandler", LockLevels::Innermost), m_nextListenerId(0)
    {
    }

    NotificationQueue(const NotificationQueue&) = delete;
    NotificationQueue& operator=(const NotificationQueue&) = delete;

    // A new listener that receives what is pushed from now on; null when it cannot be allocated.
    SmartPtr<NotificationListener<T>> registerListener()
    {
        ScopedCS guard(m_lock);
        return registerListenerUnlocked();
    }

    // The same without the lock, for a creator whose queue no other thread can see yet.
    SmartPtr<NotificationListener<T>> registerListenerUnlocked()
    {
        const std::uint32_t id = chooseListenerId();
        m_listeners[id];
        NotificationListener<T>* listener = newObject<NotificationListener<T>>(CORSERVICES_HERE, this, id);
        if (listener == nullptr) {
            m_listeners.erase(id);
            return SmartPtr<NotificationListener<T>>();
        }
        return SmartPtr<NotificationListener<T>>(listener);
    }

    // Ends the listener's registration with everything still queued for it; nothing when it is not registered.
    void releaseListener(const NotificationListener<T>& listener)
    {
        ScopedCS guard(m_lock);
        m_listeners.erase(listener.getId());
    }

    // A copy for every registered listener; dropped when there is none.
    void pushNotification(const T& notification) { pushNotifications(&notification, 1); }

    // A copy of each of `count` notifications, in their order, for every registered listener: one entry of the
    // lock, one look at the clock and one expiry sweep for the whole batch.
    void pushNotifications(const T* notifications, std::size_t count)
    {
        if (count == 0)
            return;
        ScopedCS guard(m_lock);
        removeExpiredNotifications();
        const std::uint64_t now = ClockSteady::getTimeMilli();
        for (auto& [id, entries] : m_listeners) {
            for (std::size_t i = 0; i < count; ++i)
                entries.push_back(NotificationQueueEntry<T>{notifications[i], now});
        }
    }

    // The oldest notification of the listener as a new copy; null when there is none. When the copy cannot be
    // allocated the entry is still taken, so a notification that cannot be copied does not block the ones behind.
    SmartPtr<T> popNotification(unsigned int listenerId)
    {
        ScopedCS guard(m_lock);
        removeExpiredNotifications();
        const auto found = m_listeners.find(listenerId);
        if (found == m_listeners.end() || found->second.empty())
            return SmartPtr<T>();
        T* copy = newObject<T>(CORSERVICES_HERE, found->second.front().notification);
        found->second.pop_front();
        return SmartPtr<T>(copy);
    }

    // Moves the listener's oldest notification into `out`; false when there is none. For readers that poll often,
    // so that a read costs no allocation.
    bool takeNotification(unsigned int listenerId, T& out)
    {
        ScopedCS guard(m_lock);
        removeExpiredNotifications();
        const auto found = m_listeners.find(listenerId);
        if (found == m_listeners.end() || found->second.empty())
            return false;
        out = std::move(found->second.front().notification);
        found->second.pop_front();
        return true;
    }

    // What is queued for the listener, expired entries included; 0 for a listener that is not registered.
    std::uint32_t getNotificationCount(unsigned int listenerId) const
    {
        ScopedCS guard(m_lock);
        const auto found = m_listeners.find(listenerId);
        return found == m_listeners.end() ? 0 : static_cast<std::uint32_t>(found->second.size());
    }

    std::uint64_t getExpiry() const { return m_expiry; }

private:
    // Ids go up one by one and skip those still registered, so an id comes back only after the counter has
    // wrapped and its earlier holder has gone.
    std::uint32_t chooseListenerId()
    {
        while (m_listeners.count(m_nextListenerId) != 0)
            ++m_nextListenerId;
        return m_nextListenerId++;
    }

    // Lists are oldest first, so the expired entries of each are a run at its front. An entry exactly as old as
    // the expiry stays.
    void removeExpiredNotifications()
    {
        for (auto& [id, entries] : m_listeners) {
            if (entries.empty())
                continue;
            const std::uint64_t now = ClockSteady::getTimeMilli();
            std::uint32_t expired = 0;
            while (expired < entries.size() && now - entries[expired].pushTime > m_expiry)
                ++expired;
            if (expired == 0)
                continue;
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::CoreNotification,
                            "Removing " << expired << " expired notification(s) from the queue.");
            entries.erase(entries.begin(), entries.begin() + expired);
        }
    }

    const std::uint64_t m_expiry;
    mutable CriticalSection m_lock;
    Map<std::uint32_t, Queue<NotificationQueueEntry<T>>> m_listeners;
    std::uint32_t m_nextListenerId;
};

}  // namespace corservices
