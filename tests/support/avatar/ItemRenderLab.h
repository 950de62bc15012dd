// The avatar lab's bench for the item render objects: the drawing lab (live application, generated
// game folder, render objects from the real registry, draw log) plus a small loaded world with the
// world's real particle manager on a fixed clock, and one networked avatar as the local player whose
// record is worn with the items under test. A frame runs as the game runs one: the record's update
// (with the worn objects' effects), then the renderer's drawing of the avatar into the draw log.
// Item records the classes read are added with AddItem before the first frame.
#pragma once

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "tests/support/game/particles/FixedParticleClock.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// One logged sprite with where and how it was drawn (mirrored left to right, flipped upside down).
struct ItemDrawRow {
    int32_t cellX;
    int32_t cellY;
    CL_Vec2<float> at;
    uint32_t color;
    bool mirror;
    bool flipY = false;

    bool operator==(const ItemDrawRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ItemDrawRow& row)
{
    return out << "(" << row.cellX << ", " << row.cellY << ") at (" << row.at.x << ", " << row.at.y << ") colour 0x"
               << std::hex << row.color << std::dec << (row.mirror ? " mirrored" : "")
               << (row.flipY ? " upside down" : "");
}

// One logged sprite with every setting it was drawn with (alignment: 1 centre, 2 bottom centre, 5
// top centre).
struct ItemSpriteRow {
    int32_t cellX;
    int32_t cellY;
    CL_Vec2<float> at;
    CL_Vec2<float> size;
    uint32_t alignment;
    uint32_t color;
    float rotation;
    CL_Vec2<float> pivot;
    bool mirror;
    bool flipY = false;
};

inline std::ostream& operator<<(std::ostream& out, const ItemSpriteRow& row)
{
    return out << "(" << row.cellX << ", " << row.cellY << ") at (" << row.at.x << ", " << row.at.y << ") size ("
               << row.size.x << ", " << row.size.y << ") align " << row.alignment << " colour 0x" << std::hex
               << row.color << std::dec << " turn " << row.rotation << " pivot (" << row.pivot.x << ", " << row.pivot.y
               << ")" << (row.mirror ? " mirrored" : "") << (row.flipY ? " upside down" : "");
}

// Each drawn sprite matches its expected row, in order: cells, alignment, colour, mirroring and
// flipping exactly, positions, sizes, turns and pivots within `tolerance`.
inline void ExpectSprites(const std::vector<ItemSpriteRow>& drawn, const std::vector<ItemSpriteRow>& expected,
                          float tolerance = 0.01f)
{
    ASSERT_EQ(drawn.size(), expected.size()) << ::testing::PrintToString(drawn);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const ItemSpriteRow& a = drawn[i];
        const ItemSpriteRow& e = expected[i];
        const bool same = a.cellX == e.cellX && a.cellY == e.cellY && a.alignment == e.alignment &&
                          a.color == e.color && a.mirror == e.mirror && a.flipY == e.flipY &&
                          std::abs(a.at.x - e.at.x) <= tolerance &&
                          std::abs(a.at.y - e.at.y) <= tolerance && std::abs(a.size.x - e.size.x) <= tolerance &&
                          std::abs(a.size.y - e.size.y) <= tolerance &&
                          std::abs(a.rotation - e.rotation) <= tolerance &&
                          std::abs(a.pivot.x - e.pivot.x) <= tolerance && std::abs(a.pivot.y - e.pivot.y) <= tolerance;
        EXPECT_TRUE(same) << "sprite " << i << ": drawn " << a << ", expected " << e;
    }
}

class ItemRenderLab : public AvatarDrawingLab {
protected:
    // The avatar stands at kAvatarPos (tile 3, 5) on a 16 x 16 world of air, facing right.
    static constexpr CL_Vec2<float> kAvatarPos{100.0f, 160.0f};

    // Its tests only read the game folder.
    ItemRenderLab() : AvatarDrawingLab(64, 64, LetAirThrough, true)
    {
        platform::SeedRuntimeRandom(7);
        m_particles.SetClock(&m_clock);
        const std::vector<uint8_t> bytes = WorldBlobBuilder(16, 16).Build();
        EXPECT_TRUE(m_world.LoadFromMem(bytes.data(), bytes.size(), kFormClient));
        m_host.tileMap = m_world.GetTileMap();
        m_host.Advance(100000);
    }

    // Air lets avatars through.
    static void LetAirThrough(ItemsDatBuilder& items) { items.Item(0).collisionType = 0; }

    ~ItemRenderLab() override
    {
        m_second.reset();
        m_avatar.reset();
    }

