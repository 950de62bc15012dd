// The world's emitter pool against the loopback game server: players the server spawns wear the
// same emitting items and take the server's hit effects; removing one stops its emitters at the
// removal and leaves the others' running, and a flood of players spawned and removed gives the pool
// back at its idle size.
#include "engine/core/VariantList.h"
#include "source/avatar/AvatarRenderData.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t kTrailOutfitHat = 10274;
constexpr uint16_t kTrailOutfitShirt = 10276;
constexpr uint16_t kTrailOutfitHand = 10278;
constexpr int32_t kOutfitTrailEffect = 542;
// The server's hit effect of item 10578: effect 619 for eight seconds.
constexpr int32_t kEightSecondHitItem = 10578;
constexpr int32_t kEightSecondHitEffect = 619;
constexpr int32_t kFirstWearerNetID = 2;

class AvatarEmitterSessionTest : public testsupport::HostileServerTest {
protected:
    AvatarEmitterSessionTest()
    {
        testsupport::ItemsDatBuilder items = FixtureItems();
        items.Item(kTrailOutfitHat).bodyPart = kSlotHat;
        items.Item(kTrailOutfitShirt).bodyPart = kSlotShirt;
        items.Item(kTrailOutfitHand).bodyPart = kSlotHand;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }

    ParticleManager& Particles() { return *GameLogic()->GetWorldRenderer()->GetParticleManager(); }
    NetAvatar* Avatar(int32_t netID) { return GameLogic()->GetNetObjectManager()->GetObjectByNetID(netID); }
    static uint32_t Wearer(const NetAvatar& avatar) { return avatar.m_renderData.m_itemEmitters.GetWearer(); }

    // Spawns a player in the trail's outfit.
    void SpawnOutfitWearer(int32_t netID, float x)
    {
        testsupport::SendDemoSpawn(m_server, netID, "P" + std::to_string(netID), x, 64.0f, false);
        testsupport::DemoOutfit outfit{};
        outfit.clothes[kSlotHat] = kTrailOutfitHat;
        outfit.clothes[kSlotShirt] = kTrailOutfitShirt;
        outfit.clothes[kSlotHand] = kTrailOutfitHand;
        outfit.skin = 0x8AB4E6FF;
        testsupport::SendDemoClothing(m_server, netID, outfit);
    }

    // Two players in the trail's outfit, the first at x 100 and the second at 200; false when the
    // client never showed both.
    bool SpawnTwoWearers()
    {
        SpawnOutfitWearer(kFirstWearerNetID, 100.0f);
        SpawnOutfitWearer(kFirstWearerNetID + 1, 200.0f);
        return RunUntil([&] { return Avatar(kFirstWearerNetID) && Avatar(kFirstWearerNetID + 1); });
    }

    // A relayed state packet that has the player walk right.
    void SendWalk(int32_t netID, float x)
    {
        ZezuUpdatePacket walk = MakeZezuPacket(ZEZU_AVATAR_STATE);
        walk.netID = netID;
        walk.posX = x;
        walk.posY = 64.0f;
        walk.speedX = 120.0f;
        walk.flags = AvatarStateFlags::kOnGround;
        walk.tileX = -1;
        walk.tileY = -1;
        m_server.SendPacket(walk);
    }

    void Remove(int32_t netID) { testsupport::SendDemoRemoval(m_server, netID); }

    void HitEffect(int32_t netID, int32_t item)
    {
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnHitVFX"), VariantFromInt32(item)), netID);
    }

    // The active emitters of the pool, each with its take.
    std::set<std::pair<int32_t, uint32_t>> Running(uint32_t wearer, int32_t effect = 0)
    {
        std::set<std::pair<int32_t, uint32_t>> running;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter& emitter = *Particles().GetEmitter(slot);
            if (!emitter.m_bActive || Particles().GetEmitterOwner(slot).m_wearer != wearer)
                continue;
            if (effect == 0 || emitter.m_vars.m_effectType == effect)
                running.insert({slot, Particles().GetEmitterHandle(slot).m_take});
        }
        return running;
    }

    size_t ActiveEmitters()
    {
        size_t active = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            active += Particles().GetEmitter(slot)->m_bActive ? 1 : 0;
        return active;
    }
};

