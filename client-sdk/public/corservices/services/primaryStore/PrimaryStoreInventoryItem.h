// One item of the player's first-party store inventory, as the game hands it in with its session configuration or
// through the primary store client: the product, its kind, when it was obtained, its balance when it is a
// consumable, and its state. Two items are the same product when their ids are equal.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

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
    // A durable product.
    PrimaryStoreInventoryItem(const String& productId, InventoryItemState state)
        : m_productId(productId), m_type(Durable), m_state(state)
    {
    }
    // A consumable product with its balance.
    PrimaryStoreInventoryItem(const String& productId, InventoryItemState state, std::int32_t balance)
        : m_productId(productId), m_type(Consumable), m_balance(balance), m_state(state)
    {
    }

    bool operator==(const PrimaryStoreInventoryItem& other) const { return m_productId == other.m_productId; }
    bool operator<(const PrimaryStoreInventoryItem& other) const { return m_productId < other.m_productId; }

    String m_productId;
    Type m_type;
    DateTime m_obtainedDate;
    Optional<std::int32_t> m_balance;
    InventoryItemState m_state;
};

using PrimaryStoreItemType = PrimaryStoreInventoryItem::Type;

// For logs: one labelled line per field, the balance only when set.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const PrimaryStoreInventoryItem& item);

}  // namespace corservices
