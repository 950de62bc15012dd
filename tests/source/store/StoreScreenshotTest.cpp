// The store, the community hub and the help menu drawn by the software renderer with the generated
// game folder over the demo world, compared with reviewed pictures: the tabbed store on the demo
// server's gem page (tabs, header with the gem counter and the close cross, the banner, items with
// their prices, the gem pack's tile with its name, amount and price) with an item selected, its items
// page (the other two gem packs, each with its own tile), the hub's home page (tabs, welcome picture,
// world of the day, featured worlds, description and Back), and the demo's help topics, each its
// picture with its title. A pixel counts as different when a channel is more than 8 away; at most 1%
// may differ.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/platform/BaseAppPath.h"
#include "platform/system/RuntimeRandom.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/HelpMenu.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreMenu.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kStoreChannelTolerance = 8;
constexpr double kStoreDifferingShare = 0.01;
constexpr uint32_t kStoreFrameMs = 16;
constexpr int32_t kStoreLocalNetID = 1;
constexpr int32_t kStoreShotProtocol = 150;

class StoreScreenshotTest : public testsupport::RenderTest {
protected:
    StoreScreenshotTest() : RenderTest(1024, 768), m_app(GetApp())
    {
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
        SetServerProtocolVersion(kStoreShotProtocol);
    }
    ~StoreScreenshotTest() override
    {
        if (GetExistingApp())
            GetExistingApp()->Kill();
        testsupport::ClearItemDatabase();
        SetServerProtocolVersion(kDefaultServerProtocolVersion);
        SetStoreTabsEnabled(true);
    }

    void RunFor(uint32_t ms)
    {
        for (uint32_t passed = 0; passed < ms; passed += kStoreFrameMs) {
            m_system.Clock().AdvanceMs(kStoreFrameMs);
            m_app->Update();
        }
    }
    // Hands the game logic a record as the connection does, at an address fit for its fields.
    void Receive(ZezuPacketType type, const std::vector<uint8_t>& extra)
    {
        const std::vector<uint8_t> bytes = testsupport::ZezuRecordBytes(MakeZezuPacket(type), extra);
        std::vector<uint32_t> storage(bytes.size() / 4 + 1);
        std::memcpy(storage.data(), bytes.data(), bytes.size());
        GetGameLogic()->HandleZezuPacket(reinterpret_cast<ZezuUpdatePacket*>(storage.data()));
    }
    void ReceiveDemoWorld()
    {
        Receive(ZEZU_WORLD_DATA, testsupport::BuildDemoWorld("START"));
        Receive(ZEZU_INVENTORY, testsupport::BuildDemoInventory());
        VariantList spawn = VariantListFromOne(VariantFromString(testsupport::DemoSpawnText(
            kStoreLocalNetID, "Bramblian", testsupport::kDemoSpawnX, testsupport::kDemoSpawnY, true)));
        GetGameLogic()->GetFunction("OnSpawn")->Call(&spawn);
        RunFor(1500);
    }
    void Press(Entity* button)
    {
        ASSERT_NE(button, nullptr);
        VariantList press;
        press.Get(1).SetEntity(button);
        button->GetFunction("OnButtonSelected")->Call(&press);
    }
    void DrawAndCompare(const char* reference)
    {
        m_app->Draw();
        Kit().Frame();
        testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), reference, kStoreChannelTolerance,
                                            kStoreDifferingShare);
    }
    Entity* Find(const char* name) { return GetEntityRoot()->GetEntityByName(name); }

    App* m_app;
};

// One test for every picture: copying the game folder is the expensive part.
TEST_F(StoreScreenshotTest, TheStoresPagesTheHubsHomePageAndTheHelpTopics)
{
    m_app->Update();
    GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
    RecreateConsoleLog();
    ConsoleLogAddText("World `wSTART`` entered.  There are `w1`` people here.");
    platform::SeedRuntimeRandom(1);
    ReceiveDemoWorld();
    GetGameLogic()->m_gems = testsupport::DemoStore::kStartingGems;

    HandleStoreRequest(GetGameLogic(), testsupport::DemoStorePage("main"));
    ASSERT_NE(Find("StoreMenu"), nullptr);
    RunFor(1500);
    // A pressed item is highlighted and asks to be bought; the question is dismissed.
    Press(Find("demo_token_bag"));
    RunFor(100);
    if (Entity* popUp = Find("PopUpMenu")) {
        Press(popUp->GetEntityByName("cancel"));
        RunFor(800);
    }
    ASSERT_EQ(Find("PopUpMenu"), nullptr);
    DrawAndCompare("tests/source/store/reference/store.png");
    HandleStoreRequest(GetGameLogic(), testsupport::DemoStorePage("items"));
    ASSERT_NE(Find("gems_chest"), nullptr);
    RunFor(800);
    DrawAndCompare("tests/source/store/reference/store-items.png");

    KillStoreMenu();
    RunFor(800);
    ASSERT_EQ(Find("StoreContainer"), nullptr);
    OpenCommunityHub(Find("WorldSpecificGUI"), testsupport::DemoHubPage("community_main"));
    ASSERT_NE(Find("CommunityHubMenu"), nullptr);
    RunFor(1500);
    DrawAndCompare("tests/source/store/reference/hub.png");

    KillCommunityHubMenu();
    RunFor(800);
    ASSERT_NE(CreateHelpMenu(Find("WorldSpecificGUI"), testsupport::DemoHelpMenu()), nullptr);
    EXPECT_NE(Find("how_to_play"), nullptr);
    RunFor(1500);
    DrawAndCompare("tests/source/store/reference/help.png");
}

}  // namespace
