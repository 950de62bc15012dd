// Primary store add-on records.
#include "corservices/services/event/types/EventInfoPlayerPrimaryStore.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

// Turns the primary store's products into the add-on list of one event. The list is built as
// finished JSON text during construction, with primaryStoreStatePair supplying the state field of
// an entry, and rendering just copies that text. The record therefore keeps no link to the
// products it was made from.
const char* primaryStoreStatePair(const PrimaryStoreInventoryItem& product)
{
    switch (product.m_state) {
    case PrimaryStoreInventoryItem::ReadyToUse:
        return ",\"state\":\"readyToUse\"";
    case PrimaryStoreInventoryItem::DownloadRequired:
        return ",\"state\":\"downloadRequired\"";
    case PrimaryStoreInventoryItem::LicenceRequired:
        return ",\"state\":\"licenceRequired\"";
    default:
        // An unexpected state is logged, but the product stays in the list with the state unknown.
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Event, "unknown state for item: " << product.m_productId);
        return ",\"state\":\"unknown\"";
    }
}

String primaryStoreAddOnsText(const Vector<PrimaryStoreInventoryItem>& products)
{
    StringStream stream;
    stream << "\"typeData\":{\"addOns\":[";
    bool first = true;
    for (const PrimaryStoreInventoryItem& product : products) {
        // Skipped products do not clear the first flag, so a consumable followed by A and B gives
        // one comma, between A and B.
        if (product.m_type == PrimaryStoreInventoryItem::Consumable)
            continue;
        // Product ids are the host's text: escaped so that each stays one JSON string.
        stream << (first ? "" : ",") << "{\"id\":\"" << escapedEventText(product.m_productId) << "\""
               << primaryStoreStatePair(product) << "}";
        first = false;
    }
    // With no products, or only consumables, the event still carries an empty addOns list.
    stream << "]},";
    return stream.getContent();
}

}  // namespace

EventInfoPlayerPrimaryStore::EventInfoPlayerPrimaryStore(const Vector<PrimaryStoreInventoryItem>& products)
    : EventInfoBase(EventType::PlayerPrimaryStore, buildEventName(EventType::PlayerPrimaryStore, String()), Json()),
      m_typeData(primaryStoreAddOnsText(products))
{
}

EventInfoBase* EventInfoPlayerPrimaryStore::clone() const
{
    return newObject<EventInfoPlayerPrimaryStore>(CORSERVICES_HERE, *this);
}

void EventInfoPlayerPrimaryStore::renderTypeData(StringStream& stream) const
{
    // The stored text already includes the typeData key and the closing comma.
    stream << m_typeData;
}

}  // namespace corservices
