// What the event client tells its listeners: a send of queued events succeeded (type 1) or failed (type 2, with
// its error code), the events configuration arrived (type 3) or could not be had (type 4, with its error code).
// Events the client had to drop, its queue being full, are also not sent: type 2 with kEventsDropped, told at the
// first drop and then at each thousandth.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/notifications/NotificationSource.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API EventNotificationType {
    enum Enum : std::int32_t {
        EventsSent = 1,
        EventsNotSent = 2,
        ConfigReceived = 3,
        ConfigFailed = 4,
    };
};

struct CORSERVICES_API EventNotification : public RefCountedObject {
    // No error code.
    static constexpr std::int32_t kNoError = 2147483647;
    // The code of type 2 when events were dropped, the oldest first, because the queue held all it may.
    static constexpr std::int32_t kEventsDropped = 2822;

    EventNotification() : type(0), errorCode(kNoError) {}
    EventNotification(std::int32_t notificationType, std::int32_t code) : type(notificationType), errorCode(code) {}
    EventNotification(const EventNotification& other) : RefCountedObject(), type(other.type), errorCode(other.errorCode)
    {
    }
    EventNotification& operator=(const EventNotification& other)
    {
        type = other.type;
        errorCode = other.errorCode;
        return *this;
    }

    std::int32_t type;
    std::int32_t errorCode;
};

extern template class CORSERVICES_API NotificationSource<EventNotification>;

}  // namespace corservices
