// What the item render classes start in the world's managed emitters ends with its wearing. Two
// wearers of each item that starts one walk, fly on the item's jump and punch; then one of them
// takes the item off, leaves the world or changes form, and the frames go on: nothing of the leaver's
// is left running (a leaver's stops at the removal message itself, while its object still lives),
// and the other wearer's effects run on. Every other served item starts no managed emitter, and
// nothing an item started outlives it.
#include "tests/source/itemrender/ServedItemsLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <climits>
#include <set>

namespace {

using itemrendertests::kServedItems;

struct EmittingItem {
    uint16_t id;
    // Its emitters run on the wearer who keeps it in every frame of its walk after the other has left
    // (not only in bursts, on jumps or punches).
    bool runsOn;
    // The wearer's state the item shows its emitters in, beyond moving.
    void (*state)(AvatarRenderData& d) = nullptr;
};

void ShipMode(AvatarRenderData& d) { d.m_stateFlags2 |= 0x1000; }

// Every served item that starts managed emitters when worn, moving, jumping on its jump and punching.
constexpr EmittingItem kEmittingItems[] = {
    {6892, false}, {7762, false}, {7950, false}, {8018, false}, {8486, false}, {9034, false}, {9236, false}, {9408, true},
    {9410, true}, {9462, true}, {9464, true}, {9606, true}, {9730, false}, {9732, false}, {9758, false}, {9952, false},
    {9954, false}, {10018, false}, {10054, true}, {10128, false}, {10132, false}, {10148, true}, {10166, true},
    {10170, false}, {10178, false}, {10180, false}, {10182, false}, {10188, true}, {10236, true}, {10260, true},
    {10284, false}, {10330, true}, {10332, true}, {10406, false}, {10413, true}, {10424, true}, {10426, false},
    {10454, true}, {10456, false}, {10492, true}, {10496, false}, {10500, false}, {10534, false}, {10576, true},
    {10618, true, ShipMode}, {10634, false}, {10644, false}, {10652, true}, {10674, true}, {10684, true}, {10688, true},
    {10718, true}, {10726, true}, {10748, true}, {10754, false}, {10804, true}, {10806, true}, {10810, true},
    {10878, true}, {10890, true}, {10892, true}, {10914, true}, {10922, false}, {10990, true}, {11006, true},
    {11008, true}, {11048, true}, {11050, true}, {11116, true}, {11132, true}, {11134, true}, {11140, true},
    {11154, false}, {11158, true}, {11168, true}, {11232, true}, {11288, true}, {11290, true}, {11292, true},
    {11294, true}, {11298, true}, {11300, true}, {11302, true}, {11306, true}, {11308, true}, {11316, true},
    {11318, true}, {11320, true}, {11322, true}, {11326, true}, {11350, true}, {11352, false}, {11356, true},
    {11358, true}, {11378, true}, {11382, true}, {11386, false}, {11440, true},
};

enum class Leave { kUnequip, kRemoval, kTransformation };

constexpr uint32_t kMoveFrameMs = 50;

class ItemEmitterLifetimeTest : public itemrendertests::ServedItemsLab {
protected:
    std::array<uint16_t, 9> Wearing(uint16_t id)
    {
        std::array<uint16_t, 9> clothes{};
        clothes[static_cast<size_t>(m_items.Item(id).bodyPart)] = id;
        return clothes;
    }

    // The fewest and the most managed emitters of some wearers seen over some frames.
    struct Seen {
        size_t fewest = SIZE_MAX;
        size_t most = 0;
    };

    // Frames of every avatar in `motion` (and the item's state); the managed emitters the items of
    // the `wearers` started seen, looked at before the particles' step (which ends a one-shot burst in
    // the frame it bursts).
    template <typename Motion>
    Seen Frames(int count, Motion motion, const EmittingItem* item, std::initializer_list<uint32_t> wearers,
                uint32_t ms = 16)
    {
        Seen seen;
        for (int frame = 0; frame < count; ++frame) {
            for (NetAvatar* avatar : {m_avatar.get(), m_second.get()}) {
                if (!avatar)
                    continue;
                motion(avatar->m_renderData);
                if (item && item->state)
                    item->state(avatar->m_renderData);
            }
            Update(ms);
            Draw();
            size_t now = 0;
            for (const uint32_t wearer : wearers)
                now += ItemEmittersOfWearer(wearer);
            seen.fewest = std::min(seen.fewest, now);
            seen.most = std::max(seen.most, now);
            m_particles.Update();
        }
        return seen;
    }
    // Walking, flying on the item's jump and punching, a fifth of a second each (the timed effects get
    // their turn), as every wearer does in these tests; the most emitters of the `wearers` seen.
    size_t Move(const EmittingItem* item, std::initializer_list<uint32_t> wearers)
    {
        size_t most = Frames(4, Walking, item, wearers, kMoveFrameMs).most;
        for (NetAvatar* avatar : {m_avatar.get(), m_second.get()}) {
            if (avatar)
                avatar->m_bItemJump = true;
        }
        most = std::max(most, Frames(4, Flying, item, wearers, kMoveFrameMs).most);
        for (NetAvatar* avatar : {m_avatar.get(), m_second.get()}) {
            if (avatar)
                avatar->m_bItemJump = false;
        }
        HoldPunch(true);
        most = std::max(most, Frames(4, Standing, item, wearers, kMoveFrameMs).most);
        HoldPunch(false);
        return std::max(most, Frames(3, Walking, item, wearers, kMoveFrameMs).most);
    }
    static void Walking(AvatarRenderData& d)
    {
        d.m_onGround = 1;
        d.m_velocity = {40.0f, 0.0f};
    }
    static void Flying(AvatarRenderData& d)
    {
        d.m_onGround = 0;
        d.m_velocity = {0.0f, -60.0f};
    }
    static void Standing(AvatarRenderData& d)
    {
        d.m_onGround = 1;
        d.m_velocity = {};
    }

