// The text of the local player's countdown and race clock, and the countdown's blink colour:
// "M:SS.CC" or "SS.CC", the score after a countdown.
#pragma once

#include <cstdint>
#include <string>

// "SS.CC", with "M:" in front when the minutes are not 0 (or always with `alwaysMinutes`).
std::string FormatRaceClock(uint64_t ms, bool alwaysMinutes);
// A countdown of `msLeft` left, then "  Score: " and the score unless it is negative.
std::string FormatCountdownText(uint64_t msLeft, int32_t score);
// The race time `elapsedMs` after the start, minutes always shown.
std::string FormatRaceTimeText(uint32_t elapsedMs);
// Opaque blue in the blink phases of the last 5 s (every 500 ms) and 2 s (every 100 ms), else white.
uint32_t CountdownTextColor(uint64_t msLeft);

class NetAvatar;

// The line the local player's avatar shows above the inventory: its countdown, else its race time
// `nowTick` after the race's start, in its colour; empty for another player's avatar, one in a pet
// battle, and one without either clock running.
struct RaceTimerLine {
    std::string text;
    uint32_t color = 0xFFFFFFFF;
};
RaceTimerLine ChooseRaceTimerLine(const NetAvatar& avatar, uint32_t nowTick);
