// Texts a lying server sends for the player to read: a line of tens of kilobytes is cut to the
// shown bound (console, bubble, persistent message, sign) and wrapped in time that grows with its
// length, a flood of short lines refreshes the console's view once a frame, an emoticon table of
// a hundred thousand entries keeps its first 1,024, a filter word list its first 2,000 words, a
// flood of notifications or overlays shows a few at a time, and speakers that come and go leave a bounded
// number of bubbles. The ping after each is answered.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ShownText.h"
#include "source/items/ItemsAccess.h"
#include "source/items/ProfanityFilterList.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/TextBubble.h"
#include "source/world/TextManager.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::RecordBytes;
using testsupport::WorldBlobBuilder;

class HostileTextTest : public testsupport::HostileServerTest {
protected:
    ~HostileTextTest() override { GetTextReplacementDictionary() = TextReplacementDictionary(); }

    void Call(const std::string& name, const Variant& first, const Variant& second = Variant())
    {
        VariantList list;
        list.Get(0).SetString(name);
        list.Get(1) = first;
        list.Get(2) = second;
        m_server.SendCall(list);
    }

    // An emoticon table of `entries` aliases "(e0)", "(e1)", ..., each replaced by a coloured "emo".
    static std::string EmoticonTable(int entries)
    {
        std::string table;
        for (int i = 0; i < entries; ++i)
            table += "(e" + std::to_string(i) + ")|`" + std::to_string(i % 10) + "emo``|1&";
        return table;
    }

    // The units every font's wrapper measured so far.
    size_t MeasuredUnits()
    {
        size_t units = 0;
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            units += m_app->GetFont(i)->GetLayout().GetMeasuredUnitCount();
        return units;
    }

    size_t ShownNotifications()
    {
        size_t shown = 0;
        for (Entity* child : GetEntityRoot()->GetEntityByName("GUI")->GetChildren())
            shown += child->GetName() == "Notification" ? 1 : 0;
        return shown;
    }
};

TEST_F(HostileTextTest, ALineOfTensOfKilobytesIsCutToTheShownBound)
{
    EnterWorld();
    const std::string huge(60001, 'w');
    Call("OnConsoleMessage", VariantFromString(huge));
    Call("OnTalkBubble", VariantFromUint32(kLocalNetID), VariantFromString(huge));
    Call("OnPersistentNPCMessage", VariantFromUint32(0), VariantFromString(huge));
    ASSERT_TRUE(AnswersPing());
    // The console's own colour codes frame the line.
    EXPECT_LE(ConsoleLines().back().size(), kMaxShownTextBytes + 16);
    EXPECT_NE(ConsoleLines().back().find(std::string(kMaxShownTextBytes, 'w')), std::string::npos);
    const std::list<TextBubble>& bubbles = GameLogic()->GetTextManager()->GetBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    ASSERT_FALSE(bubbles.front().m_lines.empty());
    EXPECT_LE(bubbles.front().m_lines.back().text.size(), kMaxShownTextBytes);
    EXPECT_TRUE(Logged("Console line of 60001 bytes cut to 4096: the rest is refused"));
    EXPECT_TRUE(Logged("Floating text of "));
}

// Each speaker says a line and leaves, its bubble staying at its place for the line's seconds: a
// new one beyond the bound takes the place of the oldest.
TEST_F(HostileTextTest, SpeakersThatComeAndGoLeaveABoundedNumberOfBubbles)
{
    EnterWorld();
    for (int32_t netID = 10; netID < 1510; ++netID) {
        testsupport::SendDemoSpawn(m_server, netID, "Speaker", 64.0f, 64.0f, false);
        Call("OnTalkBubble", VariantFromUint32(static_cast<uint32_t>(netID)), VariantFromString("hello there"));
        Call("OnRemove", VariantFromString("netID|" + std::to_string(netID)));
    }
    ASSERT_TRUE(AnswersPing());
    const std::list<TextBubble>& bubbles = GameLogic()->GetTextManager()->GetBubbles();
    EXPECT_EQ(bubbles.size(), TextManager::kMaxBubbles);
    // The last speakers keep theirs.
    ASSERT_FALSE(bubbles.empty());
    EXPECT_EQ(bubbles.back().m_netId, 1509);
    EXPECT_EQ(CountLogged("Floating texts: 1000 shown already, the oldest removed"), 1u);
}

