// Effect triggers outside the clothing pass and the shared punch and hit particle routines: the jump
// sounds, the hover sound's cool-down, the removal notice, one worn object's effects while the pass
// is off, the aim followers of the punch arm, and the arrow, splat, fan, beam and break shots.
#include "avatar/PunchHitParticles.h"

#include "source/particles/Particle.h"
#include "tests/support/avatar/ClothingEffectLab.h"
#include "tests/support/avatar/RecordingRenderObject.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::EffectNotingRenderObject;

// Adds nothing to the lab, so each test works on the lab's own record, owner, host and particle
// manager and sets just the state it needs.
class AvatarEffectTriggersTest : public testsupport::ClothingEffectLab {};

// Each row makes both jump calls, so a sound from the wrong one would show up as an extra entry.
// Item 7582 answers to the glide flag alone and 7734 to the thrust flag alone; 1234 stays silent
// even with both set.
TEST_F(AvatarEffectTriggersTest, JumpSoundsNeedTheirBackItemAndTheOwnersFlag)
{
    struct Row {
        uint16_t back;
        bool glide;
        bool thrust;
        std::vector<std::string> sounds;
    };
    const Row rows[] = {
        {7582, true, false, {"audio/metalwingz.wav"}},
        {7582, false, true, {}},
        {7734, false, true, {"audio/wing_flap.wav"}},
        {7734, true, false, {}},
        {1234, true, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.back);
        // The host gathers sounds across rows, so without this a silent row would still hold the
        // sound of the row before.
        m_host.sounds.clear();
        Wear(kSlotBack, row.back);
        m_owner.m_bGlideJump = row.glide;
        m_owner.m_bItemJump = row.thrust;
        m_record.OnJumpItemEffect();
        m_record.PlayJumpFlapSound();
        EXPECT_EQ(Sounds(), row.sounds);
    }
}

// Three calls leave two sounds: no time passes between the first and second, while the third comes
// 151 ms later, when the cool-down has run out.
TEST_F(AvatarEffectTriggersTest, HoverSoundWaitsForTheOwnersEffectCooldown)
{
    m_host.Advance(1000);
    m_record.PlayThrusterSound();
    m_record.PlayThrusterSound();
    m_host.Advance(151);
    m_record.PlayThrusterSound();
    EXPECT_EQ(Sounds(), std::vector<std::string>(2, "audio/starblia_jump_thruster_hover.wav"));
}

TEST_F(AvatarEffectTriggersTest, RemovalNoticeSkipsEmptyEntriesOfTheWornList)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject hat(2486, journal);
    // The null entry stands first, so the notice has to get past it to reach the hat.
    m_record.m_renderObjects = {nullptr, &hat};
    m_record.NotifyObjectsOnRemove();
    EXPECT_EQ(journal.calls, std::vector<std::string>{"OnEquipped 2486"});
}

TEST_F(AvatarEffectTriggersTest, OneWornObjectsEffectsRunOnlyWhileThePassIsOff)
{
    EffectNotingRenderObject boots(9999, kSlotFeet, m_journal);
    m_record.m_renderObjects = {&boots};
    ParticleEmitter& feet = ParkedEmitter(kSlotFeet, 6);

    // Without 0x400 in m_stateFlags the call is refused: it returns false and the object is never
    // asked for its effects.
    EXPECT_FALSE(m_record.UpdateWornItemEffects(9999, 9, true));
    EXPECT_TRUE(m_journal.empty());

    m_record.m_stateFlags = 0x400;
    EXPECT_TRUE(m_record.UpdateWornItemEffects(9999, 9, true));
    EXPECT_EQ(m_journal, std::vector<std::string>{"UpdateEffects 9999"});
    EXPECT_EQ(feet.m_vars.m_pos, CL_Vec2<float>(100, 200));
    EXPECT_TRUE(Advanced(feet));

    // Slot 9 names the object's own slot; with no such object there is no slot to touch.
    std::vector<ParticleEmitter*> parked;
    // One emitter is parked in every slot, so an update that strayed into any of them would be
    // seen, not just one in the feet slot.
    for (size_t slot = 0; slot < kClothingSlots; ++slot)
        parked.push_back(&ParkedEmitter(static_cast<ClothingSlot>(slot), 6));
    // The 0x400 flag is still set here, so false comes from 1111 not being in the worn list.
    EXPECT_FALSE(m_record.UpdateWornItemEffects(1111, 9, true));
    for (const ParticleEmitter* emitter : parked)
        EXPECT_FALSE(Advanced(*emitter));
}

