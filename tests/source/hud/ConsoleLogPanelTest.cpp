// The console log panel through the real entity tree: its parts, the handle's drag limits and tap
// targets, the box that keeps 21 px and slides up, the log area of whole lines, and the lines printed
// to it.
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/renderer/HXFont.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/HudFontScale.h"
#include "source/hud/InventoryLayout.h"
#include "tests/source/hud/HudAppTest.h"
#include "tests/support/game/ConsoleLineText.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the console log panel by moving its handle and reading back where the other parts ended
// up. GoogleTest makes a new fixture for each test, so each one starts with a panel built 884 x
// 350 at x 45. Placing or dragging the handle lays out the box and chat input in the same call,
// while taps and removals need RunFor before their result can be read. The inventory layout is
// shared state that building and dragging write to.
class ConsoleLogPanelTest : public HudAppTest {
protected:
    ConsoleLogPanelTest()
    {
        // Assigned through the returned reference, so values an earlier test left in the shared
        // layout do not carry over. It has to come before CreateConsoleLog, which fills the layout
        // in.
        GetInventoryLayout() = InventoryLayout{};
        WritePicture("interface/handle_big.hxtex", 64, 32, {200, 180, 120, 255});
        m_panel = CreateConsoleLog({45.0f, 0.0f}, {884.0f, 350.0f}, true);
    }

    Entity* Handle() { return Find("ConsoleGrab"); }
    Entity* Box() { return Find("LogRectBG"); }
    float HandleY() { return GetPos2DEntity(Handle()).y; }
    // Sets the position directly and keeps x, so a test can start from any height without going
    // through ConsoleGrabDrag.
    void PlaceHandle(float y) { SetPos2DEntity(Handle(), {GetPos2DEntity(Handle()).x, y}); }

    // The entity tree holds the panel. After a kill or recreate and a frame, use this only as an
    // address to compare.
    Entity* m_panel = nullptr;
};

TEST_F(ConsoleLogPanelTest, ThePanelIsBuiltOnceWithItsPartsAndSharedValues)
{
    ASSERT_NE(m_panel, nullptr);
    for (const char* name : {"LogRectBG", "ConsoleLog", "LogScroller", "LogDisplayEntity", "ConsoleGrab"})
        EXPECT_NE(Find(name), nullptr) << name;
    // A second call returns the standing panel and ignores the new place and size, so the box
    // below still measures 884 x 350.
    EXPECT_EQ(CreateConsoleLog({0.0f, 0.0f}, {10.0f, 10.0f}, false), m_panel);
    EXPECT_EQ(GetSize2DEntity(Box()), CL_Vec2<float>(884.0f, 350.0f));

    // On a desktop at most 1300 px wide the handle is 7 % of the screen wide.
    EXPECT_FLOAT_EQ(GetSize2DEntity(Handle()).x, 0.07f * 1024.0f);
    const InventoryLayout& layout = GetInventoryLayout();
    EXPECT_FLOAT_EQ(layout.grabHeight, GetSize2DEntity(Handle()).y);
    // The handle overlaps the box's bottom edge by a tenth of its own height: 40 px high, it would
    // stand at 346.
    EXPECT_FLOAT_EQ(HandleY(), 350.0f - 0.1f * layout.grabHeight);
    EXPECT_FLOAT_EQ(layout.consoleMaxY, 0.6f * 768.0f);
    EXPECT_FLOAT_EQ(layout.consoleWidth, 884.0f);
    EXPECT_FLOAT_EQ(layout.consoleY, 0.2f * 768.0f);
    EXPECT_FLOAT_EQ(layout.consoleAltY, 0.16f * 768.0f);
}

TEST_F(ConsoleLogPanelTest, DraggingStopsAtTheScreenTopAndAtSixtyPercent)
{
    // Both drags go far past the 768 px screen, so the limits alone decide where the handle stops:
    // 0 and 460.8.
    ConsoleGrabDrag({0.0f, -5000.0f});
    EXPECT_FLOAT_EQ(HandleY(), 0.0f);
    ConsoleGrabDrag({0.0f, 5000.0f});
    EXPECT_FLOAT_EQ(HandleY(), 0.6f * 768.0f);
    EXPECT_FLOAT_EQ(GetInventoryLayout().consoleEdgeOnScreen, 0.6f * 768.0f);
    EXPECT_FLOAT_EQ(GetSize2DEntity(Box()).y, 0.6f * 768.0f);
}

TEST_F(ConsoleLogPanelTest, ANearlyClosedLogKeeps21PixelsAndSlidesUp)
{
    PlaceHandle(10.0f);
    EXPECT_FLOAT_EQ(GetSize2DEntity(Box()).y, 21.0f);
    // The box's bottom stays on the handle, so the 21 px height puts its top at 10 - 21 = -11. The
    // screen rectangle below covers just the visible part, from 0 to 10.
    EXPECT_FLOAT_EQ(GetPos2DEntity(Box()).y, -11.0f);
    EXPECT_EQ(GetConsoleScreenRect(), CL_Rect<float>(45.0f, 0.0f, 45.0f + 884.0f, 10.0f));

    // With the chat input open, the box ends on the input, which sits on the handle.
    Entity* input = m_panel->AddEntity(new Entity("ConsoleInputBG"));
    // The height must be set before the handle moves, because the layout subtracts it: 200 - 30 =
    // 170.
    SetSize2DEntity(input, {884.0f, 30.0f});
    PlaceHandle(200.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(input).y, 170.0f);
    EXPECT_FLOAT_EQ(GetSize2DEntity(Box()).y, 170.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Box()).y, 0.0f);
}

