// The store menu, as far as the game session drives it: the server's store requests with the
// tabs switch and the modal test, the currency header, closing an open store and giving back the
// sound a store offer silenced. The store's pages (its mark-up, elements and buying) are not built
// in this client: a request that passes the modal test is accepted and shows nothing.
#pragma once

#include <cstdint>
#include <string>

class GameLogicComponent;

// "OnStoreRequest": a mark-up holding "enable_tabs" sets the tabs switch to whether it holds
// "enable_tabs|1"; a request while a modal menu is open logs "Ignoring dialog request" (the tabbed
// store passes an open pause menu).
void HandleStoreRequest(GameLogicComponent* logic, const std::string& markup);
void UpdateStoreMenuCurrencies(int32_t gems, int32_t tokens, int32_t eventCurrency);
// Closes the open "StoreMenu" (nothing when there is none): the sound comes back, the panel closes
// and, in the tabbed layout, the HUD bar returns; the console handle moves to the top while the
// first-time state asks for it.
void KillStoreMenu();
// When sound effects are off: turns them on and resumes the world background's ambient loop.
void RestoreStoreSound();
