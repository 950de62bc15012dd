// The manager's emitter pool: slot choice, handles, switching on and off, the vars setters and the
// bounds of the getters.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEndlessType = 10;
constexpr int32_t kOtherEndlessType = 12;
constexpr int32_t kOneShotType = 1;

class EmitterPoolTest : public ::testing::Test {
protected:
    testsupport::ParticleTestWorld m_world;
    ParticleManager& m_manager = m_world.m_manager;
};

TEST_F(EmitterPoolTest, FullPoolRecyclesSlotZeroAndInvalidatesItsOldHandles)
{
    for (int32_t i = 0; i < ParticleManager::kEmitterCount; ++i)
        ASSERT_EQ(m_manager.StartEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false), i);
    const EmitterHandle old = m_manager.GetEmitterHandle(0);
    EXPECT_EQ(old.m_effectType, kEndlessType);
    EXPECT_TRUE(m_manager.IsHandleValid(old));
    EXPECT_FALSE(m_manager.IsHandleValid(EmitterHandle{0, kEndlessType}));

    EXPECT_EQ(m_manager.StartEmitter(kOtherEndlessType, {0.0f, 0.0f}, 0.0f, false), 0);
    EXPECT_FALSE(m_manager.IsHandleValid(old));
    EXPECT_EQ(m_manager.GetEmitterVars(old), nullptr);

    // Taken over again by the old type: that is another owner's emitter, which the old handle never
    // reaches.
    EXPECT_EQ(m_manager.StartEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false), 0);
    EXPECT_FALSE(m_manager.IsHandleValid(old));
    EXPECT_EQ(m_manager.GetEmitter(old), nullptr);
    EXPECT_TRUE(m_manager.IsHandleValid(m_manager.GetEmitterHandle(0)));
}

TEST_F(EmitterPoolTest, PoolWithEveryPriorityAtTheBoundStartsNothing)
{
    for (int32_t i = 0; i < ParticleManager::kEmitterCount; ++i) {
        m_manager.StartEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false);
        m_manager.GetEmitter(i)->m_vars.m_priority = 9999;
    }
    EXPECT_EQ(m_manager.StartEmitter(kOtherEndlessType, {0.0f, 0.0f}, 0.0f, false), -1);
    m_manager.GetEmitter(7)->m_vars.m_priority = 3;
    EXPECT_EQ(m_manager.StartEmitter(kOtherEndlessType, {0.0f, 0.0f}, 0.0f, false), 7);
}

TEST_F(EmitterPoolTest, SwitchingOnEveryFrameStartsExactlyOneEmitter)
{
    EmitterHandle handle = MakeEmitterHandle(kEndlessType);
    for (int frame = 0; frame < 10; ++frame) {
        m_manager.SetEmitterActive(handle, true, {5.0f, 6.0f});
        m_world.RunFrame();
    }
    int running = 0;
    for (int32_t i = 0; i < ParticleManager::kEmitterCount; ++i)
        running += m_manager.GetEmitter(i)->m_vars.m_effectType == kEndlessType ? 1 : 0;
    EXPECT_EQ(running, 1);
    EXPECT_EQ(handle.m_slot, 0);
    EXPECT_EQ(m_manager.GetEmitter(0)->m_vars.m_pos, CL_Vec2<float>(5.0f, 6.0f));
}

TEST_F(EmitterPoolTest, AOneShotEndsOnItsFirstUpdateAndTheNextCallStartsAFreshOne)
{
    EmitterHandle handle = MakeEmitterHandle(kOneShotType);
    m_manager.SetEmitterActive(handle, true, {0.0f, 0.0f});
    ASSERT_EQ(handle.m_slot, 0);
    m_world.RunFrame();
    EXPECT_FALSE(m_manager.GetEmitter(0)->m_bActive);
    EXPECT_EQ(m_manager.GetEmitter(0)->m_vars.m_effectType, 0);
    EXPECT_FALSE(m_manager.IsHandleValid(handle));
    m_manager.SetEmitterActive(handle, true, {0.0f, 0.0f});
    EXPECT_TRUE(m_manager.IsHandleValid(handle));
}

