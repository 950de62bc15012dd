// The way from a server dialog's picker button to its pick menu: the button's name carries the kind
// of picker and the variable name the answer goes under. Game thread only.
#pragma once

class Entity;

// Opens the pick menu for a pressed "player_picker_", "confirm_item_picker_", "simple_item_picker_"
// or "item_picker_" button under `parent` (the dialog's parent); nothing for another name.
void OpenDialogPickMenu(Entity* button, Entity* parent);
