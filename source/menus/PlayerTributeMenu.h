// The player tribute screen: the two lists of players the server honours, read-only, over the
// options menu. Game thread only.
#pragma once

class Entity;
class VariantList;

Entity* CreatePlayerTributeMenu(Entity* optionsMenu);
// "OnButtonSelected" of "Back"; item 1 the button.
void PlayerTributeMenuOnButton(VariantList* list);
