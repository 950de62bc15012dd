// The store menu, as far as the game logic updates it: the three currency amounts in its header.
// The store builds the menu; until then there is no open store to update.
#pragma once

#include <cstdint>

void UpdateStoreMenuCurrencies(int32_t gems, int32_t tokens, int32_t eventCurrency);
