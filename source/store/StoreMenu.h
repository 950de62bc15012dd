// The store menu: a server-fed panel over the world, opened and refreshed by the server's
// "OnStoreRequest" with the store's mark-up. The tabbed layout (server protocol 92 and later, while
// the tabs switch is on) has a tab bar, a header with "SHOP", the player's currency counters and a
// close cross, and three columns of items; the classic layout has two columns of items and, at the
// bottom, a description area with "Buy" and "Back". A further request refreshes the open store's
// content (and tabs) in place. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class GameLogicComponent;

// "OnStoreRequest": a mark-up holding "enable_tabs" sets the tabs switch to whether it holds
// "enable_tabs|1"; the layout in use opens or refreshes the store under "WorldSpecificGUI". A request
// while a modal menu is open logs "Ignoring dialog request" (the tabbed store passes an open pause
// menu).
void HandleStoreRequest(GameLogicComponent* logic, const std::string& markup);
// The tabbed layout; the "StoreMenu" entity, or null when nothing could be built.
Entity* CreateStoreMenu(Entity* parent, const std::string& markup, int32_t gems, int32_t tokens,
                        int32_t dungeonTokens);
// The classic layout.
Entity* CreateClassicStoreMenu(Entity* parent, const std::string& markup);
// The classic layout's description text and its "Buy" and "Back" buttons.
void CreateStoreDescriptionArea(Entity* container);
// The classic description; `entity` sits three levels below the store's container ("scroll_child").
// Nothing in the tabbed layout.
void SetStoreDescriptionText(Entity* entity, const std::string& text);
// Closes the open "StoreMenu" (nothing when there is none): the sound comes back, the panel closes
// and, in the tabbed layout, the HUD bar returns; the console handle moves to the top while the
// first-time state asks for it.
void KillStoreMenu();
// When sound effects are off: turns them on and resumes the world background's looping sound.
void RestoreStoreSound();
// For a new size of the screen: the open store is laid out anew in its container from the mark-up it
// shows, in the layout in use, with the player's page or item still chosen and without the opening's
// steps; what else stands in the container (a purchase's question) stays above it.
void LayOutStoreMenuForScreen();
