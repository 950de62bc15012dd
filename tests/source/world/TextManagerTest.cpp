// The world's floating texts: line lifetimes, talk bubbles and tile texts, the persistent message,
// and the layout that joins, wraps and places them, over a small world whose renderer's camera the
// texts are placed through.
#include "tests/source/world/WorldRenderTest.h"

#include "engine/core/BaseApp.h"
#include "engine/renderer/HXFont.h"
#include "world/TextManager.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kTextWorldSide = 20;
constexpr int32_t kPurpleTextTile = 10924;

// Gives TextManager a 20 by 20 world and makes its renderer the current world view, since talk
// bubbles need a camera. Tests add texts, move the clock with AdvanceMs and then call Update or
// Layout, where ended lines are dropped.
class TextManagerTest : public WorldRenderTest {
protected:
    TextManagerTest() : WorldRenderTest(256)
    {
        m_items.Place(kPurpleTextTile, 10);
        LoadItems();
        // The purple tile goes into the blob before the world is built from it. It stands at (3,
        // 3), away from the tiles the other tests write on.
        testsupport::WorldBlobBuilder blob(kTextWorldSide, kTextWorldSide);
        blob.Tile(3, 3).foreground = kPurpleTextTile;
        MakeWorld(blob);
        SetWorldView(m_renderer.get());
        WorldCamera* camera = m_renderer->GetCamera();
        // With the camera at the origin and a zoom of 1, world positions can be compared directly
        // with the edges of the 256 pixel screen.
        camera->m_pos = {0.0f, 0.0f};
        camera->m_zoom = {1.0f, 1.0f};
        camera->m_screenSize = {256.0f, 256.0f};
    }
    // The world view is set outside this object, so it is cleared here while the renderer still
    // exists. Otherwise the next test would start with a pointer to a destroyed renderer.
    ~TextManagerTest() override { SetWorldView(nullptr); }

    // Line starts and ends are kept on this clock, so expected times are written relative to it.
    uint32_t Now() const { return GetWorldSystemTick(); }
    static std::string Repeat(char c, size_t n) { return std::string(n, c); }

    TextManager m_texts;
};

