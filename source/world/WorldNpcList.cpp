// The world NPC list: its blob, the server's events, the per-frame movement and effects, drawing
// and the punch test; see WorldNpcList.h.
#include "world/WorldNpcList.h"

#include "world/ILocalPlayer.h"
#include "world/ItemCommandValues.h"
#include "world/ItemTypes.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldSurfaces.h"

#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemTables.h"
#include "items/ItemsAccess.h"
#include "session/ZezuUpdatePacket.h"

#include "engine/core/Alignment.h"
#include "engine/core/Log.h"
#include "engine/util/FieldMover.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Values without a name here fall to the default case of OnNpcMessage and are ignored.
enum NpcMessage : uint8_t {
    kMessageList = 0,
    kMessageRemove = 1,
    kMessageSpawn = 2,
    kMessageRetarget = 3,
    kMessageThrownHitsGhost = 4,
    kMessageTeleport = 6,
    kMessageKill = 7,
    kMessageHitEffect = 9,
};

// A kMessageThrownHitsGhost message with this timer value removes the objects without showing the
// effect.
constexpr int32_t kNoEffectTimer = 4;
constexpr int32_t kFlameItemType = 93;
// Spawned with the NPC's id as its tag, which lets MoveTaggedParticles shift the particles along
// with their fire trail.
constexpr int32_t kTaggedEffect = 197;
constexpr uint32_t kWhite = 0xffffffff;
// The low byte is the alpha: 0x80 is about half, 0x1e about an eighth.
constexpr uint32_t kGhostColor = 0xffffff80;
constexpr uint32_t kFaintGhostColor = 0xffffff1e;
constexpr uint32_t kBlueGhostColor = 0x0080ff80;
constexpr float kDegreesToRadians = static_cast<float>(M_PI) / 180.0f;

// A NaN would spread through every later distance and step, so values from the server pass this
// test before they are stored.
bool IsFinite(CL_Vec2<float> v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The thrown object's item and its two burning effects.
struct ThrownLook {
    int32_t item;
    int32_t firstEffect;
    int32_t secondEffect;
};

// Kind 10 throws its own item; every other kind throws kind 2's.
ThrownLook LookOfThrown(uint32_t kind)
{
    // The loop doesn't stop at a match, so the last table entry of that kind decides the item;
    // without one the item stays 0.
    const int32_t thrownKind = kind == 10 ? 10 : 2;
    int32_t item = 0;
    for (const auto& [itemId, itemKind] : GetNpcKindItemTable()) {
        if (itemKind == thrownKind)
            item = itemId;
    }
    return {item, GetNpcKindValueTableB().at(thrownKind), GetNpcKindValueTableA().at(thrownKind)};
}

float Distance(CL_Vec2<float> a, CL_Vec2<float> b) { return a.Distance(b); }

// The angle from `from` to `to`, in radians (atan2 in degrees, turned back with pi / 180).
float AngleTo(CL_Vec2<float> from, CL_Vec2<float> to)
{
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / static_cast<float>(M_PI);
    return degrees * kDegreesToRadians;
}

// Moves toward the target at `speed` for `dt`, snapping onto it when the step would pass it; the
// step taken.
CL_Vec2<float> StepToward(WorldNpc& npc, float dt)
{
    // With speed 100 and dt 0.1 the step is 10 pixels; a target 6 pixels away is reached exactly
    // and the returned step is 6. Landing exactly matters because UpdateOne compares position and
    // target for equality to know when to stop.
    const CL_Vec2<float> old = npc.pos;
    const float a = AngleTo(npc.pos, npc.target);
    if (npc.speed * dt > Distance(npc.pos, npc.target))
        npc.pos = npc.target;
    else
        npc.pos += CL_Vec2<float>(std::cos(a), std::sin(a)) * (npc.speed * dt);
    return npc.pos - old;
}

// Without a view the effect is dropped, so the movement code can run outside a world without
// checking.
void Effect(int32_t effect, CL_Vec2<float> at, float a, float b, int32_t c, int32_t d)
{
    if (IWorldView* view = GetWorldView())
        view->SpawnEffect(effect, at, a, b, c, d);
}

void Emitter(int32_t type, CL_Vec2<float> at, int32_t value)
{
    if (IWorldView* view = GetWorldView())
        view->StartEmitter(type, at, value);
}

void Sound(CL_Vec2<float> at, const char* file) { GetWorldSession().PlayPositionedSound(at, file); }

WorldTileMap* CurrentTileMap()
{
    World* world = GetWorldSession().GetWorld();
    return world != nullptr ? world->GetTileMap() : nullptr;
}

bool WearsSeeHiddenItem(const ILocalPlayer& player) { return IsSeeHiddenItem(player.GetClothing(4)); }

// Asked of the resource manager at each draw, never kept: the list outlives the application whose manager holds
// the sheets.
SurfaceAnim* GhostSurface() { return GetFrameSizedSurface("game/ghast.hxtex", 32, 32); }
SurfaceAnim* SlobbySurface() { return GetFrameGridSurface("game/slobby_page1.hxtex", 4, 4); }

}  // namespace

