// The jump umbrella, the darkest skull parasol and the dating dandy's hair worn by the lab's avatar.
#include "itemrender/DJumpUmbrellaRenderObject.h"
#include "itemrender/DatingDandysHairRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "itemrender/kit/ItemDraw.h"
#include "tests/support/avatar/LabCounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kJumpUmbrella = 7696;
constexpr uint16_t kSkullParasol = 10186;
constexpr uint16_t kDandyHair = 9334;
constexpr int32_t kDandyTrail = 320;
using Cell = std::pair<int32_t, int32_t>;

class DJumpUmbrellaRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DJumpUmbrellaRenderObjectTest()
    {
        AddItem(kSkullParasol, kSlotHand, 1, 1, "particles8.hxtex");
        AddItem(kDandyHair, kSlotHair);
        ItemInfo& umbrella = AddItem(kJumpUmbrella, kSlotHand, 1, 1, "particles8.hxtex");
        umbrella.frameList = "2,3";
        umbrella.secondaryFrameList = "4,5";
    }
    // The umbrella's tip: the arm pivot, 8 scaled pixels along the arm turned a right angle (the
    // other way facing left) and `lift` scaled pixels up.
    static CL_Vec2<float> UmbrellaTipOf(const AvatarRenderData& d, float lift)
    {
        const float f = d.m_facingLeft ? 1.0f : 0.0f;
        float b = (1.0f - 2.0f * f) * d.m_frontArmAngle + 90.0f;
        b = b < 0.0f ? b + 360.0f : b >= 360.0f ? b - 360.0f : b;
        b *= 3.14159f / 180.0f;
        return d.m_armPivot +
               CL_Vec2<float>{std::cos(b) * 8.0f * d.m_scale.x, std::sin(b) * 8.0f * d.m_scale.y - lift * d.m_scale.y};
    }
};

// On the ground the parasol is closed, its cells (0, 12) and (1, 12) taking turns every second; in
// the air it opens, (2, 12) and (3, 12) every 400 ms.
TEST_F(DJumpUmbrellaRenderObjectTest, ParasolClosedOnTheGroundOpenInTheAir)
{
    struct Case {
        const char* name;
        bool onGround;
        uint32_t ms;
        std::set<Cell> cells;
    };
    const Case cases[] = {
        {"on the ground", true, 250, {{0, 12}, {1, 12}}},
        {"in the air", false, 100, {{2, 12}, {3, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSkullParasol, 0, 0, 0});
        std::set<Cell> cells;
        for (int frame = 0; frame < 10; ++frame) {
            Update(c.ms);
            d.m_onGround = c.onGround;
            d.m_velocity = {0.0f, c.onGround ? 0.0f : 40.0f};
            Draw();
            for (const ItemDrawRow& row : DrawsOf(ItemSheet(kSkullParasol))) {
                if (row.cellY == 12)
                    cells.insert({row.cellX, row.cellY});
            }
        }
        EXPECT_EQ(cells, c.cells);
    }
}

// The hair's trail (320) runs while the avatar moves with one of the listed bonus items (not with
// 5135 or none), and stops once it stands still on the ground.
TEST_F(DJumpUmbrellaRenderObjectTest, DandyHairTrailsOnlyWithAListedBonusItemWhileMoving)
{
    struct Case {
        const char* name;
        uint32_t bonus;
        float vx;
        bool trails;
    };
    const Case cases[] = {
        {"listed bonus, walking", 5134, 40.0f, true},
        {"listed bonus, standing", 9212, 0.0f, false},
        {"unlisted bonus, walking", 5135, 40.0f, false},
        {"no bonus, walking", 0, 40.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, kDandyHair, 0});
        auto* hair = RegistryObject<DatingDandysHairRenderObject>(kDandyHair);
        ASSERT_NE(hair, nullptr);
        Walk(c.vx);
        Frame();
        d.m_extraItemId = c.bonus;
        Walk(c.vx);
        hair->UpdateEffects(&d, false, false, false, false);
        const ParticleEmitter& trail = SlotEmitter(kSlotHair);
        EXPECT_EQ(trail.m_bActive && trail.m_vars.m_effectType == kDandyTrail, c.trails);
        if (c.trails) {
            Walk(0.0f);
            hair->UpdateEffects(&d, false, false, false, false);
            EXPECT_FALSE(trail.m_bActive) << "standing still";
        }
    }
}

