// The inventory panel a world entry builds, at 1024 x 768 against the loopback server: its parts and
// resting place, taps on its cells through the application's input (picking, the second tap that
// wears, the upgrade cell, the fist key), the handle's drag, snap and hide, the hide and restore
// operations with their flags, the screen-side offsets, and the tabs and the search box the server
// switches on.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/InventoryTabs.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::ReceivedMessage;
using testsupport::RecordBytes;

constexpr int32_t kPanelFist = 18;
constexpr int32_t kPanelWrench = 32;
constexpr int32_t kPanelRock = 40;
constexpr int32_t kPanelSeed = 41;
constexpr int32_t kPanelShirt = 42;
// An item of the type the server hands straight into quick slot 1.
constexpr int32_t kPanelQuickTool = 43;
constexpr float kScreenH = 768.0f;
// At 1024 x 768 (a tablet-sized screen) the icons are drawn twice their size: 64 px cells 16 px apart
// in a tool bar with 18 px margins, 100 px high.
constexpr float kSlot = 64.0f;
constexpr float kPitch = 80.0f;
constexpr float kToolBar = 100.0f;
constexpr uint32_t kPanelFinger = 0;

class InventoryPanelTest : public testsupport::GameSessionTest {
protected:
    InventoryPanelTest() : m_savedLayout(GetInventoryLayout())
    {
        SetupScreenInfo(1024, 768, 0);
        SetEmulatedPlatformID(0);
        testsupport::ItemsDatBuilder items;
        const struct {
            int32_t id;
            int32_t type;
            const char* name;
            uint16_t rarity;
        } rows[] = {
            {kPanelFist, 0, "Fist", 999},         {kPanelWrench, 1, "Wrench", 999},
            {kPanelRock, 17, "Rock", 999},        {kPanelSeed, 19, "Rock Seed", 4},
            {kPanelShirt, 20, "Shirt", 5},        {kBackpackUpgradeItem, 17, "Upgrade", 999},
            {kPanelQuickTool, 112, "Quick Tool", 999},
        };
        for (const auto& row : rows) {
            ItemInfo& item = items.Place(row.id, row.type);
            item.name = row.name;
            item.rarity = row.rarity;
        }
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~InventoryPanelTest() override
    {
        testsupport::ClearItemDatabase();
        GetInventoryLayout() = m_savedLayout;
        SetInventoryTabsEnabled(false);
        SetTransmutationIconsEnabled(false);
    }

    // Logs on with the server's variables, then enters a world holding the four items in 16 slots,
    // with the panel resting at `restingY` once it has slid there.
    void EnterWorld(const std::string& serverVariables, float restingY, int32_t worldSide = 10)
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept(serverVariables);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        m_app->GetVar("defaultInventoryHeight")->SetFloat(restingY);
        testsupport::WorldBlobBuilder blob(worldSide, worldSide);
        blob.Name("PANEL");
        m_server.SendWorld(blob.Build());
        RecordBytes inventory;
        inventory.U8(1).U32(16).U8(4);
        for (int32_t id : {kPanelFist, kPanelRock, kPanelSeed, kPanelShirt})
            inventory.U16(static_cast<uint32_t>(id)).U8(id == kPanelFist ? 1 : 5).U8(0);
        m_server.SendPacket(MakeZezuPacket(ZEZU_INVENTORY), inventory.Get());
        ASSERT_TRUE(RunUntil([&] { return GetInventoryComponent() && !GetInventoryComponent()->GetEntries().empty(); }));
        RunFor(600);
        m_server.TakeReceived();
    }

    Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }
    float PanelY() { return GetPos2DEntity(Find("ItemsParent")).y; }

    void Input(uint32_t type, CL_Vec2<float> screen)
    {
        GetMessageManager()->SendInputEventWithParm(type, screen.x, screen.y, kPanelFinger, 0, TIMER_SYSTEM);
    }
    // The screen centre of the grid's cell `index`.
    CL_Vec2<float> CellCentre(size_t index)
    {
        const CL_Vec2<float> grid = GetScreenPositionEntity(GetInventoryComponent()->GetParent(), {});
        const int32_t columns = GetInventoryComponent()->GetColumns();
        const float column = static_cast<float>(static_cast<int32_t>(index) % columns);
        const float row = static_cast<float>(static_cast<int32_t>(index) / columns);
        const float spacing = kPitch - kSlot;
        return grid + CL_Vec2<float>(spacing + column * kPitch + kSlot / 2.0f, spacing + row * kPitch + kSlot / 2.0f);
    }
    size_t CellOf(int32_t itemID)
    {
        const auto& entries = GetInventoryComponent()->GetEntries();
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [itemID](const InventoryComponent::Entry& e) { return e.itemID == itemID; });
        EXPECT_NE(found, entries.end()) << itemID;
        return static_cast<size_t>(found - entries.begin());
    }
    void TapCell(size_t index)
    {
        Input(MESSAGE_TYPE_GUI_CLICK_START, CellCentre(index));
        Input(MESSAGE_TYPE_GUI_CLICK_END, CellCentre(index));
        Frame();
    }
    // The texts and the records of `type` the server received since the last call.
    std::vector<std::string> TakeTexts()
    {
        RunFor(3 * kFrameMs);
        std::vector<std::string> texts;
        for (const ReceivedMessage& message : m_server.TakeReceived()) {
            if (message.type == NET_MESSAGE_TEXT)
                texts.push_back(message.Text());
            else if (message.type == NET_MESSAGE_ZEZU_PACKET)
                texts.push_back("record " + std::to_string(message.Packet().packetType) + " " +
                                std::to_string(message.Packet().value));
        }
        return texts;
    }
    std::string LastLabelText()
    {
        std::vector<Entity*> all;
        Find("GUI")->CollectDescendants(&all);
        std::string text;
        for (Entity* entity : all) {
            if (entity->GetName() == "label" && entity->GetComponentByName("TextRender"))
                text = entity->GetComponentByName("TextRender")->GetVar("text")->GetString();
        }
        return text;
    }
    // The held items the grid shows, by id.
    static std::vector<int32_t> ShownItems()
    {
        std::vector<int32_t> ids;
        for (const InventoryComponent::Entry& entry : GetInventoryComponent()->GetEntries()) {
            if (entry.itemID != 0)
                ids.push_back(entry.itemID);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void Click(Entity* button)
    {
        ASSERT_NE(button, nullptr);
        VariantList list = VariantListFromTwo(VariantFromVector2({0.0f, 0.0f}), VariantFromEntity(button));
        button->GetFunction("OnButtonSelected")->Call(&list);
    }

    InventoryLayout m_savedLayout;
    LoopbackGameServer m_server;
};

TEST_F(InventoryPanelTest, AWorldEntryBuildsThePanelWhichSlidesToItsSavedPlace)
{
    EnterWorld("proto=150", 2000.0f);
    Entity* panel = Find("ItemsParent");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), Find("GameMenu"));
    // A saved place past the screen's bottom edge, with no screen height saved beside it, was saved on a
    // taller screen: the panel rests closed, its tool bar whole above the edge.
    EXPECT_FLOAT_EQ(PanelY(), kScreenH - kToolBar);
    const InventoryLayout& layout = GetInventoryLayout();
    EXPECT_FLOAT_EQ(layout.toolBarHeight, kToolBar);
    // Nine columns of 80 px fit in 83 % of the width less the tab column (55 px).
    EXPECT_FLOAT_EQ(layout.gridWidth, 9 * kPitch + 16.0f);
    EXPECT_EQ(GetInventoryComponent()->GetColumns(), 9);

    const struct {
        const char* name;
        const char* parent;
    } tree[] = {
        {"ToolSelectMenu", "ItemsParent"}, {"Tool0", "ToolSelectMenu"},          {"Tool3", "ToolSelectMenu"},
        {"InventoryBGMenu", "ItemsParent"}, {"scroll", "InventoryBGMenu"},       {"InventoryGrab", "ItemsParent"},
        {"InventoryButtonBGMenu", "ItemsParent"}, {"SearchSwitcher", "InventoryButtonBGMenu"},
        {"TRASH", "InventoryButtonBGMenu"}, {"STORE", "InventoryButtonBGMenu"}, {"DROP", "InventoryButtonBGMenu"},
        {"INFO", "InventoryButtonBGMenu"},
    };
    for (const auto& row : tree) {
        Entity* entity = panel->GetEntityByName(row.name);
        ASSERT_NE(entity, nullptr) << row.name;
        EXPECT_EQ(entity->GetParent()->GetName(), row.parent) << row.name;
    }
    // Without the server's tabs the background still leaves the tab column's room on its left.
    EXPECT_EQ(Find("TabsShadowBG"), nullptr);
    EXPECT_EQ(GetPos2DEntity(Find("InventoryBGMenu")), CL_Vec2<float>(30.0f + 55.0f, kToolBar));
    EXPECT_EQ(GetPos2DEntity(Find("InventoryButtonBGMenu")).x, 85.0f + layout.inventoryBGWidth);
    EXPECT_EQ(Find("TEXT_TRASH")->GetComponentByName("TextRender")->GetVar("text")->GetString(), "TRASH");
    // The panel's top is where the world camera keeps the player above.
    EXPECT_FLOAT_EQ(layout.inventoryTopOnScreen, kScreenH);
}

