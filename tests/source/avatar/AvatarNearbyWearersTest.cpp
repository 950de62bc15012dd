// How an avatar reacts to the worn items around it: joining a dancing wearer's dance after three idle
// seconds and leaving it, the dance hat's music for the local player, and the once-per-approach
// "/omg" of hats 7102 and 8516, and the cells the wearers are looked up in. The avatars stand in a real object list; the items' ranges come from
// a real item database.
#include "avatar/AvatarRenderData.h"

#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "avatar/WearerCells.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// An eighth of a second is exact in binary, so 24 frames add up to exactly 3 s with no rounding.
// The strict three-second test below depends on that.
constexpr float kNearbyFrame = 1.0f / 8;

// The avatars live in a real object list that the host hands out, and m_self is the one that
// reacts. Item ranges are given in tiles of 32 pixels, so a range of 5 reaches 160 pixels.
class AvatarNearbyWearersTest : public ::testing::Test {
protected:
    AvatarNearbyWearersTest()
    {
        testsupport::ItemsDatBuilder items;
        items.Item(6300).effectRange = 5;  // 160 pixels
        items.Item(10878).effectRange = 5;
        items.Item(7102).effectRange = 3;  // 96 pixels
        items.Item(8516).effectRange = 3;
        items.Item(11382).effectRange = 0;
        // This fills the shared item manager, not a copy, so the ranges must be taken out again
        // when the test ends.
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
        m_host.netObjects = &m_objects;
        m_self = Add({100, 100});
        // The record needs the way back to its avatar to tell where it stands and which neighbour
        // is itself.
        m_self->m_renderData.m_pNetAvatar = m_self;
        m_self->m_renderData.m_frameDelta = kNearbyFrame;
    }
    ~AvatarNearbyWearersTest() override
    {
        // Loading an empty set replaces the ranges given above, so tests that run later in the
        // same process don't find them.
        testsupport::ItemsDatBuilder empty;
        empty.LoadInto(*GetItemInfoManager());
    }

    // An avatar of 20 x 30 pixels at `pos` (its top-left corner).
    NetAvatar* Add(CL_Vec2<float> pos, ClothingSlot slot = kSlotHat, uint16_t item = 0, uint8_t state = kAnimStand)
    {
        // The list owns the avatar; the pointer returned here is only borrowed and stays good
        // while the avatar is in the list.
        NetAvatar* avatar = m_objects.AddObject(std::make_unique<NetAvatar>());
        avatar->m_pos = pos;
        avatar->m_size = {20, 30};
        avatar->m_clothes[slot] = item;
        avatar->m_renderData.m_animState = state;
        return avatar;
    }

    AvatarRenderData& Self() { return m_self->m_renderData; }

    // `frames` frames of the dance join, standing still on the ground.
    void StandNear(int frames)
    {
        // The time near a dancer grows by one frame in each call, so the number of frames divided
        // by 8 is the time in seconds.
        for (int frame = 0; frame < frames; ++frame)
            Self().UpdateDanceJoin(true, false, true);
    }

    testsupport::AvatarLabHost m_host;
    NetObjectManager m_objects;
    NetAvatar* m_self = nullptr;
};

TEST_F(AvatarNearbyWearersTest, TheNeighbourTestIsStrictAndSkipsItself)
{
    m_self->m_clothes[kSlotHat] = 6300;
    EXPECT_FALSE(IsNearbyAvatarWearing(m_self, kSlotHat, 6300, false, 0, 1000)) << "never its own neighbour";
    // Both boxes are 20 x 30, so the centres are (110, 115) and (270, 115). A reach of 160 is not
    // enough, as the distance must be smaller than the reach, while 160.5 is.
    Add({260, 100}, kSlotHat, 6300, kAnimDance);  // centres 160 pixels apart
    EXPECT_FALSE(IsNearbyAvatarWearing(m_self, kSlotHat, 6300, true, kAnimDance, 160));
    EXPECT_TRUE(IsNearbyAvatarWearing(m_self, kSlotHat, 6300, true, kAnimDance, 160.5f));
    // The state counts only when the flag before it is set: here the wearer dances, so asking for
    // a walking one finds nobody in spite of the wide reach.
    EXPECT_FALSE(IsNearbyAvatarWearing(m_self, kSlotHat, 6300, true, kAnimWalk, 1000));
    EXPECT_FALSE(IsNearbyAvatarWearing(m_self, kSlotFeet, 6300, false, 0, 1000));
    EXPECT_FALSE(IsNearbyAvatarWearing(nullptr, kSlotHat, 6300, false, 0, 1000));
    EXPECT_FALSE(IsNearbyAvatarWearing(m_self, 9, 6300, false, 0, 1000)) << "a slot outside the nine";
}

