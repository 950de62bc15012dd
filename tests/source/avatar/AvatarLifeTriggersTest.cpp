// Jumps, deaths, respawns and water splashes of an avatar: the states they start and leave alone,
// the bursts of the worn items (counted in the world's real particle pools) and the objects' hooks.
#include "avatar/AvatarRenderData.h"

#include "avatar/NetAvatar.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/avatar/RecordingRenderObject.h"

#include <gtest/gtest.h>

namespace {

// The host, the particle pools and a bare record are enough here, because the tests call the
// trigger methods directly and then read the record's fields. Members are built in the order they
// are declared, so the host and the pools exist before the record and outlive it.
class AvatarLifeTriggersTest : public ::testing::Test {
protected:
    AvatarLifeTriggersTest()
    {
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
    }

    // Tests compare this count before and after a call: an unchanged count means that the call
    // spawned nothing, since no test advances the particles in between.
    int LiveLegacyParticles() { return testsupport::CountLiveLegacyParticles(m_particles); }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    AvatarRenderData m_record;
};


TEST_F(AvatarLifeTriggersTest, JumpEndsDancesButNotSleepAndOpensTheItemsJumpWindow)
{
    struct Case {
        uint8_t state;
        uint8_t after;
    };
    // The six dance and emote states fall back to standing, while sleep and punch must come
    // through a jump unchanged.
    const Case cases[] = {{kAnimDance, kAnimStand}, {kAnimDab, kAnimStand}, {kAnimDance2, kAnimStand},
                          {kAnimWave, kAnimStand},  {kAnimCheer, kAnimStand}, {kAnimShower, kAnimStand},
                          {kAnimSleep, kAnimSleep}, {kAnimPunch, kAnimPunch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        m_record.m_animState = c.state;
        // The record is shared by all the cases, so the flag is raised again each time; the zero
        // checked below is then written by this jump and not left over from the one before.
        m_record.m_jumpSeen = 1;
        m_record.OnJump();
        EXPECT_EQ(m_record.m_animState, c.after);
        EXPECT_EQ(m_record.m_jumpSeen, 0);
        EXPECT_EQ(m_record.m_wingState, 2);
    }

    struct Window {
        uint16_t back;
        bool disguised;
        float timer;
    };
    // The window's length depends on the back item: 1674 opens half a second and 1550 a full one.
    // The same 1674 opens none under a disguise, and 48 stands for back items without a window.
    const Window windows[] = {{1674, false, 0.5f}, {1550, false, 1.0f}, {1674, true, 0.0f}, {48, false, 0.0f}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.back);
        m_record.m_clothes[kSlotBack] = w.back;
        m_record.m_isDisguised = w.disguised;
        // Without this reset the 1.0 left by item 1550 would still be there in the two cases that
        // expect zero.
        m_record.m_jumpEffectTimer = 0;
        m_record.OnJump();
        EXPECT_EQ(m_record.m_jumpEffectTimer, w.timer);
    }
}

TEST_F(AvatarLifeTriggersTest, DeathBurstsOnceAndNotAtAllInWeatherNine)
{
    testsupport::RenderObjectJournal journal;
    // The recording object writes each hook call into the journal as the hook's name and the item
    // id, such as "OnKilled 1934". The journal is declared first so that it outlives the objects
    // that write to it.
    testsupport::RecordingRenderObject worn(1934, journal);
    m_record.m_renderObjects = {&worn};
    m_record.m_clothes[kSlotBack] = 1934;

    m_record.OnKilled();
    EXPECT_EQ(m_record.m_animState, kAnimDying);
    EXPECT_EQ(m_record.m_deathDrawPos, CL_Vec2<float>(100, 200));
    const int burst = LiveLegacyParticles();
    EXPECT_GT(burst, 0);
    // A second death while already dying must neither burst again nor call the objects' hook
    // again, so the particle count and the journal both stay as they were.
    m_record.OnKilled();
    EXPECT_EQ(LiveLegacyParticles(), burst);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"OnKilled 1934"});

    // A fresh record is needed, as m_record is already dying and would ignore the call in any
    // weather. Weather 9 suppresses the burst and the object's hook, but the dying state still
    // starts.
    AvatarRenderData rained;
    rained.m_clothes[kSlotBack] = 1934;
    rained.m_renderObjects = {&worn};
    m_host.weather = 9;
    rained.OnKilled();
    EXPECT_EQ(rained.m_animState, kAnimDying);
    EXPECT_EQ(LiveLegacyParticles(), burst);
    EXPECT_EQ(journal.calls.size(), 1u);
}