    // A wearable record for `id` in clothing `slot`, drawn from the lab's clothing sheet or, so that
    // its draws can be told from the body's, from a sheet of its own (a file of the game folder that
    // no avatar layer uses, such as "particles8.hxtex").
    ItemInfo& AddItem(int32_t id, int32_t slot, uint8_t cellX = 1, uint8_t cellY = 1,
                      const char* textureFile = "player_clothes.hxtex")
    {
        AddLabWearable(m_items, id, slot, cellX, cellY, 0xFFFFFFFF);
        m_items.Item(id).textureFile = textureFile;
        return m_items.Item(id);
    }

    // Loads the records added (or changed) so far, with a registry built afresh from them, and
    // dresses a new avatar in `clothes` (hat first).
    AvatarRenderData& Wear(const std::array<uint16_t, 9>& clothes)
    {
        m_avatar.reset();
        DestroyAvatarRenderObjectRegistry();
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        m_avatar = MakeDrawnNetAvatar(1, kAvatarPos, clothes, false);
        m_host.localAvatar = m_avatar.get();
        ChangeClothes(clothes);
        AvatarRenderData& d = Record();
        d.m_pos = kAvatarPos;
        d.m_rect = {kAvatarPos.x - 10.0f, kAvatarPos.y - 30.0f, kAvatarPos.x + 10.0f, kAvatarPos.y};
        d.m_skinColor = 0xB4C8F0FF;
        return d;
    }
    // Changes the worn (and shown) clothes of the dressed avatar, as the server's clothing message does.
    void ChangeClothes(const std::array<uint16_t, 9>& clothes)
    {
        std::copy(clothes.begin(), clothes.end(), m_avatar->m_clothes.begin());
        std::copy(clothes.begin(), clothes.end(), m_avatar->m_wornClothes.begin());
        Record().SetClothes(*m_avatar);
    }

    AvatarRenderData& Record() { return m_avatar->m_renderData; }
    NetAvatar& Owner() { return *m_avatar; }

    // A second networked avatar in `clothes`, `offset` from the lab's avatar and facing the other way;
    // every frame from now on updates and draws it after the lab's avatar. Wear the lab's avatar first.
    NetAvatar& AddSecondWearer(const std::array<uint16_t, 9>& clothes, CL_Vec2<float> offset = {64.0f, 0.0f})
    {
        m_second = MakeDrawnNetAvatar(2, kAvatarPos + offset, clothes, false);
        std::copy(clothes.begin(), clothes.end(), m_second->m_wornClothes.begin());
        AvatarRenderData& d = m_second->m_renderData;
        d.SetClothes(*m_second);
        d.m_pos = kAvatarPos + offset;
        d.m_rect = {d.m_pos.x - 10.0f, d.m_pos.y - 30.0f, d.m_pos.x + 10.0f, d.m_pos.y};
        d.m_facingLeft = 1;
        return *m_second;
    }
    // The second avatar leaves the world as the game removes a player: marked, then destroyed.
    void RemoveSecondWearer()
    {
        if (!m_second)
            return;
        m_second->MarkForRemoval();
        m_second.reset();
    }
    // The server's removal of the second avatar: marked now, so what stops at the removal can be seen
    // while the object lives; destroyed by the next frame's update, as the game's object list sweeps
    // its marked objects after its update pass.
    void MarkSecondWearerForRemoval()
    {
        if (m_second)
            m_second->MarkForRemoval();
    }

    // The active managed emitters started for `wearer` (a record's m_itemEmitters id): its items' and
    // its own; those its worn items started; and those started for nobody (the world's own, or one
    // that bypassed its owner).
    size_t EmittersOfWearer(uint32_t wearer)
    {
        return CountEmitters([wearer](const EmitterOwner& owner) { return owner.m_wearer == wearer; });
    }
    size_t ItemEmittersOfWearer(uint32_t wearer)
    {
        return CountEmitters([wearer](const EmitterOwner& owner) {
            return owner.m_wearer == wearer && owner.m_itemId != WornItemEmitters::kAvatarEffects;
        });
    }
    size_t EmittersOfNobody() { return EmittersOfWearer(0); }
    // The active managed emitters started for the avatar of `d` by an item that is not among its worn
    // objects now.
    size_t EmittersOfItemsNotWorn(const AvatarRenderData& d)
    {
        return CountEmitters([&d](const EmitterOwner& owner) {
            const bool worn = std::any_of(d.m_renderObjects.begin(), d.m_renderObjects.end(),
                                          [&owner](const AvatarRenderObject* o) { return o->m_itemId == owner.m_itemId; });
            return owner.m_wearer == d.m_itemEmitters.GetWearer() &&
                   owner.m_itemId != WornItemEmitters::kAvatarEffects && !worn;
        });
    }
    template <typename Pick>
    size_t CountEmitters(Pick pick)
    {
        size_t count = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            count += m_particles.GetEmitter(slot)->m_bActive && pick(m_particles.GetEmitterOwner(slot));
        return count;
    }

