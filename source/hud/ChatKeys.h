// The characters that open the chat when typed in a world (Enter opens it, the others also start its
// line: "/", ":", ";", ">" and the back-quote), and the keys that type them on the window's layout,
// with or without Shift. A hotkey on such a key would open the chat instead of acting.
#pragma once

#include <cstdint>

bool IsChatStarter(uint32_t character);
// `virtualKey`: a virtual-key code as the hotkeys keep them.
bool IsChatKey(uint32_t virtualKey);
