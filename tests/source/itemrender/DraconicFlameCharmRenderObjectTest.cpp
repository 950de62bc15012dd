// The draconic flame charm worn by the lab's avatar: the flame's punch states drawn in front of the
// chest, and the four emitters that follow the avatar.
#include "itemrender/DraconicFlameCharmRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kFlameCharm = 10576;
constexpr const char* kFlameSheet = "game/particles6.hxtex";
// The flame's column for each frame; -1 for a frame without flame.
using FlameColumns = std::vector<int32_t>;

class DraconicFlameCharmRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DraconicFlameCharmRenderObjectTest() { AddItem(kFlameCharm, kSlotChest); }

    AvatarRenderData& WearCharm() { return Wear({0, 0, 0, 0, 0, 0, 0, 0, kFlameCharm}); }
    // The flame's column in the last drawing (row 13 of the flame sheet), or -1.
    int32_t FlameColumn() const
    {
        for (const ItemDrawRow& row : DrawsOf(kFlameSheet)) {
            if (row.cellY == 13)
                return row.cellX;
        }
        return -1;
    }
    // Frames of 100 ms, each drawn `draws` times, punching in the first `punchFrames`, until the
    // flame has been out for three frames (at most 60 frames): the flame's column of each frame.
    FlameColumns Punching(int punchFrames, int draws)
    {
        WearCharm();
        Walk(0.0f);
        Frame(100);
        Frame(100);
        FlameColumns columns;
        int out = 0;
        for (int frame = 0; frame < 60 && out < 3; ++frame) {
            HoldPunch(frame < punchFrames);
            Update(100);
            for (int draw = 0; draw < draws; ++draw)
                Draw();
            m_particles.Update();
            columns.push_back(FlameColumn());
            out = columns.back() == -1 && columns.size() > 1 ? out + 1 : 0;
        }
        HoldPunch(false);
        return columns;
    }
};

// Runs of equal values, in order, with their lengths.
std::vector<std::pair<int32_t, int>> Runs(const FlameColumns& columns)
{
    std::vector<std::pair<int32_t, int>> runs;
    for (const int32_t column : columns) {
        if (!runs.empty() && runs.back().first == column)
            ++runs.back().second;
        else
            runs.push_back({column, 1});
    }
    return runs;
}

using FlameRuns = std::vector<std::pair<int32_t, int>>;

