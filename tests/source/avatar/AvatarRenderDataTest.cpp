// The avatar render record's life: construction, reset, the explicit preview copy, relocation and
// destruction with its owned logics and footstep timer, and the owner-state emitters.
#include "avatar/AvatarRenderData.h"

#include "session/TimerManager.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Counts how many logics objects are alive, so that ownership mistakes show up as counts.
struct CountedLogics : AvatarRenderObjectLogics {
    // The counter belongs to the caller and must outlive the object, since the destructor writes
    // to it again.
    CountedLogics(AvatarRenderData* owner, int32_t itemId, int* alive)
        : AvatarRenderObjectLogics(owner, itemId), m_alive(alive)
    {
        ++*m_alive;
    }
    ~CountedLogics() override { --*m_alive; }
    int* m_alive;
};

// The value serves as a mark: reading it back through another lookup or another record shows
// whether both reach the same state object.
struct CountedState : AvROState {
    int value = 0;
};

// A second, unrelated state type, used to ask for an id that already holds a state of another
// type.
struct OtherState : AvROState {};

class AvatarRecordTest : public ::testing::Test {
protected:
    // Gives the record one logics object and a registered footstep timer.
    void GiveOwnedParts(AvatarRenderData& record)
    {
        record.m_logics[5480] = std::make_unique<CountedLogics>(&record, 5480, &m_aliveLogics);
        // The timer is registered with the shared manager and the record holds only a handle, so a
        // record that goes away without removing it would leave the manager's count one too high.
        record.m_pRenderTimer = GetTimerManager()->AddTimer(1000, true, [] { return true; });
        record.m_renderTimerStarted = 1;
    }
    // Tests compare this with a count taken at their start, so they do not depend on how many
    // timers the manager already holds.
    size_t Timers() const { return GetTimerManager()->GetTimerCount(); }

    // Comes ahead of any record a test makes, because constructing a record reads ticks and
    // settings and sends an action through the host.
    testsupport::AvatarLabHost m_host;
    int m_aliveLogics = 0;
};


TEST_F(AvatarRecordTest, ConstructionAsksForTheAnimationsOnceAndStartsFromTheResetValues)
{
    // Must be set before the record is built, as the constructor stamps several fields with the
    // current tick.
    m_host.nowTick = 5000;
    AvatarRenderData record;
    EXPECT_EQ(m_host.sentActions, std::vector<std::string>{"action|getDRAnimations\n"});
    EXPECT_EQ(record.m_scale, CL_Vec2<float>(1.0f, 1.0f));
    EXPECT_EQ(record.m_skinColor, 0xE6E6E6FFu);
    EXPECT_EQ(record.m_eyeColor, 0xFFFFFFFFu);
    EXPECT_EQ(record.m_eyeLensColor, 0x000000FFu);
    EXPECT_EQ(record.m_battleTeam, 255);
    EXPECT_EQ(record.m_dragonMode, -1);
    EXPECT_EQ(record.m_walkSpeedRef, 400.0f);
    EXPECT_EQ(record.m_wingFrame, 3.0f);
    EXPECT_EQ(record.m_lastJumpTick, 5000u);
    EXPECT_EQ(record.m_instrumentStartTick, 5000u);
    EXPECT_EQ(record.m_animatedShitTick, 5000u);
    // The blink timer and phase seed have no fixed starting value, so only their ranges are
    // checked, both ends included.
    EXPECT_GE(record.m_blinkTimer, 0.0f);
    EXPECT_LE(record.m_blinkTimer, 1.0f);
    EXPECT_GE(record.m_animPhaseSeed, 0);
    EXPECT_LE(record.m_animPhaseSeed, 9);
    EXPECT_TRUE(record.m_renderObjects.empty());
    EXPECT_TRUE(record.m_logics.empty());
    EXPECT_EQ(record.m_galaxyAuraPoints, std::vector<EmitterHandle>(2));

    // Start times are laid out backwards from the current tick of 5000: the first crystal entry
    // lies 2000 earlier and the last starts now. The last heart pulse lies 2250 earlier, at 2750.
    ASSERT_EQ(record.m_crystalAuraList.size(), 3u);
    EXPECT_EQ(record.m_crystalAuraList.front().startTime, 3000.0f);
    EXPECT_EQ(record.m_crystalAuraList.back().startTime, 5000.0f);
    ASSERT_EQ(record.m_heartAuraPulses.size(), 4u);
    EXPECT_EQ(record.m_heartAuraPulses.back().startTime, 2750.0f);
    ASSERT_EQ(record.m_heartAuraSparks.size(), 4u);
    for (const AuraSparkEntry& spark : record.m_heartAuraSparks) {
        EXPECT_TRUE(spark.flag == 0.0f || spark.flag == 1.0f);
        EXPECT_GE(spark.angle, 0.0f);
        EXPECT_LT(spark.angle, 360.0f);
    }
}

