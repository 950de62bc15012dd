// The ice cream salesman's cone, the jade crescent axe and the peeps blaster worn by the lab's avatar.
#include "itemrender/IceCreamSalesmanRenderObject.h"
#include "itemrender/JadeCrescentAxeRenderObject.h"
#include "itemrender/LilBramPeepsBlasterRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;
using CellSet = std::set<std::pair<int32_t, int32_t>>;

constexpr uint16_t kIceCream = 11052;
constexpr uint16_t kJadeAxe = 7044;
constexpr uint16_t kBlaster = 10724;

class IceCreamSalesmanRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    IceCreamSalesmanRenderObjectTest()
    {
        AddItem(kIceCream, kSlotHand, 2, 1, "particles8.hxtex");
        ItemInfo& axe = AddItem(kJadeAxe, kSlotHand, 5, 2, "particles8.hxtex");
        axe.renderFlags = 0x1;
        axe.animInterval = 100;
        AddItem(kBlaster, kSlotHand, 1, 1, "particles8.hxtex").animInterval = 0;
    }

    static CellSet CellsOf(const std::vector<ItemDrawRow>& rows)
    {
        CellSet cells;
        for (const ItemDrawRow& row : rows)
            cells.insert({row.cellX, row.cellY});
        return cells;
    }
};

// The bell before the body is (26, 4), (27, 4) while punching; the item's own cell (2, 1) is in the
// hand. With the item visuals suppressed the layer still calls the object: the bell stays (26, 4)
// even while punching and the hand holds nothing. A zero extra colour leaves the layer colour; facing
// left moves the bell 4 scaled pixels and tilts it the other way.
TEST_F(IceCreamSalesmanRenderObjectTest, ConeBellAndHandFollowPunchAndSuppression)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kIceCream, 0, 0, 0});
    Frame();
    auto* cone = RegistryObject<IceCreamSalesmanRenderObject>(kIceCream);
    ASSERT_NE(cone, nullptr);
    struct Case {
        const char* name;
        uint8_t animState;
        uint32_t ownerFlags;
        CellSet cells;
    };
    const Case cases[] = {
        {"standing", kAnimStand, 0, {{26, 4}, {2, 1}}},
        {"punching", kAnimPunch, 0, {{27, 4}, {2, 1}}},
        {"suppressed, punching", kAnimPunch, 0x10000, {{26, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.animState;
        d.m_ownerStateFlags = c.ownerFlags;
        LogDraws();
        cone->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kIceCream, d.m_skinColor, 0x336699FF, false, 0);
        const std::vector<ItemDrawRow> rows = DrawsOf(cone->m_pSheetSurface);
        EXPECT_EQ(CellsOf(rows), c.cells);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].color, 0x336699FFu);
        EXPECT_FLOAT_EQ(rows[0].at.x, kAvatarPos.x + 2.0f);
        EXPECT_FLOAT_EQ(rows[0].at.y, kAvatarPos.y - 25.0f);
    }
    d.m_ownerStateFlags = 0;
    d.m_facingLeft = 1;
    LogDraws();
    cone->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kIceCream, d.m_skinColor, 0x336699FF, true, 0x11223344);
    const ItemDrawRow left = DrawsOf(cone->m_pSheetSurface).at(0);
    EXPECT_FLOAT_EQ(left.at.x, kAvatarPos.x - 2.0f);
    EXPECT_TRUE(left.mirror);
    EXPECT_EQ(left.color, 0x11223344u);
    // The back hand holds the cone (24, 4) in the layer's colour.
    LogDraws();
    cone->RenderHandItemBack(kAvatarPos.x, kAvatarPos.y, d.m_skinColor, 0x336699FF, kIceCream, 0.0f, false);
    EXPECT_TRUE(CellsOf(DrawsOf(cone->m_pSheetSurface)).count({24, 4}));
}

// With animating flags the axe's list is its cell twice and the next once: 100 ms periods give
// (5, 2), (5, 2), (6, 2), then again.
TEST_F(IceCreamSalesmanRenderObjectTest, JadeAxeShowsItsCellTwiceAndTheNextOnce)
{
    Wear({0, 0, 0, 0, 0, kJadeAxe, 0, 0, 0});
    auto* axe = RegistryObject<JadeCrescentAxeRenderObject>(kJadeAxe);
    ASSERT_NE(axe, nullptr);
    ASSERT_EQ(axe->m_frames.size(), 3u);
    Frame();
    std::vector<int32_t> columns;
    for (int step = 0; step < 6; ++step) {
        Frame(100);
        columns.push_back(axe->m_frames.at(static_cast<size_t>(axe->m_frame)).x);
    }
    // Three steps make a cycle whatever the phase the clock starts at.
    for (size_t i = 0; i + 3 < columns.size(); ++i)
        EXPECT_EQ(columns[i], columns[i + 3]);
    EXPECT_EQ(std::count(columns.begin(), columns.begin() + 3, 5), 2);
    EXPECT_EQ(std::count(columns.begin(), columns.begin() + 3, 6), 1);
}

// Punching holds the back arm at -90 and the front at -110 degrees and the blaster level, 4 scaled
// pixels toward the facing side's back and 8 up, mirrored against the facing; in state 3 the arms
// are left alone. A layer colour positive as a signed word with alpha 128 draws the blaster (7, 3)
// alone; the same colour while the avatar is drawn as a pet, or a colour with the top bit set,
// draws the glow cell (7, 2) too.
TEST_F(IceCreamSalesmanRenderObjectTest, BlasterPoseAndGlowByLayerColour)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kBlaster, 0, 0, 0});
    Frame();
    auto* blaster = RegistryObject<LilBramPeepsBlasterRenderObject>(kBlaster);
    ASSERT_NE(blaster, nullptr);
    SurfaceAnim* sheet = blaster->m_pSurface;
    HoldPunch(true);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimPunch);
    EXPECT_FLOAT_EQ(d.m_backArmAngle, -90.0f);
    EXPECT_FLOAT_EQ(d.m_frontArmAngle, -110.0f);
    HoldPunch(false);
    d.m_animState = kAnimHurt;
    d.m_frontArmAngle = 12.0f;
    blaster->Update();
    EXPECT_FLOAT_EQ(d.m_frontArmAngle, 12.0f);
    struct Case {
        const char* name;
        uint32_t layerColor;
        uint8_t drawnAsPet;
        CellSet cells;
    };
    const Case cases[] = {
        {"opaque", 0xFFFFFFFF, 0, {{7, 3}, {7, 2}}},
        {"alpha 128, positive", 0x7FFFFF80, 0, {{7, 3}}},
        {"alpha 128, positive, drawn as a pet", 0x7FFFFF80, 1, {{7, 3}, {7, 2}}},
        {"alpha 128, top bit set", 0xFFFFFF80, 0, {{7, 3}, {7, 2}}},
    };
    d.m_animState = kAnimStand;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_drawnAsPet = c.drawnAsPet;
        LogDraws();
        blaster->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kBlaster, d.m_skinColor, c.layerColor, false, 0);
        EXPECT_EQ(CellsOf(DrawsOf(sheet)), c.cells);
    }
    d.m_drawnAsPet = 0;
    d.m_animState = kAnimPunch;
    LogDraws();
    blaster->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kBlaster, d.m_skinColor, 0xFFFFFFFF, false, 0);
    const std::vector<ItemDrawRow> held = DrawsOf(sheet);
    ASSERT_FALSE(held.empty());
    EXPECT_TRUE(held[0].mirror);
}

}  // namespace
