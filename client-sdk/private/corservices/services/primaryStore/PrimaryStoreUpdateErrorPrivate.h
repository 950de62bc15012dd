// The reader of one error element of a first-party products update reply. Keys match in any letter case.
#pragma once

#include <corservices/core/json/Json.h>
#include <corservices/services/primaryStore/PrimaryStoreUpdateError.h>

namespace corservices {

struct PrimaryStoreUpdateErrorPrivate {
    // False unless both texts are there.
    static bool extractData(const Json& json, PrimaryStoreUpdateError& error);
};

}  // namespace corservices
