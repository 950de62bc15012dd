// The chat tab row and the log display: adding, switching and sliding tabs (by presses and by
// button states), the "Setting" and "Custom" tabs, taking the row down from inside an input
// handler; the chat store by channel and for each tab, and the log's view of its console (which
// lines are drawn, scrolling back, holding new lines while hovered, the bound on held lines).
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"

#include "engine/core/Console.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/Scroll.h"
#include "engine/input/ButtonCallbackRegistry.h"
#include "engine/util/ScreenUtils.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::render::Pixel;

constexpr const char* kTabNames[] = {"All", "World", "Private", "System", "Custom"};

std::vector<std::string> g_entered;
std::vector<std::string> g_left;

Entity* EnterTab(Entity* root)
{
    g_entered.push_back(root ? root->GetName() : "null");
    return nullptr;
}

void LeaveTab(TabComponent*, const TabRecord& tab)
{
    g_left.push_back(tab.name);
}

// The chat line tags the game session reads, enough of them for the store's filing.
uint32_t ParseTestChatLine(const std::string& line, std::string* shown)
{
    struct Tag {
        const char* tag;
        uint32_t channel;
    };
    static const Tag kTags[] = {{"CT:[BC]", 1}, {"CT:[W]", 4}, {"CT:[MSG]", 16}, {"CT:[FC]", 32}, {"CT:[GC]", 128}};
    *shown = line;
    for (const Tag& tag : kTags) {
        if (line.starts_with(tag.tag)) {
            *shown = line.substr(std::string(tag.tag).size());
            return tag.channel;
        }
    }
    return 64;
}

uint32_t g_clientChatFlags = 0xFFFFFFFF;

class TabTest : public GuiTest {
protected:
    TabTest()
    {
        g_entered.clear();
        g_left.clear();
        g_lastChatTabIndex = 0;
        // Two frames a row, one row per tab: 136 x 68 frames.
        WriteImage("interface/large/btn_chat.hxtex", 272, 408, Solid({255, 255, 255, 255}));
        WriteImage("interface/large/btn_chat_setting.hxtex", 68, 68, Solid({255, 255, 255, 255}));
        m_tabs = Root()->AddComponent(std::make_unique<TabComponent>());
        m_tabs->SetName("TabComponent");
    }

    static TabButtonImage Sheet(int row)
    {
        return {"interface/large/btn_chat.hxtex", 136, 68, {{0, row}, {1, row}}};
    }
    void AddChatTabs()
    {
        const int rows[] = {0, 1, 2, 4, 5};
        for (size_t i = 0; i < std::size(kTabNames); ++i)
            m_tabs->AddTab(kTabNames[i], &EnterTab, Sheet(rows[i]), &LeaveTab);
    }
    void AddSettingTab()
    {
        m_tabs->AddTab("Setting", &EnterTab, {"interface/large/btn_chat_setting.hxtex", 68, 68, {{0, 0}, {0, 0}}}, nullptr);
    }
    Entity* Container() { return Root()->GetEntityByName("TabContainer"); }
    Entity* Button(const std::string& name) { return Container()->GetEntityByName(name + "tabButton"); }
    CL_Vec2<int> Frame(const std::string& name)
    {
        EntityComponent* overlay = Button(name)->GetComponentByName("OverlayRender");
        return {static_cast<int>(overlay->GetVar("frameX")->GetUint32()), static_cast<int>(overlay->GetVar("frameY")->GetUint32())};
    }
    // Slides the row into view and presses the tab's button.
    void PressTab(const std::string& name)
    {
        const CL_Vec2<float> pos = GetPos2DEntity(Button(name));
        const CL_Vec2<float> size = GetSize2DEntity(Button(name));
        Tap(pos.x + size.x / 2, pos.y + size.y / 2);
        Wait(1);
    }
    void ShowRow()
    {
        m_tabs->ShowTabs();
        Wait(500);
        Wait(1);
    }
    // The newest registration for a button number.
    static void SendButtonState(int32_t button, int32_t state)
    {
        const auto& registrations = GetButtonCallbackRegistry().GetRegistrations();
        for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) {
            if (it->buttonNumber == button) {
                it->callback(ButtonState{button, state});
                return;
            }
        }
    }

    TabComponent* m_tabs;
};

