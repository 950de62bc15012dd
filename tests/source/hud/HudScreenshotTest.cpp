// The world screen drawn by the software renderer with the generated game folder, compared with
// reviewed pictures: the HUD over the demo world (console, HUD bar with the gem counter, the
// inventory panel resting on its tool bar), a talk bubble of a player high on that screen, and the
// same screen with the inventory raised, its tabs
// shown and an item picked; the world select menu and a pop-up over it.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/platform/BaseAppPath.h"
#include "platform/system/RuntimeRandom.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/GameMenu.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventoryTabs.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/TextManager.h"
#include "source/world/WorldCamera.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

namespace {

constexpr int kHudChannelTolerance = 8;
constexpr double kHudDifferingShare = 0.01;
constexpr uint32_t kHudFrameMs = 16;
constexpr int32_t kHudLocalNetID = 1;

class HudScreenshotTest : public testsupport::RenderTest {
protected:
    HudScreenshotTest() : RenderTest(1024, 768), m_app(GetApp()), m_savedLayout(GetInventoryLayout())
    {
        // The avatars blink by random numbers: the sequence a fresh process starts with, whatever ran before.
        platform::SeedRuntimeRandom(1);
        EXPECT_TRUE(testsupport::CopyGeneratedGameData(m_program.Path()));
        m_app->BaseApp::Init();
        SetDataFolderPath(GetSavePath());
        m_app->LoadSavedSettings();
        m_app->InitSavedVariables();
        const char* fonts[] = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont",
                               "interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load(fonts[i]));
        EXPECT_TRUE(testsupport::BuildDemoItems().LoadInto(*GetItemInfoManager()));
    }
    ~HudScreenshotTest() override
    {
        if (GetExistingApp())
            GetExistingApp()->Kill();
        testsupport::ClearItemDatabase();
        GetInventoryLayout() = m_savedLayout;
        SetInventoryTabsEnabled(false);
    }

    void RunFor(uint32_t ms)
    {
        for (uint32_t passed = 0; passed < ms; passed += kHudFrameMs) {
            m_system.Clock().AdvanceMs(kHudFrameMs);
            m_app->Update();
        }
    }
    // Hands the game logic a record as the connection does; it is read in place, so it lies at an
    // address fit for its fields.
    void Receive(ZezuPacketType type, const std::vector<uint8_t>& extra)
    {
        const std::vector<uint8_t> bytes = testsupport::ZezuRecordBytes(MakeZezuPacket(type), extra);
        std::vector<uint32_t> storage(bytes.size() / 4 + 1);
        std::memcpy(storage.data(), bytes.data(), bytes.size());
        GetGameLogic()->HandleZezuPacket(reinterpret_cast<ZezuUpdatePacket*>(storage.data()));
    }
    // The demo world entered with the starting inventory and the player standing on it, once every
    // panel has slid to its place.
    void ReceiveDemoWorld()
    {
        Receive(ZEZU_WORLD_DATA, testsupport::BuildDemoWorld("START"));
        Receive(ZEZU_INVENTORY, testsupport::BuildDemoInventory());
        VariantList spawn = VariantListFromOne(VariantFromString(testsupport::DemoSpawnText(
            kHudLocalNetID, "Bramblian", testsupport::kDemoSpawnX, testsupport::kDemoSpawnY, true)));
        GetGameLogic()->GetFunction("OnSpawn")->Call(&spawn);
        RunFor(1500);
    }
    void DrawAndCompare(const char* reference)
    {
        m_app->Draw();
        Kit().Frame();
        testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), reference, kHudChannelTolerance,
                                            kHudDifferingShare);
    }

    App* m_app;
    InventoryLayout m_savedLayout;
};

