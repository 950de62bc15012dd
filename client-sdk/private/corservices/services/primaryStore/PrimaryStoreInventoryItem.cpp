// The log form of a first-party inventory item.
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

#include "corservices/services/primaryStore/PrimaryStoreTypeText.h"

#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

const char* inventoryItemStateText(PrimaryStoreInventoryItem::InventoryItemState state)
{
    switch (state) {
    case PrimaryStoreInventoryItem::StateUndefined:
        return "Undefined";
    case PrimaryStoreInventoryItem::ReadyToUse:
        return "ReadyToUse";
    case PrimaryStoreInventoryItem::DownloadRequired:
        return "DownloadRequired";
    case PrimaryStoreInventoryItem::LicenceRequired:
        return "LicenceRequired";
    }
    return "";
}

}  // namespace

StringStream& operator<<(StringStream& stream, const PrimaryStoreInventoryItem& item)
{
    stream << "        ProductId: " << item.m_productId << endl;
    stream << "             Type: " << primaryStoreTypeText(item.m_type) << endl;
    stream << "   Obtained Dated: " << item.m_obtainedDate << endl;
    if (item.m_balance.isSpecified())
        stream << "          Balance: " << item.m_balance.value() << endl;
    stream << "            State: " << inventoryItemStateText(item.m_state) << endl;
    return stream;
}

}  // namespace corservices
