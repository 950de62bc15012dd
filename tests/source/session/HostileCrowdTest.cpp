// Crowds a lying server spawns: a world holds a bounded number of avatars (the spawns beyond are
// refused with one log line), a spawn for a net id already present replaces that avatar, so storms
// of spawns and removals leave exactly the avatars the server left, and the reactions to worn items
// cost a frame work in proportion to the crowd, not to its square. The ping after each is answered.
#include "engine/core/VariantList.h"
#include "source/avatar/AvatarRenderData.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kDanceHat = 6300;

class HostileCrowdTest : public testsupport::HostileServerTest {
protected:
    // The dance hat reaches four tiles.
    HostileCrowdTest()
    {
        testsupport::ItemsDatBuilder items = FixtureItems();
        items.Item(kDanceHat).effectRange = 4;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }

    NetObjectManager& Objects() { return *GameLogic()->GetNetObjectManager(); }

    void Spawn(int32_t netID, bool local = false)
    {
        testsupport::SendDemoSpawn(m_server, netID, "Crowd" + std::to_string(netID), 64.0f, 64.0f, local);
    }

    void Remove(int32_t netID)
    {
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnRemove"), VariantFromString("netID|" + std::to_string(netID))));
    }

    // Every object in the list with that net id, removed or not.
    size_t CountWithNetID(int32_t netID)
    {
        size_t count = 0;
        for (size_t i = 0; i < Objects().GetObjectCount(); ++i)
            count += Objects().GetObjectAt(i)->m_netID == netID ? 1 : 0;
        return count;
    }

    // The avatars looked at by the reactions to worn items in one frame.
    size_t WearerVisitsInAFrame()
    {
        const size_t before = Objects().GetWearerVisitCount();
        Frame();
        return Objects().GetWearerVisitCount() - before;
    }
};

TEST_F(HostileCrowdTest, SpawnsBeyondTheWorldsBoundAreRefused)
{
    EnterWorld();
    for (int32_t netID = 10; netID < 5010; ++netID)
        Spawn(netID);
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(Objects().CountLiveAvatars(), 500u);
    EXPECT_EQ(CountLogged("Avatar spawn refused: the world holds 500 avatars already"), 1u);
    // A place freed by a removal is taken again.
    Remove(10);
    Spawn(6000);
    ASSERT_TRUE(AnswersPing());
    EXPECT_NE(Objects().GetObjectByNetID(6000), nullptr);
    EXPECT_EQ(Objects().CountLiveAvatars(), 500u);
}

TEST_F(HostileCrowdTest, ARepeatedNetIDReplacesItsAvatar)
{
    EnterWorld();
    NetAvatar* firstLocal = GameLogic()->GetLocalPlayer();
    // The same ids again and again, and a storm of spawns and removals over a few of them.
    for (int i = 0; i < 2000; ++i)
        Spawn(10 + i % 3);
    for (int i = 0; i < 2000; ++i) {
        Spawn(20 + i % 7);
        Remove(20 + (i * 3) % 7);
    }
    Spawn(kLocalNetID, true);
    ASSERT_TRUE(AnswersPing());
    for (int32_t netID : {10, 11, 12})
        EXPECT_EQ(CountWithNetID(netID), 1u) << netID;
    // The storm's last word for each of its ids: an avatar where its last spawn came after its
    // last removal, none elsewhere.
    int lastSpawn[7] = {};
    int lastRemoval[7] = {};
    for (int i = 0; i < 2000; ++i) {
        lastSpawn[i % 7] = i;
        lastRemoval[(i * 3) % 7] = i;
    }
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(CountWithNetID(20 + n), lastSpawn[n] > lastRemoval[n] ? 1u : 0u) << 20 + n;
    EXPECT_EQ(CountWithNetID(kLocalNetID), 1u);
    ASSERT_NE(GameLogic()->GetLocalPlayer(), nullptr);
    EXPECT_NE(GameLogic()->GetLocalPlayer(), firstLocal);
    EXPECT_EQ(Objects().GetObjectByNetID(kLocalNetID), GameLogic()->GetLocalPlayer());
}

TEST_F(HostileCrowdTest, ReactionsToWornItemsCostAFrameInProportionToTheCrowd)
{
    EnterWorld();
    const auto crowdOf = [&](int32_t size) {
        for (int32_t netID = 100; netID < 100 + size; ++netID)
            Spawn(netID);
        EXPECT_TRUE(AnswersPing());
        // Every avatar wears the dance hat, standing; one dances, far from the rest.
        for (int32_t netID = 100; netID < 100 + size; ++netID)
            Objects().GetObjectByNetID(netID)->m_clothes[kSlotHat] = kDanceHat;
        NetAvatar* dancer = Objects().GetObjectByNetID(100);
        dancer->m_renderData.m_animState = kAnimDance;
        dancer->m_pos = {800.0f, 64.0f};
        return WearerVisitsInAFrame();
    };
    const size_t small = crowdOf(100);
    const size_t large = crowdOf(400);
    ASSERT_GT(small, 0u);
    // Four times the crowd: four times the work, where looking at every avatar for every avatar
    // would be sixteen.
    EXPECT_LE(large, 5 * small);
}

}  // namespace