    // One frame `ms` after the last: the record's update with the worn objects' effects, the drawing
    // of the avatar into a fresh draw log and the particles' own step.
    void Frame(uint32_t ms = 16)
    {
        Update(ms);
        Draw();
        m_particles.Update();
    }
    // The first half of a frame: the clocks move on by `ms` and the record updates, punching first
    // while a punch is held (as the local player's repeated punches keep the punch state).
    void Update(uint32_t ms = 16)
    {
        m_host.Advance(ms);
        m_clock.Step();
        if (m_punching)
            Record().HandlePunch(PunchedTile());
        Record().Update();
        if (!m_second)
            return;
        if (m_second->m_bMarkedForRemoval) {
            m_second.reset();
            return;
        }
        if (m_punching)
            m_second->m_renderData.HandlePunch(TileRightOf(m_second->m_renderData));
        m_second->m_renderData.Update();
    }
    // The drawing alone, as the world draws a networked avatar (with its pet), into a fresh draw log.
    void Draw()
    {
        LogDraws();
        m_renderer->RenderNetAvatar(m_avatar.get(), nullptr);
        if (m_second && !m_second->m_bMarkedForRemoval)
            m_renderer->RenderNetAvatar(m_second.get(), nullptr);
    }
    // Holds punch at the tile to the right of the avatar (and of the second one) from the next frame
    // on, or lets it go.
    void HoldPunch(bool held) { m_punching = held; }
    Tile* PunchedTile() { return TileRightOf(Record()); }
    Tile* TileRightOf(const AvatarRenderData& d)
    {
        return m_world.GetTileMap()->GetTileAtPixel(d.m_pos + CL_Vec2<float>{48.0f, -16.0f});
    }
    // On the ground, walking at `vx` (standing for 0), or in the air moving at `vy`.
    void Walk(float vx)
    {
        Record().m_onGround = 1;
        Record().m_velocity = {vx, 0.0f};
    }
    void Fly(float vy)
    {
        Record().m_onGround = 0;
        Record().m_velocity = {0.0f, vy};
    }

    // The logged sprites of `sheet`, in order.
    std::vector<ItemDrawRow> DrawsOf(const SurfaceAnim* sheet) const
    {
        std::vector<ItemDrawRow> rows;
        for (const RecordedFrame& f : m_log.m_frames) {
            if (sheet && f.frame.sheet == sheet)
                rows.push_back({f.frame.cellX, f.frame.cellY, f.frame.worldPos, f.frame.color, f.frame.flipX,
                                f.frame.flipY});
        }
        return rows;
    }
    std::vector<ItemDrawRow> DrawsOf(const char* file) const { return DrawsOf(LoadItemSheet(file)); }
    // The logged sprites of `sheet` with all their settings, in order.
    std::vector<ItemSpriteRow> SpritesOf(const SurfaceAnim* sheet) const
    {
        std::vector<ItemSpriteRow> rows;
        for (const RecordedFrame& f : m_log.m_frames) {
            const SurfaceFrame& s = f.frame;
            if (sheet && s.sheet == sheet)
                rows.push_back({s.cellX, s.cellY, s.worldPos, s.scale, s.alignment, s.color, s.rotation, s.pivot,
                                s.flipX, s.flipY});
        }
        return rows;
    }
    // The sheet of an item's own record (its texture file).
    static SurfaceAnim* ItemSheet(int32_t id) { return GetAvatarItemSheet(FindAvatarItem(id)); }

    // The active managed emitters running `type`.
    std::vector<ParticleEmitter*> RunningEmitters(int32_t type)
    {
        std::vector<ParticleEmitter*> found;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = m_particles.GetEmitter(slot);
            if (emitter->m_bActive && emitter->m_vars.m_effectType == type)
                found.push_back(emitter);
        }
        return found;
    }
    // The record's emitter of clothing `slot`.
    ParticleEmitter& SlotEmitter(ClothingSlot slot) { return Record().m_clothingParticles[slot]; }
    // The object the registry made for `id`, as class T (null when it is of another class).
    template <typename T>
    static T* RegistryObject(int32_t id)
    {
        return dynamic_cast<T*>(GetAvatarRenderObjectRegistry()->Get(id));
    }

    FixedParticleClock m_clock;
    ParticleManager m_particles;
    World m_world;
    std::unique_ptr<NetAvatar> m_avatar;
    std::unique_ptr<NetAvatar> m_second;
    bool m_punching = false;
};

}  // namespace testsupport
