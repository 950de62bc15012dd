// The world's managed emitters that an avatar's own code starts (its outfit trail, the server's hit
// effects, its punches, its changes of form, its face and death bursts, the effects of the tiles it
// strikes, its dashes, the server's paint shots, its death and respawn animations) and those of the
// items it wears belong to that avatar. Two avatars do the same, side by side, in the lab's world;
// then the server removes one: every emitter is started for one of them, a take runs the one effect
// it was started with, the leaver's stop at the removal message itself (its object still lives) and
// none runs after it, while the other's run on untouched.
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/avatar/AvatarHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Clothes = std::array<uint16_t, 9>;

constexpr uint16_t kOutfitHat = 10274;
constexpr uint16_t kOutfitShirt = 10276;
constexpr uint16_t kOutfitHand = 10278;
constexpr uint16_t kGalaxyBack = 9408;
constexpr uint16_t kPulseFace = 9250;
constexpr uint16_t kDeathBurstHat = 5278;
constexpr uint16_t kTileHitHat = 9326;
constexpr uint16_t kFirstFormObject = 10413;
constexpr uint16_t kSecondFormObject = 10456;

constexpr uint32_t kOwnersFrameMs = 50;

constexpr int32_t kPaintItem = 3478;
// A tile of the lab's world between the two avatars.
constexpr int32_t kPaintedTile = 4 * 16 + 4;
constexpr int kDeathRespawnAnimations = 3;
constexpr uint32_t kFreezeStateFree = 0;
constexpr uint32_t kFreezeStateDead = 2;

Clothes Wearing(std::initializer_list<std::pair<ClothingSlot, uint16_t>> items)
{
    Clothes clothes{};
    for (const auto& [slot, item] : items)
        clothes[slot] = item;
    return clothes;
}

void CallServerFunction(NetAvatar& avatar, const char* name, std::initializer_list<Variant> args)
{
    VariantList list;
    int index = 0;
    for (const Variant& arg : args)
        list.Get(index++) = arg;
    avatar.GetFunction(name)->Call(&list);
}

void WalkOnGround(AvatarRenderData& d)
{
    d.m_onGround = 1;
    d.m_velocity = {40.0f, 0.0f};
}

void StandOnGround(AvatarRenderData& d)
{
    d.m_onGround = 1;
    d.m_velocity = {};
}

// One way an avatar comes to run managed emitters: what it wears, and what it does in frame `frame`
// (its state and the server's calls on it).
struct EmitterPath {
    const char* what;
    Clothes clothes;
    void (*act)(NetAvatar& avatar, int frame);
    // The punch effect it punches with (0: it does not punch).
    uint32_t punchEffect = 0;
    // The effect whose emitters follow their avatar (0: none to check), so each stays by its own.
    int32_t followingEffect = 0;
    // Every this many frames the server reports the avatar's hit on the tile beside it (0: never).
    int tileHitEvery = 0;
};