// The server's changes to what the player holds: the last of a kind leaves the grid and a new kind
// joins it; an item of the quick-slot type also goes into slot 1 and is picked in the panel.
TEST_F(InventoryPanelTest, TheServersInventoryChangesShowInTheGrid)
{
    EnterWorld("proto=150", 2000.0f);
    auto change = [&](int32_t item, uint8_t removed, uint8_t added) {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_INVENTORY_CHANGE);
        packet.value = item;
        packet.byte2 = removed;
        packet.byte3 = added;
        m_server.SendPacket(packet);
        RunFor(3 * kFrameMs);
    };
    change(kPanelRock, 5, 0);
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelSeed, kPanelShirt}));
    change(kPanelQuickTool, 0, 1);
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelSeed, kPanelShirt, kPanelQuickTool}));
    EXPECT_EQ(GameLogic()->GetPlayerItems()->GetQuickSlot(1), kPanelQuickTool);
    EXPECT_EQ(GameLogic()->m_selectedItem, kPanelQuickTool);
    EXPECT_EQ(GetInventoryComponent()->GetSelectedItem(), kPanelQuickTool);
}

// The grid pads to the server's capacity only up to the entries an inventory can hold: a record
// naming millions of slots (or 0xFFFFFFFF) costs no memory and leaves the session going.
TEST_F(InventoryPanelTest, AHugeCapacityFromTheServerPadsTheGridOnlyToTheInventorysLimit)
{
    EnterWorld("proto=150", 2000.0f);
    for (const uint32_t capacity : {20000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(capacity);
        RecordBytes inventory;
        inventory.U8(1).U32(capacity).U8(1).U16(static_cast<uint32_t>(kPanelFist)).U8(1).U8(0);
        m_server.SendPacket(MakeZezuPacket(ZEZU_INVENTORY), inventory.Get());
        RunFor(3 * kFrameMs);
        ASSERT_NE(GetInventoryComponent(), nullptr);
        EXPECT_EQ(GetInventoryComponent()->GetEntries().size(), kMaxInventoryEntries);
        EXPECT_TRUE(Logged("Inventory capacity " + std::to_string(capacity) + " refused: the grid shows 477 slots"));
    }
}

TEST_F(InventoryPanelTest, TapsPickAnItemWearItOnTheSecondTapAndAskForTheBackpackUpgrade)
{
    EnterWorld("proto=150", 300.0f);
    ASSERT_FLOAT_EQ(PanelY(), 300.0f);
    std::vector<VariantList>& clicked = WatchCalls("OnItemClicked");
    InventoryComponent* inventory = GetInventoryComponent();

    TapCell(CellOf(kPanelShirt));
    EXPECT_EQ(GameLogic()->m_selectedItem, kPanelShirt);
    EXPECT_EQ(inventory->GetSelectedItem(), kPanelShirt);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].Get(0).GetInt32(), kPanelShirt);
    EXPECT_EQ(LastLabelText(), "Shirt (Rarity: `$5``)");
    EXPECT_TRUE(TakeTexts().empty());

    // The second tap wears it: one activation, and the fist back in hand without a click call.
    TapCell(CellOf(kPanelShirt));
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"record 10 " + std::to_string(kPanelShirt)});
    EXPECT_EQ(GameLogic()->m_selectedItem, kPanelFist);
    EXPECT_EQ(GameLogic()->GetQuickSlotItem(0), kPanelFist);
    EXPECT_EQ(inventory->GetSelectedItem(), kPanelFist);
    EXPECT_EQ(clicked.size(), 1u);

    // Picked again and tapped twice within 333 ms of the activation: nothing is sent.
    TapCell(CellOf(kPanelShirt));
    TapCell(CellOf(kPanelShirt));
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(clicked.size(), 2u);

    // A second tap on a block only selects it again; its name shows without a rarity.
    TapCell(CellOf(kPanelRock));
    TapCell(CellOf(kPanelRock));
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(clicked.size(), 4u);
    EXPECT_EQ(LastLabelText(), "Rock");

    // The cell after the 16 slots is the backpack upgrade.
    TapCell(inventory->GetEntries().size());
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"action|storenavigate\nitem|locks\nselection|upgrade_backpack\n"});
    EXPECT_EQ(inventory->GetSelectedItem(), kPanelRock);

    // The fist key swaps quick slot 0 to the wrench and takes it.
    VariantList key = VariantListFromOne(VariantFromUint32(56));
    inventory->GetParent()->GetFunction("OnInput")->Call(&key);
    EXPECT_EQ(GameLogic()->GetQuickSlotItem(0), kPanelWrench);
    EXPECT_EQ(GameLogic()->m_selectedItem, kPanelWrench);
    EXPECT_EQ(clicked.back().Get(0).GetInt32(), kPanelWrench);
}