TEST_F(TabTest, TabsAreAddedAboveTheScreenWithoutBeingEntered)
{
    AddChatTabs();
    EXPECT_EQ(m_tabs->GetCurrentTab().name, "Custom");
    EXPECT_EQ(m_tabs->GetCurrentIndex(), 4);
    EXPECT_TRUE(g_entered.empty());
    EXPECT_TRUE(Logged("Adding tab = World , Current tab = All"));
    ASSERT_EQ(Container()->GetParent(), Root());
    ASSERT_EQ(Container()->GetChildren().size(), 5u);
    // Every button MapYFrom768(60) high, in a row above the screen, spaced by MapXFrom1024(2).
    const float height = MapYFrom768(60.0f);
    float x = 0.0f;
    for (const char* name : kTabNames) {
        SCOPED_TRACE(name);
        Entity* button = Button(name);
        EXPECT_FLOAT_EQ(GetSize2DEntity(button).y, height);
        EXPECT_FLOAT_EQ(GetPos2DEntity(button).y, -15.0f - height);
        EXPECT_FLOAT_EQ(GetPos2DEntity(button).x, x);
        x += GetSize2DEntity(button).x + MapXFrom1024(2.0f);
        EXPECT_EQ(Frame(name).x, 1);
    }
    EXPECT_FLOAT_EQ(m_tabs->GetRowHeight(), height + 15.0f);

    // The current tab's name adds nothing; another existing one adds a second tab and button.
    m_tabs->AddTab("Custom", &EnterTab, Sheet(5), nullptr);
    EXPECT_EQ(m_tabs->GetTabs().size(), 5u);
    m_tabs->AddTab("World", &EnterTab, Sheet(1), nullptr);
    EXPECT_EQ(m_tabs->GetTabs().size(), 6u);
    EXPECT_EQ(Container()->GetChildren().size(), 6u);
}

TEST_F(TabTest, PressesAndButtonStatesSwitchTabs)
{
    AddChatTabs();
    m_tabs->SelectTab(0);
    EXPECT_EQ(g_left, std::vector<std::string>{"Custom"});
    EXPECT_EQ(g_entered, std::vector<std::string>{Root()->GetName()});
    EXPECT_EQ(Frame("All"), CL_Vec2<int>(0, 0));
    EXPECT_EQ(Frame("Custom"), CL_Vec2<int>(1, 5));
    m_tabs->SelectTab(5);
    m_tabs->SelectTab(-1);
    EXPECT_EQ(m_tabs->GetCurrentIndex(), 0);

    ShowRow();
    PressTab("Private");
    EXPECT_EQ(m_tabs->GetCurrentTab().name, "Private");
    EXPECT_EQ(g_lastChatTabIndex, 2);
    EXPECT_EQ(Frame("Private"), CL_Vec2<int>(0, 2));
    EXPECT_EQ(Frame("All"), CL_Vec2<int>(1, 0));
    EXPECT_EQ(m_tabs->GetPreviousTab().name, "All");
    EXPECT_EQ(m_tabs->GetCurrentTabFlag(), 16u);

    // Previous (7) from the first tab wraps to the last; next (8) from the last to the first; only
    // presses count, and they leave the last chosen index alone.
    m_tabs->SelectTab(0);
    SendButtonState(7, 1);
    EXPECT_EQ(m_tabs->GetCurrentIndex(), 4);
    EXPECT_EQ(m_tabs->GetCurrentTab().name, "Custom");
    SendButtonState(8, 0);
    EXPECT_EQ(m_tabs->GetCurrentIndex(), 4);
    SendButtonState(8, 1);
    EXPECT_EQ(m_tabs->GetCurrentIndex(), 0);
    EXPECT_EQ(g_lastChatTabIndex, 2);
}

