// The input menu: the invisible entity "InputMenu" that owns the program's one arcade input
// component. Keys and on-screen buttons become virtual key events there; it acts on the hotkeys
// (frame-rate display, hide mode, screenshot) and switches the key bindings off while a text field
// has the keyboard. Game thread only.
#pragma once

#include <string>

class ArcadeInputComponent;
class Entity;
class VariantList;

// Adds "InputMenu" under `parent` with its arcade input component and key bindings, and returns it.
Entity* CreateInputMenu(Entity* parent);
// The input menu's component; null before CreateInputMenu.
ArcadeInputComponent* GetArcadeInputComponent();
// Releases the keys the arcade input component holds, with release messages (none without one).
void ReleaseArcadeInputKeys();
// A virtual key event: item 0 the key code, item 1 the pressed state, item 2 the source's name.
void OnArcadeInputHotkeys(VariantList* list);
// A text field took (item 0 = 1) or released (0) the keyboard.
void OnKeyboardActive(VariantList* list);
// Switches every key binding of the arcade input on or off (desktop only).
void SetKeyBindingsActive(bool active);
// The path with a number before its extension, the first from 0 up for which no file exists.
std::string MakeUniqueFileName(const std::string& path);
// Saves a picture of the screen's size into the save folder, named after the world (or
// "BRAMBLIA"), and returns its path; empty, with the player told, when it could not be written.
std::string SaveScreenshot();
