// The host's handle on one listener of a notification source. The host polls it: is a notification available,
// pop the oldest one. Copies share one registration and one stream of notifications; the last copy to go ends
// the registration. A handle whose source is gone, and a handle made without arguments, report nothing available
// and pop the empty notification. Header-only: it runs in the host and reaches the source only through the
// source's exported operations.
#pragma once

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/notifications/ListenerHandlerInternal.h>

#include <cstdint>

namespace corservices {

template <class T>
class NotificationSource;

template <class T>
class ListenerHandler {
public:
    // An empty handle: no source, id 0.
    ListenerHandler() = default;
    // A handle on the registration `id` of `source`. When its shared state cannot be allocated the handle is
    // empty; the source checks for that.
    ListenerHandler(NotificationSource<T>* source, std::uint32_t id)
        : m_internal(new ListenerHandlerInternal<T>(source, id, source->m_status))
    {
    }

    bool isNotificationAvailable() const
    {
        return m_internal.isValid() &&
               m_internal->callSource(false, [this](const NotificationSource<T>& source) {
                   return source.isNotificationAvailable(*this);
               });
    }

    // The oldest notification queued for this handle, or the empty notification of T.
    T popNotification()
    {
        if (!m_internal.isValid())
            return T();
        return m_internal->callSource(T(), [this](NotificationSource<T>& source) { return source.popNotification(*this); });
    }

    // The handle id; 0 for an empty handle.
    operator unsigned int() const { return m_internal.isValid() ? m_internal->getId() : 0; }

private:
    friend class NotificationSource<T>;

    bool hasSharedState() const { return m_internal.isValid(); }

    SmartPtr<ListenerHandlerInternal<T>> m_internal;
};

}  // namespace corservices