TEST_F(TabTest, SettingTabAnswersForCustomUntilAnotherTabIsPressed)
{
    AddChatTabs();
    ShowRow();
    AddSettingTab();
    m_tabs->SlideSettingTabDown();
    Wait(500);
    Wait(1);
    EXPECT_EQ(m_tabs->GetCurrentTab().name, "Setting");
    EXPECT_EQ(m_tabs->GetPreviousTab().name, "Custom");
    EXPECT_EQ(m_tabs->GetCurrentTabFlag(), 512u);
    const CL_Vec2<float> settingPlace = GetPos2DEntity(Button("Setting"));

    PressTab("Custom");
    EXPECT_EQ(m_tabs->GetCurrentTab().name, "Setting");
    PressTab("World");
    EXPECT_FALSE(m_tabs->HasTab("Setting"));
    EXPECT_EQ(m_tabs->GetCurrentTab().name, "World");
    EXPECT_EQ(m_tabs->GetCurrentIndex(), 1);
    EXPECT_EQ(m_tabs->GetPreviousTab().name, "All");
    EXPECT_EQ(g_lastChatTabIndex, 1);
    EXPECT_EQ(Frame("World"), CL_Vec2<int>(0, 1));
    EXPECT_EQ(Frame("Custom"), CL_Vec2<int>(1, 5));
    Wait(1);
    EXPECT_EQ(Container()->GetEntityByName("SettingtabButton"), nullptr);

    // "Setting" comes back to the same place, however often.
    AddSettingTab();
    EXPECT_EQ(GetPos2DEntity(Button("Setting")).x, settingPlace.x);
    EXPECT_EQ(m_tabs->NextButtonPosition().x, settingPlace.x);

    // A name the flag table does not know has no flag.
    m_tabs->AddTab("Trades", &EnterTab, Sheet(3), nullptr);
    EXPECT_EQ(m_tabs->GetCurrentTabFlag(), 0u);
}

TEST_F(TabTest, RowSlidesOneMoveAtATime)
{
    AddChatTabs();
    EXPECT_FLOAT_EQ(m_tabs->GetTuckedRowY(), MapYFrom768(10.0f) - m_tabs->GetRowHeight() * 0.5f);
    m_tabs->ShowTabs();
    Wait(100);
    EXPECT_TRUE(m_tabs->IsMoving());
    // A move is running: hiding waits.
    m_tabs->HideTabs();
    Wait(400);
    Wait(1);
    EXPECT_FALSE(m_tabs->IsMoving());
    EXPECT_FLOAT_EQ(GetPos2DEntity(Button("All")).y, MapYFrom768(10.0f));
    EXPECT_EQ(m_tabs->GetTuckedRowY(), 0.0f);
    m_tabs->HideTabs();
    Wait(500);
    Wait(1);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Button("All")).y, -m_tabs->GetRowHeight());

    // After a half show, a full show may take over a running move.
    m_tabs->ShowTabsHalf();
    Wait(100);
    m_tabs->ShowTabs();
    Wait(500);
    Wait(1);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Button("All")).y, MapYFrom768(10.0f));
}

TEST_F(TabTest, AButtonWhoseImageIsMissingIsNotMade)
{
    m_tabs->AddTab("All", &EnterTab, {"interface/none.hxtex", 10, 10, {{0, 0}, {1, 0}}}, nullptr);
    EXPECT_TRUE(Logged("Error loading "));
    EXPECT_EQ(m_tabs->GetCurrentTab().name, "All");
    ASSERT_NE(Container(), nullptr);
    EXPECT_TRUE(Container()->GetChildren().empty());
}

TEST_F(TabTest, RowTakenDownFromInsideAnInputHandler)
{
    AddChatTabs();
    ShowRow();
    // The press that takes the row down runs inside the input walk, which still holds the buttons.
    Button("World")->GetFunction("OnTouchStart")->sig_function.connect([](VariantList*) { RemoveTabContainer(); });
    PressTab("World");
    EXPECT_EQ(Root()->GetComponentByName("TabComponent"), nullptr);
    EXPECT_EQ(Root()->GetEntityByName("TabContainer"), nullptr);
    Wait(1);
    for (Entity* child : Root()->GetChildren())
        EXPECT_NE(child->GetName(), "TabContainer");
}

