// The generic item object: its frame lists from item data, the item's own cell, and the timed cell
// choice (loop, sine ping-pong, the glide gate), which must stay inside its list whatever the item
// data says; whether its slot's emitter runs its own effect; and the phased pulse and tile effect
// that item classes share.
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using CellList = std::vector<CL_Vec2<int32_t>>;

TEST(GenericAvatarRenderObjectFrames, FrameListsReadPairsAndSkipEmptyPieces)
{
    struct Case {
        const char* text;
        CellList cells;
    };
    const Case cases[] = {
        {"2,3", {{2, 3}}},
        {"|2,3||4,5|", {{2, 3}, {4, 5}}},
        {"", {}},
        {"|||", {}},
        {"0,5|1,5|2,5", {{0, 5}, {1, 5}, {2, 5}}},
        {"-1,+2", {{0, 2}}},
        // A number no sheet has cells for is held to a cell number, one no int holds as well.
        {"2147483647,-2147483648", {{4095, 0}}},
        {"99999999999|4096,99999999999999999999", {{4095, 0}, {4095, 4095}}},
        {"-99999999999999999999,4095", {{0, 4095}}},
        {"nan,inf|-0,1e30", {{0, 0}, {0, 1}}},
        {"7", {{7, 0}}},
        {"x,y", {{0, 0}}},
        {"12abc,3;", {{12, 3}}},
    };
    for (const Case& c : cases) {
        GenericAvatarRenderObject object;
        object.SetFrames(c.text);
        object.SetSecondaryFrames(c.text);
        EXPECT_EQ(object.m_frames, c.cells) << '"' << c.text << '"';
        EXPECT_EQ(object.m_secondFrames, c.cells) << '"' << c.text << '"';
    }
}

class GenericAvatarRenderObjectTest : public ::testing::Test {
protected:
    ~GenericAvatarRenderObjectTest() override
    {
        testsupport::ItemsDatBuilder empty;
        empty.LoadInto(*GetItemInfoManager());
    }

    // A generic object for item 12 (texture cell (6, 2)) with `flags`, served for m_record.
    GenericAvatarRenderObject& MakeObject(uint32_t flags, const char* frames)
    {
        testsupport::ItemsDatBuilder items;
        ItemInfo& item = items.Item(12);
        item.textureX = 6;
        item.textureY = 2;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
        m_object.m_flags = flags;
        m_object.SetFrames(frames);
        m_object.m_itemId = 12;
        m_object.Init();
        m_object.m_pAvatarRenderData = &m_record;
        return m_object;
    }

    testsupport::AvatarLabHost m_host;
    AvatarRenderData m_record;
    GenericAvatarRenderObject m_object;
};

TEST_F(GenericAvatarRenderObjectTest, InitAddsTheItemsOwnCellOnlyToAStillPicture)
{
    EXPECT_EQ(MakeObject(0, "").m_frames, (CellList{{6, 2}}));
}

TEST_F(GenericAvatarRenderObjectTest, AnimatedItemWithoutFramesHasNoCellToDraw)
{
    GenericAvatarRenderObject& object = MakeObject(kGenericAnimateFrames, "");
    EXPECT_TRUE(object.m_frames.empty());
    m_host.Advance(1234);
    object.Update();
    EXPECT_EQ(object.m_frame, 0);
}

TEST_F(GenericAvatarRenderObjectTest, LoopShowsTheFrameOfTheActiveTick)
{
    GenericAvatarRenderObject& object = MakeObject(kGenericAnimateFrames, "0,0|1,0|2,0|3,0");
    object.m_framePeriod = 100;
    m_host.nowTick = 1450;
    object.Update();
    EXPECT_EQ(object.m_frame, 2);
}

TEST_F(GenericAvatarRenderObjectTest, PingPongStaysInsideItsFourFrames)
{
    GenericAvatarRenderObject& object = MakeObject(kGenericAnimateFrames | kGenericPingPong, "0,0|1,0|2,0|3,0");
    std::set<int32_t> shown;
    for (uint32_t tick = 0; tick < 1600; tick += 7) {
        m_host.gameTick = tick;
        object.Update();
        shown.insert(object.m_frame);
    }
    EXPECT_EQ(shown, (std::set<int32_t>{0, 1, 2, 3}));
}