// The caller's offset moves past the list only on success; each failure leaves both it and the
// present records as they were.
bool WorldNpcList::Load(const uint8_t* data, size_t size, size_t* offset)
{
    // A longer blob is read as far as an int reaches, which no list of 255 records passes.
    const size_t bufferSize = std::min(size, static_cast<size_t>(std::numeric_limits<int>::max()));
    if (data == nullptr || *offset >= bufferSize) {
        LogMessage("World NPC list without its count, ignored");
        return false;
    }
    // Serialize counts in int, so the offset goes through a local copy; the clamp above keeps it
    // in range.
    int at = static_cast<int>(*offset);
    // The reader never writes through the buffer.
    if (!Serialize(const_cast<uint8_t*>(data), static_cast<int>(bufferSize), &at, false))
        return false;
    *offset = static_cast<size_t>(at);
    return true;
}

// Runs the same record loop in both directions. Reading fills a separate vector, and m_records is
// replaced only after the whole list has proved good.
bool WorldNpcList::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    const int start = *offset;
    FieldMover f(buffer, bufferSize, offset, write);
    // The count is one byte, so at most the first 255 records are written. Freed slots count as
    // records and are written too.
    uint8_t count = static_cast<uint8_t>(std::min(m_records.size(), size_t{UINT8_MAX}));
    f.Value(count);
    // The count is checked against the remaining bytes before the vector is sized from it: 2
    // records need 60 more bytes after the count.
    if (!write && !f.CountFits(count, kWorldNpcRecordSize)) {
        LogMessage("World NPC list of %d records cut short, ignored", static_cast<int32_t>(count));
        *offset = start;
        return false;
    }
    std::vector<WorldNpc> read(write ? 0 : count);
    std::vector<WorldNpc>& records = write ? m_records : read;
    for (size_t i = 0; i < count; ++i)
        records[i].Serialize(f);
    if (!f.Ok()) {
        *offset = start;
        return false;
    }
    // The number test below is for incoming data only; writing is finished here.
    if (write)
        return true;
    // One bad record rejects the whole list, so a half-applied state can't arise.
    for (const WorldNpc& npc : read) {
        if (!IsFinite(npc.pos) || !IsFinite(npc.target) || !std::isfinite(npc.speed)) {
            LogMessage("World NPC list with a position that is no number, ignored");
            *offset = start;
            return false;
        }
    }
    // This replaces the storage, so a WorldNpc pointer taken earlier must not be used afterwards.
    m_records = std::move(read);
    return true;
}

// Freed slots match too, since freeing clears only the kind and leaves the id. Changing such a
// record doesn't revive it, because its kind stays 0.
WorldNpc* WorldNpcList::FindFirst(uint8_t npcID)
{
    for (WorldNpc& npc : m_records) {
        if (npc.npcID == npcID)
            return &npc;
    }
    return nullptr;
}

