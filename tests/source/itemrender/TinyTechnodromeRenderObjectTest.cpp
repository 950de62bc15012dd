// The tiny technodrome: the fortress pet, its laser for punch effect 238 and the blinking remote.
#include "itemrender/TinyTechnodromeRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kTdomItem = 10996;
constexpr uint32_t kTdomLaserPunch = 238;

class TinyTechnodromeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TinyTechnodromeRenderObjectTest() { AddItem(kTdomItem, kSlotHand, 13, 1, "particles8.hxtex").visualEffect = 6; }

    TinyTechnodromeRenderObject* Dress()
    {
        Wear({0, 0, 0, 0, 0, kTdomItem, 0, 0, 0});
        Frame();
        EXPECT_EQ(Owner().m_pet.m_itemId, kTdomItem);
        return RegistryObject<TinyTechnodromeRenderObject>(kTdomItem);
    }

    // The pet at `pos`, resting (no last move) or moving, standing on the ground facing `left`.
    void PlacePet(CL_Vec2<float> pos, bool left, bool resting)
    {
        PetRenderData& pet = Owner().m_pet;
        pet.m_pos = pos;
        pet.m_facingLeft = left ? 1 : 0;
        pet.m_turnTimer = 0.0f;
        pet.m_lastMove = resting ? CL_Vec2<float>{} : CL_Vec2<float>{left ? -1.0f : 1.0f, 0.0f};
        pet.m_trailCount = PetRenderData::kTrailLength;
        for (PetTrailPoint& point : pet.m_trail) {
            point = {};
            point.onGround = 1;
            point.facing = left ? 1 : 0;
        }
    }

    void Punch(uint32_t effect, uint32_t punchMs)
    {
        AvatarRenderData& d = Record();
        d.m_animState = kAnimPunch;
        d.m_punchEffectId = effect;
        d.m_punchTime = punchMs;
        d.m_punchCount = 1;
    }
};

// The side offset and the laser's start: 8 pixels to the side the fortress faces, except at rest
// to the left of its owner, where it sits as facing right; the muzzle lies 12 pixels ahead of the
// animated point and 12 up.
TEST_F(TinyTechnodromeRenderObjectTest, FortressSideAndLaserOrigin)
{
    TinyTechnodromeRenderObject* tdom = Dress();
    ASSERT_NE(tdom, nullptr);
    AvatarRenderData& d = Record();
    struct Case {
        const char* name;
        CL_Vec2<float> petPos;
        bool left;
        bool resting;
        float drawnX;
        CL_Vec2<float> origin;
    };
    // The animated point of a plain pet is (x + 8 - 16 f, y - 16); a moving pet adds its last move.
    const Case cases[] = {
        {"right, moving", {60.0f, 160.0f}, false, false, 52.0f, {60.0f + 8.0f + 1.0f - 12.0f, 132.0f}},
        {"left, moving", {60.0f, 160.0f}, true, false, 68.0f, {60.0f - 8.0f - 1.0f + 12.0f, 132.0f}},
        {"left, resting left of the owner", {60.0f, 160.0f}, true, true, 52.0f, {60.0f - 8.0f - 12.0f, 132.0f}},
        {"left, resting right of the owner", {140.0f, 160.0f}, true, true, 148.0f, {140.0f - 8.0f + 12.0f, 132.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePet(c.petPos, c.left, c.resting);
        Draw();
        const std::vector<ItemDrawRow> rows = DrawsOf(tdom->m_pPetSurface);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FLOAT_EQ(rows[0].at.x, c.drawnX);
        EXPECT_EQ(rows[0].mirror, c.left);
        const CL_Vec2<float> origin = tdom->GetPunchOrigin(&d);
        EXPECT_FLOAT_EQ(origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(origin.y, c.origin.y);
    }
}

// The laser sprite (3, 1), additive, shows only in the first 100 ms of a punch with effect 238,
// fading from opaque and turning to 90 degrees over each 250 ms cycle; its emitter runs for every
// frame the punch code hands the effect over, and only effect 238 is taken from the others.
TEST_F(TinyTechnodromeRenderObjectTest, LaserSpriteAndEmitter)
{
    TinyTechnodromeRenderObject* tdom = Dress();
    ASSERT_NE(tdom, nullptr);
    AvatarRenderData& d = Record();
    PlacePet({60.0f, 160.0f}, false, true);
    Punch(kTdomLaserPunch, 0);
    Draw();
    const CL_Vec2<float> origin = tdom->GetPunchOrigin(&d);
    testsupport::ExpectSprites(SpritesOf(tdom->m_pFxSurface),
                               {{3, 1, origin, {1.0f, 1.0f}, 1, 0xFFFFFFFF, 0.0f, {}, false}});
    m_host.Advance(125);
    Draw();
    testsupport::ExpectSprites(SpritesOf(tdom->m_pFxSurface),
                               {{3, 1, origin, {1.0f, 1.0f}, 1, 0xFFFFFF7F, 45.0f, {}, false}});
    Punch(kTdomLaserPunch, 100);
    Draw();
    EXPECT_TRUE(SpritesOf(tdom->m_pFxSurface).empty());

    EXPECT_FALSE(tdom->HandlePunchEffect(&d, 111, 0));
    EXPECT_TRUE(RunningEmitters(1022).empty());
    const float armBefore = d.m_frontArmAngle;
    d.m_targetPos = d.m_pos + CL_Vec2<float>{100.0f, -14.0f};
    EXPECT_TRUE(tdom->HandlePunchEffect(&d, static_cast<int32_t>(kTdomLaserPunch), 0));
    EXPECT_NE(d.m_frontArmAngle, armBefore);
    const std::vector<ParticleEmitter*> lasers = RunningEmitters(1022);
    ASSERT_EQ(lasers.size(), 1u);
    EXPECT_EQ(lasers[0]->m_vars.m_pos, origin);
    EXPECT_EQ(lasers[0]->m_vars.m_targetPos, d.m_targetPos);
    tdom->OnEquipped(&d);
    EXPECT_TRUE(RunningEmitters(1022).empty());
}

// While punching the remote's light (16, 1) is drawn again in white whose alpha goes 0, 1, 1, 1 in
// 500 ms segments: 0 at the start, 128 a quarter second in, 255 at half a second; a new punch
// starts from the first segment again.
TEST_F(TinyTechnodromeRenderObjectTest, RemoteLightBlinks)
{
    TinyTechnodromeRenderObject* tdom = Dress();
    ASSERT_NE(tdom, nullptr);
    const auto lightAlpha = [this, tdom]() -> int {
        for (const ItemDrawRow& row : DrawsOf(tdom->m_pSurface))
            if (row.cellX == 16 && row.cellY == 1)
                return static_cast<int>(row.color & 0xFF);
        return -1;
    };
    Draw();
    EXPECT_EQ(lightAlpha(), -1);
    Punch(111, 0);
    const int expected[] = {0, 128, 255, 255, 255, 255, 255, 128, 0};
    for (const int alpha : expected) {
        Draw();
        EXPECT_EQ(lightAlpha(), alpha);
        m_host.Advance(250);
    }
    Record().m_animState = 0;
    Draw();
    Punch(111, 0);
    Draw();
    EXPECT_EQ(lightAlpha(), 0);
}

}  // namespace