// Periods and lists come from item data: a zero period or an empty second list must not divide by
// zero or index outside a list.
TEST_F(GenericAvatarRenderObjectTest, ZeroPeriodsAndEmptyListsAreHarmless)
{
    const uint32_t flagSets[] = {
        kGenericAnimateFrames,
        kGenericAnimateFrames | kGenericPingPong,
        kGenericAnimateSecond,
        kGenericAnimateSecond | kGenericPingPongSecond,
    };
    for (uint32_t flags : flagSets) {
        GenericAvatarRenderObject object;
        object.m_flags = flags;
        object.m_framePeriod = 0;
        object.SetFrames("1,1");
        m_host.Advance(321);
        object.Update();
        EXPECT_EQ(object.m_secondFrame, 0) << flags;
        EXPECT_GE(object.m_frame, 0) << flags;
        EXPECT_LT(object.m_frame, 1) << flags;
    }
}

TEST_F(GenericAvatarRenderObjectTest, GlideGateKeepsTheFirstFrameUntilTheOwnerGlides)
{
    GenericAvatarRenderObject& object =
        MakeObject(kGenericAnimateFrames | kGenericAnimateWhileGliding, "0,0|1,0|2,0|3,0");
    object.m_framePeriod = 100;
    m_host.nowTick = 250;
    object.Update();
    EXPECT_EQ(object.m_frame, 0);
    m_record.m_itemGlideUsed = 1;
    object.Update();
    EXPECT_EQ(object.m_frame, 2);
}

// An object's own emitter is its slot's emitter of the served avatar while it runs the object's
// effect type; another slot's, another effect or a stopped emitter is not its own.
TEST_F(GenericAvatarRenderObjectTest, OwnEmitterRunsTheItemsEffectInItsSlot)
{
    GenericAvatarRenderObject& object = MakeObject(0, "");
    object.m_clothingSlot = 3;
    object.m_effectType = 50;
    ParticleEmitter& slot = m_record.m_clothingParticles[3];
    EXPECT_FALSE(object.IsOwnEmitterRunning());
    slot.m_bActive = true;
    slot.m_vars.m_effectType = 50;
    EXPECT_TRUE(object.IsOwnEmitterRunning());
    slot.m_vars.m_effectType = 51;
    EXPECT_FALSE(object.IsOwnEmitterRunning());
    m_record.m_clothingParticles[4].m_bActive = true;
    m_record.m_clothingParticles[4].m_vars.m_effectType = 50;
    EXPECT_FALSE(object.IsOwnEmitterRunning());
}

// The pulse with a phase is the active tick's sine pulse moved on by the phase; a period of 0 from
// item data does not divide by zero.
TEST_F(GenericAvatarRenderObjectTest, PhasedPulseRunsAheadByItsPhase)
{
    m_host.nowTick = 100;
    EXPECT_NEAR(SinPulseWithPhase(400, 0), 1.0f, 1e-5f);
    EXPECT_NEAR(SinPulseWithPhase(400, 200), -1.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(SinPulseWithPhase(0, 7)));
    m_host.nowTick = 0;
}

// A tile effect runs an emitter of its type at the tile's centre in the world's particles, for the
// owner it is started for; without a tile nothing starts.
TEST_F(GenericAvatarRenderObjectTest, TileEffectRunsAtTheTilesCentre)
{
    ParticleManager particles;
    Tile tile;
    tile.m_x = 2;
    tile.m_y = 3;
    const EmitterOwner owner{7, 40};
    StartTileEffect(nullptr, 40, owner);
    StartTileEffect(&tile, 40, owner);
    int running = 0;
    for (int32_t slot = 0; slot < 32; ++slot) {
        const ParticleEmitter* emitter = particles.GetEmitter(slot);
        if (!emitter->m_bActive)
            continue;
        ++running;
        EXPECT_EQ(emitter->m_vars.m_effectType, 40);
        EXPECT_EQ(emitter->m_vars.m_pos, (CL_Vec2<float>{80, 112}));
        EXPECT_EQ(particles.GetEmitterOwner(slot), owner);
    }
    EXPECT_EQ(running, 1);
}

}  // namespace