// The cells answer as a look at every wearer would: across cell edges, at negative positions, for
// wearers that moved after the cells were filled (as far as an avatar moves in a pass), and never
// for a wearer or a point that is no number.
TEST_F(AvatarNearbyWearersTest, TheCellsAnswerAsALookAtEveryWearerWould)
{
    constexpr float kRadius = 100.0f;
    std::vector<NetAvatar*> wearers;
    for (int i = 0; i < 60; ++i) {
        // The products scatter the wearers the same way in each run, over x from -600 to 599 and y
        // from -450 to 449. For i = 1 they give 719 - 600 = 119 and 329 - 450 = -121. Every third
        // wearer dances, the others must be passed over.
        const float x = static_cast<float>((i * 7919) % 1200) - 600.0f;
        const float y = static_cast<float>((i * 104729) % 900) - 450.0f;
        wearers.push_back(Add({x, y}, kSlotHat, 6300, i % 3 == 0 ? kAnimDance : kAnimStand));
    }
    // Any comparison with a distance that is no number is false, so the plain look below never
    // counts this wearer, and the cells must not either.
    Add({std::nanf(""), 0.0f}, kSlotHat, 6300, kAnimDance);
    const std::vector<const NetAvatar*>& listed = m_objects.GetWearers(kSlotHat, 6300);
    // The cells are filled from the positions of this moment, before some wearers move. A wearer
    // may then stand outside the cell it was filed in and must still be found.
    const WearerCells cells(listed, kAnimDance, kRadius);
    // Moved after the fill, each by less than a pass's movement.
    for (size_t i = 0; i < wearers.size(); i += 4)
        wearers[i]->m_pos += CL_Vec2<float>(WearerCells::kPassMovement * 0.9f, -WearerCells::kPassMovement * 0.5f);

    // This is the plain answer to compare with: it visits the whole list and measures from where
    // each wearer stands now, after the moves.
    const auto lookAtEvery = [&](CL_Vec2<float> point) {
        for (const NetAvatar* wearer : listed) {
            if (wearer != m_self && wearer->m_renderData.m_animState == kAnimDance &&
                (wearer->GetRect().GetCenter() - point).Length() < kRadius)
                return true;
        }
        return false;
    };
    size_t visits = 0;
    int near = 0;
    // The grid reaches 100 pixels, one radius, beyond the scattered wearers on both axes. Its
    // uneven steps of 37 and 41 put the points at many different places within the cells.
    for (float x = -700.0f; x <= 700.0f; x += 37.0f) {
        for (float y = -500.0f; y <= 500.0f; y += 41.0f) {
            const bool expected = lookAtEvery({x, y});
            near += expected ? 1 : 0;
            EXPECT_EQ(cells.AnyNear(m_self, {x, y}, &visits), expected) << x << "," << y;
        }
    }
    EXPECT_GT(near, 50) << "the points must meet wearers for the comparison to say anything";
    EXPECT_FALSE(cells.AnyNear(m_self, {std::nanf(""), 0.0f}, &visits));
    EXPECT_FALSE(WearerCells(listed, std::nullopt, std::nanf("")).AnyNear(m_self, {0.0f, 0.0f}, &visits));
}

TEST_F(AvatarNearbyWearersTest, AnIdleAvatarJoinsANearbyDanceAfterThreeSecondsAndLeavesIt)
{
    // The centres are 100 pixels apart, well inside the 160 pixels of item 10878, so time alone
    // decides when the avatar joins.
    NetAvatar* dancer = Add({200, 100}, kSlotFeet, 10878, kAnimDance);
    StandNear(24);
    EXPECT_EQ(Self().m_animState, kAnimStand) << "3 s is not yet more than 3 s";
    StandNear(1);
    EXPECT_EQ(Self().m_animState, kAnimDance);
    EXPECT_TRUE(m_host.musicCalls.empty()) << "only the dance hat brings music, and not for other avatars";

    dancer->m_renderData.m_animState = kAnimStand;
    // One frame after the dancer stops, the joined dance ends and the waiting time is back at
    // zero.
    StandNear(1);
    EXPECT_EQ(Self().m_animState, kAnimStand);
    EXPECT_EQ(Self().m_danceJoinTime, 0.0f);
}

TEST_F(AvatarNearbyWearersTest, ADanceTheJoinDidNotStartIsNeverEndedHere)
{
    // This dance is set by hand, so the join must leave it alone when nobody is near, when a
    // dancer comes near, and when the avatar moves. The record therefore has to remember whether
    // the join started the dance; the state alone can't tell.
    Self().m_animState = kAnimDance;
    StandNear(3);
    Add({200, 100}, kSlotHat, 6300, kAnimDance);
    StandNear(3);
    EXPECT_EQ(Self().m_animState, kAnimDance);
    Self().UpdateDanceJoin(false, false, true);
    EXPECT_EQ(Self().m_animState, kAnimDance);
}

