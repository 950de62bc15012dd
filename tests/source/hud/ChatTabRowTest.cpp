// The chat tab row over the console through the real entity tree and GUI kit: which printed lines
// each tab shows, when the view is rebuilt rather than extended, the "Setting" tab that comes with
// "Custom", and the row appearing as the log is dragged open.
#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/InventoryLayout.h"
#include "source/session/ChatLineFormat.h"
#include "tests/source/hud/HudAppTest.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <string>
#include <vector>

namespace {

uint32_t g_chatTabRowTestFlags = 0xFFFFFFFF;

// The tests choose the "Custom" tab's channels: their own link carries the session's line
// classifier as the application's does (the next test's application attaches its own link again).
void AttachSessionLineClassifier()
{
    GuiGameLink link;
    link.parseChatLine = [](const std::string& line, std::string* shown) -> uint32_t {
        ChatLine parsed = ParseChatLine(line, false);
        *shown = parsed.text;
        return parsed.channel;
    };
    link.removeChatTabsIfAny = &RemoveChatTabsIfAny;
    link.getClientChatFlags = [] { return g_chatTabRowTestFlags; };
    AttachGuiToGame(link);
}

class ChatTabRowTest : public HudAppTest {
protected:
    ChatTabRowTest() : m_savedLayout(GetInventoryLayout())
    {
        g_lastChatTabIndex = 0;
        g_chatTabRowTestFlags = 0xFFFFFFFF;
        AttachSessionLineClassifier();
        GetInventoryLayout() = InventoryLayout{};
        WritePicture("interface/handle_big.hxtex", 64, 32, {200, 180, 120, 255});
        WritePicture("interface/large/btn_chat.hxtex", 272, 408, {90, 90, 160, 255});
        WritePicture("interface/large/btn_chat_setting.hxtex", 68, 68, {90, 160, 90, 255});
        CreateConsoleLog({45.0f, 0.0f}, {884.0f, 350.0f}, true);
        auto* display = dynamic_cast<LogDisplayComponent*>(Find("LogDisplayEntity")->GetComponentByName("LogDisplay"));
        m_added = display->GetFunction("AddLine")->sig_function.connect(
            [this](VariantList* list) { m_view.push_back(list->Get(0).GetString()); });
        m_cleared = display->GetVar("text")->GetChangedSignal()->connect([this](Variant* text) {
            if (text->GetString().empty()) {
                m_view.clear();
                ++m_rebuilds;
            }
        });
    }
    ~ChatTabRowTest() override
    {
        RemoveChatTabsIfAny();
        g_lastChatTabIndex = 0;
        GetInventoryLayout() = m_savedLayout;
    }

    TabComponent* Tabs() { return dynamic_cast<TabComponent*>(GetEntityRoot()->GetComponentByName("TabComponent")); }

    // One line of each kind the tabs sort by; the words are unique to this test so that no view
    // left by an earlier test's console holds them.
    void PrintOneLineOfEachChannel()
    {
        ConsoleLogAddText("CT:[FC] friendline");
        ConsoleLogAddText("systemline");
        ConsoleLogAddText("CT:[BC] broadcastline");
        ConsoleLogAddText("CT:[W] worldline");
    }
    // The words of the lines the view shows, in order.
    std::vector<std::string> ShownWords()
    {
        std::vector<std::string> words;
        for (const std::string& line : m_view) {
            for (const char* word : {"friendline", "systemline", "broadcastline", "worldline"}) {
                if (line.find(word) != std::string::npos)
                    words.emplace_back(word);
            }
        }
        return words;
    }

