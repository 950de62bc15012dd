// The inventory grid filled from an inventory record: items in the inventory's order padded with
// empty boxes to the capacity, the fist taken in hand when the chosen item is gone, the cell under a
// point (the spacing left of the first column, past the last column, the upgrade cell and its
// limit), a grid too narrow for a column, the cells' positions from a draw that stops at an item no
// longer held, and the panel fitted to the screen.
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/hud/HudAppTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/RecordBytes.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kZed = 40;
constexpr int32_t kApple = 41;
constexpr int32_t kMoss = 42;

class InventoryGridTest : public HudAppTest {
protected:
    InventoryGridTest() : m_savedLayout(GetInventoryLayout())
    {
        const std::vector<uint8_t>& items = ItemsBlob();
        EXPECT_TRUE(GetItemInfoManager()->LoadFromMem(items.data(), items.size()));
        // 32 px cells 8 px apart: a grid 168 px wide holds four columns of 40 px.
        InventoryLayout& layout = GetInventoryLayout();
        layout.uiScale = 1.0f;
        layout.slotSize = 32.0f;
        layout.slotSpacing = 8.0f;
        layout.gridWidth = 168.0f;
        layout.gridTopPadding = 16.0f;
    }
    ~InventoryGridTest() override
    {
        Find("GUI")->RemoveEntitiesByNameNow("InventoryBGMenu");
        GetInventoryLayout() = m_savedLayout;
        testsupport::ClearItemDatabase();
    }

    // The item database up to the backpack upgrade, built once for the suite: four items of one type
    // that sort by name, and the fist.
    static const std::vector<uint8_t>& ItemsBlob()
    {
        static const std::vector<uint8_t> blob = [] {
            testsupport::ItemsDatBuilder items;
            const std::pair<int32_t, const char*> named[] = {{kFistItem, "Fist"},
                                                             {kZed, "Zed"},
                                                             {kApple, "Apple"},
                                                             {kMoss, "Moss"},
                                                             {kBackpackUpgradeItem, "Upgrade"}};
            for (const auto& [id, name] : named)
                items.Place(id, 17).name = name;
            return items.Build();
        }();
        return blob;
    }
    // Reads an inventory record of `capacity` slots holding `items` (id, count, flags).
    void ReceiveInventory(uint32_t capacity, const std::vector<InventoryEntry>& items)
    {
        testsupport::RecordBytes record;
        record.U8(1).U32(capacity);
        // The big backpack counts its entries in two bytes.
        if (GetGameLogic()->m_bigBackpack != 0)
            record.U16(static_cast<uint32_t>(items.size()));
        else
            record.U8(static_cast<uint8_t>(items.size()));
        for (const InventoryEntry& entry : items)
            record.U16(entry.itemID).U8(entry.count).U8(entry.flags);
        std::vector<uint8_t> bytes = record.Get();
        int offset = 0;
        int overflowOffset = 0;
        ASSERT_TRUE(GetGameLogic()->GetPlayerItems()->Serialize(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                                &offset, &overflowOffset, false, false));
    }
    // The panel "InventoryBGMenu" at `top` with the scroll area and the grid's content inside.
    InventoryComponent* MakeGrid(float top = 400.0f)
    {
        Entity* panel = Find("GUI")->AddEntity(new Entity("InventoryBGMenu"));
        SetPos2DEntity(panel, {0.0f, top});
        SetSize2DEntity(panel, {200.0f, 100.0f});
        Entity* area = panel->AddEntity(new Entity("Scroll"));
        SetPos2DEntity(area, {0.0f, 16.0f});
        SetSize2DEntity(area, {180.0f, 84.0f});
        Entity* content = area->AddEntity(new Entity("scroll_child"));
        return content->AddComponent(std::make_unique<InventoryComponent>());
    }
    static std::vector<int32_t> Ids(const InventoryComponent& grid)
    {
        std::vector<int32_t> ids;
        for (const InventoryComponent::Entry& entry : grid.GetEntries())
            ids.push_back(entry.itemID);
        return ids;
    }

    InventoryLayout m_savedLayout;
};

