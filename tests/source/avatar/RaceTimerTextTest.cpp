// The countdown and race clock texts and the countdown's blink colour.
#include "avatar/RaceTimerText.h"

#include <gtest/gtest.h>

namespace {

TEST(RaceTimerText, CountdownShowsMinutesOnlyWhenThereAreAny)
{
    struct Case {
        float seconds;
        int32_t score;
        const char* text;
    };
    const Case cases[] = {
        {65.432f, -1, "1:05.43"}, {9.05f, -1, "09.05"},  {0.07f, -1, "00.07"},
        {600.0f, -1, "10:00.00"}, {12.5f, 0, "12.50  Score: 0"}, {3.0f, 42, "03.00  Score: 42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCountdownText(c.seconds, c.score), c.text) << c.seconds;
}

TEST(RaceTimerText, RaceTimeAlwaysShowsItsMinutes)
{
    EXPECT_EQ(FormatRaceTimeText(5000), "0:05.00");
    EXPECT_EQ(FormatRaceTimeText(125990), "2:05.99");
}

TEST(RaceTimerText, CountdownBlinksInItsLastSeconds)
{
    struct Case {
        uint32_t ms;
        bool blue;
    };
    const Case cases[] = {{4999, true}, {4500, true}, {4499, false}, {4000, false}, {1750, true},
                          {1450, false}, {1350, true}, {6000, false}, {5500, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CountdownTextColor(c.ms), c.blue ? 0x0000FFFFu : 0xFFFFFFFFu) << c.ms;
}

}  // namespace