void WorldNpcList::OnNpcMessage(uint8_t message, uint8_t npcID, uint8_t byte1, CL_Vec2<float> position,
                                CL_Vec2<float> target, int32_t state, int32_t timer, float speed)
{
    // These messages carry coordinates that get stored. All three values must be finite even where
    // a message uses only some of them, as a kill does with its position.
    const bool placed = message == kMessageSpawn || message == kMessageRetarget || message == kMessageTeleport ||
                        message == kMessageKill;
    if (placed && (!IsFinite(position) || !IsFinite(target) || !std::isfinite(speed))) {
        LogMessage("World NPC message %d with a position that is no number, ignored", message);
        return;
    }
    switch (message) {
    case kMessageRemove:
        // Kind 0 marks the slot free for Spawn; records are not erased, so the others keep their
        // places.
        if (WorldNpc* npc = FindFirst(npcID))
            npc->kind = 0;
        return;
    case kMessageSpawn:
        Spawn(npcID, byte1, position, target, state, timer, speed);
        return;
    case kMessageRetarget:
    // Both set a new course; only a teleport also moves the NPC there at once.
    case kMessageTeleport: {
        WorldNpc* npc = FindFirst(npcID);
        if (npc == nullptr)
            return;
        if (message == kMessageTeleport)
            npc->pos = position;
        npc->target = target;
        npc->state = state;
        npc->timer = timer;
        npc->speed = speed;
        // Restarts the effect interval, and for a pusher ends the wait before its next push.
        npc->accumulator = 0.0f;
        // Only a retarget with exactly this timer laughs; 800 is also the top of the range that
        // DrawOne shows with its own pose.
        if (message == kMessageRetarget && npc->kind == kNpcSlobby && timer == 800)
            Sound(npc->pos, "audio/boo_evil_laugh.wav");
        return;
    }
    // The message names two NPCs: npcID is the ghost and byte1 the thrown object. Each is removed
    // only if its kind fits, and kNpcSlobby survives.
    case kMessageThrownHitsGhost:
        for (WorldNpc& npc : m_records) {
            const bool ghost = npc.npcID == npcID && IsGhostNpcType(static_cast<int32_t>(npc.kind)) && npc.kind != kNpcSlobby;
            const bool thrown = npc.npcID == byte1 && IsItemNpcType(static_cast<int32_t>(npc.kind));
            if (!ghost && !thrown)
                continue;
            npc.kind = 0;
            // The effect appears where the thrown object was; clearing the kind left its position
            // intact.
            if (npc.npcID == byte1 && timer != kNoEffectTimer)
                Effect(44, npc.pos, 0.0f, 1.0f, 0, 0);
        }
        return;
    case kMessageKill:
        if (WorldNpc* npc = FindFirst(npcID))
            Kill(*npc, position);
        return;
    case kMessageHitEffect: {
        WorldNpc* npc = FindFirst(npcID);
        if (npc == nullptr)
            return;
        // The emitter is left out when the local player has punch effect 177, the one for which
        // TryHit uses the long reach. Without a local player it still starts.
        if (npc->kind == kNpcCreature7368) {
            const ILocalPlayer* player = GetLocalPlayerLink();
            if (player == nullptr || player->GetPunchEffectId() != 177)
                Emitter(128, npc->pos, 0);
        } else if (npc->kind == kNpcCreature718) {
            for (int i = 0; i < 4; ++i)
                Effect(24, npc->pos, 0.0f, 0.0f, 0, 0);
        }
        return;
    }
    default:
        return;
    }
}

// Takes the first record that has this id or is free, whichever comes earlier, and grows the list
// only if there is none. At the cap a spawn without such a slot is dropped.
void WorldNpcList::Spawn(uint8_t npcID, uint32_t kind, CL_Vec2<float> position, CL_Vec2<float> target, int32_t state,
                         int32_t timer, float speed)
{
    WorldNpc* slot = nullptr;
    for (WorldNpc& npc : m_records) {
        if (npc.npcID == npcID || npc.kind == 0) {
            slot = &npc;
            break;
        }
    }
    if (slot == nullptr) {
        if (m_records.size() >= kMaxSpawnedWorldNpcs)
            return;
        slot = &m_records.emplace_back();
    }
    slot->kind = kind;
    slot->npcID = npcID;
    slot->pos = position;
    slot->target = target;
    slot->state = state;
    slot->timer = timer;
    slot->speed = speed;
    slot->accumulator = 0.0f;

    // Six particles at once give the trail a body; UpdateOne adds more under the same tag as it
    // travels.
    if (kind == kNpcFireTrail) {
        for (int i = 0; i < 6; ++i)
            Effect(kTaggedEffect, position, -10.0f, 0.0f, npcID, 0);
    } else if (kind == kNpcFireball || kind == kNpcFireball2) {
        // A fireball that starts on a tile with an item of the flame type sets that tile's time
        // and plays the sound from its centre. A missing map, tile or item skips this.
        WorldTileMap* map = CurrentTileMap();
        Tile* tile = map != nullptr ? map->GetTileAtPixel(position) : nullptr;
        const ItemInfo* item = tile != nullptr ? GetItemInfoManager()->GetItem(tile->m_foreground) : nullptr;
        if (item != nullptr && item->type == kFlameItemType) {
            tile->SetTimeFromNow(1000);
            Sound(tile->GetCenterPos(), "audio/flame_go.wav");
        }
    }
}

