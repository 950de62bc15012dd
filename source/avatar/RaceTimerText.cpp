// The race and countdown texts; see RaceTimerText.h.
#include "avatar/RaceTimerText.h"

#include "avatar/NetAvatar.h"

#include <cstdio>

std::string FormatRaceClock(uint32_t ms, bool alwaysMinutes)
{
    const uint32_t minutes = ms / 60000;
    const unsigned seconds = ms / 1000 % 60;
    const unsigned centiseconds = ms / 10 % 100;
    char text[32];
    if (minutes != 0 || alwaysMinutes)
        std::snprintf(text, sizeof text, "%u:%02u.%02u", static_cast<unsigned>(minutes), seconds, centiseconds);
    else
        std::snprintf(text, sizeof text, "%02u.%02u", seconds, centiseconds);
    return text;
}

std::string FormatCountdownText(float seconds, int32_t score)
{
    const uint32_t ms = seconds > 0.0f ? static_cast<uint32_t>(seconds * 1000.0f) : 0;
    std::string text = FormatRaceClock(ms, false);
    if (score >= 0)
        text += "  Score: " + std::to_string(score);
    return text;
}

std::string FormatRaceTimeText(uint32_t elapsedMs) { return FormatRaceClock(elapsedMs, true); }

uint32_t CountdownTextColor(uint32_t msLeft)
{
    const bool blink = (msLeft < 5000 && (msLeft / 500) % 2 == 1) || (msLeft < 2000 && (msLeft / 100) % 2 == 1);
    return blink ? 0x0000FFFF : 0xFFFFFFFF;
}

RaceTimerLine ChooseRaceTimerLine(const NetAvatar& avatar, uint32_t nowTick)
{
    if (!avatar.IsLocal() || avatar.m_petBattleID >= 0)
        return {};
    if (avatar.m_countdownSeconds > 0.0f) {
        const uint32_t msLeft = static_cast<uint32_t>(avatar.m_countdownSeconds * 1000.0f);
        return {FormatCountdownText(avatar.m_countdownSeconds, avatar.m_countdownValue), CountdownTextColor(msLeft)};
    }
    if (avatar.m_raceStartTick != 0)
        return {FormatRaceTimeText(nowTick - avatar.m_raceStartTick), 0xFFFFFFFF};
    return {};
}
