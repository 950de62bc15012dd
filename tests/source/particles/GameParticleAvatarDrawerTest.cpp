// The game's avatar drawer for particle copies of an avatar: the copy is drawn by the real avatar
// renderer at the particle's point, the avatar's render data is back where it was afterwards, the
// render mode is only on for the copy, and a silhouette copy leaves the hand positions the avatar's
// own drawing recorded alone while a plain copy records its own.
#include "source/avatar/AvatarRenderData.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/avatar/NetAvatar.h"
#include "source/particles/GameParticleAvatarDrawer.h"
#include "tests/support/engine/AppRenderTest.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kDrawnAvatarNetId = 6;

class GameParticleAvatarDrawerTest : public testsupport::AppRenderTest {
protected:
    GameParticleAvatarDrawerTest()
        : AppRenderTest(64, 64), m_drawer([this](int32_t netId) { return netId == kDrawnAvatarNetId ? &m_data : nullptr; })
    {
        m_data.m_pNetAvatar = &m_avatar;
        m_data.m_pos = {100.0f, 200.0f};
        m_data.m_backArmPos = kRecordedArm;
    }

    ~GameParticleAvatarDrawerTest() override { DestroyAvatarRenderer(); }

    static constexpr CL_Vec2<float> kRecordedArm{-1.0f, -1.0f};
    NetAvatar m_avatar;
    AvatarRenderData m_data;
    GameParticleAvatarDrawer m_drawer;
};

TEST_F(GameParticleAvatarDrawerTest, ACopyLeavesTheAvatarAsItWas)
{
    const struct {
        bool keepHandPositions;
        bool armRecorded;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepHandPositions);
        m_data.m_backArmPos = kRecordedArm;
        ASSERT_TRUE(m_drawer.RenderAvatarAt(kDrawnAvatarNetId, {10.0f, 20.0f}, {-4.0f, 4.0f}, 127u, {1.0f, 1.0f}, 2,
                                            c.keepHandPositions));
        EXPECT_EQ(m_data.m_pos, CL_Vec2<float>(100.0f, 200.0f));
        EXPECT_EQ(m_data.m_drawnAsPet, 0);
        EXPECT_FALSE(GetAvatarRenderer()->IsRenderModeActive(2));
        EXPECT_EQ(m_data.m_backArmPos != kRecordedArm, c.armRecorded);
        // A recorded arm belongs to the copy's place, not the avatar's.
        if (c.armRecorded) {
            EXPECT_LT(m_data.m_backArmPos.x, 50.0f);
        }
    }
}

TEST_F(GameParticleAvatarDrawerTest, AnAvatarWithoutRenderDataIsNotDrawn)
{
    EXPECT_FALSE(m_drawer.RenderAvatarAt(kDrawnAvatarNetId + 1, {10.0f, 20.0f}, {}, 0u, {1.0f, 1.0f}, 0, false));
    EXPECT_FALSE(m_drawer.DrawAvatarCopy(kDrawnAvatarNetId + 1, {10.0f, 20.0f}, {1.0f, 1.0f}, 1.0f, 0xFFFFFFFF));
    EXPECT_FALSE(m_drawer.DrawHandLine(kDrawnAvatarNetId + 1, {10.0f, 20.0f}));
}

}  // namespace