TEST_F(InventoryPanelTest, TheHandleDragsStopsAtTheTopSnapsToTheDefaultAndHides)
{
    EnterWorld("proto=150", 500.0f);
    // This fixture has no handle picture: the handle gets the height a picture would give it.
    InventoryLayout& layout = GetInventoryLayout();
    layout.grabHeight = 40.0f;
    const float highest = kScreenH - layout.panelMaxHeight;
    const float defaultY = kScreenH - kToolBar;
    Entity* handle = Find("InventoryGrab");
    EntityComponent* dragger = handle->GetComponentByName("TouchDrag");
    ASSERT_NE(dragger, nullptr);
    // The handle's drag component reports a step, then the finger is lifted.
    const auto drag = [&](float dy) {
        VariantList step = VariantListFromTwo(VariantFromComponent(dragger), VariantFromVector2({0.0f, dy}));
        dragger->GetFunction("OnTouchDragUpdate")->Call(&step);
        VariantList release = VariantListFromTwo(VariantFromVector2({0.0f, 0.0f}), VariantFromEntity(handle));
        handle->GetFunction("OnOverEnd")->Call(&release);
        Frame();
    };

    drag(-1000.0f);
    EXPECT_FLOAT_EQ(PanelY(), highest);
    // Within one handle height of the default place, it snaps there and is saved.
    drag(defaultY - highest + 30.0f);
    EXPECT_FLOAT_EQ(PanelY(), defaultY);
    EXPECT_FLOAT_EQ(m_app->GetVar("defaultInventoryHeight")->GetFloat(), defaultY);
    EXPECT_FLOAT_EQ(layout.savedInventoryY, defaultY);
    // Its top less than a handle height above the bottom edge: hidden below the screen.
    drag(kToolBar - 10.0f);
    EXPECT_FLOAT_EQ(PanelY(), kScreenH + 4.0f);
    // Elsewhere it stays where it was let go.
    drag(-300.0f);
    EXPECT_FLOAT_EQ(PanelY(), kScreenH + 4.0f - 300.0f);
}