TEST_F(HostileTextTest, ASignsTextIsCutOnReading)
{
    EnterWorld();
    WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
    blob.Name("SIGNED");
    blob.TileWithExtra(3, 3, kSign, RecordBytes().U8(kExtraSign).Str(std::string(65000, 's')).I32(-1));
    m_server.SendWorld(blob.Build());
    ASSERT_TRUE(AnswersPing());
    ASSERT_EQ(GameLogic()->GetWorld()->GetName(), "SIGNED");
    const Tile* sign = GameLogic()->GetWorld()->GetTileMap()->GetTile(3, 3);
    ASSERT_TRUE(sign && sign->m_extra);
    EXPECT_EQ(sign->m_extra->m_text, std::string(1024, 's'));
    EXPECT_TRUE(Logged("Sign text of 65000 bytes cut to 1024"));
}

// A talk bubble's text is wrapped to the bubble's width. Characters the font has no glyph for (the
// euro sign, beyond Latin-1) take no width, so the whole text is one wrapped line: the case where
// measuring every prefix again would cost the square of its length.
TEST_F(HostileTextTest, WrappingALongLineCostsInProportionToItsLength)
{
    EnterWorld();
    const auto unitsToShow = [&](size_t length) {
        const size_t before = MeasuredUnits();
        VariantList bubble;
        bubble.Get(0).SetString("OnTalkBubble");
        bubble.Get(1).SetUint32(kLocalNetID);
        std::string euros;
        for (size_t i = 0; i < length; ++i)
            euros += "\xE2\x82\xAC";
        bubble.Get(2).SetString(euros);
        bubble.Get(4).SetUint32(1);
        m_server.SendCall(bubble);
        EXPECT_TRUE(AnswersPing());
        return MeasuredUnits() - before;
    };
    const size_t shorter = unitsToShow(600);
    const size_t longer = unitsToShow(1200);
    ASSERT_GE(shorter, 600u);
    EXPECT_LT(longer, 3 * shorter);
}

TEST_F(HostileTextTest, AFloodOfShortLinesRefreshesTheConsoleOnceAFrame)
{
    EnterWorld();
    const size_t before = GetConsoleRefreshCount();
    for (int i = 0; i < 3000; ++i)
        Call("OnConsoleMessage", VariantFromString("line " + std::to_string(i)));
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return !ConsoleLines().empty() && ConsoleLines().back().find("line 2999") != std::string::npos;
    }));
    EXPECT_LE(GetConsoleRefreshCount() - before, static_cast<size_t>(frames));
    EXPECT_TRUE(AnswersPing());
}

TEST_F(HostileTextTest, AnEmoticonTableKeepsItsFirstEntries)
{
    EnterWorld();
    Call("OnEmoticonDataChanged", VariantFromInt32(1), VariantFromString(EmoticonTable(100000)));
    Call("OnConsoleMessage", VariantFromString("hello (e5)"));
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(GetTextReplacementDictionary().replacements.size(), kMaxTextReplacements);
    EXPECT_TRUE(Logged("Text replacement table: full at 1024 entries; the 98976 entries after them refused"));
}

TEST_F(HostileTextTest, AFloodOfNotificationsShowsAFewAtATime)
{
    EnterWorld();
    // More than the thousand children after which an entity's list counts as damaged.
    for (int i = 0; i < 1500; ++i) {
        VariantList list;
        list.Get(0).SetString("OnAddNotification");
        list.Get(1).SetString("interface/atomic_button.hxtex");
        list.Get(2).SetString("note " + std::to_string(i));
        list.Get(3).SetString("audio/hub_open.wav");
        m_server.SendCall(list);
    }
    ASSERT_TRUE(AnswersPing());
    Frame();
    EXPECT_LE(ShownNotifications(), 4u);
    EXPECT_GE(ShownNotifications(), 1u);
}

