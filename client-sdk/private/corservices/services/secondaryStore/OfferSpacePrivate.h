// The readers of store offers from the offer replies: the offer, its fixed items, its dynamic item groups and their
// candidates. Keys match in any letter case.
#pragma once

#include <corservices/core/json/Json.h>
#include <corservices/services/secondaryStore/OfferSpace.h>

namespace corservices {

struct OfferSpacePrivate {
    // True when every required key was there, both ids are valid and every date given is one.
    static bool extractData(const Json& json, OfferSpace& offer);
};

struct OfferElementPrivate {
    // Always true: an element without an item id is kept with an invalid one.
    static bool extractData(const Json& json, OfferElement& element);
};

struct OfferDynamicItemsGroupPrivate {
    static bool extractData(const Json& json, OfferDynamicItemsGroup& group);
};

struct OfferPossibleItemPrivate {
    static bool extractData(const Json& json, OfferPossibleItem& item);
};

}  // namespace corservices
