// The local date and time and the system's tick count, from the installed system services.
#pragma once

#include <cstdint>

// Local time now: month 1 to 12, day of the month, four-digit year, hour 0 to 23, minute, second.
void GetDateAndTime(int& month, int& day, int& year, int& hour, int& minute, int& second);
// Milliseconds since the system started; wraps after about 49.7 days.
uint32_t GetTickCountMs();