// The HUD's console panel: "ConsoleLogParent" holds "LogRectBG" with the scroll area "LogScroller",
// whose content holds "LogDisplayEntity"; the log frame "ConsoleLog" (five lines of 16 high, at
// (10, 10)) is a second child of the panel.
class LogDisplayTest : public GuiTest {
protected:
    LogDisplayTest()
    {
        g_lastChatTabIndex = 0;
        g_clientChatFlags = 0xFFFFFFFF;
        GuiGameLink link;
        link.parseChatLine = &ParseTestChatLine;
        link.getClientChatFlags = [] { return g_clientChatFlags; };
        AttachGuiToGame(link);
        Entity* panel = Root()->AddEntity(new Entity("ConsoleLogParent"));
        Entity* background = panel->AddEntity(new Entity("LogRectBG"));
        ScrollParams params;
        params.size = {180.0f, 80.0f};
        m_scroll = new Scroll("LogScroller", &params);
        background->AddEntity(m_scroll);
        m_frame = panel->AddEntity(new Entity("ConsoleLog"));
        SetPos2DEntity(m_frame, {10.0f, 10.0f});
        SetSize2DEntity(m_frame, {180.0f, 80.0f});
        m_holder = m_scroll->GetScrollChild()->AddEntity(new Entity("LogDisplayEntity"));
        m_log = m_holder->AddComponent(MakeLogDisplayComponent());
    }
    ~LogDisplayTest() override { DetachGuiFromGame(); }

    void AddLine(const std::string& text)
    {
        VariantList list = VariantListFromOne(VariantFromString(text));
        m_log->GetFunction("AddLine")->Call(&list);
    }
    // Lines i = 0 .. count - 1 of i + 1 letters each, straight into the given console.
    void FillConsole(size_t count)
    {
        m_log->SetConsole(&m_console);
        for (size_t i = 0; i < count; ++i)
            m_console.AddLine(std::string(i + 1, 'a'));
    }
    size_t QuadsDrawn()
    {
        Kit().ClearDrawLog();
        RunFrame();
        return QuadCount();
    }

    Scroll* m_scroll;
    Entity* m_frame;
    Entity* m_holder;
    LogDisplayComponent* m_log;
    Console m_console;
};

TEST_F(LogDisplayTest, ChatStoreKeepsTheNewestLinesByChannel)
{
    EXPECT_EQ(m_log->AddChatLine("CT:[FC]pal"), 32u);
    EXPECT_EQ(m_log->AddChatLine("CT:[GC]guild"), 128u);
    EXPECT_EQ(m_log->AddChatLine("CT:[W]here"), 4u);
    EXPECT_EQ(m_log->AddChatLine("CT:[BC]news"), 1u);
    EXPECT_EQ(m_log->AddChatLine("plain"), 64u);

    struct Case {
        int32_t index;
        uint32_t chosen;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, 0xFFFFFFFF, {"pal", "guild", "here", "news", "plain"}},
        {1, 0xFFFFFFFF, {"here"}},
        // Friend and guild lines are filed with the private ones.
        {2, 0xFFFFFFFF, {"pal", "guild"}},
        {3, 0xFFFFFFFF, {"plain"}},
        // "Custom": the channels the player chose.
        {4, 32 | 1, {"pal", "news"}},
        {7, 0xFFFFFFFF, {}},
        {-1, 0xFFFFFFFF, {}},
    };
    for (const Case& c : cases) {
        g_lastChatTabIndex = c.index;
        g_clientChatFlags = c.chosen;
        EXPECT_EQ(m_log->GetChatLinesForCurrentTab(), c.lines) << c.index;
    }

    // The 101st line drops the oldest of all; a channel's 101st drops only that channel's oldest.
    for (int i = 0; i < 100; ++i)
        m_log->AddChatLine("CT:[W]w" + std::to_string(i));
    g_lastChatTabIndex = 0;
    const std::vector<std::string> all = m_log->GetChatLinesForCurrentTab();
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all.front(), "w0");
    g_lastChatTabIndex = 1;
    const std::vector<std::string> world = m_log->GetChatLinesForCurrentTab();
    ASSERT_EQ(world.size(), 100u);
    EXPECT_EQ(world.front(), "w0");
    g_lastChatTabIndex = 2;
    EXPECT_EQ(m_log->GetChatLinesForCurrentTab().size(), 2u);

    // With a tab row its current tab decides.
    auto* tabs = Root()->AddComponent(std::make_unique<TabComponent>());
    tabs->SetName("TabComponent");
    WriteImage("tab.hxtex", 20, 10, Solid({255, 255, 255, 255}));
    tabs->AddTab("Private", nullptr, {"tab.hxtex", 10, 10, {{0, 0}, {1, 0}}}, nullptr);
    EXPECT_EQ(m_log->GetChatLinesForCurrentTab(), (std::vector<std::string>{"pal", "guild"}));
}