// Eight frames add up to 128 ms and start nothing; the ninth reaches 144 ms and does. Starts at 18
// and 27 show that the wait begins anew each time.
TEST_F(AvatarEffectTriggersTest, AimSparksStartEveryNinthSixteenMillisecondFrame)
{
    m_host.deltaMs = 16;
    m_record.m_targetPos = {300, 100};
    std::vector<int> startedAt;
    for (int call = 1; call <= 27; ++call) {
        // A start is seen as growth of the emitter list over a single call, which works as long as
        // no earlier spark leaves the list in that same call.
        const size_t before = ManagedEmitters(383).size();
        m_record.UpdateTargetSparks();
        if (ManagedEmitters(383).size() > before)
            startedAt.push_back(call);
    }
    EXPECT_EQ(startedAt, (std::vector<int>{9, 18, 27}));
    for (const ParticleEmitter* spark : ManagedEmitters(383)) {
        // A spark may land up to 4 away from the target on each axis, so the place is checked as a
        // range.
        EXPECT_LE(std::abs(spark->m_vars.m_pos.x - 300), 4.0f);
        EXPECT_LE(std::abs(spark->m_vars.m_pos.y - 100), 4.0f);
    }
}

// One 200 ms frame is too short to start the emitter; the second, at 400 ms, starts it. The target
// lies level with the chest at y 187, so the aim is straight right: the emitter sits at x 114, 14
// from the owner's centre at 100, and its own target is 18 further on at 132.
TEST_F(AvatarEffectTriggersTest, AimedEmitterLeavesTheChestTowardTheTarget)
{
    m_host.deltaMs = 200;
    m_record.m_targetPos = {200, 187};
    m_record.UpdateAimedEmitter();
    EXPECT_TRUE(ManagedEmitters(381).empty());
    m_record.UpdateAimedEmitter();
    const std::vector<ParticleEmitter*> aimed = ManagedEmitters(381);
    ASSERT_EQ(aimed.size(), 1u);
    EXPECT_EQ(aimed[0]->m_vars.m_pos, CL_Vec2<float>(114, 187));
    EXPECT_EQ(aimed[0]->m_vars.m_targetPos, CL_Vec2<float>(132, 187));
    EXPECT_EQ(aimed[0]->m_vars.m_value, 0.0f);
    EXPECT_EQ(aimed[0]->m_vars.m_cell.y, 4);
    // Either of two neighbouring cells is accepted, as the column is not fixed.
    EXPECT_TRUE(aimed[0]->m_vars.m_cell.x == 12 || aimed[0]->m_vars.m_cell.x == 13);
}

// The burst gets the same point twice and must still give its full count, five of type 264 and one
// of 265. For the break sparks the last argument, 7, returns as the number of type 43 particles,
// with a single type 2 beside them.
TEST_F(AvatarEffectTriggersTest, ShotFanAndBreakSparksSpawnTheirCounts)
{
    SpawnShotBurst({50, 50}, {50, 50}, 10, {1, 1}, 264, 265);
    EXPECT_EQ(LegacyCount(264), 5);
    EXPECT_EQ(LegacyCount(265), 1);
    SpawnBreakSparks({64, 64}, 16, 16, 7);
    EXPECT_EQ(LegacyCount(43), 7);
    EXPECT_EQ(LegacyCount(2), 1);
}

