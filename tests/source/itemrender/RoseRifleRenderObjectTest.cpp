// The rose rifle worn by the lab's avatar: the arms aimed at the punched point and the volleys of
// four beams during its special punch.
#include "itemrender/RoseRifleRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kRoseRifle = 10626;

class RoseRifleRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RoseRifleRenderObjectTest() { AddItem(kRoseRifle, kSlotHand, 2, 1, "particles8.hxtex"); }

    AvatarRenderData& WearRifle()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kRoseRifle, 0, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    RoseRifleRenderObject& Rifle() { return *RegistryObject<RoseRifleRenderObject>(kRoseRifle); }
    size_t VolleyBeams()
    {
        size_t beams = 0;
        for (int32_t k = 0; k < 4; ++k)
            beams += RunningEmitters(RoseRifleRenderObject::kFirstVolleyEffect + k).size();
        return beams;
    }
};

// At rest the back arm hangs at -30 and the front arm at 5; during punch 111 the front arm points
// at 270 and the back arm at 230, 250 or 270 as the target lies 32 or more pixels above the chest,
// level with it or 32 or more below.
TEST_F(RoseRifleRenderObjectTest, ArmsAimAtThePunchedPoint)
{
    AvatarRenderData& d = WearRifle();
    RoseRifleRenderObject& rifle = Rifle();
    rifle.m_pAvatarRenderData = &d;
    rifle.Update();
    EXPECT_FLOAT_EQ(d.m_backArmAngle, -30.0f);
    EXPECT_FLOAT_EQ(d.m_frontArmAngle, 5.0f);
    d.m_animState = kAnimPunch;
    d.m_punchEffectId = 111;
    const float chest = d.m_pos.y - 16.0f;
    struct Case {
        float targetY;
        float backArm;
    };
    for (const Case& c : {Case{chest - 32.0f, 230.0f}, Case{chest - 31.0f, 250.0f}, Case{chest + 31.0f, 250.0f},
                          Case{chest + 32.0f, 270.0f}}) {
        SCOPED_TRACE(c.targetY - chest);
        d.m_targetPos = {d.m_pos.x + 60.0f, c.targetY};
        rifle.Update();
        EXPECT_FLOAT_EQ(d.m_backArmAngle, c.backArm);
        EXPECT_FLOAT_EQ(d.m_frontArmAngle, 270.0f);
    }
}

// In the first frames of every 250 ms of punch 111 a volley of the four beams (636 to 639) starts
// together at the muzzle, each flying to the target; later in the 250 ms, or with another punch,
// none.
TEST_F(RoseRifleRenderObjectTest, VolleysOfFourBeamsEveryQuarterSecond)
{
    AvatarRenderData& d = WearRifle();
    RoseRifleRenderObject& rifle = Rifle();
    d.m_animState = kAnimPunch;
    d.m_targetPos = {d.m_pos.x + 80.0f, d.m_pos.y - 16.0f};
    const auto effects = [&] { rifle.UpdateEffects(&d, false, false, false, false); };
    struct Case {
        uint32_t punchEffect;
        uint32_t punchTime;
        size_t beams;
    };
    for (const Case& c : {Case{111, 500, 4}, Case{111, 620, 0}, Case{40, 250, 0}}) {
        SCOPED_TRACE(c.punchTime);
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        d.m_punchEffectId = c.punchEffect;
        d.m_punchTime = c.punchTime;
        effects();
        EXPECT_EQ(VolleyBeams(), c.beams);
    }
    m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
    d.m_punchEffectId = 111;
    d.m_punchTime = 0;
    effects();
    for (int32_t k = 0; k < 4; ++k) {
        const std::vector<ParticleEmitter*> beam = RunningEmitters(RoseRifleRenderObject::kFirstVolleyEffect + k);
        ASSERT_EQ(beam.size(), 1u) << k;
        EXPECT_EQ(beam[0]->m_vars.m_targetPos, d.m_targetPos);
        EXPECT_EQ(beam[0]->m_vars.m_pos, RunningEmitters(RoseRifleRenderObject::kFirstVolleyEffect)[0]->m_vars.m_pos);
    }
}

}  // namespace
