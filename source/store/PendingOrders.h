// Purchase reports waiting to reach the server, kept as the settings "order_<n>" of the
// application, and the store menu's presence.
#pragma once

#include <cstdint>
#include <string>

class VariantDB;

// Stores `report` as "order_<n>".
void StorePendingOrder(VariantDB& settings, int32_t number, const std::string& report);
// The first setting whose name starts with "order_": its number and text; false when none.
bool FindFirstPendingOrder(VariantDB& settings, int32_t* number, std::string* report);
// Whether the root entity has a descendant named "StoreMenu".
bool IsStoreMenuOpen();