TEST_F(AvatarRecordTest, AnimationIdsAreTheTruncatedSettingsAndNeedTheApplication)
{
    struct Case {
        bool hasApp;
        std::optional<float> death;
        int32_t expectedDeath;
        bool settingCreated;
    };
    // The conversion cuts toward zero, so 2.7 becomes 2 and -1.5 becomes -1, where rounding down
    // would give -2. Without the application even a stored 2.7 is ignored and the id stays 0.
    const Case cases[] = {
        {true, 2.7f, 2, true},
        {true, -1.5f, -1, true},
        {true, std::nullopt, 0, true},
        {false, 2.7f, 0, false},
        {false, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "app " << c.hasApp << " death " << c.death.value_or(-99));
        m_host.hasApp = c.hasApp;
        // Construction adds missing settings, so an entry left by an earlier row would make the
        // creation check pass for the wrong reason.
        m_host.settings.clear();
        if (c.death)
            m_host.settings["deathAnim"] = *c.death;
        AvatarRenderData record;
        EXPECT_EQ(record.m_deathAnimId, c.expectedDeath);
        EXPECT_EQ(record.m_respawnAnimId, 0);
        // The test never writes this setting itself; finding it afterwards shows that the
        // constructor created it, which happens only with the application present.
        EXPECT_EQ(m_host.settings.count("respawnAnim") == 1, c.settingCreated);
    }
}

TEST_F(AvatarRecordTest, ResetKeepsClothesPositionContainersAndAnimationIds)
{
    AvatarRenderData record;
    // The values from here to the item state must survive the reset; those from the scale onward
    // must return to their defaults. All differ from the defaults, so a field treated the wrong
    // way shows up.
    record.m_clothes[kSlotHand] = 5480;
    record.m_pos = {100, 200};
    record.m_rect = {84, 170, 116, 200};
    record.m_deathAnimId = 3;
    record.m_respawnAnimId = 4;
    record.GetOrCreateState<CountedState>(77)->value = 9;
    record.m_scale = {0.5f, 0.5f};
    record.m_animState = kAnimDance;
    record.m_ownerStateFlags = 0x10000;
    record.m_skinColor = 0x11223344;
    record.m_matrixAuraId = {4, 333, 7};

    record.Reset();

    EXPECT_EQ(record.m_clothes[kSlotHand], 5480);
    EXPECT_EQ(record.m_pos, CL_Vec2<float>(100, 200));
    EXPECT_EQ(record.m_rect, CL_Rect<float>(84, 170, 116, 200));
    EXPECT_EQ(record.m_deathAnimId, 3);
    EXPECT_EQ(record.m_respawnAnimId, 4);
    // A state made anew would hold 0, so the 9 proves that the reset left the container of states
    // alone.
    EXPECT_EQ(record.GetOrCreateState<CountedState>(77)->value, 9);
    EXPECT_EQ(record.m_scale, CL_Vec2<float>(1, 1));
    EXPECT_EQ(record.m_animState, kAnimStand);
    EXPECT_EQ(record.m_ownerStateFlags, 0u);
    EXPECT_EQ(record.m_skinColor, kDefaultSkinColor);
    EXPECT_EQ(record.m_matrixAuraId.m_slot, -1);
}

TEST_F(AvatarRecordTest, ItemStatesAreMadeOnceAndKeepTheirType)
{
    AvatarRenderData record;
    const std::shared_ptr<CountedState> first = record.GetOrCreateState<CountedState>(10);
    ASSERT_NE(first, nullptr);
    first->value = 4;
    EXPECT_EQ(record.GetOrCreateState<CountedState>(10), first);
    // Asking for a held id with another type gives null and does not replace the state, so callers
    // that may share an id have to check the result. A free id such as 11 accepts either type.
    EXPECT_EQ(record.GetOrCreateState<OtherState>(10), nullptr);
    EXPECT_NE(record.GetOrCreateState<OtherState>(11), nullptr);
}