// Moves the NPC to the place of death first, since the effects below are shown at its position.
// Kinds without a case vanish without any effect.
void WorldNpcList::Kill(WorldNpc& npc, CL_Vec2<float> position)
{
    npc.pos = position;
    switch (npc.kind) {
    case kNpcFireball:
        for (int i = 0; i < 4; ++i)
            Effect(212, npc.pos, static_cast<float>(RandomInt(360)), 0.0f, 0, 0);
        break;
    case kNpcCreature718:
        Effect(97, npc.pos, 0.0f, 718.0f, 0, 0);
        break;
    case kNpcSlobby:
        Sound(npc.pos, "audio/boo_death.wav");
        break;
    case kNpcCreature7368: {
        Emitter(128, npc.pos, 5);
        ILocalPlayer* player = GetLocalPlayerLink();
        // With this item worn the player also plays the punch animation, whatever the distance;
        // the extra emitters need the NPC close by.
        if (player != nullptr && player->GetClothing(5) == 10292) {
            player->SetRenderAnimState(kAvatarAnimPunch);
            const CL_Rect<float> box = player->GetRect();
            // The square root of 2048 is about 45.25 pixels, the diagonal of a 32 by 32 tile,
            // measured from the box's top left corner.
            if (Distance(CL_Vec2<float>(box.left, box.top), npc.pos) <= std::sqrt(2048.0f)) {
                const CL_Vec2<float> at = player->GetRenderPos() + CL_Vec2<float>(0.0f, -16.0f);
                Emitter(546, at, 0);
                Emitter(547, at, 0);
            }
        }
        break;
    }
    case kNpcFireball2:
        Emitter(178, npc.pos, 0);
        Emitter(223, npc.pos, 0);
        break;
    default:
        break;
    }
    // Cleared last, because the switch above still needs the kind.
    npc.kind = 0;
}

// The time step is in seconds: UpdateOne multiplies it by 1000 for the ghost timers. NPCs that end
// during the loop only have their kind cleared, so the iteration stays valid.
void WorldNpcList::Update(float dt)
{
    for (WorldNpc& npc : m_records)
        UpdateOne(npc, dt);
}

