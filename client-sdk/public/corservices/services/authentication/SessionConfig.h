// What the game hands over with a session creation besides the credentials: its telemetry parameters (custom data
// of the event session, unsent events of an earlier run), the notification types and spaces it listens to, the
// player's population data, and its first-party store inventory.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/notification/NotificationParams.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>

namespace corservices {

struct CORSERVICES_API SessionConfig {
    struct CORSERVICES_API EventsParms {
        explicit EventsParms(const Json& customData = Json("{}"), const String& previousEventSessions = String())
            : m_customData(customData), m_previousEventSessions(previousEventSessions)
        {
        }

        Json m_customData;
        String m_previousEventSessions;
    };

    using NotificationParams = corservices::NotificationParams;

    struct CORSERVICES_API PrimaryStoreParams {
        explicit PrimaryStoreParams(
            const Vector<PrimaryStoreInventoryItem>& inventoryItems = Vector<PrimaryStoreInventoryItem>())
            : m_inventoryItems(inventoryItems)
        {
        }

        Vector<PrimaryStoreInventoryItem> m_inventoryItems;
    };

    explicit SessionConfig(const EventsParms& eventsParms = EventsParms(),
                           const NotificationParams& notificationParams = NotificationParams(),
                           const DynamicPopulationCustomParams& populationParams = DynamicPopulationCustomParams(),
                           const PrimaryStoreParams& primaryStoreParams = PrimaryStoreParams())
        : m_eventsParms(eventsParms),
          m_notificationParams(notificationParams),
          m_dynamicPopulationCustomParams(populationParams),
          m_primaryStoreParams(primaryStoreParams)
    {
    }

    EventsParms m_eventsParms;
    NotificationParams m_notificationParams;
    DynamicPopulationCustomParams m_dynamicPopulationCustomParams;
    PrimaryStoreParams m_primaryStoreParams;
};

}  // namespace corservices