TEST_F(ConsoleLogPanelTest, ATapOpensOrClosesTheLogByWhereTheHandleIs)
{
    // With maxY 460.8, the taps start at 0, 138.24, 322.56 and 455.8. The last lies within a few
    // pixels of fully open, so it closes the log although it is in the upper part of the range.
    const float maxY = 0.6f * 768.0f;
    const struct {
        float from;
        float to;
    } taps[] = {
        {0.0f, maxY},
        {0.3f * maxY, 0.0f},
        {0.7f * maxY, maxY},
        {maxY - MapYFrom768(5.0f), 0.0f},
    };
    for (const auto& tap : taps) {
        PlaceHandle(tap.from);
        OnConsoleGrabTap(nullptr);
        // Long enough for the slide to end exactly on its target.
        RunFor(600);
        EXPECT_FLOAT_EQ(HandleY(), tap.to) << tap.from;
    }

    // Not while the chat input is open.
    m_panel->AddEntity(new Entity("ConsoleInputBG"));
    PlaceHandle(0.0f);
    // Counted before the tap, to show that a refused tap prints nothing either.
    const size_t lines = LogLineCount();
    OnConsoleGrabTap(nullptr);
    RunFor(600);
    EXPECT_FLOAT_EQ(HandleY(), 0.0f);
    EXPECT_EQ(LogLineCount(), lines);
}

TEST_F(ConsoleLogPanelTest, ALongPrintedLineIsCutAt4095Characters)
{
    auto* display = dynamic_cast<LogDisplayComponent*>(Find("LogDisplayEntity")->GetComponentByName("LogDisplay"));
    ASSERT_NE(display, nullptr);
    const std::string text(5000, 'x');
    ConsoleLogPrintf("%s", text.c_str());
    const std::vector<std::string> lines = display->GetChatLinesForCurrentTab();
    ASSERT_FALSE(lines.empty());
    // The remaining 905 characters are dropped, not carried over: if they became a line of their
    // own, that would be the last one.
    EXPECT_EQ(lines.back(), testsupport::SystemLine(text.substr(0, 4095)));
}

TEST_F(ConsoleLogPanelTest, ANewPanelShowsItsFirstLinesEvenWhenTheOldOneEndedWithThem)
{
    ConsoleLogAddText("Getting server address...");
    ConsoleLogAddText("Located server, connecting...");
    KillConsoleLogParent();
    // The old panel has to be gone first, since CreateConsoleLog would otherwise hand it back.
    RunFor(kFrameMs);
    CreateConsoleLog({45.0f, 0.0f}, {884.0f, 350.0f}, true);
    std::vector<std::string> shown;
    auto* display = dynamic_cast<LogDisplayComponent*>(Find("LogDisplayEntity")->GetComponentByName("LogDisplay"));
    ASSERT_NE(display, nullptr);
    // Connected after the new panel is built, so just the line added below is counted. The scoped
    // connection is declared after the vector and so ends before it, leaving no callback with a
    // dangling reference.
    boost::signals2::scoped_connection added = display->GetFunction("AddLine")->sig_function.connect(
        [&](VariantList* list) { shown.push_back(list->Get(0).GetString()); });
    ConsoleLogAddText("Located server, connecting...");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Located server"), std::string::npos);
}

TEST_F(ConsoleLogPanelTest, RecreatingReplacesThePanelAndKillingRemovesIt)
{
    RecreateConsoleLog();
    RunFor(kFrameMs);
    Entity* fresh = Find("ConsoleLogParent");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, m_panel);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("LogRectBG")).x, MapXFrom1024(45.0f));
    KillConsoleLogParent();
    RunFor(kFrameMs);
    EXPECT_EQ(Find("ConsoleLogParent"), nullptr);
}

// The log's area holds whole lines at every height of the box: its lines stand on its bottom, 10 px
// above the box's, and what is left over stays above the top line, so no line shows cut in half.
TEST_F(ConsoleLogPanelTest, TheLogAreaHoldsWholeLinesAtEveryHeight)
{
    const float line = m_app->GetFont(0)->GetLineHeight(GetHudFontScale());
    // Guards the fmod below, which gives NaN for a line height of zero.
    ASSERT_GT(line, 1.0f);
    const auto expectWholeLines = [&](const char* when) {
        SCOPED_TRACE(when);
        Entity* area = Find("ConsoleLog");
        const float top = GetPos2DEntity(area).y;
        const float height = GetSize2DEntity(area).y;
        const float boxHeight = GetSize2DEntity(Box()).y;
        EXPECT_NEAR(std::fmod(height, line), 0.0f, 0.001f) << height << " for lines of " << line;
        EXPECT_NEAR(top + height, boxHeight - 10.0f, 0.001f) << "the lines' edge stays";
        // With 16 px lines and a box 107 high, the bottom is at 97 and 87 px are free below the 10
        // px margin: five lines take 80, so the top is 17, less than one line past the margin.
        EXPECT_GE(top, 10.0f);
        EXPECT_LT(top, 10.0f + line);
    };
    expectWholeLines("as built");
    for (const float y : {100.0f, 153.6f, 207.3f, 300.0f}) {
        PlaceHandle(y);
        RunFor(50);
        // The temporary string lives until the call returns, so the pointer stays valid for the
        // trace.
        expectWholeLines(std::to_string(y).c_str());
    }
}

}  // namespace
