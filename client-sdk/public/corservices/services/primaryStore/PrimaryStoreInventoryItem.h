// One item of the player's first-party store inventory, as the game hands it in with its session configuration:
// the product, its kind, when it was obtained, its balance when it is a consumable, and its state.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API PrimaryStoreInventoryItem {
    enum Type : std::int32_t {
        Undefined = 0,
        Consumable = 1,
        Durable = 2,
    };
    enum InventoryItemState : std::int32_t {
        StateUndefined = 0,
        ReadyToUse = 1,
        DownloadRequired = 2,
        LicenceRequired = 3,
    };

    PrimaryStoreInventoryItem() : m_type(Undefined), m_state(StateUndefined) {}
    PrimaryStoreInventoryItem(const String& productId, Type type, InventoryItemState state)
        : m_productId(productId), m_type(type), m_state(state)
    {
    }

    String m_productId;
    Type m_type;
    DateTime m_obtainedDate;
    Optional<std::uint32_t> m_balance;
    InventoryItemState m_state;
};

}  // namespace corservices
