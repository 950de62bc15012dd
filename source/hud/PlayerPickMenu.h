// The player pick menu a server dialog opens from its player picker: a caption "Select a player" at
// the top and a Cancel button at the bottom, with the world visible between them. The first avatar
// the player touches answers the dialog with the line varName|netID; Cancel brings the dialog back
// without an answer. Game thread only.
#pragma once

#include <string>

class Entity;
class VariantList;

// Builds "PlayerPick" under `parent` (the dialog's parent) and returns it; null without a parent or
// a game logic.
Entity* CreatePlayerPickMenu(Entity* parent, const std::string& varName);
void RemovePlayerPickMenu(Entity* picker);
// Item 1 is the Cancel button.
void OnPlayerPickCancel(VariantList* list);
// Item 0 is the touched avatar's net id.
void OnPlayerPickClicked(VariantList* list);
