// Chat lines read into their channel and display text, with and without the channel icons and the
// server's time; the count frames and the name parts.
#include "source/App.h"
#include "source/session/ChatLineFormat.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks how a raw chat line becomes a channel number and display text, then two small lookups.
// The time test needs a started client, because the clock it sets belongs to the game logic.
class ChatLineFormatTest : public testsupport::GameSessionTest {};

TEST_F(ChatLineFormatTest, TheChannelTagGivesTheChannelAndItsPrefix)
{
    struct Case {
        const char* line;
        bool iconMode;
        uint8_t channel;
        std::string text;
    };
    // An unknown or missing tag falls back to channel 64, and text in front of "CT:" is dropped.
    const Case cases[] = {
        {"CT:[GC]_ hello", false, 128, "`2[GC]`` hello"},
        {"CT:[W]", false, 4, "`6[W]``"},
        {"CT:[XY] hi", false, 64, "`7[S] `` hi"},
        {"CT:oops", false, 64, "`7[S] ``oops"},
        {"no tag at all", false, 64, "`7[S] ``no tag at all"},
        {"before CT:[MSG]_ x", false, 16, "`c[MSG]`` x"},
        {"CT:[FC]_ x", true, 32, "`3[\xC4\xBA]`` x"},
        {"CT:[W]_ x", true, 4, "`6[W]`` x"},
        {"plain", true, 64, "`7[\xC4\xB9]``plain"},
    };
    for (const Case& c : cases) {
        const ChatLine line = ParseChatLine(c.line, c.iconMode);
        EXPECT_EQ(line.channel, c.channel) << c.line;
        EXPECT_EQ(line.text, c.text) << c.line;
    }
}

TEST_F(ChatLineFormatTest, TheServersTimeStandsInFrontOfTheBodyInTwentyFourHourForm)
{
    StartClient();
    SetServerProtocolVersion(150);
    GameLogicComponent* gameLogic = GameLogic();
    gameLogic->m_timeOfDayKnown = 1;
    struct Case {
        int32_t secondsOfDay;
        const char* stamp;
    };
    for (const Case& c : {Case{13 * 3600 + 5 * 60 + 9, "[13:05:09] "}, Case{0, "[00:00:00] "}}) {
        // The time and the tick it was taken at are set together, so hardly any elapsed time can
        // be added: 13 * 3600 + 5 * 60 + 9 reads as 13:05:09.
        gameLogic->m_timeOfDay = c.secondsOfDay;
        gameLogic->m_timeOfDayStamp = GetTick(TIMER_SYSTEM);
        EXPECT_EQ(ParseChatLine("CT:[W]_ x", false).text, std::string("`6[W]``") + c.stamp + " x");
    }
    // With this setting at 1 the stamp disappears.
    m_app->GetVar("chatTimestamp")->SetUint32(1);
    EXPECT_EQ(ParseChatLine("CT:[W]_ x", false).text, "`6[W]`` x");
}

TEST(ChatLookupsTest, CountFramesAndNameParts)
{
    // Counts match exactly, not by threshold: 7 gives the default 22, not the 23 of 5.
    const std::pair<int32_t, int32_t> frames[] = {{1, 22}, {5, 23}, {10, 24}, {50, 25}, {100, 26}, {7, 22}, {0, 22}};
    for (const auto& [count, frame] : frames)
        EXPECT_EQ(GetCountFrameIndex(count), frame) << count;
    std::set<std::string> parts;
    // With 50 equally likely parts, 2,000 draws practically never miss one.
    for (int i = 0; i < 2000; ++i)
        parts.insert(GetRandomNamePart());
    EXPECT_EQ(parts.size(), 50u);
    EXPECT_EQ(parts.count("Tor"), 1u);
    EXPECT_EQ(parts.count("Cake"), 1u);
}

}  // namespace