TEST_F(AvatarRecordTest, MovingHandsOverLogicsAndTimerAndTheEmptiedRecordLetsGoOfNothing)
{
    const size_t timersBefore = Timers();
    // Kept on the heap so that the emptied source can be destroyed while the record that took over
    // its parts is still alive.
    auto source = std::make_unique<AvatarRenderData>();
    GiveOwnedParts(*source);
    source->m_clothes[kSlotHat] = 12;

    AvatarRenderData moved(std::move(*source));
    EXPECT_TRUE(source->m_logics.empty());
    EXPECT_FALSE(source->m_pRenderTimer);
    // Destroying the emptied source must neither delete the logics nor remove the timer, since
    // both now belong to the new record. One live logics object and one extra timer prove it.
    source.reset();
    EXPECT_EQ(m_aliveLogics, 1);
    EXPECT_EQ(Timers(), timersBefore + 1);
    EXPECT_EQ(moved.m_clothes[kSlotHat], 12);
    ASSERT_EQ(moved.m_logics.count(5480), 1u);

    AvatarRenderData target;
    // Move assignment has to follow the same ownership rule as move construction: the counts stay
    // at one logics object and one timer, neither doubled nor lost.
    target = std::move(moved);
    EXPECT_EQ(target.m_logics.count(5480), 1u);
    EXPECT_TRUE(target.m_pRenderTimer);
    EXPECT_EQ(m_aliveLogics, 1);
    EXPECT_EQ(Timers(), timersBefore + 1);
}

TEST_F(AvatarRecordTest, DestructionAndResetTakeTheFootstepTimerOut)
{
    const size_t timersBefore = Timers();
    {
        // The inner scope ends the record's life here, so the counts after it show what the
        // destructor released: the timer and the logics.
        AvatarRenderData record;
        GiveOwnedParts(record);
        EXPECT_EQ(Timers(), timersBefore + 1);
    }
    EXPECT_EQ(Timers(), timersBefore);
    EXPECT_EQ(m_aliveLogics, 0);

    AvatarRenderData record;
    GiveOwnedParts(record);
    // Unlike destruction, a reset removes the timer but keeps the logics, so the live count
    // remains 1.
    record.Reset();
    EXPECT_EQ(Timers(), timersBefore);
    EXPECT_FALSE(record.m_pRenderTimer);
    EXPECT_EQ(record.m_renderTimerStarted, 0);
    EXPECT_EQ(m_aliveLogics, 1);
}

TEST_F(AvatarRecordTest, PreviewCopySharesStatesButOwnsNeitherLogicsNorTimer)
{
    const size_t timersBefore = Timers();
    AvatarRenderData record;
    GiveOwnedParts(record);
    record.GetOrCreateState<CountedState>(30)->value = 1;
    record.m_clothes[kSlotFeet] = 7384;
    record.m_pos = {40, 50};
    {
        // The copy lives in its own scope so that the checks after it also cover its destruction,
        // which must leave the original's timer and logics in place.
        AvatarRenderData copy = record.CopyForPreview();
        EXPECT_EQ(copy.m_clothes[kSlotFeet], 7384);
        EXPECT_EQ(copy.m_pos, CL_Vec2<float>(40, 50));
        EXPECT_TRUE(copy.m_logics.empty());
        EXPECT_FALSE(copy.m_pRenderTimer);
        // Item states are shared, not duplicated: the 2 written through the copy replaces the 1 in
        // the original and remains after the copy is gone. Changing a state in a preview thus
        // changes the real avatar's state.
        copy.GetOrCreateState<CountedState>(30)->value = 2;
    }
    EXPECT_EQ(record.GetOrCreateState<CountedState>(30)->value, 2);
    EXPECT_EQ(m_aliveLogics, 1);
    EXPECT_EQ(Timers(), timersBefore + 1);
}

class AvatarStateEmitterTest : public AvatarRecordTest {
protected:
    // Uses at() so that a bit without an emitter throws instead of quietly adding an entry, which
    // would spoil the checks on how many emitters exist.
    ParticleEmitter& Emitter(uint32_t bit) { return m_record.m_stateEmitters.at(bit); }