TEST_F(AvatarLifeTriggersTest, DisguisedDeathSpawnsNothingAndTheVortexHandStartsItsDeath)
{
    m_record.m_disguiseActive = 1;
    m_record.OnKilled();
    EXPECT_EQ(LiveLegacyParticles(), 0);

    AvatarRenderData vortex;
    vortex.m_clothes[kSlotHand] = 9410;
    // The target is given a value of its own so that the check below can tell that death copied it
    // into m_vortexStart.
    vortex.m_vortexTarget = {3, 4};
    vortex.OnKilled();
    EXPECT_TRUE(vortex.m_vortexActive);
    EXPECT_EQ(vortex.m_vortexStart, CL_Vec2<float>(3, 4));
}

TEST_F(AvatarLifeTriggersTest, RespawnResetsThePoseAndTellsTheWornObjects)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject worn(4820, journal);
    m_record.m_renderObjects = {&worn};
    m_record.m_clothes[kSlotHat] = 4820;
    // The odd arm angle and the active pull mark the old pose: they must survive the first call,
    // made while not dying, and be cleared by the second.
    m_record.m_backArmAngle = 90;
    m_record.m_pullActive = 1;

    m_record.RespawnIfDying();
    EXPECT_EQ(m_record.m_backArmAngle, 90);  // not dying: nothing
    m_record.m_animState = kAnimDying;
    m_record.RespawnIfDying();
    EXPECT_EQ(m_record.m_animState, kAnimStand);
    EXPECT_EQ(m_record.m_backArmAngle, 0);
    // The avatar comes back at a hundredth of its size, not at zero, with its burst still pending
    // and not yet played.
    EXPECT_EQ(m_record.m_scale, CL_Vec2<float>(0.01f, 0.01f));
    EXPECT_TRUE(m_record.m_respawnBurstPending);
    EXPECT_FALSE(m_record.m_pullActive);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"OnRespawned 4820"});
}

TEST_F(AvatarLifeTriggersTest, SplashesPlayTheirSoundAtMostEveryFifthOfASecond)
{
    NetAvatar owner;
    m_record.m_pNetAvatar = &owner;
    // The first splash, at a vertical speed of 300, is loud enough to play. The second follows
    // with no time passed, so the cooldown keeps the count at one.
    m_record.m_velocity = {0, 300};
    m_record.PlayWaterSplash(3, 5, false, false);
    m_record.PlayWaterSplash(3, 5, false, false);
    EXPECT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(LiveLegacyParticles() > 0, true);

    // Clearing the cooldown by hand leaves the low speed of 10 as the only reason for the third
    // splash to be silent. The same splash with its last argument set does play.
    m_record.m_splashCooldown = 0;
    m_record.m_velocity = {10, 0};
    m_record.PlayWaterSplash(3, 5, true, false);
    EXPECT_EQ(m_host.sounds.size(), 1u);
    m_record.PlayWaterSplash(3, 5, true, true);
    EXPECT_EQ(m_host.sounds.size(), 2u);
}