TEST_F(TextManagerTest, LinesLastByDurationTypeOrByTheirShownLength)
{
    // Types 1 and 2 give 1000 and 2000 ms whatever the length, as the 80 letters at type 1 show.
    // Types 0 and 7 go by the shown length, where an empty text still gets 4000 ms. The coloured
    // text has 54 characters but lasts as long as its 50 visible ones.
    const struct {
        std::string text;
        int32_t durationType;
        int32_t ms;
    } cases[] = {
        {Repeat('a', 44), 0, 4000},
        {Repeat('a', 50), 0, 4500},
        {"`4" + Repeat('a', 50) + "``", 0, 4500},  // colour codes do not count
        {Repeat('a', 49) + "`", 0, 4500},           // a closing back-quote has no code byte
        {Repeat('a', 80), 1, 1000},
        {"", 2, 2000},
        {"", 7, 4000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTextLineDuration(c.text, c.durationType), c.ms) << c.text << " type " << c.durationType;
}

TEST_F(TextManagerTest, AFifthLineDropsTheOldestAndReplacingKeepsAShowingLinesStart)
{
    // A bubble holds at most four lines, so the fifth pushes out "one" and "two" becomes the
    // front.
    TextBubble bubble;
    for (const char* text : {"one", "two", "three", "four", "five"})
        bubble.AddLine(text, 0, 1);
    ASSERT_EQ(bubble.m_lines.size(), 4u);
    EXPECT_EQ(bubble.m_lines.front().text, "two");

    const uint32_t started = bubble.m_lines.back().start;
    AdvanceMs(500);
    // SetText leaves one line. After 500 ms the old one, which lasts 1000, is still showing, so
    // its start and kind carry over and the passed kind 3 is ignored. Only the text and the end
    // are new.
    bubble.SetText("again", 3, 2);
    ASSERT_EQ(bubble.m_lines.size(), 1u);
    EXPECT_EQ(bubble.m_lines[0].text, "again");
    EXPECT_EQ(bubble.m_lines[0].kind, 0) << "the kind of a replaced line stays";
    EXPECT_EQ(bubble.m_lines[0].start, started) << "a line still showing is not faded in again";
    EXPECT_EQ(bubble.m_lines[0].end, Now() + 2000);

    // The replaced line ended 2000 ms after the previous SetText, so 5000 ms later it no longer
    // counts as showing and gets a fresh start.
    AdvanceMs(5000);
    bubble.SetText("later", 0, 1);
    EXPECT_EQ(bubble.m_lines[0].start, Now()) << "an ended line starts again";
}

TEST_F(TextManagerTest, TalkBubblesNeedACameraTakeTheirTypesColoursAndTheLastSpeakerIsOnTop)
{
    // Without a world view there is no camera to place the bubble through, so the call logs a
    // warning and adds nothing.
    SetWorldView(nullptr);
    m_texts.AddTalkBubble(1, "hi", 0, false);
    EXPECT_TRUE(m_texts.GetBubbles().empty());
    EXPECT_TRUE(Logged("warning: No camera was active"));
    SetWorldView(m_renderer.get());

    // The anchor's x is the middle of the box, (100 + 120) / 2 = 110, and its y is the top edge,
    // 100. Speaker 2 has no avatar entry here and still gets a bubble.
    m_session.avatars[1] = {100.0f, 100.0f, 120.0f, 130.0f};
    m_texts.AddTalkBubble(1, "hi", 2, false);
    m_texts.AddTalkBubble(2, "there", 0, false);
    const TextBubble& green = m_texts.GetBubbles().front();
    EXPECT_EQ(green.m_fillColor, MakeColor(30, 133, 15, 255));
    EXPECT_EQ(green.m_borderColor, MakeColor(154, 230, 95, 255));
    EXPECT_EQ(green.m_anchor.x, 110.0f) << "over the middle of the avatar's top edge";
    EXPECT_EQ(green.m_anchor.y, 100.0f);
    EXPECT_EQ(m_texts.GetBubbles().back().m_netId, 2);

    // Speaker 1 already has a bubble, so the line joins it and the count stays at two. The bubble
    // moves to the back of the list, which is the top, and takes the colours of the newest type,
    // here the defaults in place of green.
    m_texts.AddTalkBubble(1, "again", 0, false);
    ASSERT_EQ(m_texts.GetBubbles().size(), 2u);
    const TextBubble& top = m_texts.GetBubbles().back();
    EXPECT_EQ(top.m_netId, 1);
    EXPECT_EQ(top.m_lines.size(), 2u);
    EXPECT_EQ(top.m_fillColor, TextBubble::kDefaultFill);
    EXPECT_EQ(top.m_borderColor, TextBubble::kDefaultBorder);

    // The last argument replaces the lines already there, so one remains instead of three.
    m_texts.AddTalkBubble(1, "only", 0, true);
    EXPECT_EQ(m_texts.GetBubbles().back().m_lines.size(), 1u);
}

TEST_F(TextManagerTest, TileTextsAreReusedByKindAndStandOnTheirTile)
{
    Tile* plain = TileAt(5, 2);
    TextBubble* text = m_texts.AddTileText(*plain, "full", true, false, 2, false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_tileIndex, plain->m_index);
    // The text stands over the middle of its tile's top edge: 5 * 32 + 16 = 176 and 2 * 32 = 64.
    EXPECT_EQ(text->m_anchor.x, 5 * 32 + 16.0f);
    EXPECT_EQ(text->m_anchor.y, 2 * 32.0f);
    // The fourth argument asks for a text only if the tile has none of this kind. One exists, so
    // the result is null and callers must check it before use. Without that flag the same bubble
    // is returned with its text replaced.
    EXPECT_EQ(m_texts.AddTileText(*plain, "again", true, true, 2, false), nullptr) << "only if new";
    EXPECT_EQ(text->m_lines[0].text, "full");
    EXPECT_EQ(m_texts.AddTileText(*plain, "replaced", true, false, 2, false), text);
    EXPECT_EQ(text->m_lines[0].text, "replaced");

    // With the third argument false the text goes to the front of the list, beneath the others.
    m_texts.AddTileText(*TileAt(6, 2), "front", false, false, 0, false);
    EXPECT_EQ(m_texts.GetBubbles().front().m_lines[0].text, "front");

    // The colours come from the item in the tile's foreground, not from an argument.
    TextBubble* purple = m_texts.AddTileText(*TileAt(3, 3), "sign", true, false, 0, false);
    EXPECT_EQ(purple->m_fillColor, MakeColor(132, 30, 126, 255));
    EXPECT_EQ(purple->m_borderColor, MakeColor(225, 51, 215, 255));
    EXPECT_EQ(purple->m_anchor.x, 3 * 32 + 16.0f);
    EXPECT_EQ(purple->m_anchor.y, 3 * 32.0f) << "16 pixels above the tile's centre";
}

TEST_F(TextManagerTest, ATextBelowItsTileStandsRowsLowerByTheZoom)
{
    const struct {
        float zoom;
        int32_t row;
        int32_t standsOnRow;
        float down;
    } cases[] = {
        {1.0f, 2, 7, 32.0f}, {4.0f, 2, 4, 16.0f}, {0.5f, 2, 10, 32.0f}, {8.0f, 2, 4, 0.0f},
        {1.0f, kTextWorldSide - 5, kTextWorldSide - 5, 32.0f},  // too near the bottom: its own tile
    };
    for (const auto& c : cases) {
        m_renderer->GetCamera()->m_zoom = {c.zoom, c.zoom};
        TextBubble bubble;
        // Must be set before PlaceAtTile, which reads it to choose between the tile's top edge and
        // the lower rows.
        bubble.m_bBelowTile = true;
        m_texts.PlaceAtTile(bubble, *TileAt(4, c.row));
        EXPECT_EQ(bubble.m_anchor.x, 4 * 32 + 16.0f) << "zoom " << c.zoom;
        EXPECT_EQ(bubble.m_anchor.y, c.standsOnRow * 32.0f + c.down) << "zoom " << c.zoom << " row " << c.row;
    }
}

TEST_F(TextManagerTest, LayoutJoinsLinesInAlternatingColoursAndFindsTheChatKeyOnlyAtALineStart)
{
    const WorldCamera& camera = *m_renderer->GetCamera();
    TextBubble bubble;
    // The colour codes alternate between `w and `7 by line, and every line is closed with its own
    // back-quote pair and a line break.
    for (const char* text : {"a", "b", "c"})
        bubble.AddLine(text, 0, 0);
    bubble.Layout(camera);
    EXPECT_EQ(bubble.m_displayText, "`wa``\n`7b``\n`wc``\n");

    // The key counts at the start of the line or right after a "|", and everything up to and
    // including it is cut. In the last case a letter stands directly before it, so the text stays
    // whole.
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"player_chat=hello", "`whello``\n"},
        {"x|player_chat=hello", "`whello``\n"},
        {"xplayer_chat=hello", "`wxplayer_chat=hello``\n"},
    };
    for (const auto& c : cases) {
        TextBubble chat;
        chat.AddLine(c.line, 0, 0);
        chat.Layout(camera);
        EXPECT_EQ(chat.m_displayText, c.shown) << c.line;
    }
}

