// The characters of the US keyboard layout: what a key gives with Shift, Caps Lock and Ctrl, as
// the desktop system's key-to-character translation answers for that layout.
#pragma once

#include <cstdint>

namespace platform::window {

struct KeyModifiers {
    bool shift = false;
    bool capsLock = false;
    bool control = false;
};

// The character of the virtual key; 0 for a key that gives none (function keys, arrows, modifiers).
uint32_t UsLayoutCharacter(uint32_t virtualKey, KeyModifiers modifiers);

}  // namespace platform::window
