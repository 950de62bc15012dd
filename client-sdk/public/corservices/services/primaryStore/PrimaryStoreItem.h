// One entry of a first-party store catalogue and the ways to buy it, for a host that shows its catalogue. The
// library fills none of them; it prints them for logs. Two entries are the same product when their ids are equal.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

namespace corservices {

struct CORSERVICES_API PrimaryStoreItemAvailability {
    // As shown to the player.
    String m_priceText;
    double m_priceNumber = 0.0;
    Optional<String> m_currency;
    // The store's offer reference; empty when there is none.
    String m_storeOffer;
};

struct CORSERVICES_API PrimaryStoreItem {
    bool operator==(const PrimaryStoreItem& other) const { return m_productId == other.m_productId; }
    bool operator<(const PrimaryStoreItem& other) const { return m_productId < other.m_productId; }

    String m_productId;
    String m_name;
    String m_description;
    PrimaryStoreItemType m_type = PrimaryStoreInventoryItem::Undefined;
    Vector<PrimaryStoreItemAvailability> m_availabilities;
};

// For logs: the entry's fields, then each availability numbered from 1.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const PrimaryStoreItem& item);

}  // namespace corservices
