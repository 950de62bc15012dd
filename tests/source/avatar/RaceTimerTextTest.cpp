// The countdown and race clock texts, the countdown's blink colour, and which of them an avatar
// shows.
#include "avatar/RaceTimerText.h"

#include "avatar/AvatarPacketReceiver.h"
#include "avatar/NetAvatar.h"

#include <gtest/gtest.h>

namespace {

// Hundredths are cut, not rounded: 65432 ms is 1 min 5 s and 432 ms, so the text ends in .43.
TEST(RaceTimerText, CountdownShowsMinutesOnlyWhenThereAreAny)
{
    struct Case {
        uint64_t ms;
        int32_t score;
        const char* text;
    };
    // A score of -1 adds no score text, while 0 is a real score and is shown. The last time is
    // 4294967295 s, the largest 32-bit count, and still gives 71582788 min 15 s.
    const Case cases[] = {
        {65432, -1, "1:05.43"}, {9050, -1, "09.05"},  {70, -1, "00.07"},
        {600000, -1, "10:00.00"}, {12500, 0, "12.50  Score: 0"}, {3000, 42, "03.00  Score: 42"},
        {4294967295000, -1, "71582788:15.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCountdownText(c.ms, c.score), c.text) << c.ms;
}

TEST(RaceTimerText, RaceTimeAlwaysShowsItsMinutes)
{
    // Unlike the countdown, a time under a minute keeps its "0:" prefix.
    EXPECT_EQ(FormatRaceTimeText(5000), "0:05.00");
    EXPECT_EQ(FormatRaceTimeText(125990), "2:05.99");
}

TEST(RaceTimerText, CountdownBlinksInItsLastSeconds)
{
    struct Case {
        uint64_t ms;
        bool blue;
    };
    // 4999 to 4500 is blue and 4499 to 4000 white, but 1450 and 1350 differ within one half
    // second, so the blink is quicker near the end. 5500 is still too early to blink.
    const Case cases[] = {{4999, true}, {4500, true}, {4499, false}, {4000, false}, {1750, true},
                          {1450, false}, {1350, true}, {6000, false}, {5500, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CountdownTextColor(c.ms), c.blue ? 0x0000FFFFu : 0xFFFFFFFFu) << c.ms;
}

// Only the local player's avatar shows a clock, and not during a pet battle; a running countdown
// wins over a race.
TEST(RaceTimerText, OnlyTheLocalPlayerOutsideAPetBattleShowsItsClock)
{
    struct Case {
        const char* name;
        bool remote;
        int32_t petBattle;
        uint64_t countdownMs;
        int32_t score;
        uint32_t raceStart;
        const char* text;
        uint32_t color;
    };
    // Pet battle 0 counts as a battle; -1 means none. A race start of 0 means no race.
    const Case cases[] = {
        {"countdown with score", false, -1, 4700, 3, 0, "04.70  Score: 3", 0x0000FFFF},
        {"countdown before a race", false, -1, 7250, -1, 1000, "07.25", 0xFFFFFFFF},
        {"race of 5 s", false, -1, 0, -1, 1000, "0:05.00", 0xFFFFFFFF},
        {"nothing running", false, -1, 0, -1, 0, "", 0xFFFFFFFF},
        {"in a pet battle", false, 0, 4700, 3, 1000, "", 0xFFFFFFFF},
        {"another player", true, -1, 4700, 3, 1000, "", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh avatar for each case keeps an attached receiver, which makes it remote, out of
        // the next one.
        NetAvatar avatar;
        if (c.remote)
            avatar.AttachReceiver(std::make_unique<AvatarPacketReceiver>());
        avatar.m_petBattleID = c.petBattle;
        avatar.m_countdownMs = c.countdownMs;
        avatar.m_countdownValue = c.score;
        avatar.m_raceStartTick = c.raceStart;
        // With the clock at 6000, a race begun at 1000 has run 5000 ms, hence "0:05.00".
        const RaceTimerLine line = ChooseRaceTimerLine(avatar, 6000);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.color, c.color);
    }
}

}  // namespace
