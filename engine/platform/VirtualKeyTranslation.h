// Windows virtual-key codes to the engine's key codes: the keys the engine gives codes of its own
// (Escape, the arrows, Shift, Control, F1 to F12); every other key is its own code.
#pragma once

#include <cstdint>

inline constexpr uint32_t kEngineKeyEscape = 500000;

uint32_t TranslateVirtualKey(uint32_t virtualKey);