const EmitterPath kPaths[] = {
    {"outfit trail", Wearing({{kSlotHat, kOutfitHat}, {kSlotShirt, kOutfitShirt}, {kSlotHand, kOutfitHand}}),
     [](NetAvatar& a, int) { WalkOnGround(a.m_renderData); }, 0, 542},
    {"hit effects", {},
     [](NetAvatar& a, int frame) {
         WalkOnGround(a.m_renderData);
         // A second hit while the first runs, and a hit of another item after it ended.
         if (frame == 0 || frame == 20)
             CallServerFunction(a, "OnHitVFX", {VariantFromInt32(10442)});
         if (frame == 80)
             CallServerFunction(a, "OnHitVFX", {VariantFromInt32(10578)});
     },
     0, 599},
    {"companion beam punch", {}, [](NetAvatar& a, int) { StandOnGround(a.m_renderData); }, 80},
    {"cracker gun punch", {}, [](NetAvatar& a, int) { StandOnGround(a.m_renderData); }, 173},
    {"object shot punch", {}, [](NetAvatar& a, int) { StandOnGround(a.m_renderData); }, 205},
    {"feet cannon punch", {}, [](NetAvatar& a, int) { StandOnGround(a.m_renderData); }, 225},
    {"first object form", Wearing({{kSlotBack, kGalaxyBack}}),
     [](NetAvatar& a, int frame) {
         WalkOnGround(a.m_renderData);
         if (frame < 60)
             a.m_renderData.m_stateFlags2 |= 0x400;
         else
             a.m_renderData.m_stateFlags2 &= ~0x400u;
     }},
    {"second object form", Wearing({{kSlotBack, kGalaxyBack}}),
     [](NetAvatar& a, int frame) {
         WalkOnGround(a.m_renderData);
         if (frame < 60)
             a.m_renderData.m_stateFlags2 |= 0x800;
         else
             a.m_renderData.m_stateFlags2 &= ~0x800u;
     }},
    {"worn item class", Wearing({{kSlotBack, kGalaxyBack}}),
     [](NetAvatar& a, int) { WalkOnGround(a.m_renderData); }, 0, 326},
    {"face pulse", Wearing({{kSlotFace, kPulseFace}}), [](NetAvatar& a, int) { StandOnGround(a.m_renderData); }},
    {"tile hit, worn item", Wearing({{kSlotHat, kTileHitHat}}),
     [](NetAvatar& a, int) { StandOnGround(a.m_renderData); }, 0, 0, 5},
    // The crystal shards of a punch whose last effect was 226: two managed emitters at the tile.
    {"tile hit, last punch", {},
     [](NetAvatar& a, int) {
         StandOnGround(a.m_renderData);
         a.m_renderData.m_lastPunchEffect = 226;
     },
     0, 0, 5},
    {"death burst", Wearing({{kSlotHat, kDeathBurstHat}}),
     [](NetAvatar& a, int frame) {
         StandOnGround(a.m_renderData);
         if (frame % 40 == 0) {
             a.m_renderData.m_animState = kAnimStand;
             CallServerFunction(a, "OnKilled", {});
         }
     }},
    // A dash of a quarter second every two seconds: its trail and dust, started in each of its frames.
    {"dash", {},
     [](NetAvatar& a, int frame) {
         StandOnGround(a.m_renderData);
         if (frame % 40 == 0)
             a.m_dashStartTick = GetAvatarHost().GetGameTick();
         a.UpdateDash();
     }},
    {"paint shot", {},
     [](NetAvatar& a, int frame) {
         StandOnGround(a.m_renderData);
         if (frame % 20 == 0)
             CallServerFunction(a, "OnTileBePaintballed",
                                {VariantFromInt32(kPaintItem), VariantFromInt32(kPaintedTile)});
     }},
    // Killed and brought back by the server in each animation the registry has, one after another.
    {"death and respawn animations", {},
     [](NetAvatar& a, int frame) {
         StandOnGround(a.m_renderData);
         const float animation = static_cast<float>(frame / 40 % kDeathRespawnAnimations + 1);
         if (frame % 40 == 0) {
             CallServerFunction(a, "OnChangeDeathAnim", {VariantFromFloat(animation)});
             CallServerFunction(a, "OnChangeRespawnAnim", {VariantFromFloat(animation)});
             a.m_renderData.m_animState = kAnimStand;
             CallServerFunction(a, "OnSetFreezeState", {VariantFromUint32(kFreezeStateDead)});
             CallServerFunction(a, "OnKilled", {});
         }
         if (frame % 40 == 20)
             CallServerFunction(a, "OnSetFreezeState", {VariantFromUint32(kFreezeStateFree)});
     }},
};

class AvatarEmitterOwnersTest : public testsupport::ItemRenderLab {
protected:
    AvatarEmitterOwnersTest()
    {
        AddItem(kOutfitHat, kSlotHat);
        AddItem(kOutfitShirt, kSlotShirt);
        AddItem(kOutfitHand, kSlotHand);
        AddItem(kGalaxyBack, kSlotBack);
        AddItem(kPulseFace, kSlotFace);
        AddItem(kDeathBurstHat, kSlotHat);
        AddItem(kTileHitHat, kSlotHat);
        AddItem(kFirstFormObject, kSlotBack);
        AddItem(kSecondFormObject, kSlotBack);
        Wear({});
    }

    uint32_t Wearer(const NetAvatar& avatar) const { return avatar.m_renderData.m_itemEmitters.GetWearer(); }

