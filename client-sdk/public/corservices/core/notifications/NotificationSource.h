// The face of one notification stream shown to the host. A service client owns one source per notification type
// it produces and hands the host listener handles made by createListener; every handle receives its own copy of
// each notification pushed while it is registered, and drains its copies oldest first by polling. The library
// never calls the host back.
//
// The bodies of the operations are the library's own (NotificationSourceImpl.h); the library instantiates and
// exports them for each notification type it gives the host.
#pragma once

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/notifications/ListenerHandlerInternal.h>
#include <corservices/core/notifications/NotificationSourceStatus.h>

#include <cstdint>

namespace corservices {

template <class T>
class NotificationSourceInternal;

template <class T>
class NotificationSource {
public:
    // A new queue whose notifications wait at most 60000 ms, or `expiryMilliseconds`, for their listener.
    NotificationSource();
    explicit NotificationSource(std::uint64_t expiryMilliseconds);
    // Marks the shared status destroyed first, under the registry lock, so that handles stop reaching the source
    // (a handle's call already under way ends before), then ends every registration and lets the queue go once
    // nothing else holds it.
    ~NotificationSource();

    // A source owns its registry and its queue alone: a copy would share or double-free them.
    NotificationSource(const NotificationSource&) = delete;
    NotificationSource& operator=(const NotificationSource&) = delete;

    // Registers a new listener and returns the only handle to it. Handle ids run 0, 1, 2, ... and are not given
    // again while the source lives. An empty handle when the listener cannot be allocated.
    ListenerHandler<T> createListener();

    // The producer's side: the queue to push into, also shared with library code that pushes directly.
    CORSERVICES_INTERNAL NotificationSourceInternal<T>& getInternal() const { return *m_internal; }

private:
    friend class ListenerHandler<T>;
    friend class ListenerHandlerInternal<T>;

    // End the registration of a handle id, or of the handle's id; false when the id is not registered.
    bool releaseListener(const unsigned int& id);
    bool releaseListener(const ListenerHandler<T>& handle);
    bool isNotificationAvailable(const ListenerHandler<T>& handle) const;
    T popNotification(const ListenerHandler<T>& handle);

    SmartPtr<NotificationSourceStatus> m_status;
    NotificationSourceInternal<T>* m_internal;
};

}  // namespace corservices