TEST_F(InventoryGridTest, ShowsTheItemsInOrderPaddedToTheCapacityAndTakesTheFistWhenTheChosenItemIsGone)
{
    ReceiveInventory(6, {{kZed, 3, 0}, {kFistItem, 1, 0}, {kMoss, 1, 0}, {kApple, 200, 0}});
    InventoryComponent* grid = MakeGrid();
    EXPECT_EQ(GetInventoryComponent(), grid);
    EXPECT_EQ(Ids(*grid), (std::vector<int32_t>{kApple, kFistItem, kMoss, kZed, 0, 0}));
    EXPECT_EQ(grid->GetColumns(), 4);
    // Six cells in four columns: one full row, and one more that holds the rest and the upgrade cell.
    EXPECT_EQ(GetSize2DEntity(grid->GetParent()), CL_Vec2<float>(160.0f, 2 * 40.0f + 8.0f));
    // Nothing was chosen: the fist is taken in hand.
    EXPECT_EQ(grid->GetSelectedItem(), kFistItem);
    EXPECT_EQ(GetGameLogic()->m_selectedItem, kFistItem);

    // The chosen moss is used up: the next refresh goes back to the fist.
    grid->SetSelectedItem(kMoss);
    GetGameLogic()->m_selectedItem = kMoss;
    ReceiveInventory(6, {{kFistItem, 1, 0}, {kZed, 3, 0}});
    RefreshInventoryUI();
    EXPECT_EQ(Ids(*grid), (std::vector<int32_t>{kFistItem, kZed, 0, 0, 0, 0}));
    EXPECT_EQ(GetGameLogic()->m_selectedItem, kFistItem);

    // A list longer than the capacity stays whole.
    ReceiveInventory(2, {{kFistItem, 1, 0}, {kZed, 3, 0}, {kApple, 1, 0}});
    RefreshInventoryUI();
    EXPECT_EQ(Ids(*grid), (std::vector<int32_t>{kApple, kFistItem, kZed}));

    Find("GUI")->RemoveEntitiesByNameNow("InventoryBGMenu");
    EXPECT_EQ(GetInventoryComponent(), nullptr);
}

TEST_F(InventoryGridTest, FindsTheCellUnderAPoint)
{
    ReceiveInventory(6, {{kFistItem, 1, 0}, {kZed, 3, 0}});
    const InventoryComponent* grid = MakeGrid();
    const std::vector<InventoryComponent::Entry>& entries = grid->GetEntries();
    struct Case {
        const char* what;
        CL_Vec2<float> point;
        const InventoryComponent::Entry* expected;
    };
    const Case cases[] = {
        {"the first cell", {10.0f, 10.0f}, &entries[0]},
        {"the spacing left of the first column", {-2.0f, 10.0f}, &entries[0]},
        {"the second row's second cell", {45.0f, 45.0f}, &entries[5]},
        {"right of the last column", {4 * 40.0f + 10.0f, 10.0f}, nullptr},
        {"the cell after the last entry", {85.0f, 45.0f}, &grid->GetUpgradeEntry()},
        {"past the upgrade cell", {125.0f, 45.0f}, nullptr},
        {"above the grid", {10.0f, -60.0f}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid->GetSlotAt(c.point), c.expected) << c.what;
    EXPECT_EQ(grid->GetUpgradeEntry().itemID, kBackpackUpgradeItem);
}

TEST_F(InventoryGridTest, OffersTheUpgradeCellOnlyBelow196CellsOr396WithTheBigBackpack)
{
    struct Case {
        uint32_t capacity;
        uint8_t bigBackpack;
        bool upgrade;
    };
    for (const Case& c : {Case{195, 0, true}, Case{196, 0, false}, Case{196, 1, true}, Case{396, 1, false}}) {
        GetGameLogic()->m_bigBackpack = c.bigBackpack;
        ReceiveInventory(c.capacity, {{kFistItem, 1, 0}});
        const InventoryComponent* grid = MakeGrid();
        // The cell after the last one: row capacity / 4, column capacity % 4.
        const CL_Vec2<float> after(static_cast<float>(c.capacity % 4) * 40.0f + 10.0f,
                                   static_cast<float>(c.capacity / 4) * 40.0f + 10.0f);
        EXPECT_EQ(grid->GetSlotAt(after) != nullptr, c.upgrade) << c.capacity << " " << int{c.bigBackpack};
        Find("GUI")->RemoveEntitiesByNameNow("InventoryBGMenu");
    }
    GetGameLogic()->m_bigBackpack = 0;
}

TEST_F(InventoryGridTest, AGridTooNarrowForOneColumnShowsAndHitsNothing)
{
    GetInventoryLayout().gridWidth = 20.0f;
    ReceiveInventory(4, {{kFistItem, 1, 0}});
    InventoryComponent* grid = MakeGrid();
    EXPECT_EQ(grid->GetColumns(), 0);
    EXPECT_EQ(grid->GetSlotAt({10.0f, 10.0f}), nullptr);
    m_app->Draw();
    EXPECT_EQ(grid->GetEntries()[0].y, 0.0f);
}

TEST_F(InventoryGridTest, ADrawPlacesTheHeldItemsAndStopsAtAnItemNoLongerHeld)
{
    ReceiveInventory(8, {{kFistItem, 1, 0}, {kZed, 3, 0}, {kApple, 2, 0}, {kMoss, 5, 0}});
    const InventoryComponent* grid = MakeGrid(400.0f);
    // The moss is gone from the inventory but not yet from the grid: the draw stops there.
    GetGameLogic()->GetPlayerItems()->RemoveEntry(kMoss);
    m_app->Draw();
    // Cells start 8 px into the content, which sits at (0, 416); the anchor is a cell's top centre.
    const std::vector<InventoryComponent::Entry>& entries = grid->GetEntries();
    ASSERT_EQ(Ids(*grid), (std::vector<int32_t>{kApple, kFistItem, kMoss, kZed, 0, 0, 0, 0}));
    EXPECT_EQ(entries[0].x, 8.0f + 16.0f);
    EXPECT_EQ(entries[0].y, 424.0f);
    EXPECT_EQ(entries[1].x, 40.0f + 8.0f + 16.0f);
    EXPECT_EQ(entries[3].y, 0.0f);
    // Frame after frame the missing item is logged once.
    m_app->Draw();
    m_app->Draw();
    const std::string log = m_system.DebugOutput().Text();
    const std::string line = "No tool 42 in inventory";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(line, first + 1), std::string::npos);
}