// Each overlay is a label and its box under "GUI" for two and a half seconds: a flood keeps a few,
// and a megabyte of overlay is cut before it is measured and laid out.
TEST_F(HostileTextTest, TextOverlaysShowAFewAtATimeCutToTheShownBound)
{
    EnterWorld();
    for (int i = 0; i < 600; ++i)
        Call("OnTextOverlay", VariantFromString("overlay " + std::to_string(i)));
    Call("OnTextOverlay", VariantFromString(std::string(1 << 20, 'w')));
    ASSERT_TRUE(AnswersPing());
    std::vector<Entity*> labels;
    size_t boxes = 0;
    for (Entity* child : GetEntityRoot()->GetEntityByName("GUI")->GetChildren()) {
        if (child->GetName() == "label")
            labels.push_back(child);
        boxes += child->GetName() == "FloatingTextBox" ? 1 : 0;
    }
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(boxes, 4u);
    EXPECT_EQ(labels.back()->GetComponentByName("TextRender")->GetVar("text")->GetString().size(), kMaxShownTextBytes);
    EXPECT_TRUE(Logged("A floating label of 1048576 bytes cut to 4096"));
}

// A chat line of a megabyte with emoticons in it is cut at the entry, before the replacements and
// filters go through it; its bubble is wrapped once, and each frame after costs what it shows (four
// lines), whatever the length of the line.
TEST_F(HostileTextTest, AMegabyteChatLineInABubbleCostsAFrameWhatItShows)
{
    EnterWorld();
    Call("OnEmoticonDataChanged", VariantFromInt32(1), VariantFromString(EmoticonTable(50)));
    ASSERT_TRUE(AnswersPing());
    const auto unitsPerFrameSaying = [&](size_t length) {
        std::string line = "player_chat=";
        while (line.size() < length)
            line += "(e3) hello :) (e7) ";
        Call("OnTalkBubble", VariantFromUint32(kLocalNetID), VariantFromString(line));
        EXPECT_TRUE(AnswersPing());
        const size_t before = MeasuredUnits();
        RunFor(1000);
        return (MeasuredUnits() - before) / (1000 / kFrameMs);
    };
    const size_t fourLines = unitsPerFrameSaying(600);
    const size_t megabyte = unitsPerFrameSaying(1 << 20);
    EXPECT_LE(megabyte, fourLines + 50);
    const std::list<TextBubble>& bubbles = GameLogic()->GetTextManager()->GetBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    const std::string& shown = bubbles.front().m_lines.back().text;
    EXPECT_LE(shown.size(), kMaxShownTextBytes);
    // Cut first, the line is small enough for its emoticons to be replaced, as a short line's are.
    EXPECT_EQ(shown.find("(e3)"), std::string::npos) << shown.substr(0, 80);
}

TEST_F(HostileTextTest, AFilterWordListKeepsItsFirstWords)
{
    // The logon reads the word list the server's content update left in the cache folder.
    std::filesystem::create_directories(m_save.Path() / "cache");
    {
        std::ofstream words(m_save.Path() / "cache" / "Profanity_Filter_Update.dat");
        for (int i = 0; i < 5000; ++i)
            words << "word" << i << "\n";
        words << std::string(65, 'l') << "\n";
    }
    EnterWorld();
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(GetProfanityWords()->GetWords().size(), 2000u);
    EXPECT_TRUE(Logged("3001 words refused (more than 2000 words, or longer than 64 letters)"));
    // The list outlives the client: leave it empty for the tests after this one.
    GetProfanityWords()->LoadFromFile(m_save.Path().string() + "/missing.dat");
}

}  // namespace