    // The second wearer leaves the item by `how` (walking, or in flight on the item's jump), and the
    // frames go on, both standing a moment, then walking: none of the leaver's emitters outside what
    // it still wears is left, at once or later; the lab's wearer, still wearing the item, has its
    // emitters running in every frame of its last walk when the item runs them while walking.
    void ExpectOnlyTheLeaverStops(Leave how)
    {
        for (const EmittingItem& item : kEmittingItems) {
            for (const bool inFlight : {false, true})
                ExpectOnlyTheLeaverStops(how, item, inFlight);
        }
    }
    void ExpectOnlyTheLeaverStops(Leave how, const EmittingItem& item, bool inFlight)
    {
        SCOPED_TRACE(testing::Message() << item.id << (inFlight ? " leaving in flight" : " leaving on foot"));
        // Each case draws the same random numbers whatever ran before it.
        platform::SeedRuntimeRandom(7);
        ChangeClothes(Wearing(item.id));
        NetAvatar& leaver = AddSecondWearer(Wearing(item.id));
        const uint32_t gone = leaver.m_renderData.m_itemEmitters.GetWearer();
        const uint32_t stays = Record().m_itemEmitters.GetWearer();
        Move(&item, {gone, stays});
        if (inFlight) {
            leaver.m_bItemJump = true;
            Frames(3, Flying, &item, {});
        }
        switch (how) {
        case Leave::kUnequip:
            leaver.m_clothes = {};
            leaver.m_wornClothes = {};
            leaver.m_renderData.SetClothes(leaver);
            break;
        case Leave::kRemoval:
            MarkSecondWearerForRemoval();
            EXPECT_EQ(EmittersOfWearer(gone), 0u) << "at the removal";
            break;
        case Leave::kTransformation:
            leaver.m_renderData.m_stateFlags2 |= 0x800;
            break;
        }
        const auto leftOver = [&] {
            return how == Leave::kRemoval ? EmittersOfWearer(gone) : EmittersOfItemsNotWorn(m_second->m_renderData);
        };
        Frames(1, Walking, &item, {});
        EXPECT_EQ(leftOver(), 0u) << "right after";
        // The other wearer stops and walks on: what it starts again may get a slot the leaver had.
        Frames(5, Standing, &item, {});
        Frames(15, Walking, &item, {});
        const Seen staying = Frames(10, Walking, &item, {stays}, kMoveFrameMs);
        EXPECT_EQ(leftOver(), 0u) << "a while later";
        if (item.runsOn) {
            EXPECT_GT(staying.fewest, 0u) << "the other wearer's effects stopped";
        }
        RemoveSecondWearer();
    }
};

class ItemEmittersAfterUnequipTest : public ItemEmitterLifetimeTest {};
class ItemEmittersAfterRemovalTest : public ItemEmitterLifetimeTest {};
class ItemEmittersAfterTransformationTest : public ItemEmitterLifetimeTest {};

TEST_F(ItemEmittersAfterUnequipTest, OnlyTheWearerWhoTakesTheItemOffLosesItsEmitters)
{
    ExpectOnlyTheLeaverStops(Leave::kUnequip);
}

TEST_F(ItemEmittersAfterRemovalTest, OnlyTheWearerWhoLeavesTheWorldLosesItsEmitters)
{
    ExpectOnlyTheLeaverStops(Leave::kRemoval);
}

TEST_F(ItemEmittersAfterTransformationTest, OnlyTheWearerWhoChangesFormLosesItsEmitters)
{
    ExpectOnlyTheLeaverStops(Leave::kTransformation);
}

// The table holds the items that start managed emitters, and only those: a wearer of each of them
// starts some, of any other none; and nothing any item started, its wearer's or nobody's (a burst of
// an emitter that belongs to no pool slot), is left a while after the item comes off.
TEST_F(ItemEmitterLifetimeTest, EveryOtherItemStartsNoneAndNothingOutlivesAnItem)
{
    // A few rounds of moving: some start theirs at random moments.
    constexpr int kRounds = 4;
    for (const auto& served : kServedItems) {
        SCOPED_TRACE(served.id);
        platform::SeedRuntimeRandom(7);
        const auto row = std::find_if(std::begin(kEmittingItems), std::end(kEmittingItems),
                                      [&served](const EmittingItem& item) { return item.id == served.id; });
        const EmittingItem* item = row != std::end(kEmittingItems) ? &*row : nullptr;
        ChangeClothes(Wearing(served.id));
        const uint32_t wearer = Record().m_itemEmitters.GetWearer();
        size_t most = 0;
        for (int round = 0; round < (item ? kRounds : 1) && most == 0; ++round)
            most = Move(item, {wearer});
        EXPECT_EQ(most > 0, item != nullptr) << "kEmittingItems is the list of these";
        ChangeClothes({});
        Frames(10, Walking, nullptr, {});
        // The particles alone for three seconds: bursts of the record's own emitters run out.
        for (int step = 0; step < 150; ++step) {
            m_clock.Step();
            m_particles.Update();
        }
        EXPECT_EQ(EmittersOfWearer(wearer), 0u);
        EXPECT_EQ(EmittersOfNobody(), 0u);
    }
}

}  // namespace
