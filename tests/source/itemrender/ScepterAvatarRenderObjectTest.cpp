// The scepter of the honor guard on the lab's avatar: where the first guard heads and how fast it
// closes in, the respawn that puts it back on the pet, and the second drawing of the avatar that
// covers it.
#include "itemrender/ScepterAvatarRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint16_t kScepterItem = 6756;
constexpr CL_Vec2<float> kScepterPetPos{200.0f, 150.0f};

class ScepterAvatarRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    // The scepter is a pet item: its record gives the avatar its pet, the guards.
    ScepterAvatarRenderObjectTest() { AddItem(kScepterItem, kSlotHand).visualEffect = 6; }

    // The scepter in the hand and its guards as the pet at (200, 150), the first guard on it.
    ScepterOfTheHonorGuardLogics& WearScepter()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kScepterItem, 0, 0, 0});
        Frame();
        EXPECT_EQ(Owner().m_pet.m_itemId, kScepterItem);
        Owner().m_pet.m_pos = kScepterPetPos;
        auto* scepter = RegistryObject<ScepterAvatarRenderObject>(kScepterItem);
        EXPECT_NE(scepter, nullptr);
        scepter->OnRespawned(&d);
        auto* logics = dynamic_cast<ScepterOfTheHonorGuardLogics*>(d.FindLogics(kScepterItem));
        EXPECT_NE(logics, nullptr);
        return *logics;
    }

    size_t HeadDraws() const
    {
        return static_cast<size_t>(std::count_if(m_log.m_frames.begin(), m_log.m_frames.end(), [&](const auto& f) {
            return f.frame.sheet == m_renderer->m_pPlayerHead;
        }));
    }
};

// Facing right the first guard heads 34 pixels to the right of the pet while the avatar moves, and
// of the avatar itself while it stands or punches; it closes 7.6 x 0.016 = 12.16 % of the gap in a
// 16 ms frame and snaps on within half a pixel. Both guards punch with the avatar.
TEST_F(ScepterAvatarRenderObjectTest, FirstGuardFollowsItsTarget)
{
    ScepterOfTheHonorGuardLogics& guard = WearScepter();
    AvatarRenderData& d = Record();
    EXPECT_EQ(guard.m_guardPos, (CL_Vec2<float>{200.0f, 150.0f}));
    struct Case {
        uint8_t state;
        bool left;
        float targetX;
    };
    const Case cases[] = {
        {kAnimWalk, false, 234.0f},
        {kAnimStand, false, 134.0f},
        {kAnimPunch, false, 134.0f},
        {kAnimWalk, true, 166.0f},
        {kAnimPunch, true, 66.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.state} << (c.left ? " left" : " right"));
        const float from = guard.m_guardPos.x;
        Update(16);
        Owner().m_pet.m_pos = kScepterPetPos;
        d.m_animState = c.state;
        d.m_facingLeft = c.left;
        Draw();
        EXPECT_EQ(guard.m_target, (CL_Vec2<float>{c.targetX, 150.0f}));
        EXPECT_NEAR(guard.m_guardPos.x, from + 0.1216f * (c.targetX - from), 0.001f);
        EXPECT_EQ(Owner().m_pet.m_showsPunch, c.state == kAnimPunch ? 1 : 0);
    }
    guard.m_guardPos = {65.6f, 0.0f};
    Update(16);
    Owner().m_pet.m_pos = kScepterPetPos;
    d.m_animState = kAnimPunch;
    d.m_facingLeft = 1;
    Draw();
    EXPECT_EQ(guard.m_guardPos, (CL_Vec2<float>{66.0f, 150.0f}));

    Owner().m_pet.m_pos = {300.0f, 100.0f};
    RegistryObject<ScepterAvatarRenderObject>(kScepterItem)->OnRespawned(&d);
    EXPECT_EQ(guard.m_guardPos, (CL_Vec2<float>{300.0f, 100.0f}));
}

// With the guards as its pet the avatar is drawn a second time over the first guard; another pet
// is drawn alone, where it is, and the scepter in the hand is left to the renderer.
TEST_F(ScepterAvatarRenderObjectTest, AvatarCoversTheFirstGuard)
{
    ScepterOfTheHonorGuardLogics& guard = WearScepter();
    Update();
    Owner().m_pet.m_pos = kScepterPetPos;
    Draw();
    EXPECT_EQ(HeadDraws(), 2u);
    auto* scepter = RegistryObject<ScepterAvatarRenderObject>(kScepterItem);
    EXPECT_FALSE(scepter->ShouldDrawHandItem());
    EXPECT_FALSE(scepter->ReplacesDefaultLayer(kSlotHand));
    EXPECT_TRUE(scepter->ReplacesDefaultLayer(kSlotBack));

    Owner().m_pet.m_itemId = 1234;
    Owner().m_pet.m_pos = {300.0f, 90.0f};
    LogDraws();
    scepter->RenderPet();
    EXPECT_EQ(HeadDraws(), 0u);
    EXPECT_EQ(guard.m_target.y, 90.0f);
}

}  // namespace
