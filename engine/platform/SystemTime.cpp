/*
 * Reads the local time and the tick count from the installed system services on each call, keeping
 * nothing in between.
 */
#include "engine/platform/SystemTime.h"

#include "platform/system/ILocalTimeSource.h"
#include "platform/system/ISystemClock.h"
#include "platform/system/SystemServices.h"

void GetDateAndTime(int& month, int& day, int& year, int& hour, int& minute, int& second)
{
    // One reading fills all six outputs, so they cannot straddle a change of minute or day.
    const platform::LocalDateTime now = platform::GetSystemServices().localTime->Now();
    month = now.month;
    day = now.day;
    year = now.year;
    hour = now.hour;
    minute = now.minute;
    second = now.second;
}

uint32_t GetTickCountMs() { return platform::GetSystemServices().clock->TickCountMs(); }
