// The engine's process-wide clocks. The performance clock counts milliseconds since the program
// started; the clamped clock built on it advances at most 100 ms per reading, so a stall (a debugger
// break, a dragged window, a slow load) costs the game at most 100 ms. Both read the installed system
// clock and start again from zero when another one is installed. Game thread only.
#pragma once

#include <cstdint>

// Milliseconds since the start, as the low 32 bits of the count, unsigned.
double GetPerformanceClockMs();
// Accumulated milliseconds, each reading adding at most 100 to the last; the first reading is 0.
int32_t GetClampedClockMs();

// The clamped-clock value that the game timer read last.
int32_t GetLastTimerClockMs();
void SetLastTimerClockMs(int32_t milliseconds);
