// The digital bow worn by the lab's avatar: a punch with the bow's punch effect shoots an arrow from
// the bow tip at the punched tile through the avatar's own punch handling.
#include "itemrender/DigitalBowRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t kDigitalBow = 11438;
constexpr int32_t kArrow = 1007;

class DigitalBowRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DigitalBowRenderObjectTest() { AddItem(kDigitalBow, kSlotHand); }

    // Dressed with the bow and the punch effect `effect`, after one frame, with the hand layer's
    // anchor at (100, 130) and both arms at 0 (the tip then hangs 16 pixels below the body anchor).
    AvatarRenderData& ReadyToShoot(uint32_t effect)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kDigitalBow, 0, 0, 0});
        Owner().m_punchEffect = static_cast<int32_t>(effect);
        Frame();
        d.m_punchEffectId = effect;
        AimFromRest(d);
        m_host.sounds.clear();
        return d;
    }
    static void AimFromRest(AvatarRenderData& d)
    {
        d.m_handAnchor = {100.0f, 130.0f};
        d.m_frontArmAngle = 0.0f;
        d.m_backArmAngle = 0.0f;
    }
    void PunchTile(int32_t x, int32_t y) { Record().HandlePunch(m_world.GetTileMap()->GetTile(x, y)); }
    bool Heard(const std::string& file) const
    {
        const std::vector<std::string> files = testsupport::HeardSoundFiles(m_host);
        return std::find(files.begin(), files.end(), file) != files.end();
    }
};

// The arm angle is the direction from the first tip (16 below the anchor (x - 7 + 14 f, y - 14)) to
// the tile's centre less 90, wrapped, negated facing left; the arrow leaves from the tip along that
// arm: right, tile (4, 4) centre (144, 144) from tip (93, 132): 13.24 degrees, arm 283.24, tip
// (93, 116) + 16 (0.9734, 0.2290); left, tile (1, 4) centre (48, 144) from tip (107, 132): 168.50
// degrees, arm -78.50, tip (107, 116) + 16 (-0.9799, 0.1993).
TEST_F(DigitalBowRenderObjectTest, ShotAimsBothArmsAndLeavesFromTheTipTowardTheTilesCentre)
{
    struct Case {
        const char* name;
        int32_t tileX;
        int32_t tileY;
        bool facingLeft;
        float arm;
        CL_Vec2<float> tip;
        CL_Vec2<float> target;
    };
    const Case cases[] = {
        {"right", 4, 4, false, 283.2405f, {108.5747f, 119.6646f}, {144.0f, 144.0f}},
        {"left", 1, 4, true, -78.5034f, {91.3210f, 119.1889f}, {48.0f, 144.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = ReadyToShoot(DigitalBowRenderObject::kShotPunchEffect);
        PunchTile(c.tileX, c.tileY);
        EXPECT_EQ(d.m_facingLeft != 0, c.facingLeft);
        EXPECT_NEAR(d.m_frontArmAngle, c.arm, 0.01f);
        EXPECT_NEAR(d.m_backArmAngle, c.arm, 0.01f);
        const std::vector<ParticleEmitter*> arrows = RunningEmitters(kArrow);
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_NEAR(arrows[0]->m_vars.m_pos.x, c.tip.x, 0.01f);
        EXPECT_NEAR(arrows[0]->m_vars.m_pos.y, c.tip.y, 0.01f);
        EXPECT_EQ(arrows[0]->m_vars.m_targetPos, c.target);
        EXPECT_EQ(arrows[0]->m_vars.m_particlesPerBurst, 1);
        EXPECT_TRUE(Heard("audio/arrow_thwip.wav"));
        EXPECT_FALSE(Heard("audio/punch_miss.wav"));
        Frame();
        Wear({});
        for (int frame = 0; frame < 200 && !RunningEmitters(kArrow).empty(); ++frame)
            Frame(100);
        ASSERT_TRUE(RunningEmitters(kArrow).empty()) << "the arrow of the last case ends on its own";
    }
}

// A second shot while the first arrow still flies moves that one emitter to the new tip and target.
TEST_F(DigitalBowRenderObjectTest, ASecondShotReusesTheFlyingArrow)
{
    AvatarRenderData& d = ReadyToShoot(DigitalBowRenderObject::kShotPunchEffect);
    PunchTile(4, 4);
    ASSERT_EQ(RunningEmitters(kArrow).size(), 1u);
    ParticleEmitter* first = RunningEmitters(kArrow)[0];
    AimFromRest(d);
    PunchTile(1, 4);
    ASSERT_EQ(RunningEmitters(kArrow).size(), 1u);
    EXPECT_EQ(RunningEmitters(kArrow)[0], first);
    EXPECT_EQ(first->m_vars.m_targetPos, (CL_Vec2<float>{48.0f, 144.0f}));
    EXPECT_NEAR(first->m_vars.m_pos.x, 91.3210f, 0.01f);
}

// Other punch effects the punch code leaves to the worn objects pass the bow by: no arrow, arms
// untouched, and the miss sound plays because nothing took the punch.
TEST_F(DigitalBowRenderObjectTest, OtherUnlistedEffectsLeaveTheBowSilent)
{
    for (const uint32_t effect : {236u, 238u}) {
        SCOPED_TRACE(effect);
        AvatarRenderData& d = ReadyToShoot(effect);
        PunchTile(4, 4);
        EXPECT_TRUE(RunningEmitters(kArrow).empty());
        EXPECT_EQ(d.m_backArmAngle, 0.0f);
        EXPECT_TRUE(Heard("audio/punch_miss.wav"));
        EXPECT_FALSE(Heard("audio/arrow_thwip.wav"));
    }
}

// While the shot is animated the back arm swings back toward 0 the short way at 450 degrees a
// second: from 283.24 a 100 ms frame turns it by 45 to 328.24, and two more reach 0 (360).
TEST_F(DigitalBowRenderObjectTest, BackArmSwingsBackWhileTheShotIsAnimated)
{
    AvatarRenderData& d = ReadyToShoot(DigitalBowRenderObject::kShotPunchEffect);
    PunchTile(4, 4);
    ASSERT_NEAR(d.m_backArmAngle, 283.2405f, 0.01f);
    Update(100);
    EXPECT_NEAR(d.m_backArmAngle, 328.2405f, 0.05f);
    Update(100);
    Update(100);
    EXPECT_NEAR(std::fmod(d.m_backArmAngle, 360.0f), 0.0f, 0.05f);
}

}  // namespace
