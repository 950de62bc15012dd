// The hotkey settings menu: a primary and a secondary key box for each action of the key-binding
// table; duplicates and keys the chat takes are marked while the player types, and only Save stores
// the keys (as the settings the bindings follow). A Save refused for a clash says so and leaves the
// menu open with the player's keys. Opened over the options menu. Game thread only.
#pragma once

class Entity;
class VariantList;

Entity* CreateHotkeySettingsMenu(Entity* optionsMenu);
void HotkeyMenuOnBack(VariantList* list);
void HotkeyMenuOnSave(VariantList* list);
void HotkeyMenuOnClear(VariantList* list);
void HotkeyMenuOnReset(VariantList* list);
// True when no two shown key boxes of `menu` hold the same key and none holds a key the chat takes;
// clashing boxes are coloured red, and Save stores nothing (and keeps the menu open). Any key box
// changed runs it again over its menu.
bool ValidateHotkeyBoxes(Entity* menu);