TEST_F(EmitterPoolTest, SwitchingOffStopsInPlaceAndAStaleHandleTouchesNothing)
{
    EmitterHandle handle = MakeEmitterHandle(kEndlessType);
    m_manager.SetEmitterActive(handle, true, {0.0f, 0.0f});
    ParticleEmitter& emitter = *m_manager.GetEmitter(0);
    emitter.m_burstCount = 4;
    emitter.m_vars.m_itemID = 77;
    const EmitterHandle before = handle;
    m_manager.SetEmitterActive(handle, false, {0.0f, 0.0f});
    EXPECT_EQ(handle.m_slot, -1);
    EXPECT_FALSE(emitter.m_bActive);
    EXPECT_EQ(emitter.m_vars.m_effectType, 0);
    EXPECT_EQ(emitter.m_burstCount, 0);
    EXPECT_EQ(emitter.m_vars.m_interval, 0.0f);
    EXPECT_EQ(emitter.m_vars.m_itemID, 77);  // kept by the reset

    // The slot now runs another type; switching off through the stale handle leaves it alone.
    EmitterHandle stale = before;
    m_manager.StartEmitter(kOtherEndlessType, {0.0f, 0.0f}, 0.0f, false);
    m_manager.SetEmitterActive(stale, false, {0.0f, 0.0f});
    EXPECT_EQ(stale.m_slot, 0);
    EXPECT_TRUE(emitter.m_bActive);
    EXPECT_EQ(emitter.m_vars.m_effectType, kOtherEndlessType);
}

TEST_F(EmitterPoolTest, VarsSettersAndPredicatesReachOnlyValidHandlesAndEmptyOnesDoNothing)
{
    EmitterHandle handle = MakeEmitterHandle(kEndlessType);
    m_manager.SetEmitterActive(handle, true, {0.0f, 0.0f});
    m_manager.ApplyEmitterVars(handle, [](ParticleEmitterVars& vars) { vars.m_ownerNetID = 9; });
    EXPECT_EQ(m_manager.GetEmitterVars(handle)->m_ownerNetID, 9);
    m_manager.ApplyEmitterVars(EmitterHandle{0, kOtherEndlessType}, [](ParticleEmitterVars& vars) { vars.m_ownerNetID = 1; });
    EXPECT_EQ(m_manager.GetEmitterVars(handle)->m_ownerNetID, 9);

    m_manager.ApplyEmitterVars(handle, {});
    m_manager.StopEmittersWhere({});
    m_manager.SetEmitterActiveByPredicate(handle, {}, {0.0f, 0.0f});
    EXPECT_TRUE(m_manager.GetEmitter(0)->m_bActive);

    m_manager.SetEmitterActiveByPredicate(handle, [] { return false; }, {0.0f, 0.0f});
    EXPECT_EQ(handle.m_slot, -1);
}

// An owned start tags its slot with the owner; a take-over of the slot tags it afresh (nobody for a
// world effect); the owner sweep stops only what it picks, in place, as switching off does.
TEST_F(EmitterPoolTest, OwnersTagTheirSlotsAndASweepStopsOnlyThePicked)
{
    const EmitterOwner mine{5, 900};
    const EmitterOwner theirs{6, 900};
    const EmitterHandle a = m_manager.StartOwnedEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false, mine);
    const EmitterHandle b = m_manager.StartOwnedEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false, theirs);
    const int32_t world = m_manager.StartEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false);
    EXPECT_EQ(m_manager.GetEmitterOwner(a.m_slot), mine);
    EXPECT_EQ(m_manager.GetEmitterOwner(b.m_slot), theirs);
    EXPECT_EQ(m_manager.GetEmitterOwner(world), EmitterOwner{});
    EXPECT_EQ(m_manager.GetEmitterOwner(-1), EmitterOwner{});
    m_manager.StopOwnedEmitters([](const EmitterOwner& owner) { return owner.m_wearer == 5; });
    EXPECT_FALSE(m_manager.IsHandleValid(a));
    EXPECT_FALSE(m_manager.GetEmitter(a.m_slot)->m_bActive);
    EXPECT_EQ(m_manager.GetEmitter(a.m_slot)->m_vars.m_effectType, 0);
    EXPECT_TRUE(m_manager.IsHandleValid(b));
    EXPECT_TRUE(m_manager.GetEmitter(world)->m_bActive);
    // Taken over for the world, the slot is nobody's: no owner sweep reaches it.
    EXPECT_EQ(m_manager.StartEmitter(kOtherEndlessType, {0.0f, 0.0f}, 0.0f, false), a.m_slot);
    EXPECT_EQ(m_manager.GetEmitterOwner(a.m_slot), EmitterOwner{});
    m_manager.StopOwnedEmitters([](const EmitterOwner&) { return true; });
    EXPECT_TRUE(m_manager.GetEmitter(a.m_slot)->m_bActive);
    EXPECT_FALSE(m_manager.IsHandleValid(b));
}