// Two players in the same outfit walk, each with its own trail; the server removes one: its trail
// stops at the removal, the other's runs on in the same take, and the pool is one emitter smaller.
TEST_F(AvatarEmitterSessionTest, TwoWearersOfOneTrailAndTheRemovalOfOne)
{
    EnterWorld();
    const size_t idle = ActiveEmitters();
    ASSERT_TRUE(SpawnTwoWearers()) << "both players";
    const uint32_t stays = Wearer(*Avatar(kFirstWearerNetID));
    const uint32_t goes = Wearer(*Avatar(kFirstWearerNetID + 1));
    float x = 100.0f;
    ASSERT_TRUE(RunUntil([&] {
        x += 1.0f;
        SendWalk(kFirstWearerNetID, x);
        SendWalk(kFirstWearerNetID + 1, x + 100.0f);
        return Running(stays, kOutfitTrailEffect).size() == 1 && Running(goes, kOutfitTrailEffect).size() == 1;
    })) << "a trail behind each walking player";
    const std::set<std::pair<int32_t, uint32_t>> staying = Running(stays, kOutfitTrailEffect);
    const size_t both = ActiveEmitters();

    Remove(kFirstWearerNetID + 1);
    ASSERT_TRUE(RunUntil([&] {
        SendWalk(kFirstWearerNetID, x);
        return Avatar(kFirstWearerNetID + 1) == nullptr;
    })) << "the removal";
    EXPECT_TRUE(Running(goes).empty()) << "the removed player's trail runs on";
    EXPECT_EQ(Running(stays, kOutfitTrailEffect), staying) << "the other player's trail was stopped or started again";
    EXPECT_EQ(ActiveEmitters(), both - 1);
    for (int frame = 0; frame < 60; ++frame) {
        x += 1.0f;
        SendWalk(kFirstWearerNetID, x);
        RunFor(16);
    }
    EXPECT_EQ(Running(stays, kOutfitTrailEffect).size(), 1u) << "the other player's trail went with the removed one";

    Remove(kFirstWearerNetID);
    ASSERT_TRUE(RunUntil([&] { return Avatar(kFirstWearerNetID) == nullptr; })) << "the second removal";
    EXPECT_EQ(ActiveEmitters(), idle);
}

// The server's long hit effect on one player, removed while it runs: the effect stops at the
// removal; the other player's effect of the same item runs on to its end.
TEST_F(AvatarEmitterSessionTest, APlayerRemovedInTheMiddleOfAHitEffect)
{
    EnterWorld();
    const size_t idle = ActiveEmitters();
    ASSERT_TRUE(SpawnTwoWearers()) << "both players";
    const uint32_t stays = Wearer(*Avatar(kFirstWearerNetID));
    const uint32_t goes = Wearer(*Avatar(kFirstWearerNetID + 1));
    HitEffect(kFirstWearerNetID, kEightSecondHitItem);
    HitEffect(kFirstWearerNetID + 1, kEightSecondHitItem);
    ASSERT_TRUE(RunUntil([&] {
        return Running(stays, kEightSecondHitEffect).size() == 1 && Running(goes, kEightSecondHitEffect).size() == 1;
    })) << "a hit effect on each player";
    const std::set<std::pair<int32_t, uint32_t>> staying = Running(stays, kEightSecondHitEffect);
    Remove(kFirstWearerNetID + 1);
    ASSERT_TRUE(RunUntil([&] { return Avatar(kFirstWearerNetID + 1) == nullptr; })) << "the removal";
    EXPECT_TRUE(Running(goes).empty());
    EXPECT_EQ(Running(stays, kEightSecondHitEffect), staying);
    ASSERT_TRUE(RunUntil([&] { return Running(stays, kEightSecondHitEffect).empty(); }, 1000)) << "the effect's end";
    EXPECT_EQ(ActiveEmitters(), idle);
}

// Many players in emitting outfits spawned, walked, struck by hit effects and removed, again and
// again: every emitter left running belongs to a player still in the world, and the pool is back at
// its idle size once they have all gone.
TEST_F(AvatarEmitterSessionTest, AFloodOfWearersGivesThePoolBack)
{
    constexpr int32_t kPlayers = 40;
    constexpr int kRounds = 3;
    EnterWorld();
    const size_t idle = ActiveEmitters();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        for (int32_t i = 0; i < kPlayers; ++i)
            SpawnOutfitWearer(kFirstWearerNetID + i, 40.0f + 20.0f * static_cast<float>(i % 30));
        ASSERT_TRUE(RunUntil([&] { return Avatar(kFirstWearerNetID + kPlayers - 1) != nullptr; })) << "the players";
        for (int frame = 0; frame < 30; ++frame) {
            for (int32_t i = 0; i < kPlayers; ++i) {
                SendWalk(kFirstWearerNetID + i, 40.0f + 20.0f * static_cast<float>(i % 30) + static_cast<float>(frame));
                if (frame == 10 && i % 3 == 0)
                    HitEffect(kFirstWearerNetID + i, kEightSecondHitItem);
            }
            RunFor(16);
            std::set<uint32_t> wearers;
            for (int32_t i = 0; i < kPlayers; ++i)
                if (NetAvatar* avatar = Avatar(kFirstWearerNetID + i))
                    wearers.insert(Wearer(*avatar));
            for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
                const uint32_t wearer = Particles().GetEmitterOwner(slot).m_wearer;
                if (Particles().GetEmitter(slot)->m_bActive && wearer != 0) {
                    EXPECT_TRUE(wearers.count(wearer)) << "slot " << slot << " runs for a player that is gone";
                }
            }
        }
        // Half go in the middle of their effects, in one batch, then the rest.
        for (int32_t i = 0; i < kPlayers; i += 2)
            Remove(kFirstWearerNetID + i);
        RunFor(100);
        for (int32_t i = 1; i < kPlayers; i += 2)
            Remove(kFirstWearerNetID + i);
        ASSERT_TRUE(RunUntil([&] {
            for (int32_t i = 0; i < kPlayers; ++i)
                if (Avatar(kFirstWearerNetID + i))
                    return false;
            return true;
        })) << "every removal";
        EXPECT_EQ(ActiveEmitters(), idle) << "the pool after the players went";
    }
}

}  // namespace
