// A store notification handed to the host: an inventory change the services pushed over the notification connection
// (type 2), or the outcome of a first-party purchases update (type 3), with the whole message as JSON text.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/notifications/NotificationSource.h>
#include <corservices/core/types/String.h>
#include <corservices/services/secondaryStore/InventoryUpdatePrimaryStore.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API SecondaryStoreNotificationType {
    enum Enum : std::int32_t {
        Invalid = 0,
        // A "CS_CLIENT_SECONDARY_STORE_UPDATE" message of the notification connection.
        InventoryUpdate = 2,
        // The reply of a first-party purchases update, read with getInventoryUpdatePrimaryStore.
        PrimaryStoreUpdate = 3,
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

    // The first-party purchases update this notification carries (type 3): false, with what could be read, when
    // the content lacks "results" or "errors" or holds an element that cannot be read.
    bool getInventoryUpdatePrimaryStore(InventoryUpdatePrimaryStore& update) const;

    SecondaryStoreNotificationType::Enum m_type;
    String m_content;
};

extern template class CORSERVICES_API NotificationSource<SecondaryStoreNotification>;

}  // namespace corservices