// The meaning of speed, timer and accumulator depends on the kind, so each branch must be read
// with its own units.
void WorldNpcList::UpdateOne(WorldNpc& npc, float dt)
{
    const int32_t kind = static_cast<int32_t>(npc.kind);
    if (IsItemNpcType(kind)) {
        // For thrown objects speed is an age in seconds, not a velocity. State 0 lasts 2 seconds,
        // then state 1 runs until the age reaches 5.
        npc.speed += dt;
        if (npc.state == 0) {
            if (npc.speed >= 2.0f) {
                // Keeps the remainder, so an age of 2.03 enters the next state as 0.03.
                npc.speed -= 2.0f;
                npc.state = 1;
            }
            return;
        }
        if (npc.speed >= 5.0f) {
            npc.kind = 0;
            Sound(npc.pos, "audio/punch_glass.wav");
            return;
        }
        npc.accumulator += dt;
        // At most one pair of effects a frame, with the rest carried over: seven frames of 0.016
        // make 0.112, which fires and leaves 0.012.
        if (npc.accumulator >= 0.1f) {
            npc.accumulator -= 0.1f;
            const ThrownLook look = LookOfThrown(npc.kind);
            Effect(look.firstEffect, npc.pos, 0.0f, 0.0f, 0, 0);
            Effect(look.secondEffect, npc.pos, 0.0f, 0.0f, 0, 0);
        }
        return;
    }
    switch (npc.kind) {
    case kNpcFireTrail: {
        // The cap of one second keeps a long stall from releasing a flood of particles; about five
        // is the limit.
        npc.accumulator = std::min(npc.accumulator + dt, 1.0f);
        while (npc.accumulator > 0.2f) {
            Effect(kTaggedEffect, npc.pos, static_cast<float>(RandomInt(360)), 0.0f, npc.npcID, 0);
            npc.accumulator -= 0.2f;
        }
        if (npc.pos != npc.target) {
            // The particles already in the air are shifted by the same step, so the fire moves as
            // a whole.
            const CL_Vec2<float> step = StepToward(npc, dt);
            if (IWorldView* view = GetWorldView())
                view->MoveTaggedParticles(npc.npcID, step.x, step.y);
        }
        return;
    }
    case kNpcPusher: {
        // A pusher that has arrived neither moves nor pushes.
        if (npc.pos == npc.target)
            return;
        ILocalPlayer* player = GetLocalPlayerLink();
        // Here the accumulator is a wait: a push within 32 pixels sets it to a quarter second, and
        // no further push happens until it has run down to zero.
        if (npc.accumulator <= 0.0f && player != nullptr && Distance(player->GetCenter(), npc.pos) < 32.0f) {
            npc.accumulator = 0.25f;
            player->KnockBackFrom(npc.pos);
        } else if (npc.accumulator > 0.0f) {
            npc.accumulator -= dt;
        }
        StepToward(npc, dt);
        return;
    }
    case kNpcFireball:
    case kNpcFireball2: {
        npc.accumulator += dt;
        if (npc.accumulator >= 0.1f) {
            Effect(npc.kind == kNpcFireball ? 212 : 276, npc.pos, npc.speed, 0.0f, 0, 0);
            npc.accumulator -= 0.1f;
        }
        // For fireballs speed is a heading in degrees and timer the pixels per second; the target
        // is not used. Heading 90 with timer 200 and dt 0.05 moves 10 pixels along positive y.
        const float d = npc.speed * kDegreesToRadians;
        npc.pos += CL_Vec2<float>(std::cos(d), std::sin(d)) * (dt * static_cast<float>(npc.timer));
        ILocalPlayer* player = GetLocalPlayerLink();
        WorldTileMap* map = CurrentTileMap();
        // The fireball has already moved by now; these tests decide only whether it hurts the
        // local player.
        if (player == nullptr || map == nullptr || !player->GetRect().Contains(npc.pos) || player->IsInvisible() ||
            player->GetRenderAnimState() == kAvatarAnimDying)
            return;
        // A player whose centre is over a main door, or over no tile at all, is spared.
        const Tile* under = GetTileUnderAvatar(*player, *map);
        if (under == nullptr || IsMainDoorItemInfo(GetItemInfoManager()->GetItem(under->m_foreground)))
            return;
        // The fireball flies on after this; it is freed when the server's remove or kill message
        // comes.
        player->RequestSpikeRespawn();
        return;
    }
    case kNpcCreature718:
    case kNpcCreature7368: {
        // Each axis gets its share of the step without a sign. For a target 30 right and 40 down,
        // speed 100 and dt 0.1 give 6 and 8 pixels.
        const float a = AngleTo(npc.pos, npc.target);
        MoveTowards(&npc.pos.x, npc.target.x, std::fabs(std::cos(a)) * dt * npc.speed);
        MoveTowards(&npc.pos.y, npc.target.y, std::fabs(std::sin(a)) * dt * npc.speed);
        return;
    }
    default:
        break;
    }
    // A ghost that stands on its target also skips the timer below, so the timer runs only while
    // it travels.
    if (!IsGhostNpcType(kind) || npc.pos == npc.target)
        return;
    const float a = AngleTo(npc.pos, npc.target);
    if (npc.speed * dt > Distance(npc.pos, npc.target)) {
        npc.pos = npc.target;
    } else {
        npc.pos += CL_Vec2<float>(std::cos(a), std::sin(a)) * (npc.speed * dt);
        // Set only on steps that don't arrive, so a ghost keeps its last facing once it has
        // stopped.
        npc.flip = npc.pos.x > npc.target.x ? 1 : 0;
    }
    if (npc.timer > 0 && (npc.state == 0 || npc.kind == kNpcSlobby)) {
        // The timer is in milliseconds and the step is truncated: a dt of 0.0166 takes off 16.
        npc.timer -= static_cast<int32_t>(dt * 1000.0f);
        // Ends a pose instead of letting it slide into the one DrawOne keeps for lower values.
        // From 800 in steps of 16 the timer reaches 592 and drops to 0, so the pose for 1 to 500
        // isn't shown.
        if (npc.kind == kNpcSlobby && ((npc.timer >= 501 && npc.timer <= 599) || (npc.timer >= 801 && npc.timer <= 899)))
            npc.timer = 0;
    }
}

