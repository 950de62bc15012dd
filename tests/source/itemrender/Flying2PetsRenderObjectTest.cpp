// The flying pairs worn by the lab's avatar.
#include "itemrender/Flying2PetsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kFlyingPair = 7676;
constexpr const char* kFlyerSheetFile = "particles8.hxtex";
constexpr int32_t kPairFlame = 201;

class Flying2PetsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    Flying2PetsRenderObjectTest()
    {
        AddItem(kFlyingPair, kSlotBack, 4, 2, kFlyerSheetFile);
    }
    bool Heard(const std::string& file) const
    {
        const std::vector<std::string> files = testsupport::HeardSoundFiles(m_host);
        return std::find(files.begin(), files.end(), file) != files.end();
    }
};

// The pair's two flyers stand 23 pixels to each side, the second one cell to the right of the first
// and both mirrored facing left.
TEST_F(Flying2PetsRenderObjectTest, PairFlyersFlankTheAvatar)
{
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kFlyingPair, 0, 0});
        Walk(0.0f);
        d.m_facingLeft = facingLeft;
        Frame();
        d.m_facingLeft = facingLeft;
        Frame();
        const std::vector<ItemDrawRow> flyers = DrawsOf(ItemSheet(kFlyingPair));
        ASSERT_EQ(flyers.size(), 2u);
        EXPECT_EQ(flyers[0].cellX, 4);
        EXPECT_EQ(flyers[1].cellX, 5);
        EXPECT_EQ(flyers[0].cellY, flyers[1].cellY);
        EXPECT_NEAR(flyers[0].at.x - flyers[1].at.x, facingLeft ? 46.0f : -46.0f, 0.01f);
        EXPECT_EQ(flyers[0].mirror, facingLeft);
        EXPECT_EQ(flyers[1].mirror, facingLeft);
    }
}

// A jump boost in the air lights the pair's flame (201) on the back slot with its sound; landing
// puts it out.
TEST_F(Flying2PetsRenderObjectTest, PairFlameBurnsFromTheJumpBoostToTheLanding)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kFlyingPair, 0, 0});
    Fly(-80.0f);
    Frame();
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
    m_host.sounds.clear();
    Owner().m_bItemJump = true;
    Fly(-80.0f);
    Frame();
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, kPairFlame);
    EXPECT_TRUE(Heard("audio/flame_go.wav"));
    Owner().m_bItemJump = false;
    Fly(40.0f);
    Frame();
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive) << "still in the air";
    Walk(0.0f);
    d.m_onGround = 1;
    Frame();
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
}

}  // namespace
