// The inventory panel ("ItemsParent") and the console ("ConsoleGrab") as the two sliding blocks of
// the world screen: the panel's handle drags it, a tap switches it between a tall and the default
// height and a release snaps it (to its highest place, its default place or below the screen);
// menus and the server slide both blocks away and back. The resting places are kept in the layout
// record and the settings "defaultInventoryHeight" and "defaultLogHeight". Game thread only; every
// operation finds its entities by name and skips what is missing.
#pragma once

#include "engine/core/CL_Vec2.h"

class VariantList;

void HideInventoryAndConsole(bool keepConsole, bool keepInventory, bool disableDrag, bool hideTouchControls);
// The same with the blocks away at once, no slide: a HUD built anew under a screen that hides them
// never shows them.
void PutInventoryAndConsoleAway(bool keepConsole, bool keepInventory, bool disableDrag);
// A block hidden with its drag disabled comes back only with `clearDisabled` or `force`.
void RestoreInventoryAndConsole(bool keepConsole, bool keepInventory, bool clearDisabled, bool force);
// Slides the console and the panel to their saved places (`useSaved`) or to their start places.
void PlaceConsoleAndInventory(bool useSaved, bool altConsole);
void MoveInventoryToDefaultHeight();
// Moves a y close to the panel's default place (within one handle height) onto it; returns the
// correction applied.
float SnapInventoryToDefaultHeight(CL_Vec2<float>* point);
// Where the panel settles when let go with its top at `y`: never above fully open, hidden below the
// screen once within a handle's height of the bottom edge (`hidden`, when given, says so), on its
// default place when within a handle's height of it.
float SettledInventoryY(float y, bool* hidden);
// The panel's saved resting place, settled on this screen. A place saved on a screen of another
// height keeps its share of the screen's height, so a panel left closed is closed on the new screen
// too and its tool bar stands whole inside the window; the settings keep the place for this screen.
float RestingInventoryY();
void SetConsoleWidth(float width);

// The panel handle's drag, tap and release, and the panel's moves.
void OnInventoryGrabDrag(VariantList* list);
void OnInventoryGrabTap(VariantList* list);
void OnInventoryGrabRelease(VariantList* list);
void OnItemsParentMoved();