// One test for all pictures: writing the game folder is the expensive part.
TEST_F(HudScreenshotTest, TheHudOverTheDemoWorldThenTheInventoryRaisedThenTheWorldSelectMenuAndAPopUp)
{
    m_app->Update();
    GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
    RecreateConsoleLog();
    ConsoleLogAddText("World `wSTART`` entered.  There are `w1`` people here.");
    ReceiveDemoWorld();
    ASSERT_NE(GetInventoryComponent(), nullptr);
    DrawAndCompare("tests/source/hud/reference/hud-world.png");

    // A player standing high on the screen speaks: the bubble stands over it, below the console
    // rather than under it.
    constexpr int32_t kSpeaker = 2;
    const float speakerX = testsupport::kDemoSpawnX + 160.0f;
    VariantList spawn = VariantListFromOne(VariantFromString(
        testsupport::DemoSpawnText(kSpeaker, "Ada", speakerX, testsupport::kDemoSpawnY - 128.0f, false)));
    GetGameLogic()->GetFunction("OnSpawn")->Call(&spawn);
    VariantList talk = VariantListFromTwo(VariantFromUint32(kSpeaker), VariantFromString("Have you seen the cave?"));
    GetGameLogic()->GetFunction("OnTalkBubble")->Call(&talk);
    RunFor(400);
    const std::list<TextBubble>& bubbles = GetGameLogic()->GetTextManager()->GetBubbles();
    const auto spoken = std::find_if(bubbles.begin(), bubbles.end(),
                                     [](const TextBubble& bubble) { return bubble.m_netId == kSpeaker; });
    ASSERT_NE(spoken, bubbles.end());
    const CL_Rect<int32_t> bubble = spoken->m_screenRect;
    EXPECT_GE(static_cast<float>(bubble.top - TextBubble::kBoxMargin), GetInventoryLayout().consoleEdgeOnScreen);
    const float speakerOnScreen =
        GetGameLogic()->GetWorldCamera()->WorldToScreen({speakerX + 10.0f, testsupport::kDemoSpawnY}).x;
    EXPECT_LT(static_cast<float>(bubble.left), speakerOnScreen);
    EXPECT_GT(static_cast<float>(bubble.right), speakerOnScreen);
    DrawAndCompare("tests/source/hud/reference/hud-talk-bubble.png");
    VariantList leave = VariantListFromOne(VariantFromString("netID|2"));
    GetGameLogic()->GetFunction("OnRemove")->Call(&leave);
    GetGameLogic()->GetTextManager()->ClearBubbles();

    // The next world's panel shows the tabs the server switched on, resting where the player left it.
    KillWorldGUI(false);
    SetInventoryTabsEnabled(true);
    m_app->GetVar("defaultInventoryHeight")->SetFloat(330.0f);
    RunFor(100);
    ReceiveDemoWorld();
    InventoryComponent* inventory = GetInventoryComponent();
    ASSERT_NE(inventory, nullptr);
    inventory->SelectItem(testsupport::DemoItems::kRock);
    RunFor(100);
    DrawAndCompare("tests/source/hud/reference/inventory-open.png");

    // Leaving the world: the world select menu the server asks for, with its floaters, a category
    // button and the name input, then a pop-up with three buttons over it.
    KillWorldGUI(false);
    GetGameLogic()->DestroyWorld(false);
    // The floaters bob and fade in by random numbers: the same sequence whatever ran before.
    platform::SeedRuntimeRandom(1);
    Entity* menu = CreateWorldSelectMenu(GetEntityRoot()->GetEntityByName("GUI"),
                                         "default|HOME\nadd_floater|BEACH|5|1.0|0xCCB887FF\n"
                                         "add_floater|CAVES|0|0.8|0xCCB887FF\n"
                                         "add_floater|WONDERLAND|-3|1.2|0xCCB887FF\n"
                                         "add_button|Popular|_cat1|1.0|3435973887\n");
    ASSERT_NE(menu, nullptr);
    RunFor(2500);
    DrawAndCompare("tests/source/hud/reference/world-select.png");
    ASSERT_NE(CreatePopUpMenu(menu, "Leave the world list?<CR>Your friends are waiting.", "", "cancel", "Stay", "url",
                              "Support", false, "OnLeave", "Leave", 3, ""),
              nullptr);
    RunFor(700);
    DrawAndCompare("tests/source/hud/reference/pop-up.png");
}

// A player at the screen's right edge speaks: its bubble's box, margins and all, stays on the screen.
TEST_F(HudScreenshotTest, ATalkBubbleAtTheScreensRightEdgeStaysOnTheScreen)
{
    m_app->Update();
    GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
    RecreateConsoleLog();
    ReceiveDemoWorld();
    constexpr int32_t kSpeaker = 3;
    ASSERT_NE(GetGameLogic()->GetWorldCamera(), nullptr);
    const WorldCamera& camera = *GetGameLogic()->GetWorldCamera();
    CL_Vec2<float> edgeOnScreen{camera.m_screenSize.x - 12.0f, 0.0f};
    const float speakerX = camera.ScreenToWorld(edgeOnScreen).x - 10.0f;
    VariantList spawn = VariantListFromOne(VariantFromString(
        testsupport::DemoSpawnText(kSpeaker, "Tomas", speakerX, testsupport::kDemoSpawnY, false)));
    GetGameLogic()->GetFunction("OnSpawn")->Call(&spawn);
    VariantList talk =
        VariantListFromTwo(VariantFromUint32(kSpeaker), VariantFromString("Building a bridge! Who wants to help?"));
    GetGameLogic()->GetFunction("OnTalkBubble")->Call(&talk);
    RunFor(400);
    const std::list<TextBubble>& bubbles = GetGameLogic()->GetTextManager()->GetBubbles();
    const auto spoken = std::find_if(bubbles.begin(), bubbles.end(),
                                     [](const TextBubble& bubble) { return bubble.m_netId == kSpeaker; });
    ASSERT_NE(spoken, bubbles.end());
    EXPECT_GE(spoken->m_screenRect.left - TextBubble::kBoxMargin, 0);
    EXPECT_LE(static_cast<float>(spoken->m_screenRect.right + TextBubble::kBoxRightMargin), camera.m_screenSize.x);
}

}  // namespace