    // The active managed emitters of `wearer`, by slot and take.
    std::set<std::pair<int32_t, uint32_t>> RunningOf(uint32_t wearer)
    {
        std::set<std::pair<int32_t, uint32_t>> running;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            if (m_particles.GetEmitter(slot)->m_bActive && m_particles.GetEmitterOwner(slot).m_wearer == wearer)
                running.insert({slot, m_particles.GetEmitterHandle(slot).m_take});
        }
        return running;
    }

    // `count` frames of both avatars on `path` from frame `first` on (a punching path punches ten
    // frames of twenty, so its punches end too); after each avatar's update and drawing, before the
    // particles' step (which ends a one-shot burst in the frame it bursts): every active emitter
    // belongs to an avatar of the lab, each take runs the effect it first ran, a following effect
    // stays by its own avatar, and no emitter that ran when the frame began was stopped in place
    // behind the pool's back (an avatar stops its own through its handle, which ends the take). The
    // frames in which each avatar ran some emitter are counted in `seen`.
    void Frames(const EmitterPath& path, int first, int count, std::map<uint32_t, int>& seen)
    {
        for (int frame = first; frame < first + count; ++frame) {
            for (NetAvatar* avatar : {m_avatar.get(), m_second.get()}) {
                if (!avatar || avatar->m_bMarkedForRemoval)
                    continue;
                path.act(*avatar, frame);
                avatar->m_renderData.m_punchEffectId = path.punchEffect;
                if (path.tileHitEvery != 0 && frame % path.tileHitEvery == 0)
                    avatar->m_renderData.ShowTileHit(TileRightOf(avatar->m_renderData));
            }
            HoldPunch(path.punchEffect != 0 && frame % 20 < 10);
            std::set<std::pair<int32_t, uint32_t>> runningBefore = RunningOf(Wearer(*m_avatar));
            if (m_second)
                runningBefore.merge(RunningOf(Wearer(*m_second)));
            Update(kOwnersFrameMs);
            Draw();
            ExpectEveryEmitterIsItsAvatars(path, frame);
            for (const auto& [slot, take] : runningBefore) {
                const bool stoppedInPlace =
                    m_particles.GetEmitterHandle(slot).m_take == take && !m_particles.GetEmitter(slot)->m_bActive;
                EXPECT_FALSE(stoppedInPlace) << "frame " << frame << ": the emitter in slot " << slot
                                             << " was stopped in place";
            }
            for (NetAvatar* avatar : {m_avatar.get(), m_second.get()}) {
                if (avatar && !RunningOf(Wearer(*avatar)).empty())
                    ++seen[Wearer(*avatar)];
            }
            m_particles.Update();
        }
        HoldPunch(false);
    }

    void ExpectEveryEmitterIsItsAvatars(const EmitterPath& path, int frame)
    {
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter& emitter = *m_particles.GetEmitter(slot);
            if (!emitter.m_bActive)
                continue;
            const uint32_t wearer = m_particles.GetEmitterOwner(slot).m_wearer;
            const NetAvatar* owner = wearer == Wearer(*m_avatar)                   ? m_avatar.get()
                                     : m_second && wearer == Wearer(*m_second) ? m_second.get()
                                                                               : nullptr;
            EXPECT_NE(owner, nullptr) << "frame " << frame << ": emitter " << emitter.m_vars.m_effectType
                                      << " in slot " << slot << " belongs to no avatar of the world (wearer "
                                      << wearer << ")";
            const uint32_t take = m_particles.GetEmitterHandle(slot).m_take;
            const auto [known, fresh] = m_takeEffects.insert({take, emitter.m_vars.m_effectType});
            EXPECT_EQ(known->second, emitter.m_vars.m_effectType)
                << "frame " << frame << ": the emitter in slot " << slot << " was set up again for another effect";
            if (owner && path.followingEffect != 0 && emitter.m_vars.m_effectType == path.followingEffect) {
                EXPECT_LT(std::fabs(emitter.m_vars.m_pos.x - owner->m_renderData.m_pos.x), 32.0f)
                    << "frame " << frame << ": emitter " << path.followingEffect << " of one avatar moved to another";
            }
        }
    }

    std::map<uint32_t, int32_t> m_takeEffects;
};