    ParticleManager m_particles;  // the world's, so that emitters can start
    AvatarRenderData m_record;
};

TEST_F(AvatarStateEmitterTest, BurstBitStartsItsEmitterOncePerSetting)
{
    m_record.m_pos = {64, 96};
    m_record.m_ownerStateFlags = 0x4000000;
    m_record.UpdateStateEmitters();
    ASSERT_TRUE(Emitter(0x4000000).m_bActive);
    EXPECT_EQ(Emitter(0x4000000).m_vars.m_effectType, 7);
    EXPECT_EQ(Emitter(0x4000000).m_vars.m_pos, CL_Vec2<float>(64, 96));
    // A second set-up would put the value back to 0.
    Emitter(0x4000000).m_vars.m_value = 55.0f;
    // Repeated updates with an unchanged flag must leave the running emitter alone; the mark of 55
    // set above would be lost otherwise.
    for (int frame = 0; frame < 4; ++frame)
        m_record.UpdateStateEmitters();
    EXPECT_EQ(Emitter(0x4000000).m_vars.m_value, 55.0f);

    // Clearing the bit stops the emitter and sets its effect type back to 0, but its entry stays
    // in the map, so it can still be looked up and started again below.
    m_record.m_ownerStateFlags = 0;
    m_record.UpdateStateEmitters();
    EXPECT_FALSE(Emitter(0x4000000).m_bActive);
    EXPECT_EQ(Emitter(0x4000000).m_vars.m_effectType, 0);

    m_record.m_ownerStateFlags = 0x4000000;
    m_record.UpdateStateEmitters();
    EXPECT_TRUE(Emitter(0x4000000).m_bActive);
}

TEST_F(AvatarStateEmitterTest, TeaSoakingChangesOnlyTheSteamValue)
{
    m_record.m_ownerStateFlags = 0x8000000;
    m_record.UpdateStateEmitters();
    ASSERT_EQ(Emitter(0x8000000).m_vars.m_effectType, 6);
    EXPECT_EQ(Emitter(0x8000000).m_vars.m_value, 720.0f);
    Emitter(0x8000000).m_burstCount = 3;  // gone if the emitter were set up again

    // Soaking lowers the value from 720 to 200 and drying restores it, both on the running
    // emitter. The burst count of 3 survives, so no new set-up took place.
    m_record.m_teaSoaked = 1;
    m_record.UpdateStateEmitters();
    EXPECT_EQ(Emitter(0x8000000).m_vars.m_value, 200.0f);
    EXPECT_EQ(Emitter(0x8000000).m_burstCount, 3);
    m_record.m_teaSoaked = 0;
    m_record.UpdateStateEmitters();
    EXPECT_EQ(Emitter(0x8000000).m_vars.m_value, 720.0f);

    // Soaked is set again first so that there is something to clear: when the bit goes away, the
    // update also resets this field, and a later start would not inherit it.
    m_record.m_teaSoaked = 1;
    m_record.m_ownerStateFlags = 0;
    m_record.UpdateStateEmitters();
    EXPECT_FALSE(Emitter(0x8000000).m_bActive);
    EXPECT_EQ(m_record.m_teaSoaked, 0);
}

TEST_F(AvatarStateEmitterTest, GlowBitsEachRunOneEmitterAndBitsNeverSetMakeNone)
{
    m_record.m_ownerStateFlags = 0x20000000 | 0x80000000;
    m_record.UpdateStateEmitters();
    EXPECT_EQ(m_record.m_stateEmitters.size(), 2u);
    EXPECT_EQ(Emitter(0x20000000).m_vars.m_effectType, 38);
    EXPECT_EQ(Emitter(0x80000000).m_vars.m_effectType, 38);

    // Both bits use the same effect type, so this checks that dropping one stops only its own
    // emitter and leaves the other running.
    m_record.m_ownerStateFlags = 0x80000000;
    m_record.UpdateStateEmitters();
    EXPECT_FALSE(Emitter(0x20000000).m_bActive);
    EXPECT_TRUE(Emitter(0x80000000).m_bActive);
    // Entries appear only once their bit has been set. count() is used here because looking up a
    // missing bit through Emitter would throw.
    EXPECT_EQ(m_record.m_stateEmitters.count(0x10000000), 0u);
    EXPECT_EQ(m_record.m_stateEmitters.count(0x4000000), 0u);
}

}  // namespace