TEST_F(InventoryPanelTest, HideAndRestoreFollowTheirFlags)
{
    EnterWorld("proto=150", 500.0f);
    Entity* console = Find("ConsoleGrab");
    ASSERT_NE(console, nullptr);
    const float consoleY = GetPos2DEntity(console).y;
    const float hiddenY = kScreenH + 0.1f * GetInventoryLayout().grabHeight;

    // The server's hide of the menus disables both drags: a dialog closing leaves them hidden.
    HideInventoryAndConsole(false, false, true, false);
    RunFor(600);
    EXPECT_FLOAT_EQ(PanelY(), hiddenY);
    EXPECT_FLOAT_EQ(GetPos2DEntity(console).y, 0.0f);
    RestoreInventoryAndConsole(false, false, false, false);
    RunFor(600);
    EXPECT_FLOAT_EQ(PanelY(), hiddenY);
    EXPECT_FLOAT_EQ(GetPos2DEntity(console).y, 0.0f);
    RestoreInventoryAndConsole(false, false, true, false);
    RunFor(600);
    EXPECT_FLOAT_EQ(PanelY(), 500.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(console).y, consoleY);

    // Keeping the console moves only the panel; a saved place below the screen comes back at its edge.
    HideInventoryAndConsole(true, false, false, false);
    RunFor(600);
    EXPECT_FLOAT_EQ(PanelY(), hiddenY);
    EXPECT_FLOAT_EQ(GetPos2DEntity(console).y, consoleY);
    GetInventoryLayout().savedInventoryY = 900.0f;
    RestoreInventoryAndConsole(true, false, false, false);
    RunFor(600);
    EXPECT_FLOAT_EQ(PanelY(), kScreenH);
}

