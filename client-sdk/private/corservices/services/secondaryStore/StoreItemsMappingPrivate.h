// The readers of the space's mapping from first-party products to store items. Keys match in any letter case.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/services/secondaryStore/StoreItemsMapping.h>

namespace corservices {

struct StoreItemsMappingPrivate {
    // False when a required key is missing or an item lacks its id or multiplier.
    static bool extractData(const Json& json, StoreItemsMapping& mapping);
    // The "mappings" of a reply, in order; false at the first mapping that cannot be read, keeping those before.
    static bool extractMappings(const Json& json, Vector<StoreItemsMapping>& mappings);
};

}  // namespace corservices