TEST_F(TextManagerTest, LayoutDropsEndedLinesNewestFirstUnlessFrozen)
{
    const WorldCamera& camera = *m_renderer->GetCamera();
    TextBubble bubble;
    bubble.AddLine("long", 0, 2);
    bubble.AddLine("middle", 0, 2);
    bubble.AddLine("short", 0, 1);
    // The first line's end is moved to 5000 ms while "middle" ends at 2000 and "short" at 1000. At
    // 1500 ms only "short" is over, and the longest line has 5000 - 1500 = 3500 ms left.
    bubble.m_lines[0].end = Now() + 5000;
    AdvanceMs(1500);
    bubble.Layout(camera);
    ASSERT_EQ(bubble.m_lines.size(), 2u) << "the newest line ended, so it goes first";
    EXPECT_EQ(bubble.m_lines.back().text, "middle");
    EXPECT_EQ(bubble.m_showUntil, Now() + 3500) << "the window still reached the longest line";

    // Both remaining lines are long past their end after 60000 ms, yet a frozen bubble keeps them,
    // and Layout sets its window to one second from now.
    bubble.Freeze();
    AdvanceMs(60000);
    bubble.Layout(camera);
    EXPECT_EQ(bubble.m_lines.size(), 2u);
    EXPECT_EQ(bubble.m_showUntil, Now() + 1000);
}

