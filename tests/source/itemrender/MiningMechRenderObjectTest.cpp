// The mining mech worn by the lab's avatar: the robot behind it from its own sheet.
#include "itemrender/MiningMechRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kMech = 9376;

class MiningMechRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MiningMechRenderObjectTest()
    {
        ItemInfo& mech = AddItem(kMech, kSlotChest, 0, 0, "particles8.hxtex");
        mech.frameList = "1,0";
        mech.secondaryFrameList = "3,0";
        mech.visualEffect = 20;
        // The seed record after the mech gives the second colour layer.
        AddItem(kMech + 1, kSlotChest);
    }
};

// Standing draws the first list's cell (1, 0) 2 pixels ahead of the layer point and 18 below it,
// then the second colour layer on it; punching the punch list's (3, 0); facing left mirrors it 2
// pixels the other way; a translucent pass leaves the second layer out; seated or asleep, nothing.
TEST_F(MiningMechRenderObjectTest, RobotBehindFollowsPunchFacingAndPass)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kMech});
    auto* mech = RegistryObject<MiningMechRenderObject>(kMech);
    ASSERT_NE(mech, nullptr);
    SurfaceAnim* bot = mech->m_pBotSurface;
    ASSERT_NE(bot, nullptr);
    Frame();
    struct Case {
        const char* name;
        uint8_t animState;
        uint8_t facingLeft;
        uint32_t tint;
        int32_t column;
        size_t layers;
        float dx;
    };
    const Case cases[] = {
        {"standing", kAnimStand, 0, 0, 1, 2, 2.0f},
        {"punching", kAnimPunch, 0, 0, 3, 2, 2.0f},
        {"facing left", kAnimStand, 1, 0, 1, 2, -2.0f},
        {"translucent pass", kAnimStand, 0, 0xFFFFFF80, 1, 1, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.animState;
        d.m_facingLeft = c.facingLeft;
        LogDraws();
        mech->RenderBehind(kAvatarPos.x, kAvatarPos.y, c.tint);
        const std::vector<ItemDrawRow> rows = DrawsOf(bot);
        ASSERT_EQ(rows.size(), c.layers);
        EXPECT_EQ(rows[0].cellX, c.column);
        EXPECT_EQ(rows[0].at, (CL_Vec2<float>{kAvatarPos.x + c.dx, kAvatarPos.y + 18.0f}));
        EXPECT_EQ(rows[0].mirror, c.facingLeft != 0);
    }
    d.m_facingLeft = 0;
    d.m_animState = kAnimSleep;
    LogDraws();
    mech->RenderBehind(kAvatarPos.x, kAvatarPos.y, 0);
    EXPECT_TRUE(DrawsOf(bot).empty());
    d.m_animState = kAnimStand;
    d.m_isSeated = 1;
    LogDraws();
    mech->RenderBehind(kAvatarPos.x, kAvatarPos.y, 0);
    EXPECT_TRUE(DrawsOf(bot).empty());
}

}  // namespace