void WorldNpcList::Draw()
{
    // DrawOne dereferences both links without checking, so it must be called only after this test.
    if (GetLocalPlayerLink() == nullptr || GetWorldView() == nullptr)
        return;
    for (const WorldNpc& npc : m_records)
        DrawOne(npc);
}

void WorldNpcList::DrawOne(const WorldNpc& npc)
{
    IWorldView& view = *GetWorldView();
    const ILocalPlayer& player = *GetLocalPlayerLink();
    const uint32_t tick = GetWorldTick();
    const CL_Vec2<float> one(1.0f, 1.0f);
    const int32_t kind = static_cast<int32_t>(npc.kind);
    ItemInfoManager& items = *GetItemInfoManager();

    if (IsItemNpcType(kind)) {
        const ThrownLook look = LookOfThrown(npc.kind);
        const ItemInfo* item = items.GetItemOrFallback(look.item);
        SurfaceAnim* sheet = view.GetItemSurface(look.item);
        if (item == nullptr || sheet == nullptr)
            return;
        if (npc.state == 0) {
            // The age doubles as the strength of the shake: at 2 seconds the object jumps up to 2
            // pixels and turns up to 20 degrees either way.
            const float e = npc.speed;
            const CL_Vec2<float> shake(RandomRangeFloat(-e, e), RandomRangeFloat(-e, e));
            view.DrawSurfaceFrame(sheet, item->textureX, item->textureY, npc.pos + shake, one, kAlignCenter, kWhite,
                                  RandomRangeFloat(-10.0f * e, 10.0f * e), false);
            return;
        }
        // The burning frame sits one to the right of the item's own, except for item 3720, where
        // it is one below.
        const int32_t fx = look.item == 3720 ? item->textureX : item->textureX + 1;
        const int32_t fy = look.item == 3720 ? item->textureY + 1 : item->textureY;
        // The accumulator runs from 0 to 0.1 between effects, so the object sinks by up to 2
        // pixels and springs back.
        view.DrawSurfaceFrame(sheet, fx, fy, npc.pos + CL_Vec2<float>(0.0f, 20.0f * npc.accumulator), one,
                              kAlignCenter, kWhite, 0.0f, false);
        return;
    }
    switch (npc.kind) {
    case kNpcPusher:
        // Two frames alternate over a cycle of 200 ticks.
        view.DrawSurfaceFrame(view.GetParticleSurface(), tick % 200 > 100 ? 14 : 13, 10, npc.pos, one, kAlignCenter,
                              kWhite, 0.0f, false);
        return;
    case kNpcCreature718: {
        const ItemInfo* item = items.GetItemOrFallback(718);
        SurfaceAnim* sheet = view.GetItemSurface(718);
        if (item == nullptr || sheet == nullptr)
            return;
        // A higher state shrinks the sprite: state 0 draws at 1.9 and state 40 at 1.5.
        const float scale = 1.9f - static_cast<float>(npc.state) / 100.0f;
        float rotation = 10.0f * SinPulse(2000, GetWorldSystemTick());
        // More than 10 pixels from its target it spins one degree a tick, the direction depending
        // on the side the target lies; nearer, it only sways.
        if (Distance(npc.pos, npc.target) > 10.0f)
            rotation = npc.pos.x > npc.target.x ? static_cast<float>(tick % 360) : 360.0f - static_cast<float>(tick % 360);
        view.DrawSurfaceFrame(sheet, item->textureX, item->textureY, npc.pos, {scale, scale}, kAlignCenter, kWhite,
                              rotation, false);
        return;
    }
    // Drawn only for a player who wears a see-hidden item; the punch test doesn't depend on this.
    case kNpcSlobby: {
        SurfaceAnim* sheet = SlobbySurface();
        if (!WearsSeeHiddenItem(player) || sheet == nullptr)
            return;
        const int32_t b = static_cast<int32_t>((tick / 100) % 2);
        // The timer picks the pose, and b flips between its two frames every 100 ticks. Up to 0 it
        // is columns 0 and 1 of row 0, up to 500 the same in row 1, up to 800 columns 2 and 3 of
        // row 0, and above that row 1.
        int32_t fx = b + 2;
        int32_t fy = 1;
        if (npc.timer <= 0) {
            fx = b;
            fy = 0;
        } else if (npc.timer <= 500) {
            fx = b;
            fy = 1;
        } else if (npc.timer <= 800) {
            fy = 0;
        }
        view.DrawSurfaceFrame(sheet, fx, fy, npc.pos, one, kAlignCenter, kGhostColor, 0.0f, npc.flip != 0);
        return;
    }
    case kNpcCreature7368: {
        const ItemInfo* item = items.GetItem(7368);
        SurfaceAnim* sheet = view.GetItemSurface(7368);
        if (item == nullptr || sheet == nullptr)
            return;
        const int32_t interval = GetItemTimingValue(*item);
        // An item without a positive interval falls back to 1, since the tick is divided by this.
        const uint32_t period = interval > 0 ? static_cast<uint32_t>(interval) : 1;
        // The speed reverses the facing: with the target on the right, speed 50 draws mirrored and
        // speed 100 does not.
        const bool mirrored = (npc.target.x > npc.pos.x) == (npc.speed < 64.0f);
        view.DrawSurfaceFrame(sheet, item->textureX + static_cast<int32_t>((tick / period) % 2), item->textureY, npc.pos,
                              one, kAlignCenter, kWhite, 0.0f, mirrored);
        return;
    }
    default:
        break;
    }
    if (!IsGhostNpcType(kind))
        return;
    const bool seesHidden = WearsSeeHiddenItem(player);
    // These two kinds stay faintly visible without the item; other ghosts are then not drawn at
    // all.
    const bool faintWithoutItem = npc.kind == 6 || npc.kind == 7;
    SurfaceAnim* sheet = GhostSurface();
    if ((!seesHidden && !faintWithoutItem) || sheet == nullptr)
        return;
    // A state other than 0 outranks a running timer, and only with neither does the two-frame
    // animation play.
    int32_t column = static_cast<int32_t>((tick / 100) % 2);
    if (npc.state != 0)
        column = 3;
    else if (npc.timer > 0)
        column = 2;
    int32_t row = 0;
    if (npc.kind == 6)
        row = 1;
    else if (npc.kind == 7)
        row = 2;
    else if (npc.kind == 12)
        row = 3;
    uint32_t color = npc.kind == 4 ? kBlueGhostColor : kGhostColor;
    // Only kinds 6 and 7 can get here without the item, so the faint colour never replaces the
    // blue one.
    if (!seesHidden)
        color = kFaintGhostColor;
    view.DrawSurfaceFrame(sheet, column, row, npc.pos, one, kAlignCenter, color, 0.0f, npc.flip != 0);
}

// The first NPC in list order that takes the punch ends the search, so one punch sends at most one
// report. The player check is what TryHit relies on.
bool WorldNpcList::TryHitAt(CL_Vec2<float> point)
{
    if (GetLocalPlayerLink() == nullptr)
        return false;
    for (const WorldNpc& npc : m_records) {
        if (npc.TryHit(point))
            return true;
    }
    return false;
}

// The list is built on the first call and lives until the program ends, so the pointer is never
// null and can be used without a check.
WorldNpcList* GetWorldNpcList()
{
    static WorldNpcList list;
    return &list;
}
