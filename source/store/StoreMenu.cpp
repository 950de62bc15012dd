// The store menu's currency header.
#include "source/store/StoreMenu.h"

void UpdateStoreMenuCurrencies(int32_t, int32_t, int32_t) {}