TEST_F(InventoryPanelTest, AServerDialogSlidesThePanelAndConsoleAwayUntilItCloses)
{
    EnterWorld("proto=150", 500.0f);
    Entity* console = Find("ConsoleGrab");
    ASSERT_NE(console, nullptr);
    const float consoleY = GetPos2DEntity(console).y;
    const float hiddenY = kScreenH + 0.1f * GetInventoryLayout().grabHeight;

    ASSERT_NE(CreateGenericDialog(Find("GUI"), "add_label|big|Hello|left|\nend_dialog|hello|Cancel|OK|\n"), nullptr);
    RunFor(600);
    EXPECT_FLOAT_EQ(PanelY(), hiddenY);
    EXPECT_FLOAT_EQ(GetPos2DEntity(console).y, 0.0f);
    GenericDialogClose(nullptr, false, false);
    RunFor(600);
    EXPECT_FLOAT_EQ(PanelY(), 500.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(console).y, consoleY);
}

TEST_F(InventoryPanelTest, ServerTabsNarrowTheGridAndAClickOnANewTabEmptiesTheSearch)
{
    EnterWorld("proto=150|enableInventoryTab=1", 300.0f);
    Entity* column = Find("TabsShadowBG");
    ASSERT_NE(column, nullptr);
    const std::vector<std::string> names = {"All", "Blocks", "Seeds", "Clothes", "Other"};
    for (size_t i = 0; i < names.size(); ++i) {
        Entity* tab = column->GetEntityByName(names[i]);
        ASSERT_NE(tab, nullptr) << names[i];
        EXPECT_FLOAT_EQ(GetPos2DEntity(tab).y, static_cast<float>(i) * 55.0f);
    }
    EXPECT_NE(column->GetEntityByName("All_select"), nullptr);

    GetInventoryLayout().searchText = "rock";
    Click(column->GetEntityByName("Clothes"));
    // The fist (type 0) stays whatever the tab; the search was emptied by the click.
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelShirt}));
    EXPECT_TRUE(GetInventoryLayout().searchText.empty());
    EXPECT_EQ(GetInventoryLayout().currentTab, "Clothes");
    EXPECT_EQ(Find("InventoryBGMenu")->GetComponentByName("RectRender")->GetVar("borderColor")->GetUint32(),
              0xACACACFFu);
    EXPECT_EQ(column->GetEntityByName("All_select"), nullptr);
    EXPECT_NE(column->GetEntityByName("Clothes_select"), nullptr);
    const std::string counted = GameLogic()->GetTabStatisticsText();
    EXPECT_EQ(counted, "0,0,0,1,0");

    // The current tab and a selection overlay change nothing.
    Click(column->GetEntityByName("Clothes"));
    Click(column->GetEntityByName("Clothes_select"));
    EXPECT_EQ(GameLogic()->GetTabStatisticsText(), counted);

    Click(column->GetEntityByName("Seeds"));
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelSeed}));
}

