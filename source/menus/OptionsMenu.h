// The options menu: sound volumes, graphic detail, full screen and the other switches the player
// changes, each a setting saved in "save.dat"; it leads to the resolution menu and back to where it
// was opened from. The way back from the resolution menu is ReturnToOptionsMenu. A new window (a drag,
// full screen on or off, a mode chosen in the resolution menu) lays the menu out anew in its place at
// once, in the same session, scrolled where the player left it and with the screen over it (the
// hotkey or personal settings) built again with its boxes (OptionsSubScreens.h). In a world the menu,
// and the resolution and data-sharing menus it gives its place to, are screens over the world
// (ScreensOverWorld.h), which lay them out anew. Game thread only.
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
// The open options menu, found from the root, never one sliding out; null when none stays open.
Entity* GetOptionsMenu();
// "OnButtonSelected" of the menu's buttons and check boxes; item 1 is the entity.
void OptionsMenuOnButton(VariantList* list);
// The change slots of the sliders' "progress".
void OnSfxVolChanged(Variant* changed);
void OnMusicVolChanged(Variant* changed);
void OnStartVolChanged(Variant* changed);
void OnGraphicDetailChanged(Variant* changed);
// The resolution menu's way back: item 0 the from-main-menu flag (unset counts as 0). The options menu
// is built again for the same origin and slides in; in a world it stands in the resolution menu's stead.
void ReturnToOptionsMenu(VariantList* list);
// The resolution menu of a world leaves for a session that was lost: it slides away, the options not
// built again.
void LeaveResolutionMenuOverWorld(Entity* menu);
// The open options menu after the interface offsets changed: its rows move to the new left x, Back
// to its own place, and the appearance grids are laid out again. Nothing without an open menu.
void RelayoutOptionsMenu();
