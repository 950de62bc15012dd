// The inventory search: a one-line box above the item grid (with the server's tabs) whose text
// narrows the grid to the items whose names contain it, the search switch that shows or hides it,
// and the grid's place below it. On touch platforms the panel is raised while the keyboard is open
// and lowered again when it closes. Game thread only; every operation finds its entities by name.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <string>

class Entity;
class Variant;
class VariantList;

// Builds the box in the panel's background at `position` with the inset `inset` beside a switch of
// `switchSize`; the room it takes above the grid goes to `heightOut`. Null when a part cannot be made.
Entity* CreateInventorySearchBox(CL_Vec2<float> position, float inset, CL_Vec2<float> switchSize, float* heightOut,
                                 Entity* background);
// Widens or narrows the search row and box to the panel's background after its width changed;
// `inset` is the one the box was built with.
void FitInventorySearchToPanel(Entity* background, float inset);
// The search switch: hides the box (emptying the search) or shows it.
void ToggleInventorySearch();
// Fades the box in or out (at once with `instant`) and, unless `keepLayout`, places the grid again.
void ShowInventorySearchBox(bool show, bool instant, bool keepLayout);
// Puts the grid's scroll area at `position` (lowered by the search room while the search box shows)
// with `size`, then fits the panel to the screen.
void PlaceInventoryScroll(Entity* scroll, bool searchShown, CL_Vec2<float> position, CL_Vec2<float> size);
// Empties the search filter and, when the search box exists, its text (showing the placeholder
// again) and closes its keyboard.
void ClearInventorySearchInput();
// Keeps what was typed as the box's placeholder and closes its keyboard (the filter stays).
void CloseInventorySearchKeyboard();

void OnInventorySearchTextChanged(Variant* text);
void OnInventorySearchKeyboardClosed(VariantList* list);
void RaiseInventoryForSearch(VariantList* list);
void LowerInventoryAfterSearch();
// Keeps the caret in view: moves the text by one character's width as `text` grows past the box.
void ScrollSearchTextToCaret(const std::string& text);