TEST_F(LogDisplayTest, ViewDrawsTheLinesAtItsPositionBottomAligned)
{
    // Three lines in a box of five: at the bottom, the first at top + 80 - 3 x 16.
    FillConsole(3);
    EXPECT_EQ(QuadsDrawn(), 1u + 2u + 3u);
    // Glyphs start 2 below their line's top.
    EXPECT_EQ(At(12, 10 + 32 + 1), Pixel{});
    EXPECT_NE(At(12, 10 + 32 + 2 + 3), Pixel{});
    EXPECT_NE(At(12, 10 + 64 + 2 + 3), Pixel{});

    // Twenty lines: the newest six (one reaching over the top edge).
    FillConsole(0);
    for (size_t i = 3; i < 20; ++i)
        m_console.AddLine(std::string(i + 1, 'a'));
    EXPECT_FLOAT_EQ(m_log->GetViewPosition(), 20.0f);
    EXPECT_EQ(QuadsDrawn(), 15u + 16u + 17u + 18u + 19u + 20u);
    // The scroll range is the height of the lines that do not fit.
    EXPECT_EQ(m_scroll->GetBoundsRect(), CL_Rect<float>(0.0f, 0.0f, 0.0f, 15.0f * 16.0f));

    // Half way back: lines 7 to 11 whole and line 12 half above the bottom edge.
    SetScrollProgressEntity(m_scroll, {0.0f, 0.5f});
    EXPECT_EQ(QuadsDrawn(), 8u + 9u + 10u + 11u + 12u + 13u);
    EXPECT_FLOAT_EQ(m_log->GetViewPosition(), 12.5f);
    // All the way back: the first lines at the top.
    SetScrollProgressEntity(m_scroll, {0.0f, 0.0f});
    EXPECT_EQ(QuadsDrawn(), 1u + 2u + 3u + 4u + 5u);

    m_frame->GetVar("alpha")->SetFloat(0.0f);
    EXPECT_EQ(QuadsDrawn(), 0u);
}

TEST_F(LogDisplayTest, TextIsWrappedQueuedAndHeldWhileHovered)
{
    // Until another console is handed over, the application's log console is shown; text makes a
    // console of the log's own.
    EXPECT_EQ(m_log->GetDisplayedConsole(), m_app->GetConsole());
    // 4 + 6 x 4 glyphs of 8 and spaces of 5: too wide for 180 in one line.
    const std::string text = "%s%n aaaa aaaa aaaa aaaa aaaa aaaa";
    AddLine(text);
    Console* own = m_log->GetDisplayedConsole();
    ASSERT_NE(own, m_app->GetConsole());
    EXPECT_EQ(own->GetLineCount(), 0u);
    Wait(1);
    ASSERT_EQ(own->GetLineCount(), 2u);
    EXPECT_EQ(own->GetLine(0) + " " + own->GetLine(1), text);
    EXPECT_EQ(own->GetLine(0), "%s%n aaaa aaaa aaaa aaaa");

    // While the pointer is over the scroll area new lines wait, however many.
    m_log->GetVar("enableScrolling")->SetUint32(1);
    Press(50.0f, 30.0f);
    for (int i = 0; i < 300; ++i)
        AddLine("line " + std::to_string(i));
    Wait(1);
    EXPECT_EQ(own->GetLineCount(), 2u);
    EXPECT_EQ(m_log->GetPendingLineCount(), Console::kDefaultLineLimit);
    Release(50.0f, 30.0f);
    Wait(1);
    EXPECT_EQ(own->GetLineCount(), Console::kDefaultLineLimit);
    EXPECT_EQ(own->GetLine(0), "line 175");
    EXPECT_EQ(own->GetLine(Console::kDefaultLineLimit - 1), "line 299");
    // The log follows its frame's size once scrolling is on.
    SetSize2DEntity(m_frame, {150.0f, 64.0f});
    EXPECT_EQ(m_log->GetVar("size2d")->GetVector2(), CL_Vec2<float>(150.0f, 64.0f));

    // New text empties the console at once and shows from the next update.
    m_log->GetVar("text")->SetString("fresh");
    EXPECT_EQ(own->GetLineCount(), 0u);
    Wait(1);
    ASSERT_EQ(own->GetLineCount(), 1u);
    EXPECT_EQ(own->GetLine(0), "fresh");
}

}  // namespace
