// The library's own notifications about the notification connection, read by the host through the listeners of
// NotificationClient::createNotificationListenerCorServices: the connection's state changes and the events of the
// services that concern the library as a whole.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class Json;

struct CORSERVICES_API NotificationCorServicesType {
    enum Enum : std::int32_t {
        // The empty notification: what a pop gives when nothing is queued.
        Invalid = 0,
        // The connection is open (again).
        Connected = 1,
        // The connection ended; the library reconnects unless it was closed on purpose.
        Disconnected = 2,
        // A reconnection is under way after a loss or a maintenance notice.
        Reconnecting = 3,
        // Opening the connection failed for good (the retries are spent). Until a login or a resume opens one, the
        // club's views are read from the service at each read.
        ConnectionFailed = 4,
        // The services sent a new configuration; the content is the message.
        ConfigurationUpdated = 5,
        // The services go into maintenance; the connection is opened again later. The content is the message.
        Maintenance = 6,
    };

    NotificationCorServicesType& operator=(const NotificationCorServicesType&) { return *this; }
    NotificationCorServicesType& operator=(NotificationCorServicesType&&) { return *this; }
};

class CORSERVICES_API NotificationCorServices : public RefCountedObject {
public:
    NotificationCorServices();
    explicit NotificationCorServices(NotificationCorServicesType::Enum type, const String& content = String());
    NotificationCorServices(const NotificationCorServices& other);
    NotificationCorServices& operator=(const NotificationCorServices& other);
    ~NotificationCorServices() override;

    // The type text of a message received over the notification connection: its top-level "notificationType",
    // or its "type" when it has none; empty when it has neither as text.
    CORSERVICES_INTERNAL static String parseType(const Json& message);

    NotificationCorServicesType::Enum m_type;
    String m_content;
};

}  // namespace corservices
