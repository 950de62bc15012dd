// The window layer's translation of virtual-key codes into engine key codes, and back. Escape, the
// arrows, Shift, Control and F1 to F12 have engine codes of their own (500000 and up); every other
// key's engine code is its virtual-key code.
#pragma once

#include <cstdint>

uint32_t TranslateVirtualKey(uint32_t virtualKey);
// The virtual-key code of the first table entry with that engine code; any other code unchanged.
uint32_t EngineKeyToVirtualKey(uint32_t engineKey);