TEST_F(TextManagerTest, ABubbleOverAnEdgeIsPushedOnByAtMostItsSizeUnlessPinned)
{
    WorldCamera& camera = *m_renderer->GetCamera();
    const struct {
        float anchorX;
        int32_t kind;
        bool fullyOn;
        bool atLeftEdge;
        bool atRightEdge;
    } cases[] = {
        {10.0f, 0, true, true, false},     // a little over the left edge: pushed fully on
        {250.0f, 0, true, false, true},    // a little over the right edge: pushed fully on
        {-500.0f, 0, false, false, false}, // far off: moved by its width only
        {-500.0f, 1, true, true, false},   // pinned: sticks to the left edge
        {128.0f, 0, true, false, false},   // on the screen: not moved
    };
    for (const auto& c : cases) {
        TextBubble bubble;
        bubble.AddLine("wide text", c.kind, 0);
        bubble.m_anchor = {c.anchorX, 200.0f};
        bubble.Layout(camera);
        // The drawn box, its margins beyond the text included.
        const CL_Rect<int32_t>& r = bubble.m_screenRect;
        // m_screenRect covers the text alone, so the margins are added before comparing with the
        // edges. The right margin has its own constant.
        const int32_t boxLeft = r.left - TextBubble::kBoxMargin;
        const int32_t boxRight = r.right + TextBubble::kBoxRightMargin;
        EXPECT_EQ(boxLeft >= 0 && boxRight <= 256, c.fullyOn) << c.anchorX << " kind " << c.kind;
        EXPECT_EQ(boxLeft == 0, c.atLeftEdge) << c.anchorX << " kind " << c.kind;
        EXPECT_EQ(boxRight == 256, c.atRightEdge) << c.anchorX << " kind " << c.kind;
        EXPECT_LT(r.bottom, 200) << "the box stands above its anchor";
    }
}

TEST_F(TextManagerTest, ChatTextWrapsToFourLinesWithAnEllipsisAndDropsTheOldestLine)
{
    const HXFont& font = *GetBaseApp()->GetFont(0);
    const struct {
        const char* words;
        size_t lines;
        bool ellipsis;
        size_t linesLeft;  // of the three the bubble holds
    } cases[] = {
        {"aaaa bbbb cccc dddd eeee ffff", 4, true, 2},
        {"aaaa bbbb cccc dddd", 4, false, 3},
        {"aaaa bbbb", 2, false, 3},
    };
    for (const auto& c : cases) {
        TextBubble bubble;
        for (int i = 0; i < 3; ++i)
            bubble.AddLine("line", 0, 0);
        const std::string text = std::string("`w") + c.words + "``\n";
        // Room for one word a line.
        const float width = font.MeasureText("aaaa bb", bubble.m_fontScale).x;
        const CL_Vec2<float> size = bubble.WrapChatText(width, 1000.0f, text, 3);
        EXPECT_EQ(size.y, font.GetLineHeight(bubble.m_fontScale) * static_cast<float>(c.lines)) << c.words;
        EXPECT_EQ(bubble.m_displayText.find("...") != std::string::npos, c.ellipsis) << bubble.m_displayText;
        EXPECT_EQ(bubble.m_lines.size(), c.linesLeft) << c.words;
        // The closing colour code and line break must survive the cut, or the colour would run on
        // into the text that follows.
        EXPECT_EQ(bubble.m_displayText.substr(bubble.m_displayText.size() - 3), "``\n") << bubble.m_displayText;
    }
    TextBubble bubble;
    // A width of zero could never hold a word, so wrapping is refused with a log entry and a width
    // of 0.
    EXPECT_EQ(bubble.WrapChatText(0.0f, 100.0f, "`wa``\n", 1).x, 0.0f);
    EXPECT_TRUE(Logged("MeasureTextAndAddByLinesIntoDeque: Can't word wrap with boundsX being 0!"));
}

