// One registration in one notification queue: the queue (kept alive by the listener) and the listener's id in it.
// Destroying the last reference ends the registration and drops whatever was still queued for it.
#pragma once

#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

template <class T>
class NotificationQueue;

template <class T>
class NotificationListener : public RefCountedObject {
public:
    NotificationListener(NotificationQueue<T>* queue, std::uint32_t id) : m_queue(queue), m_id(id) {}
    ~NotificationListener() override { m_queue->releaseListener(*this); }

    NotificationListener(const NotificationListener&) = delete;
    NotificationListener& operator=(const NotificationListener&) = delete;

    // The oldest notification queued for this listener as a new copy, null when there is none.
    SmartPtr<T> popNotification() { return m_queue->popNotification(m_id); }
    // Moves the oldest notification queued for this listener into `out`, without a copy on the heap; false when
    // there is none.
    bool takeNotification(T& out) { return m_queue->takeNotification(m_id, out); }
    // Counts what is queued without dropping expired entries first, so an entry that popNotification would drop
    // still counts here.
    bool isNotificationAvailable() const { return m_queue->getNotificationCount(m_id) != 0; }

    std::uint32_t getId() const { return m_id; }

private:
    SmartPtr<NotificationQueue<T>> m_queue;
    const std::uint32_t m_id;
};

}  // namespace corservices