// The base state starts the flame on the punch's step; the start shows cell 0 for its switching step
// and its first (tick-noting) step, then cells 1 and 2 for 100 ms each. One punch is 500 ms old by
// then, so the idle state shows its cell 3 for its first step only; punches that go on keep it
// looping 3, 4, 5. The exit shows 2 twice, then 1 and 0, and the base draws nothing. Drawing the
// avatar three times a frame steps the flame no faster.
TEST_F(DraconicFlameCharmRenderObjectTest, PunchesLightLoopAndPutOutTheFlameOncePerTick)
{
    const FlameRuns exitRuns{{2, 2}, {1, 1}, {0, 1}, {-1, 3}};
    struct Case {
        const char* name;
        int punchFrames;
        int draws;
        FlameRuns start;
    };
    const Case cases[] = {
        {"one punch", 1, 1, {{0, 2}, {1, 1}, {2, 1}, {3, 1}}},
        {"one punch drawn thrice", 1, 3, {{0, 2}, {1, 1}, {2, 1}, {3, 1}}},
        {"punching on", 12, 1, {{0, 2}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {"punching on drawn thrice", 12, 3, {{0, 2}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 1}, {3, 1}, {4, 1}, {5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlameRuns runs = Runs(Punching(c.punchFrames, c.draws));
        ASSERT_GE(runs.size(), c.start.size() + exitRuns.size());
        EXPECT_EQ(FlameRuns(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(c.start.size())), c.start);
        EXPECT_EQ(FlameRuns(runs.end() - static_cast<std::ptrdiff_t>(exitRuns.size()), runs.end()), exitRuns);
        // Between them the idle loop goes on 3, 4, 5 a cell a step.
        for (size_t i = c.start.size(); i + exitRuns.size() < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, 3 + (runs[i - 1].first - 2) % 3) << i;
            EXPECT_EQ(runs[i].second, 1) << i;
        }
    }
}

// Effects 620 and 621 always run, 622 only walking on the ground faster than 0.1, 645 and the boost
// marker of 620 only while punching; sleeping and a disguise stop all four.
TEST_F(DraconicFlameCharmRenderObjectTest, EmittersFollowWalkingPunchingSleepAndDisguise)
{
    struct Case {
        const char* name;
        std::function<void(AvatarRenderData&)> setup;
        bool punching;
        std::array<size_t, 4> running;
        std::optional<CL_Vec2<int32_t>> boost;
    };
    const Case cases[] = {
        {"standing", [](AvatarRenderData& d) { d.m_onGround = 1, d.m_velocity = {}; }, false, {1, 1, 0, 0},
         CL_Vec2<int32_t>{0, 0}},
        {"walking at 0.1", [](AvatarRenderData& d) { d.m_onGround = 1, d.m_velocity = {0.1f, 0.0f}; }, false,
         {1, 1, 0, 0}, CL_Vec2<int32_t>{0, 0}},
        {"walking", [](AvatarRenderData& d) { d.m_onGround = 1, d.m_velocity = {-40.0f, 0.0f}; }, false,
         {1, 1, 1, 0}, CL_Vec2<int32_t>{0, 0}},
        {"in the air", [](AvatarRenderData& d) { d.m_onGround = 0, d.m_velocity = {40.0f, 10.0f}; }, false,
         {1, 1, 0, 0}, CL_Vec2<int32_t>{0, 0}},
        {"punching", [](AvatarRenderData& d) { d.m_onGround = 1, d.m_velocity = {}; }, true, {1, 1, 0, 1},
         CL_Vec2<int32_t>{0, 1}},
        {"disguised", [](AvatarRenderData& d) { d.m_isDisguised = 1; }, true, {0, 0, 0, 0}, std::nullopt},
        {"sleeping", [](AvatarRenderData& d) { d.m_animState = 9; }, false, {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearCharm();
        Walk(40.0f);
        Frame();
        HoldPunch(c.punching);
        c.setup(d);
        Update();
        auto* charm = RegistryObject<DraconicFlameCharmRenderObject>(kFlameCharm);
        ASSERT_NE(charm, nullptr);
        c.setup(d);
        charm->UpdateEffects(&d, false, false, false, false);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(RunningEmitters(DraconicFlameCharmRenderObject::kCharmEffects[i]).size(), c.running[i]) << i;
        if (c.boost) {
            const std::vector<ParticleEmitter*> boosted = RunningEmitters(620);
            ASSERT_EQ(boosted.size(), 1u);
            EXPECT_EQ(boosted[0]->m_vars.m_cell, *c.boost);
        }
        HoldPunch(false);
        d.m_isDisguised = 0;
        d.m_animState = 0;
        ChangeClothes({});
        Frame();
    }
}

// A record that comes to stand for another net id starts a fresh charm entry; the emitters the old
// entry held stop with it instead of running on unheld beside the new entry's.
TEST_F(DraconicFlameCharmRenderObjectTest, ANewNetIdStopsTheEmittersOfTheEntryItReplaces)
{
    AvatarRenderData& d = WearCharm();
    Walk(40.0f);
    Frame();
    auto* charm = RegistryObject<DraconicFlameCharmRenderObject>(kFlameCharm);
    ASSERT_NE(charm, nullptr);
    Walk(40.0f);
    charm->UpdateEffects(&d, false, false, false, false);
    for (const int32_t effect : {620, 621, 622})
        ASSERT_EQ(RunningEmitters(effect).size(), 1u) << effect;
    d.m_ownerNetId += 7;
    charm->UpdateEffects(&d, false, false, false, false);
    for (const int32_t effect : {620, 621, 622})
        EXPECT_EQ(RunningEmitters(effect).size(), 1u) << effect;
}

// The idle flame goes out only once the last punch is more than 400 ms old and the avatar is not
// punching: it stays at 399 and 400 ms, goes at 401, and stays at 401 while a punch is on.
TEST_F(DraconicFlameCharmRenderObjectTest, IdleFlameOutlivesTheLastPunchBy400Ms)
{
    struct Case {
        const char* name;
        uint32_t sincePunch;
        int32_t animState;
        bool goesOut;
    };
    const Case cases[] = {
        {"399 ms", 399, kAnimStand, false},
        {"400 ms", 400, kAnimStand, false},
        {"401 ms", 401, kAnimStand, true},
        {"401 ms punching", 401, kAnimPunch, false},
    };
    AvatarRenderData& d = Wear({});
    m_host.Advance(1000);
    const PunchIdleAnimation idle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_lastPunchTime = ItemClock::Now() - c.sincePunch;
        d.m_animState = c.animState;
        const std::unique_ptr<AnimationState> next = idle.GetNextState(d);
        EXPECT_EQ(next != nullptr, c.goesOut);
        EXPECT_EQ(dynamic_cast<PunchExitAnimation*>(next.get()) != nullptr, c.goesOut);
    }
}

}  // namespace