TEST_F(AvatarLifeTriggersTest, HitEffectFollowsTheNamedItemsAndOthersOnlyClearTheType)
{
    m_host.nowTick = 4000;
    m_record.StartHitVfx(10578);
    ASSERT_NE(m_record.m_timedEmitterSlot.m_slot, -1);
    ParticleEmitter* emitter = m_particles.GetEmitter(m_record.m_timedEmitterSlot);
    EXPECT_EQ(emitter->m_vars.m_effectType, 619);
    EXPECT_EQ(m_record.m_timedEmitterDuration, 8000u);
    EXPECT_EQ(m_record.m_timedEmitterStartTick, 4000u);

    emitter->m_burstCount = 5;  // a new set-up would clear it
    m_record.m_pos = {7, 8};
    // The type is cleared, but the slot still holds the emitter. Starting the same item's effect
    // again must reuse that emitter and move it to the new position, which the surviving burst
    // count proves.
    m_record.m_timedEmitterType = 0;
    m_record.StartHitVfx(10578);
    EXPECT_EQ(emitter->m_vars.m_pos, CL_Vec2<float>(7, 8));
    EXPECT_EQ(emitter->m_burstCount, 5);

    const EmitterHandle slot = m_record.m_timedEmitterSlot;
    // An item without an effect of its own clears the type and sets a duration of 3000, yet keeps
    // the slot it had.
    m_record.StartHitVfx(12345);
    EXPECT_EQ(m_record.m_timedEmitterType, 0u);
    EXPECT_EQ(m_record.m_timedEmitterDuration, 3000u);
    EXPECT_EQ(m_record.m_timedEmitterSlot, slot);
}

TEST_F(AvatarLifeTriggersTest, EquipMessageReachesTheItemsObjectAndRemovalTellsTheWornOnes)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject hat(20, journal);
    testsupport::RecordingRenderObject hair(30, journal);
    // Only item 20 has an object registered with the host. The call returns false for 21 as well,
    // so the link from the object back to the record is what shows that the message arrived.
    m_host.renderObjects[20] = &hat;
    EXPECT_FALSE(m_record.OnEquipNewItem(20));
    EXPECT_EQ(hat.m_pAvatarRenderData, &m_record);
    EXPECT_FALSE(m_record.OnEquipNewItem(21));

    m_record.m_renderObjects = {&hat, &hair};
    m_record.NotifyObjectsOnRemove();
    // After the equip message and the removal together, the journal holds one entry for each worn
    // object, in the order of m_renderObjects.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"OnEquipped 20", "OnEquipped 30"}));
}

TEST_F(AvatarLifeTriggersTest, LauncherFeetChangeFormWithTheTransformationBit)
{
    NetAvatar owner;
    m_record.m_pNetAvatar = &owner;
    // The feet are put on the owner and not on the record. The object is registered under 7480,
    // not under the worn 7384, so the test also covers the step from the worn item to its changed
    // form.
    owner.m_clothes[kSlotFeet] = 7384;
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject launcher(7480, journal, 0x40);
    testsupport::RecordingRenderObject hat(20, journal);
    m_host.renderObjects[7480] = &launcher;
    m_record.m_renderObjects = {&hat};

    m_record.m_stateFlags = 0x80000;
    m_record.ApplyFeetTransform();
    EXPECT_TRUE(m_record.m_launcherPunchActive);
    // The object list is replaced, not extended: the hat placed there by hand is gone and the
    // launcher stands alone, with its 0x40 merged into the record's worn flags.
    EXPECT_EQ(m_record.m_renderObjects, std::vector<AvatarRenderObject*>{&launcher});
    EXPECT_EQ(m_record.m_wornObjectFlags & 0x40, 0x40u);
    EXPECT_EQ(m_record.m_clothingParticles[kSlotFeet].m_vars.m_effectType, 140);
    EXPECT_EQ(m_record.m_clothingParticles[kSlotFeet].m_vars.m_value, 270);
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/transform.wav");

    // Dropping the bit, here with 0x400 set in the second flag word, ends the form and stops the
    // feet particles, but plays no second sound.
    m_record.m_stateFlags = 0;
    m_record.m_stateFlags2 = 0x400;
    m_record.ApplyFeetTransform();
    EXPECT_FALSE(m_record.m_launcherPunchActive);
    EXPECT_FALSE(m_record.m_clothingParticles[kSlotFeet].m_bActive);
    EXPECT_EQ(m_host.sounds.size(), 1u);

    // Feet 250 also switch the launcher punch on with the bit, but without the transformation
    // sound, so the count stays at one.
    owner.m_clothes[kSlotFeet] = 250;
    m_record.m_stateFlags = 0x80000;
    m_record.ApplyFeetTransform();
    EXPECT_TRUE(m_record.m_launcherPunchActive);
    EXPECT_EQ(m_host.sounds.size(), 1u);
}

}  // namespace