TEST_F(TextManagerTest, ThePersistentMessageFreezesFadesWhenReleasedAndSurvivesANewWorldOnlyFrozen)
{
    m_texts.SetPersistentMessage(TileAt(2, 2)->m_index, "welcome", true, true, 1);
    // This pointer is used to the end of the test: the manager keeps one message object and
    // empties or refills it, even when its lines have ended or the world changes.
    const TextBubble* message = m_texts.GetPersistentMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_lines[0].kind, 1);
    // The message uses the placement below its tile: row 2 + 5 = 7 at zoom 1, plus 32 pixels,
    // gives 256.
    EXPECT_EQ(message->m_anchor.y, 7 * 32 + 32.0f);
    AdvanceMs(120000);
    m_texts.Update();
    EXPECT_EQ(message->m_lines.size(), 1u);
    EXPECT_EQ(message->m_showUntil, Now() + 1000);

    m_texts.OnWorldLoaded();
    EXPECT_EQ(message->m_lines.size(), 1u) << "a frozen message survives a new world";

    // Releasing ends the hold but not the message at once: it keeps the second that the last
    // update granted, so 1001 ms later the next update empties it.
    m_texts.ReleasePersistentMessage();
    EXPECT_FALSE(message->m_bFrozen);
    AdvanceMs(1001);
    m_texts.Update();
    EXPECT_TRUE(message->m_lines.empty());

    m_texts.SetPersistentMessage(TileAt(2, 2)->m_index, "again", false, false, 0);
    m_texts.OnWorldLoaded();
    EXPECT_TRUE(message->m_lines.empty()) << "an unfrozen message vanishes with its world";

    // The world has 20 * 20 = 400 tiles, so this index finds none. It is stored as given, and no
    // tile is read through it.
    m_texts.SetPersistentMessage(999999, "nowhere", false, true, 0);
    EXPECT_EQ(message->m_tileIndex, 999999) << "an index outside the world anchors nothing";
}

TEST_F(TextManagerTest, UpdateRemovesBubblesWithoutLinesAndClearKeepsThePersistentMessage)
{
    // Duration type 1 ends at 1000 ms and type 2 at 2000, so the update at 1500 removes exactly
    // one bubble.
    m_texts.AddTileText(*TileAt(1, 1), "short", true, false, 1, false);
    m_texts.AddTileText(*TileAt(2, 1), "longer", true, false, 2, false);
    m_texts.SetPersistentMessage(0, "stay", true, true, 1);
    AdvanceMs(1500);
    m_texts.Update();
    ASSERT_EQ(m_texts.GetBubbles().size(), 1u);
    EXPECT_EQ(m_texts.GetBubbles().front().m_lines[0].text, "longer");
    // The persistent message is held apart from the bubble list, which is why it was not counted
    // above and remains after clearing.
    m_texts.ClearBubbles();
    EXPECT_TRUE(m_texts.GetBubbles().empty());
    EXPECT_NE(m_texts.GetPersistentMessage(), nullptr);
}

}  // namespace
