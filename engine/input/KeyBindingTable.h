// The game's eight configurable hotkeys by id, in their fixed order, and where their keys are kept:
// the application's settings table, which the game attaches at start-up (until then a table of the
// engine's own holds them, so nothing depends on start-up order).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class HotkeyWrapper;
class VariantDB;

using KeyBindingTable = std::vector<std::pair<int32_t, std::shared_ptr<HotkeyWrapper>>>;

// Jump, Punch, Move Left, Move Right, Move Down, Pause Menu, Open Chat, Toggle Wrench (ids 1, 0,
// 2 to 7), in that order.
const KeyBindingTable& GetKeyBindingTable();
// The hotkey with that id; null for an id the table does not have.
std::shared_ptr<HotkeyWrapper> GetHotkey(int32_t id);

// The display name of a virtual-key code.
std::string GetVirtualKeyName(uint32_t virtualKey);

// Null puts the engine's own table back.
void SetHotkeySettings(VariantDB* settings);
VariantDB* GetHotkeySettings();