TEST_F(InventoryPanelTest, TheScreenSideOffsetsMoveTheConsoleAndNarrowTheGrid)
{
    EnterWorld("proto=150", 300.0f);
    Entity* box = Find("LogRectBG");
    ASSERT_NE(box, nullptr);
    const float consoleWidth = GetSize2DEntity(box).x;
    // Two units of the left offset are 10 % of the width: 102.4 px, which leaves room for 8 cells.
    m_app->SetLeftUIOffset(2);
    EXPECT_FLOAT_EQ(GetPos2DEntity(box).x, 45.0f + 102.4f);
    EXPECT_FLOAT_EQ(GetSize2DEntity(box).x, consoleWidth - 102.4f);
    EXPECT_EQ(GetPos2DEntity(Find("ConsoleLog")), CL_Vec2<float>(45.0f + 102.4f + 10.0f, 10.0f));
    EXPECT_FLOAT_EQ(GetInventoryLayout().consoleWidth, consoleWidth - 102.4f);
    Entity* background = Find("InventoryBGMenu");
    EXPECT_FLOAT_EQ(GetPos2DEntity(background).x, 85.0f + 102.4f);
    EXPECT_FLOAT_EQ(GetSize2DEntity(background).x, 8 * kPitch + 16.0f + 20.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("InventoryButtonBGMenu")).x, 85.0f + 102.4f + 8 * kPitch + 36.0f);
    EXPECT_EQ(GetInventoryComponent()->GetColumns(), 8);

    m_app->SetLeftUIOffset(0);
    EXPECT_FLOAT_EQ(GetPos2DEntity(box).x, 45.0f);
    EXPECT_EQ(GetInventoryComponent()->GetColumns(), 9);
}