TEST_F(InventoryGridTest, ATransmutedItemCarriesItsMarkAtItsCellsCorner)
{
    // The mark sheet's 32 px frames: column 28 green, column 29 blue, the rest black.
    WriteProgramFile("game/tiles_page14.hxtex",
                     testsupport::MakePictureTextureFile(1024, 512, 960, 352, true, [](int32_t x, int32_t) {
                         const int32_t column = x / 32;
                         return column == 28 ? testsupport::PictureColor{0, 255, 0, 255}
                                : column == 29 ? testsupport::PictureColor{0, 0, 255, 255}
                                               : testsupport::PictureColor{0, 0, 0, 255};
                     }));
    ReceiveInventory(4, {{kZed, 1, 0}, {kApple, 1, 0}});
    auto avatar = std::make_unique<NetAvatar>();
    avatar->SetNetID(3);
    NetAvatar* player = GetGameLogic()->GetNetObjectManager()->AddObject(std::move(avatar));
    GetGameLogic()->SetLocalPlayer(player);
    MakeGrid(400.0f);
    // The first cell (the apple) starts at (8, 424); its mark at 1.6 px up and left of it, 7.5 px wide.
    const auto markAt = [this] {
        m_app->Draw();
        Kit().Frame();
        return At(10, 426);
    };
    const struct {
        bool switchOn;
        int32_t link;
        int32_t altLink;
        bool green;
        bool blue;
    } cases[] = {{false, 5, 0, false, false}, {true, 0, 0, false, false}, {true, 5, 0, true, false}, {true, 5, 9, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switchOn << " " << c.link << " " << c.altLink);
        SetTransmutationIconsEnabled(c.switchOn);
        player->m_transmuteLinks[kApple] = c.link;
        player->m_transmuteLinksDisplayed[kApple] = c.altLink;
        const platform::render::Pixel pixel = markAt();
        EXPECT_EQ(pixel.g > 200 && pixel.r < 50 && pixel.b < 50, c.green);
        EXPECT_EQ(pixel.b > 200 && pixel.r < 50 && pixel.g < 50, c.blue);
    }
    SetTransmutationIconsEnabled(false);
}

TEST_F(InventoryGridTest, ThePanelReachesTheScreensBottomAndKeepsAtLeast21Pixels)
{
    for (const auto& [top, height] : {std::pair{500.0f, 268.0f}, std::pair{758.0f, 21.0f}}) {
        InventoryComponent* grid = MakeGrid(top);
        grid->UpdatePanelHeight();
        EXPECT_EQ(GetSize2DEntity(Find("InventoryBGMenu")), CL_Vec2<float>(200.0f, height)) << top;
        EXPECT_EQ(GetSize2DEntity(Find("Scroll")), CL_Vec2<float>(180.0f, height - 16.0f)) << top;
        EXPECT_EQ(GetInventoryLayout().inventoryTopOnScreen, top);
        Find("GUI")->RemoveEntitiesByNameNow("InventoryBGMenu");
    }
}

}  // namespace
