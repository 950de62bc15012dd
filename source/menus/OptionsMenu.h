// The options menu: sound volumes, graphic detail, full screen and the other switches the player
// changes, each a setting saved in "save.dat"; it leads to the resolution menu and back to where it
// was opened from. The way back from the resolution menu is ReturnToOptionsMenu. Game thread only.
#pragma once

class Entity;
class Variant;
class VariantList;

// Builds "OptionsMenu" under `parent` and slides it in; `fromMainMenu` decides what Back returns to
// and how a change of screen mode is applied.
Entity* CreateOptionsMenu(Entity* parent, bool fromMainMenu);
// The same, sliding in only with `slideIn` (a menu laid out anew for a new size stands at once).
Entity* BuildOptionsMenu(Entity* parent, bool fromMainMenu, bool slideIn);
// The menu leaves as its Back leaves it (its choices saved and sent), for a session that was lost.
void CloseOptionsMenu(Entity* menu);
// The open options menu, found from the root; null when none is open.
Entity* GetOptionsMenu();
// "OnButtonSelected" of the menu's buttons and check boxes; item 1 is the entity.
void OptionsMenuOnButton(VariantList* list);
// The change slots of the sliders' "progress".
void OnSfxVolChanged(Variant* changed);
void OnMusicVolChanged(Variant* changed);
void OnStartVolChanged(Variant* changed);
void OnGraphicDetailChanged(Variant* changed);
// The rebuild queued by the menu itself; its list as ReturnToOptionsMenu's.
void RecreateOptionsMenu(VariantList* list);
// Item 0 the from-main-menu flag, item 1 the flag of a screen mode the player chose in the menu (unset
// items count as 0), item 2 (when set) the scroll place the new menu takes, item 3 set for a menu laid
// out anew for a new window size (it does not slide in). In game a chosen mode makes the game
// reconnect (reported in the console); otherwise the options menu is built again for the same origin.
void ReturnToOptionsMenu(VariantList* list);
// The open options menu after the interface offsets changed: its rows move to the new left x, Back
// to its own place, and the appearance grids are laid out again. Nothing without an open menu.
void RelayoutOptionsMenu();