TEST_F(AvatarEmitterOwnersTest, EachAvatarsEmittersAreItsOwnAndEndWhenTheServerRemovesIt)
{
    for (const EmitterPath& path : kPaths) {
        SCOPED_TRACE(path.what);
        platform::SeedRuntimeRandom(7);
        m_takeEffects.clear();
        Wear(path.clothes);
        NetAvatar& leaver = AddSecondWearer(path.clothes);
        // Connected as the spawn connects them, so the server's calls reach their handlers.
        for (NetAvatar* avatar : {m_avatar.get(), &leaver})
            avatar->RegisterServerFunctions();
        const uint32_t stays = Wearer(*m_avatar);
        const uint32_t gone = Wearer(leaver);

        std::map<uint32_t, int> seen;
        Frames(path, 0, 120, seen);
        EXPECT_GT(seen[stays], 0) << "the path started nothing";
        EXPECT_GT(seen[gone], 0) << "the path started nothing for the second avatar";

        const std::set<std::pair<int32_t, uint32_t>> staying = RunningOf(stays);
        MarkSecondWearerForRemoval();
        EXPECT_TRUE(RunningOf(gone).empty()) << "the leaver's emitters run on at its removal";
        EXPECT_EQ(RunningOf(stays), staying) << "the other avatar's emitters changed at the removal";

        std::map<uint32_t, int> after;
        Frames(path, 120, 120, after);
        EXPECT_EQ(after[gone], 0) << "the leaver's emitters ran after it left";
        EXPECT_GT(after[stays], 0) << "the other avatar's emitters ended with the leaver";
    }
}

// The end of an object form gives the avatar its clothes' objects back, with no clothes sent again:
// the form's object goes, with what it started, and the worn item's emitters run again. The other
// avatar, which never changed form, keeps its item and emitters throughout.
TEST_F(AvatarEmitterOwnersTest, TheEndOfAnObjectFormBringsTheWornItemsEmittersBack)
{
    for (const auto& [bit, form] : {std::pair{0x400u, kFirstFormObject}, std::pair{0x800u, kSecondFormObject}}) {
        SCOPED_TRACE(form);
        const Clothes clothes = Wearing({{kSlotBack, kGalaxyBack}});
        Wear(clothes);
        NetAvatar& other = AddSecondWearer(clothes);
        const auto emittersOf = [this](const NetAvatar& avatar, int32_t item) {
            return CountEmitters([&](const EmitterOwner& owner) {
                return owner.m_wearer == avatar.m_renderData.m_itemEmitters.GetWearer() && owner.m_itemId == item;
            });
        };
        const auto wears = [](const NetAvatar& avatar, int32_t item) {
            const std::vector<AvatarRenderObject*>& worn = avatar.m_renderData.m_renderObjects;
            return std::any_of(worn.begin(), worn.end(),
                               [item](const AvatarRenderObject* o) { return o->m_itemId == item; });
        };
        // Walking frames, each looked at before the particles' step; the fewest emitters of the
        // changing avatar's item and of the other's seen.
        const auto walk = [&](int frames) {
            std::pair<size_t, size_t> fewest{SIZE_MAX, SIZE_MAX};
            for (int frame = 0; frame < frames; ++frame) {
                WalkOnGround(Record());
                WalkOnGround(other.m_renderData);
                Update(kOwnersFrameMs);
                Draw();
                fewest.first = std::min(fewest.first, emittersOf(*m_avatar, kGalaxyBack));
                fewest.second = std::min(fewest.second, emittersOf(other, kGalaxyBack));
                m_particles.Update();
            }
            return fewest;
        };
        ASSERT_GT(walk(10).first, 0u);

        Record().m_stateFlags2 |= bit;
        walk(10);
        EXPECT_TRUE(wears(*m_avatar, form));
        EXPECT_EQ(emittersOf(*m_avatar, kGalaxyBack), 0u);

        Record().m_stateFlags2 &= ~bit;
        walk(2);
        EXPECT_FALSE(wears(*m_avatar, form)) << "the form's object stays worn";
        EXPECT_TRUE(wears(*m_avatar, kGalaxyBack)) << "the worn item did not come back";
        EXPECT_EQ(emittersOf(*m_avatar, form), 0u) << "the form's emitters run on";
        EXPECT_GT(walk(10).first, 0u) << "the worn item's emitters did not come back";
        EXPECT_TRUE(wears(other, kGalaxyBack));
        EXPECT_GT(walk(10).second, 0u) << "the other avatar's item lost its emitters";
    }
}

}  // namespace
