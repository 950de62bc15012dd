// The name of a keyboard key for the hotkey menus.
#pragma once

#include <cstdint>
#include <string>

// The key's name by its Windows virtual-key code; "[Error]" for a code that names no key.
std::string GetKeyName(uint32_t virtualKey);