TEST_F(InventoryPanelTest, TheSearchBoxNarrowsTheGridAndTheSwitchHidesItAndEmptiesTheSearch)
{
    EnterWorld("proto=150|enableInventoryTab=1", 300.0f);
    // The search acts for a player in the world.
    auto avatar = std::make_unique<NetAvatar>();
    avatar->SetNetID(3);
    GameLogic()->SetLocalPlayer(GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar)));
    Entity* input = Find("InventorySearchInputBox");
    ASSERT_NE(input, nullptr);
    EntityComponent* text = input->GetComponentByName("InputTextRender");
    EXPECT_EQ(text->GetVar("placeHolderText")->GetString(), "Enter Item Name");
    EXPECT_EQ(text->GetVar("inputLengthMax")->GetUint32(), 40u);
    const float room = GetInventoryLayout().searchBoxHeight;
    EXPECT_GT(room, 0.0f);
    // The grid starts below the search box's room.
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("scroll")).y, 8.0f + room);

    // Any letter case; the fist (type 0) stays.
    text->GetVar("text")->SetString("rOCK");
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelRock, kPanelSeed}));
    text->GetVar("text")->SetString("rock s");
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelSeed}));

    Click(Find("SearchSwitcher"));
    EXPECT_FALSE(GetInventoryLayout().searchBoxShown);
    EXPECT_TRUE(GetInventoryLayout().searchText.empty());
    EXPECT_TRUE(text->GetVar("text")->GetString().empty());
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelRock, kPanelSeed, kPanelShirt}));
    RunFor(400);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("scroll")).y, 8.0f);
    EXPECT_FLOAT_EQ(Find("InventorySearchBoxBG")->GetVar("alpha")->GetFloat(), 0.0f);
    Click(Find("SearchSwitcher"));
    RunFor(400);
    EXPECT_TRUE(GetInventoryLayout().searchBoxShown);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("scroll")).y, 8.0f + room);
    EXPECT_FLOAT_EQ(Find("InventorySearchBoxBG")->GetVar("alpha")->GetFloat(), 1.0f);
}

TEST_F(InventoryPanelTest, ATransmutedItemIsNamedSoOnlyWithTheServersSwitch)
{
    EnterWorld("proto=150|usingTransmutationIcon=1", 300.0f);
    auto avatar = std::make_unique<NetAvatar>();
    avatar->SetNetID(3);
    avatar->m_transmuteLinks[kPanelShirt] = 7;
    GameLogic()->SetLocalPlayer(GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar)));
    TapCell(CellOf(kPanelShirt));
    EXPECT_EQ(LastLabelText(), "Transmuted Shirt (Rarity: `$5``)");
    RunFor(400);
    TapCell(CellOf(kPanelRock));
    EXPECT_EQ(LastLabelText().rfind("Rock", 0), 0u);
    // With the switch off the same item has its plain name.
    SetTransmutationIconsEnabled(false);
    RunFor(400);
    TapCell(CellOf(kPanelShirt));
    EXPECT_EQ(LastLabelText(), "Shirt (Rarity: `$5``)");
}

TEST_F(InventoryPanelTest, TheSearchBoxFollowsThePanelsWidthWhenTheOffsetsChange)
{
    EnterWorld("proto=150|enableInventoryTab=1", 300.0f);
    Entity* background = Find("InventoryBGMenu");
    Entity* box = Find("InventorySearchBoxBG");
    ASSERT_NE(box, nullptr);
    // The box ends where it ended at the panel's full width, three insets from the right edge.
    const float rightGap = GetSize2DEntity(background).x - (GetPos2DEntity(box).x + GetSize2DEntity(box).x);
    for (uint32_t offset : {2u, 0u}) {
        SCOPED_TRACE(offset);
        m_app->SetLeftUIOffset(offset);
        const float width = GetSize2DEntity(background).x;
        EXPECT_FLOAT_EQ(width - (GetPos2DEntity(box).x + GetSize2DEntity(box).x), rightGap);
        EXPECT_FLOAT_EQ(GetSize2DEntity(Find("InventorySearchScroll")).x, GetSize2DEntity(box).x);
    }
}

