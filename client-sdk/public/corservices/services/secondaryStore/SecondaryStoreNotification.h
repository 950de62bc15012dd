// A store notification handed to the host: an inventory change the services pushed over the notification connection
// (type 2), with the whole message as JSON text.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API SecondaryStoreNotificationType {
    enum Enum : std::int32_t {
        Invalid = 0,
        // A "CS_CLIENT_SECONDARY_STORE_UPDATE" message of the notification connection.
        InventoryUpdate = 2,
    };

    SecondaryStoreNotificationType& operator=(const SecondaryStoreNotificationType&) { return *this; }
    SecondaryStoreNotificationType& operator=(SecondaryStoreNotificationType&&) { return *this; }
};

class CORSERVICES_API SecondaryStoreNotification : public RefCountedObject {
public:
    // Type 0, no content.
    SecondaryStoreNotification();
    SecondaryStoreNotification(SecondaryStoreNotificationType::Enum type, const String& content);
    SecondaryStoreNotification(const SecondaryStoreNotification& other);
    SecondaryStoreNotification& operator=(const SecondaryStoreNotification& other);
    ~SecondaryStoreNotification() override;

    SecondaryStoreNotificationType::Enum m_type;
    String m_content;
};

}  // namespace corservices
