// The pause menu the HUD's MENU button or the back key opens in a world: a dimmed layer that takes
// every touch, a column of text buttons on a brown panel (leave the world, respawn, options, the
// BramID or store entry, support, account security, back) and the current world's name. A button
// sends one client action, opens another menu or only closes the pause menu.
#pragma once

class Entity;
class GameLogicComponent;
class VariantList;

// Builds "PauseMenu" under the parent and returns its "PauseMenuSub"; null for a null parent, and
// when the build stops early (no game logic or local player: the dimmed layer stays without buttons).
Entity* CreatePauseMenu(Entity* parent);
// Whether the player has a pause menu to open: one with no local player (a world the item records ended,
// its next not come) would be a dimmed layer without buttons, so the HUD's menu button and the back key
// open none then, with a log line.
bool PauseMenuHasAPlayer(const GameLogicComponent& logic);
// Fades the given "PauseMenu" out with its buttons disabled and deletes it 500 ms later.
void KillPauseMenu(Entity* menu);
// For a new size of the screen: the open pause menu (the same entity) covers the screen and lays its
// column out anew, with the buttons and captions it shows, those off still off; a question over it
// stays. A menu fading away is left to go.
void LayOutPauseMenuForScreen();
// Closes the pause menu under the root entity, slides the inventory panel and the console back and
// brings the chat handle back to the top.
void ClosePauseMenu();
bool IsPauseMenuOpen();
bool IsPauseMenuClosed();
// The "OnButtonSelected" handler of every pause-menu button; item 1 is the button.
void OnPauseMenuButton(VariantList* list);
