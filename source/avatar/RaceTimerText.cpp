// The race and countdown texts; see RaceTimerText.h.
#include "avatar/RaceTimerText.h"

#include "avatar/NetAvatar.h"

#include <cstdio>

// Digits are cut off, not rounded: 65432 ms gives "1:05.43", and 59999 ms gives "59.99" without
// minutes.
std::string FormatRaceClock(uint64_t ms, bool alwaysMinutes)
{
    const unsigned long long minutes = ms / 60000;
    const auto seconds = static_cast<unsigned>(ms / 1000 % 60);
    const auto centiseconds = static_cast<unsigned>(ms / 10 % 100);
    char text[48];
    if (minutes != 0 || alwaysMinutes)
        std::snprintf(text, sizeof text, "%llu:%02u.%02u", minutes, seconds, centiseconds);
    else
        std::snprintf(text, sizeof text, "%02u.%02u", seconds, centiseconds);
    return text;
}

std::string FormatCountdownText(uint64_t msLeft, int32_t score)
{
    std::string text = FormatRaceClock(msLeft, false);
    if (score >= 0)
        text += "  Score: " + std::to_string(score);
    return text;
}

std::string FormatRaceTimeText(uint32_t elapsedMs) { return FormatRaceClock(elapsedMs, true); }

uint32_t CountdownTextColor(uint64_t msLeft)
{
    // Odd phases blink: at 4700 ms, 4700 / 500 = 9 is blue, while 4200 / 500 = 8 is white. Under 2
    // s either test suffices, so 1300 ms is blue through 1300 / 100 = 13.
    const bool blink = (msLeft < 5000 && (msLeft / 500) % 2 == 1) || (msLeft < 2000 && (msLeft / 100) % 2 == 1);
    return blink ? 0x0000FFFF : 0xFFFFFFFF;
}

RaceTimerLine ChooseRaceTimerLine(const NetAvatar& avatar, uint32_t nowTick)
{
    if (!avatar.IsLocal() || avatar.m_petBattleID >= 0)
        return {};
    // A running countdown hides the race clock.
    if (avatar.m_countdownMs > 0)
        return {FormatCountdownText(avatar.m_countdownMs, avatar.m_countdownValue),
                CountdownTextColor(avatar.m_countdownMs)};
    // A start tick of 0 means no race. The difference is passed on as 32 bits, so it stays right
    // when the tick counter wraps.
    if (avatar.m_raceStartTick != 0)
        return {FormatRaceTimeText(nowTick - avatar.m_raceStartTick), 0xFFFFFFFF};
    return {};
}
