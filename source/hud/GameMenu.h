// The game menu: the root of the world screen's GUI ("GameMenu" under "WorldSpecificGUI") while the
// player is in a world, with the world touch on the game logic and the chat input beside the
// console log; the back key (Escape) on it closes what is in front. Game thread only.
#pragma once

#include <memory>

class CustomInputComponent;
class Entity;
class VariantList;

// Set by the options menu when the touch controls are switched; the next game menu then puts the
// panels back at their default heights.
extern bool guiResetRequested;

// Builds "GameMenu" under `parent` (the GUI reset when asked, the world touch, the chat input, the
// back key) and returns it.
Entity* CreateGameMenu(Entity* parent);
// With a world on screen, builds its HUD (the console, the game menu) again for the screen's size and
// gives the world's view that size; the game and its menus in front stay as they are.
void LayOutWorldHudForScreen();
// Takes the world GUI down (the chat input, the game menu and the tool bar), unless it is to be
// kept; an open server dialog closes either way.
void KillWorldGUI(bool keepGameMenu);
// The back key: closes the keyboard of a focused text entry; leaves the newest screen to its own back
// key where it has one; else answers and closes an open server dialog, closes the pause menu or opens it.
void OnGameMenuBack(VariantList* list);

float GetConsoleWidth();
float GetInventoryUIScale();

std::unique_ptr<CustomInputComponent> MakeCustomInputComponent();
