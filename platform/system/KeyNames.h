// English names of keyboard keys by Windows virtual-key code, standing in for the keyboard layout's
// own names until the window layer can ask the desktop. The navigation keys get their own names,
// not those of the keypad keys that share their scan codes.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The key's name; empty for a code that names no key.
std::string KeyNameOfVirtualKey(uint32_t virtualKey);

}  // namespace platform
