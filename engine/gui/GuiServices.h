// What the GUI components read of the application besides its signals: the clock and the fonts.
#pragma once

#include <cstdint>

class HXFont;

// The tick in milliseconds of a timing system (TIMER_GAME or TIMER_SYSTEM), read from the message
// manager's clock: animations and the delayed messages that start, stop or delete them then agree
// on the time.
uint32_t GetGuiTick(uint32_t timing);

// Font 0 to 3 of the application; null without an application or for any other index (an index
// can come from a server's dialog, and the application holds just four fonts).
HXFont* GetGuiFont(uint32_t index);