// On the ground the umbrella is its first list's cell in the hand, 7 pixels behind and 14 above the
// point (14 ahead facing left), turned with the arm; in the air it is its second list's cell open at
// the tip, unturned.
TEST_F(DJumpUmbrellaRenderObjectTest, UmbrellaClosedInTheHandOnTheGroundOpenAtTheTipInTheAir)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kJumpUmbrella, 0, 0, 0});
    auto* umbrella = RegistryObject<DJumpUmbrellaRenderObject>(kJumpUmbrella);
    ASSERT_NE(umbrella, nullptr);
    Frame();
    struct Case {
        const char* name;
        bool onGround;
        bool facingLeft;
    };
    for (const Case& c : {Case{"on the ground", true, false}, Case{"on the ground facing left", true, true},
                          Case{"in the air", false, false}, Case{"in the air facing left", false, true}}) {
        SCOPED_TRACE(c.name);
        d.m_onGround = c.onGround;
        d.m_facingLeft = c.facingLeft;
        d.m_frontArmAngle = 30.0f;
        d.m_scale = {1.0f, 2.0f};
        d.m_armPivot = {90.0f, 140.0f};
        umbrella->m_pAvatarRenderData = &d;
        umbrella->m_pAvatarRenderer = m_renderer;
        umbrella->m_scale = d.m_scale;
        umbrella->Update();
        LogDraws();
        umbrella->RenderHandItem(100.0f, 150.0f, 30.0f, kJumpUmbrella, 0xFFFFFFFF, 0xFFFFFFFF, c.facingLeft, 0);
        const float f = c.facingLeft ? 1.0f : 0.0f;
        const CL_Vec2<float> hand{100.0f - 7.0f + 14.0f * f, 150.0f - 28.0f};
        const testsupport::ItemSpriteRow expected =
            c.onGround ? testsupport::ItemSpriteRow{2, 3, hand, d.m_scale, 5, 0xFFFFFFFF, (1.0f - 2.0f * f) * 30.0f,
                                                    {0.0f, 1.0f}, c.facingLeft}
                       : testsupport::ItemSpriteRow{4, 5, UmbrellaTipOf(d, 14.0f), d.m_scale, 1, 0xFFFFFFFF, 0.0f,
                                                    {0.0f, 1.0f}, c.facingLeft};
        testsupport::ExpectSprites(SpritesOf(umbrella->m_pSurface), {expected});
    }
}

// In the air the item's jump boosts at the tip (188 in the hand slot's emitter, placed at the tip 15
// pixels up); gliding down sprays 268 every frame with the burn sound at most every 150 ms (none
// 150 ms after the last, one a millisecond later); on the ground the boost stops.
TEST_F(DJumpUmbrellaRenderObjectTest, UmbrellaBoostsAtItsTipAndSpraysWhileGlidingDown)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kJumpUmbrella, 0, 0, 0});
    auto* umbrella = RegistryObject<DJumpUmbrellaRenderObject>(kJumpUmbrella);
    ASSERT_NE(umbrella, nullptr);
    Frame();
    const auto effectsAfter = [&](uint32_t ms) {
        m_host.Advance(ms);
        umbrella->UpdateEffects(&d, false, false, false, false);
    };
    d.m_onGround = 0;
    d.m_velocity = {0.0f, -80.0f};
    Owner().m_bItemJump = true;
    effectsAfter(16);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotHand), 188));
    EXPECT_EQ(umbrella->m_effectPos, UmbrellaTipOf(d, 15.0f));
    EXPECT_EQ(testsupport::CountLegacyParticles(m_particles, 268), 0) << "rising";

    Owner().m_bItemJump = false;
    Owner().m_bSlowFall = true;
    d.m_velocity = {0.0f, 40.0f};
    m_host.sounds.clear();
    const auto burns = [this] {
        int count = 0;
        for (const std::string& file : testsupport::HeardSoundFiles(m_host))
            count += file == "audio/burn.wav" ? 1 : 0;
        return count;
    };
    effectsAfter(16);
    EXPECT_EQ(testsupport::CountLegacyParticles(m_particles, 268), 1);
    EXPECT_EQ(burns(), 1);
    effectsAfter(150);
    EXPECT_EQ(testsupport::CountLegacyParticles(m_particles, 268), 2);
    EXPECT_EQ(burns(), 1) << "150 ms after the last";
    effectsAfter(1);
    EXPECT_EQ(burns(), 2) << "151 ms after the last";

    d.m_onGround = 1;
    effectsAfter(16);
    EXPECT_FALSE(SlotEmitter(kSlotHand).m_bActive);
}

}  // namespace
