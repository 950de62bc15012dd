// The inventory search as far as the panel and the tabs use it: the grid's place below the search
// room and the reset of the search. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

class Entity;

// Puts the grid's scroll area at `position` (lowered by the search room while the search box shows)
// with `size`, then fits the panel to the screen.
void PlaceInventoryScroll(Entity* scroll, bool searchShown, CL_Vec2<float> position, CL_Vec2<float> size);
// Empties the search filter and, when the search box exists, its text (showing the placeholder
// again) and closes its keyboard.
void ClearInventorySearchInput();