    // The layout the panel tests start from, which the tests here replace with a default one.
    InventoryLayout m_savedLayout;
    std::vector<std::string> m_view;
    int m_rebuilds = 0;
    boost::signals2::scoped_connection m_added;
    boost::signals2::scoped_connection m_cleared;
};

using Words = std::vector<std::string>;

TEST_F(ChatTabRowTest, EachTabShowsTheLinesOfItsChannels)
{
    PrintOneLineOfEachChannel();
    CreateChatTabs();
    ASSERT_NE(Tabs(), nullptr);

    const struct {
        int32_t tab;
        Words shown;
    } cases[] = {
        {1, {"worldline"}},
        {2, {"friendline"}},
        {3, {"systemline"}},
        {0, {"friendline", "systemline", "broadcastline", "worldline"}},
        {4, {"friendline", "systemline", "broadcastline", "worldline"}},
    };
    for (const auto& row : cases) {
        Tabs()->SelectTab(row.tab);
        EXPECT_EQ(ShownWords(), row.shown) << row.tab;
    }

    // "Custom" shows the channels the player chose; a saved choice rebuilds the view at once.
    g_chatTabRowTestFlags = 32 | 64;
    MarkCustomFilterChanged();
    RefreshLogDisplay();
    EXPECT_EQ(ShownWords(), (Words{"friendline", "systemline"}));
    ConsoleLogAddText("CT:[W] worldline");
    ConsoleLogAddText("CT:[FC] friendline");
    EXPECT_EQ(ShownWords(), (Words{"friendline", "systemline", "friendline"}));
}

TEST_F(ChatTabRowTest, ChoosingTheCurrentTabAgainOnlyExtendsTheView)
{
    CreateChatTabs();
    Tabs()->SelectTab(1);
    const int rebuilds = m_rebuilds;
    ConsoleLogAddText("CT:[W] worldline");
    Tabs()->SelectTab(1);
    EXPECT_EQ(m_rebuilds, rebuilds);
    EXPECT_EQ(ShownWords(), Words{"worldline"});

    // Without the saved-filter mark a "Custom" view is not rebuilt by a refresh.
    Tabs()->SelectTab(4);
    const int customRebuilds = m_rebuilds;
    RefreshLogDisplay();
    EXPECT_EQ(m_rebuilds, customRebuilds);
    MarkCustomFilterChanged();
    RefreshLogDisplay();
    RefreshLogDisplay();
    EXPECT_EQ(m_rebuilds, customRebuilds + 1);
}

TEST_F(ChatTabRowTest, TheRowIsMadeOnceAndChoosesTheLastChosenTab)
{
    PrintOneLineOfEachChannel();
    g_lastChatTabIndex = 4;
    CreateChatTabs();
    TabComponent* tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    CreateChatTabs();
    EXPECT_EQ(Tabs(), tabs);

    Words names;
    for (const TabRecord& tab : tabs->GetTabs())
        names.push_back(tab.name);
    EXPECT_EQ(names, (Words{"All", "World", "Private", "System", "Custom", "Setting"}));
    // "Setting" is current and the view keeps the "Custom" lines.
    EXPECT_EQ(tabs->GetCurrentTab().name, "Setting");
    EXPECT_EQ(tabs->GetCurrentTabFlag(), 512u);
    EXPECT_EQ(ShownWords().size(), 4u);
    // The row starts 7 px right of the console's left edge.
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("AlltabButton")).x, 45.0f + 7.0f);

    RemoveChatTabsIfAny();
    EXPECT_EQ(Tabs(), nullptr);
    // An index beyond the tabs chooses none.
    g_lastChatTabIndex = 7;
    CreateChatTabs();
    ASSERT_NE(Tabs(), nullptr);
    EXPECT_FALSE(Tabs()->HasTab("Setting"));
}

TEST_F(ChatTabRowTest, TheRowMovesWithTheConsoleWhenTheInterfaceOffsetsChange)
{
    CreateChatTabs();
    Entity* button = Find("AlltabButton");
    ASSERT_NE(button, nullptr);
    const auto screenX = [button] { return GetPos2DEntity(button->GetParent()).x + GetPos2DEntity(button).x; };
    // One unit is 5 % of the screen width.
    m_app->SetLeftUIOffset(1);
    EXPECT_FLOAT_EQ(screenX(), 45.0f + 51.2f + 7.0f);
    m_app->SetLeftUIOffset(2);
    m_app->SetLeftUIOffset(1);
    EXPECT_FLOAT_EQ(screenX(), 45.0f + 51.2f + 7.0f);
    // The right offset leaves the row's left end where it is.
    m_app->SetRightUIOffset(1);
    EXPECT_FLOAT_EQ(screenX(), 45.0f + 51.2f + 7.0f);
    m_app->SetLeftUIOffset(0);
    m_app->SetRightUIOffset(0);
    EXPECT_FLOAT_EQ(screenX(), 45.0f + 7.0f);
}

TEST_F(ChatTabRowTest, DraggingTheLogOpenMakesTheRowAndClosingItRemovesIt)
{
    // The row belongs to the HUD: without its chat button nothing is made.
    Entity* grab = Find("ConsoleGrab");
    const float maxY = GetInventoryLayout().consoleMaxY;
    OnConsoleGrabDragUpdate(nullptr);
    SetPos2DEntity(grab, {GetPos2DEntity(grab).x, 0.0f});
    SetPos2DEntity(grab, {GetPos2DEntity(grab).x, maxY});
    EXPECT_EQ(Tabs(), nullptr);

    GetEntityRoot()->AddEntity(new Entity("CHAT"));
    SetPos2DEntity(grab, {GetPos2DEntity(grab).x, 0.0f});
    EXPECT_EQ(Tabs(), nullptr);
    SetPos2DEntity(grab, {GetPos2DEntity(grab).x, 100.0f});
    EXPECT_NE(Tabs(), nullptr);
    SetPos2DEntity(grab, {GetPos2DEntity(grab).x, 0.0f});
    EXPECT_EQ(Tabs(), nullptr);
    OnConsoleGrabDragEnd(nullptr);
}

}  // namespace
