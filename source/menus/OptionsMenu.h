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
// The open options menu, found from the root; null when none is open.
Entity* GetOptionsMenu();
// "OnButtonSelected" of the menu's buttons and check boxes; item 1 is the entity.
void OptionsMenuOnButton(VariantList* list);
// The change slots of the sliders' "progress".
void OnSfxVolChanged(Variant* changed);
void OnMusicVolChanged(Variant* changed);
void OnStartVolChanged(Variant* changed);
void OnGraphicDetailChanged(Variant* changed);
// Item 0 the from-main-menu flag: in game the connection is made again (which rebuilds every menu
// at the new size); otherwise a new options menu is built under the root.
void RecreateOptionsMenu(VariantList* list);
// Item 0 the from-main-menu flag, item 1 the resolution-changed flag (unset items count as 0), item 2
// (when set) the scroll place the new menu takes. In game a changed resolution makes the game
// reconnect (reported in the console); otherwise the options menu is built again for the same origin.
void ReturnToOptionsMenu(VariantList* list);
// The open options menu after the interface offsets changed: its rows move to the new left x, Back
// to its own place, and the appearance grids are laid out again. Nothing without an open menu.
void RelayoutOptionsMenu();