// The box runs from x 90 to 110, so its centre is 100; the beam ends 30 from there on the facing
// side, at 70 for left and 130 for right, and keeps the start's height of 188.
TEST_F(AvatarEffectTriggersTest, TheBeamToAnAvatarEndsAheadOfItByItsFacing)
{
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        // Clears the beam of the first facing, which would otherwise make the count 2 on the
        // second.
        testsupport::ClearLegacyParticles(m_particles);
        SpawnBeamToAvatar({0, 188}, {90, 170, 110, 200}, 1.5f, left);
        ASSERT_EQ(LegacyCount(243), 1);
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const Particle* beam = m_particles.GetParticle(i);
            if (beam->m_type == 243) {
                EXPECT_EQ(beam->m_x, left ? 70.0f : 130.0f);
                EXPECT_EQ(beam->m_y, 188.0f);
                EXPECT_EQ(beam->m_angle, AngleBetweenPointsDeg({0, 188}, {beam->m_x, 188}));
            }
        }
    }
}

// Unseated, a target on the right gives 30. On a flipped seat the right still gives 30 and the
// left -30; on an unflipped seat the signs swap, so target x 300 gives -30 and 20 gives 30.
TEST_F(AvatarEffectTriggersTest, SplatShotsRaiseTheArmBySeatFlipAndSideAndNeedOwnerAndTile)
{
    Tile seat;
    seat.m_rect = {64, 160, 96, 192};
    struct Row {
        bool seated;
        bool flipped;
        float targetX;
        float arm;
    };
    // The owner's centre is x 100.
    const Row rows[] = {
        {false, false, 300, 30}, {true, true, 300, 30}, {true, true, 20, -30}, {true, false, 300, -30},
        {true, false, 20, 30},
    };
    for (const Row& row : rows) {
        seat.m_flags = row.flipped ? TILEFLAG_FLIPPED : 0;
        float arm = 0;
        SpawnSplatShotA(m_record.m_rect, {row.targetX, 100}, {1, 1}, arm, false, row.seated, &seat, &m_owner);
        EXPECT_EQ(arm, row.arm) << row.seated << row.flipped << row.targetX;
    }
    // Particles are not cleared between rows, so five shots leave five of type 265.
    EXPECT_EQ(LegacyCount(265), 5);

    m_host.sounds.clear();
    // 7 is a value no shot sets, so even a reset to 0 would be noticed. The calls below lack the
    // tile, then the owner, and the arrow its owner; each must leave both arm and sounds alone.
    float arm = 7;
    SpawnSplatShotB(m_record.m_rect, {300, 100}, {1, 1}, arm, false, false, nullptr, &m_owner);
    SpawnSplatShotB(m_record.m_rect, {300, 100}, {1, 1}, arm, false, false, &seat, nullptr);
    SpawnArrowShot(m_record.m_rect, {300, 100}, false, nullptr);
    EXPECT_EQ(arm, 7);
    EXPECT_TRUE(m_host.sounds.empty());
}

// The first two shots play their own sounds; once the owner has a custom one, the next arrow plays
// that instead of the thwip. It still spawns its particle, hence two of type 244 for the two
// arrows.
TEST_F(AvatarEffectTriggersTest, ShotsPlayTheOwnersCustomSoundInPlaceOfTheirOwn)
{
    Tile seat;
    float arm = 0;
    SpawnArrowShot(m_record.m_rect, {300, 100}, true, &m_owner);
    SpawnSplatShotA(m_record.m_rect, {300, 100}, {1, 1}, arm, false, false, &seat, &m_owner);
    m_owner.m_weaponSounds[0] = "audio/custom.wav";
    SpawnArrowShot(m_record.m_rect, {300, 100}, true, &m_owner);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"audio/arrow_thwip.wav", "audio/splat.wav", "audio/custom.wav"}));
    EXPECT_EQ(LegacyCount(244), 2);
}

}  // namespace