// The owner of a slot is the owner of its take: once the pool has stopped the slot, an emitter set up
// there in place (by code that kept the slot past its take) is no longer the old owner's, and the
// old owner's sweep leaves it running. Every start of any kind carries its owner.
TEST_F(EmitterPoolTest, AnOwnerIsTheOwnerOfItsTakeOnly)
{
    const EmitterOwner mine{5, 900};
    EmitterHandle handle = m_manager.StartOwnedEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false, mine);
    const int32_t slot = handle.m_slot;
    m_manager.StopEmitter(handle);
    EXPECT_EQ(m_manager.GetEmitterOwner(slot), EmitterOwner{});
    m_manager.GetEmitter(slot)->Setup(kOtherEndlessType, {0.0f, 0.0f}, 0.0f, false);
    m_manager.StopOwnedEmitters([](const EmitterOwner& owner) { return owner.m_wearer == 5; });
    EXPECT_TRUE(m_manager.GetEmitter(slot)->m_bActive);

    const int32_t colored =
        m_manager.StartEmitterColored(kEndlessType, {0.0f, 0.0f}, 0.0f, false, 0.0f, 0.0f, 0.0f, {}, mine);
    const int32_t aimed = m_manager.StartEmitterWithTarget(kEndlessType, {0.0f, 0.0f}, {1.0f, 1.0f}, mine);
    EXPECT_EQ(m_manager.GetEmitterOwner(colored), mine);
    EXPECT_EQ(m_manager.GetEmitterOwner(aimed), mine);
}

// A take of 0 would be "never started": the count skips it when it wraps, as emitter references'
// generations do.
TEST(EmitterCountTest, CountsSkipNoneWhenTheyWrap)
{
    const struct {
        uint32_t last;
        uint32_t next;
    } cases[] = {{0u, 1u}, {1u, 2u}, {0xFFFFFFFEu, 0xFFFFFFFFu}, {0xFFFFFFFFu, 1u}};
    for (const auto& c : cases)
        EXPECT_EQ(NextNonZeroCount(c.last), c.next) << c.last;
}

TEST_F(EmitterPoolTest, StopEmittersWhereClearsOnlyTheRunningFlag)
{
    m_manager.StartEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false);
    m_manager.StartEmitter(kEndlessType, {0.0f, 0.0f}, 0.0f, false);
    m_manager.GetEmitter(1)->m_vars.m_ownerNetID = 5;
    m_manager.StopEmittersWhere([](ParticleEmitterVars& vars) { return vars.m_ownerNetID == 5; });
    EXPECT_TRUE(m_manager.GetEmitter(0)->m_bActive);
    EXPECT_FALSE(m_manager.GetEmitter(1)->m_bActive);
    EXPECT_TRUE(m_manager.IsHandleValid(m_manager.GetEmitterHandle(1)));
}

TEST_F(EmitterPoolTest, StartsOfEveryKind)
{
    // Type 0 would never burst and hold a slot: it takes none.
    EXPECT_EQ(m_manager.StartEmitter(0, {0.0f, 0.0f}, 0.0f, false), -1);
    EXPECT_EQ(m_manager.StartEmitterWithTarget(0, {0.0f, 0.0f}, {1.0f, 1.0f}), -1);
    EXPECT_FALSE(m_manager.GetEmitter(0)->m_bActive);

    const int32_t colored = m_manager.StartEmitterColored(6, {1.0f, 2.0f}, 0.0f, true, 255.0f, 0.0f, 51.0f, {3.0f, 4.0f});
    const ParticleEmitter& c = *m_manager.GetEmitter(colored);
    EXPECT_EQ(c.m_vars.m_offset, CL_Vec2<float>(3.0f, -12.0f));  // type 6 moves the spawn point 16 up
    EXPECT_FLOAT_EQ(c.m_vars.m_color.r, 1.0f);
    EXPECT_FLOAT_EQ(c.m_vars.m_color.b, 0.2f);
    EXPECT_TRUE(c.m_bPlaySound);

    const int32_t aimed = m_manager.StartEmitterWithTarget(kEndlessType, {0.0f, 0.0f}, {9.0f, 8.0f});
    EXPECT_EQ(m_manager.GetEmitter(aimed)->m_vars.m_targetPos, CL_Vec2<float>(9.0f, 8.0f));

    EmitterHandle handle = MakeEmitterHandle(kOtherEndlessType);
    m_manager.StartEmitterForHandle(handle);
    EXPECT_TRUE(m_manager.IsHandleValid(handle));
}

TEST_F(EmitterPoolTest, GettersCheckTheirBounds)
{
    EXPECT_EQ(m_manager.GetParticle(512), nullptr);
    EXPECT_EQ(m_manager.GetParticle(-1), nullptr);
    EXPECT_NE(m_manager.GetParticle(511), nullptr);
    EXPECT_EQ(m_manager.GetParticleV2(512), nullptr);
    EXPECT_EQ(m_manager.GetParticleV2(-1), nullptr);
    EXPECT_EQ(m_manager.GetEmitter(32), nullptr);
    EXPECT_EQ(m_manager.GetEmitter(-1), nullptr);
    EXPECT_EQ(m_manager.GetSurface(), nullptr);  // no application, no sheet
}

}  // namespace
