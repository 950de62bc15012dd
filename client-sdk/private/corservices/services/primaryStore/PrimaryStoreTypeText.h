// The name of a first-party product kind in log lines; empty for a value outside the kinds.
#pragma once

#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

namespace corservices {

inline const char* primaryStoreTypeText(PrimaryStoreItemType type)
{
    switch (type) {
    case PrimaryStoreInventoryItem::Undefined:
        return "Undefined";
    case PrimaryStoreInventoryItem::Consumable:
        return "Consumable";
    case PrimaryStoreInventoryItem::Durable:
        return "Durable";
    }
    return "";
}

}  // namespace corservices