// A punch of the local player closes the search's keyboard and keeps what was typed as the filter.
TEST_F(InventoryPanelTest, APunchClosesTheSearchKeyboardAndKeepsTheTypedText)
{
    EnterWorld("proto=150|enableInventoryTab=1", 300.0f);
    auto avatar = std::make_unique<NetAvatar>();
    avatar->SetNetID(3);
    NetAvatar* local = GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar));
    GameLogic()->SetLocalPlayer(local);
    EntityComponent* text = Find("InventorySearchInputBox")->GetComponentByName("InputTextRender");
    text->GetVar("text")->SetString("rock");
    GetInventoryLayout().raisedForSearch = true;
    ASSERT_TRUE(local->Punch(GameLogic()->GetTileMap()->GetTile(1, 1)));
    EXPECT_FALSE(GetInventoryLayout().raisedForSearch) << "the keyboard closed";
    EXPECT_EQ(text->GetVar("placeHolderText")->GetString(), "") << "the typed text shows";
    EXPECT_EQ(text->GetVar("text")->GetString(), "rock");
    EXPECT_EQ(ShownItems(), (std::vector<int32_t>{kPanelFist, kPanelRock, kPanelSeed}));
}

TEST_F(InventoryPanelTest, ExclusiveTabsLeaveTheOthersAndMakeTheFirstCurrent)
{
    const struct {
        const char* value;
        std::vector<std::string> visible;
        const char* current;
    } cases[] = {
        {"Blocks,Seeds", {"All", "Clothes", "Other"}, "All"},
        {"All", {"Blocks", "Seeds", "Clothes", "Other"}, "Blocks"},
        {"", {"All", "Blocks", "Seeds", "Clothes", "Other"}, "All"},
    };
    // The tabs as a panel's build sets them up, whatever an earlier test left in the layout.
    InitInventoryTabs(GetInventoryLayout());
    for (const auto& c : cases) {
        ApplyExclusiveInventoryTabs(c.value);
        EXPECT_EQ(GetInventoryLayout().visibleTabs, c.visible) << c.value;
        EXPECT_EQ(GetInventoryLayout().currentTab, c.current) << c.value;
    }
}

// The camera keeps the player 32 pixels above the middle of the free space between the console log
// and the inventory panel, and follows the panel when it is raised, so the panel never covers the
// player.
TEST_F(InventoryPanelTest, TheCameraKeepsThePlayerBetweenTheConsoleAndTheInventory)
{
    constexpr int32_t kLocalNetID = 7;
    EnterWorld("proto=150", 600.0f, 100);
    testsupport::SendDemoSpawn(m_server, kLocalNetID, "Bob", 1600.0f, 1600.0f, true);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    const InventoryLayout& layout = GetInventoryLayout();
    // Where the camera shows the player's centre (the point it follows) in a frame, and where it
    // belongs. The player is put back in the middle of the world, which it would fall through.
    const auto playerScreenY = [&] {
        local->m_pos = {1600.0f, 1600.0f};
        local->m_speedY = 0.0f;
        Frame();
        const WorldCamera* camera = GetWorldCamera();
        return camera->WorldToScreen(camera->m_target).y;
    };
    const auto between = [&] { return (layout.inventoryTopOnScreen + layout.consoleEdgeOnScreen) / 2.0f - 32.0f; };

    const float resting = playerScreenY();
    ASSERT_GT(layout.inventoryTopOnScreen, layout.consoleEdgeOnScreen);
    EXPECT_NEAR(resting, between(), 1.0f);

    // The handle dragged up raises the panel; the player moves up with the free space.
    Entity* handle = Find("InventoryGrab");
    EntityComponent* dragger = handle->GetComponentByName("TouchDrag");
    ASSERT_NE(dragger, nullptr);
    VariantList step = VariantListFromTwo(VariantFromComponent(dragger), VariantFromVector2({0.0f, -200.0f}));
    dragger->GetFunction("OnTouchDragUpdate")->Call(&step);
    RunFor(600);
    const float raised = playerScreenY();
    EXPECT_LT(raised, resting - 50.0f);
    EXPECT_NEAR(raised, between(), 1.0f);
    EXPECT_LT(raised + 30.0f * GetWorldCamera()->GetZoom().y, layout.inventoryTopOnScreen)
        << "the panel leaves the player free";
}

}  // namespace