TEST_F(AvatarNearbyWearersTest, MovingAwayEndsAJoinedDance)
{
    Add({200, 100}, kSlotHat, 6300, kAnimDance);
    // Twenty-five frames are 3.125 s, the first step past the three seconds.
    StandNear(25);
    ASSERT_EQ(Self().m_animState, kAnimDance);
    // The same call that left the avatar's own dance alone in the test above ends this one,
    // because here the join started it.
    Self().UpdateDanceJoin(false, false, true);
    EXPECT_EQ(Self().m_animState, kAnimStand);
}

TEST_F(AvatarNearbyWearersTest, ItemsWithoutRangeNeverTrigger)
{
    // At 5 pixels, for 5 s and beside two dancers, distance and time would both suffice; only the
    // range of zero keeps the avatar standing. Item 11382 is given that range, while 10492 is
    // never set by the fixture.
    Add({105, 100}, kSlotFeet, 11382, kAnimDance);
    Add({105, 100}, kSlotFeet, 10492, kAnimDance);  // a record of range 0
    StandNear(40);
    EXPECT_EQ(Self().m_animState, kAnimStand);
}

TEST_F(AvatarNearbyWearersTest, TheLocalPlayersDanceMusicSwitchesOnceEachWay)
{
    // Music is played only for the local avatar, so m_self has to be named as such; it wears the
    // dance hat itself and needs no neighbour.
    m_host.localAvatar = m_self;
    m_self->m_clothes[kSlotHat] = 6300;
    Self().m_animState = kAnimDance;
    // Two frames but one entry: the music starts on the change and not again in each frame.
    StandNear(2);
    EXPECT_EQ(m_host.musicCalls, std::vector<std::string>{"play audio/mp3/battle_theme_loop.mp3"});

    Self().UpdateDanceJoin(false, false, true);
    EXPECT_EQ(m_host.musicCalls.size(), 1u) << "the music only changes while standing still on the ground";
    Self().m_animState = kAnimStand;
    StandNear(2);
    EXPECT_EQ(m_host.musicCalls, (std::vector<std::string>{"play audio/mp3/battle_theme_loop.mp3", "stop"}));
    // The music is already off, so switching it off again must not send a second "stop".
    Self().SetDanceMusic(false);
    EXPECT_EQ(m_host.musicCalls.size(), 2u);
}

TEST_F(AvatarNearbyWearersTest, HatWearersDrawOneOmgPerApproach)
{
    for (const uint16_t hat : {7102, 8516}) {
        SCOPED_TRACE(hat);
        NetObjectManager objects;
        m_host.netObjects = &objects;
        NetAvatar* self = objects.AddObject(std::make_unique<NetAvatar>());
        self->m_pos = {100, 100};
        self->m_size = {20, 30};
        AvatarRenderData& d = self->m_renderData;
        d.m_pNetAvatar = self;
        d.m_frameDelta = kNearbyFrame;
        NetAvatar* wearer = objects.AddObject(std::make_unique<NetAvatar>());
        wearer->m_pos = {150, 100};
        wearer->m_size = {20, 30};
        wearer->m_clothes[kSlotHat] = hat;
        // The host is shared by both hats, so the sounds of one must not be counted for the other.
        m_host.sounds.clear();

        auto react = [&d, hat] {
            if (hat == 7102)
                d.UpdateHat7102Reaction(true, false, true);
            else
                d.UpdateHat8516Reaction(true, false, true);
        };
        react();
        EXPECT_EQ(d.m_animState, kAnimOmg) << "the first frame near passes 0.1 s";
        // The reaction is ended by hand, so any return to it in the ten frames that follow would
        // be a second trigger within the same approach.
        d.m_animState = kAnimStand;
        for (int frame = 0; frame < 10; ++frame)
            react();
        EXPECT_EQ(d.m_animState, kAnimStand) << "once per approach";

        // At 300 the centres are 200 pixels apart, beyond the 96 of the hats' range; at 150 they
        // are 50 apart. A single frame out of range is enough to arm the reaction again.
        wearer->m_pos = {300, 100};
        react();
        wearer->m_pos = {150, 100};
        react();
        EXPECT_EQ(d.m_animState, kAnimOmg) << "a new approach";
        // Two approaches bring two screams with hat 8516 and none with 7102, which only changes
        // the pose.
        EXPECT_EQ(m_host.sounds.size(), hat == 8516 ? 2u : 0u);
        if (hat == 8516) {
            EXPECT_EQ(m_host.sounds[0].file, "audio/wscream.wav");
        }
    }
}

}  // namespace
