// See PetBattle.h. The ability's action is in PetBattleAbility.cpp.
#include "items/PetBattle.h"

#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/util/RandomUtils.h"
#include "items/PetAbilityTable.h"
#include "items/BattleHost.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How long a pet takes to reach a new point, whatever the distance.
constexpr float kPetMoveSeconds = 0.5f;
constexpr int32_t kTileSide = 32;
constexpr int32_t kBenchBehindItem = 1782;

// Status types the battle itself acts on.
constexpr int32_t kStatusConfusedA = 2;
constexpr int32_t kStatusConfusedB = 12;
constexpr int32_t kStatusLocksSwap = 13;
constexpr int32_t kStatusFastCooldown = 40;
constexpr int32_t kStatusStretchCooldowns = 54;
// For these types the status's time is also a floor under the active pet's cooldowns. The
// swap-locking type is among them, so it holds back abilities as well as the swap.
constexpr int32_t kStatusesRaisingCooldowns[] = {6, 12, 13, 29};
constexpr int32_t kStatusSpikes = 32;

// Background of an arena mode; -1 for none.
struct ArenaBackgroundRow {
    int32_t mode;
    int32_t weather;
};

// Modes without a row here leave the background as it is; see SetArena.
constexpr ArenaBackgroundRow kArenaBackgrounds[] = {{41, 24}, {42, 25}, {43, 26}, {44, 27}, {45, 29}};
constexpr int32_t kPineappleArena = 45;

constexpr int64_t kMsPerSecond = 1000;

// A time in milliseconds computed wide, held to what the battle keeps: 0 to the int's largest.
int32_t HeldBattleTime(int64_t ms) { return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, INT32_MAX)); }

float PetBattleDegreesToRadians(float degrees) { return degrees * 3.14159265f / 180.0f; }

// Colour words handed to the number effects as float values.
float ColourAsFloat(uint32_t colour) { return static_cast<float>(colour); }

}  // namespace

// Adding half a second before the division rounds to the nearest: 1499 gives 1, 1500 gives 2, and
// 499 already gives 0. The sum is made in 64 bits because the largest int plus 500 would overflow.
int32_t BattleSecondsLeft(int32_t ms) { return ms > 0 ? HeldBattleTime((int64_t{ms} + kMsPerSecond / 2) / kMsPerSecond) : 0; }

// A step below 0 counts as 0, so a time can't grow here. 300 less a step of 500 is held at 0.
int32_t BattleTimeAfter(int32_t ms, int32_t stepMs) { return HeldBattleTime(int64_t{ms} - std::max(stepMs, 0)); }

int32_t PetBattle::TimeFromServer(int32_t ms) const
{
    if (ms >= 0)
        return ms;
    // One limiter serves all battles, with the battle id as its key. The id goes through uint32_t
    // first so that a negative one is not sign-extended to 64 bits.
    static ServerLogLimiter limiter("Pet battle time below 0");
    if (limiter.Allow(static_cast<uint64_t>(static_cast<uint32_t>(m_battleId)), GetBattleHost().GetTick()))
        LogMessage("Pet battle %d: a time of %d ms from the server is below 0; it has passed", m_battleId, ms);
    return 0;
}

bool PetBattle::PlaceSide(PetBattleSide& side)
{
    // Tile sides have no avatar to ask, so the rectangle comes from the tile itself: tile 3, 2
    // gives 96, 64 to 128, 96 and the anchor 112, 96. This branch can't fail.
    if (side.netId == -1) {
        const float left = static_cast<float>(side.tileX * kTileSide);
        const float top = static_cast<float>(side.tileY * kTileSide);
        side.render.m_rect = {left, top, left + kTileSide, top + kTileSide};
        side.render.m_pos = {left + 16.0f, top + 32.0f};
        return true;
    }
    CL_Rect<float> rect;
    // On failure the side's rectangle and position are left untouched.
    if (!GetBattleHost().GetAvatarRect(side.netId, &rect))
        return false;
    side.render.m_rect = rect;
    side.render.m_pos = {(rect.left + rect.right) / 2.0f, rect.bottom};
    return true;
}

void PetBattle::Begin(int32_t battleId, const PetBattleStart& start)
{
    BattleHost& host = GetBattleHost();
    const bool wasActive = m_active;
    // Taken before the loop below overwrites the sides, since both the failed start and the
    // restart need to know who was fighting before.
    const std::array<int32_t, 2> previous = {m_sides[0].netId, m_sides[1].netId};
    m_active = true;
    m_battleId = battleId;
    m_blinkTimer = 0.0f;
    for (size_t s = 0; s < m_sides.size(); ++s) {
        PetBattleSide& side = m_sides[s];
        const PetBattleStartSide& read = start.sides[s];
        side.message.clear();
        side.messageTick = 0;
        side.name = read.name;
        // Every negative id becomes -1, the one value PlaceSide takes for a tile side.
        side.netId = read.netId < 0 ? -1 : read.netId;
        side.tileX = read.tileX;
        side.tileY = read.tileY;
        side.render.Reset();
        side.render.m_facingLeft = 0;
        if (!PlaceSide(side)) {
            // A side whose avatar is not in the world ends the start; no avatar stays marked as
            // fighting, or its player would lose control of it.
            m_active = false;
            // The ids come from the saved copy because the sides may already hold new ones. The
            // new players need no clearing, as they are marked only after both sides have been
            // placed.
            for (size_t other = 0; other < m_sides.size(); ++other) {
                if (wasActive && previous[other] >= 0)
                    host.SetAvatarPetBattle(previous[other], -1);
            }
            return;
        }
        side.swapCooldown = TimeFromServer(read.swapCooldown);
        side.selectedAction = -1;
        for (size_t p = 0; p < side.pets.size(); ++p) {
            PetBattlePet& pet = side.pets[p];
            const PetBattleStartPet& readPet = read.pets[p];
            // Starting from a fresh pet drops the movement, hit reaction and shown health of an
            // earlier battle.
            pet = PetBattlePet();
            pet.name = readPet.name;
            pet.health = readPet.health;
            pet.maxHealth = readPet.maxHealth;
            pet.abilities = readPet.abilities;
            for (size_t i = 0; i < pet.cooldowns.size(); ++i)
                pet.cooldowns[i] = TimeFromServer(readPet.cooldowns[i]);
            // A pet's first ability is also its item id: it chooses the look here and the table
            // row for the element below.
            pet.render.SetPetItem(static_cast<uint32_t>(pet.abilities[0]), &side.render);
            // The pets start on the side's anchor, so the first moves below walk them out from
            // there.
            pet.render.m_pos = side.render.m_pos;
            // A pet without a table row fights as earth.
            const PetAbility* row = GetPetAbilityTable().Find(pet.abilities[0]);
            pet.element = row ? row->element : 0;
        }
        for (size_t i = 0; i < side.statuses.size(); ++i) {
            side.statuses[i].type = read.statuses[i].type;
            side.statuses[i].level = static_cast<uint8_t>(read.statuses[i].level);
            side.statuses[i].param = TimeFromServer(read.statuses[i].param);
        }
    }
    // A restart in place may name other players: those of the old start no longer fight here.
    for (const int32_t old : previous) {
        // If players 5 and 8 fought before and 8 and 9 fight now, 5 is cleared here, 8 is skipped,
        // and the next loop marks 8 and 9.
        if (wasActive && old >= 0 && old != m_sides[0].netId && old != m_sides[1].netId)
            host.SetAvatarPetBattle(old, -1);
    }
    for (const PetBattleSide& side : m_sides) {
        if (side.netId >= 0)
            host.SetAvatarPetBattle(side.netId, battleId);
    }
    // Facing has to be settled before the pets move, because GetPetSlotPos mirrors its offsets by
    // it. It needs both anchors, so it can't be done inside the loop over the sides.
    FaceEachOther();
    for (int32_t s = 0; s < 2; ++s) {
        MovePetToSlot(s, 0, kPointFront);
        MovePetToSlot(s, 1, kPointBench);
    }
    // Sound, music, background and touch controls belong to the player's own battle; one between
    // others only marks its avatars and places its pets.
    if (!HasLocalPlayer())
        return;
    SetArena(start.arenaMode);
    host.FadeInBackground();
    host.PlaySoundAtLocalPlayer("audio/gong.wav");
    host.RequestMusic("audio/mp3/theme4.mp3");
    host.SetTouchControlsVisible(false);
}

void PetBattle::FaceEachOther()
{
    // With both anchors at the same x, side 0 faces left and side 1 right.
    const bool sideOneRight = m_sides[1].render.m_pos.x > m_sides[0].render.m_pos.x;
    m_sides[0].render.m_facingLeft = sideOneRight ? 0 : 1;
    m_sides[1].render.m_facingLeft = sideOneRight ? 1 : 0;
}

void PetBattle::End()
{
    if (!m_active)
        return;
    BattleHost& host = GetBattleHost();
    for (const PetBattleSide& side : m_sides) {
        if (side.netId >= 0)
            host.SetAvatarPetBattle(side.netId, -1);
    }
    // This must come before m_active is cleared, as HasLocalPlayer is false for an inactive
    // battle.
    if (HasLocalPlayer()) {
        host.EndMusicOverride();
        host.StopMusic();
        host.SetTouchControlsVisible(true);
        host.ClearOverlayText();
        // Mode 0 sets no background lock, so there is nothing to undo for it.
        if (m_arenaMode != 0) {
            host.SetBackgroundLock(false);
            host.RestoreWorldBackground();
        }
        host.FadeInBackground();
    }
    m_active = false;
}

bool PetBattle::HasLocalPlayer() const
{
    const int32_t local = GetBattleHost().GetLocalPlayerNetId();
    // The test for 0 or more matters: a local id of -1 would otherwise equal the -1 of a tile
    // side.
    return m_active && local >= 0 && (m_sides[0].netId == local || m_sides[1].netId == local);
}

PetBattleSide* PetBattle::GetSideOf(int32_t netId)
{
    // A negative id would match a tile side. The battle need not be active, so a side is still
    // found after End.
    if (netId < 0)
        return nullptr;
    for (PetBattleSide& side : m_sides) {
        if (side.netId == netId)
            return &side;
    }
    return nullptr;
}

void PetBattle::AddStatus(int32_t side, int32_t type, int32_t level, int32_t param)
{
    if (!IsSide(side))
        return;
    PetBattleSide& s = m_sides[static_cast<size_t>(side)];
    PetBattlePet& active = s.pets[0];
    // Cleaned before its first use, so neither the stretched cooldowns nor the stored time can
    // take in a negative value.
    param = TimeFromServer(param);
    if (type == kStatusStretchCooldowns) {
        // The status's time counts whole seconds here.
        for (int32_t& cooldown : active.cooldowns) {
            // Only running cooldowns are stretched: with a param of 2, one of 1500 ms becomes
            // 3500, while one at 0 stays ready.
            if (cooldown > 0)
                cooldown = HeldBattleTime(cooldown + int64_t{param} * kMsPerSecond);
        }
    }
    // A type already present is overwritten in place, so it never takes a second slot. Otherwise
    // the first free slot, one of type 0, is used. With no slot free the status is dropped and
    // raises no cooldowns, though a stretch above has already been applied.
    auto slot = std::find_if(s.statuses.begin(), s.statuses.end(),
                             [type](const PetBattleStatus& status) { return status.type == type; });
    if (slot == s.statuses.end())
        slot = std::find_if(s.statuses.begin(), s.statuses.end(),
                            [](const PetBattleStatus& status) { return status.type == 0; });
    if (slot == s.statuses.end())
        return;
    slot->type = type;
    slot->level = static_cast<uint8_t>(level);
    slot->param = param;
    if (std::find(std::begin(kStatusesRaisingCooldowns), std::end(kStatusesRaisingCooldowns), type) ==
        std::end(kStatusesRaisingCooldowns))
        return;
    // The time is a floor, not an addition: 3000 turns cooldowns of 0, 5000 and 1000 into 3000,
    // 5000 and 3000. Only the active pet is touched.
    for (int32_t& cooldown : active.cooldowns)
        cooldown = std::max(cooldown, param);
    if (type == kStatusLocksSwap)
        s.swapCooldown = std::max(s.swapCooldown, param);
}

void PetBattle::RemoveStatus(int32_t side, int32_t type)
{
    if (!IsSide(side))
        return;
    for (PetBattleStatus& status : m_sides[static_cast<size_t>(side)].statuses) {
        // Type 0 is what marks a slot as free for AddStatus; the old level and time stay behind
        // until the slot is used again.
        if (status.type == type)
            status.type = 0;
    }
}

int32_t PetBattle::GetStatusLevel(int32_t side, int32_t type) const
{
    if (!IsSide(side))
        return 0;
    for (const PetBattleStatus& status : m_sides[static_cast<size_t>(side)].statuses) {
        // A status present at level 0 reads the same as one that is absent.
        if (status.type == type)
            return status.level;
    }
    return 0;
}

bool PetBattle::IsConfused(int32_t side) const
{
    return GetStatusLevel(side, kStatusConfusedA) != 0 || GetStatusLevel(side, kStatusConfusedB) != 0;
}

int32_t PetBattle::GetGlobalCooldown(int32_t side) const
{
    if (!IsSide(side))
        return 2000;
    for (const PetBattleStatus& status : m_sides[static_cast<size_t>(side)].statuses) {
        // The type is compared directly, not through GetStatusLevel, so the shorter cooldown holds
        // even for a status of level 0.
        if (status.type == kStatusFastCooldown)
            return 1000;
    }
    return 2000;
}

void PetBattle::ShowDamage(int32_t side, int32_t amount, int32_t newHealth, int32_t slot, int32_t flags)
{
    // Slots are 0 or 1 just like sides, so the same test guards both indexes.
    if (!m_active || !IsSide(side) || !IsSide(slot))
        return;
    BattleHost& host = GetBattleHost();
    PetBattleSide& s = m_sides[static_cast<size_t>(side)];
    PetBattlePet& p = s.pets[static_cast<size_t>(slot)];
    // The other side's active pet, from which the effects that fly at the hurt pet set out.
    const PetBattlePet& q = m_sides[static_cast<size_t>(1 - side)].pets[0];
    // The health is taken as sent; the amount only feeds the number shown and the choice of sound.
    p.health = newHealth;
    const CL_Vec2<float> at = p.render.m_pos;
    host.SpawnEffect(11, at.x, at.y - 16.0f, 0.0f, 1.0f);
    if (amount >= 900)
        host.PlaySoundAt("audio/loser.wav", s.render.m_pos);
    const bool critical = (flags & 2) != 0;
    // The colour travels as a float without loss: its lowest byte is 0, which leaves 22
    // significant bits, and a float holds 24.
    host.SpawnEffect(critical ? 173 : 171, at.x, at.y - 16.0f, ColourAsFloat(critical ? 0x32FFFF00u : 0x3232FF00u),
                     static_cast<float>(amount));
    if ((flags & 1) != 0)
        host.SpawnEffectToward(175, q.render.m_pos, p.render.m_pos);
    if ((flags & 4) != 0)
        host.SpawnEffectToward(110, q.render.m_pos, p.render.m_pos);
    // The flags are separate bits and may combine: 10 is a critical hit (2) that also brings out
    // the spikes (8).
    if ((flags & 8) == 0)
        return;
    // The spikes belong to the side opposite the hurt pet, and the status level is the number of
    // points in the ring.
    const int32_t points = GetStatusLevel(1 - side, kStatusSpikes);
    if (points <= 0)
        return;
    // The clock sets the starting angle, turning half a circle a second: a tick of 500 starts at
    // 90 degrees. Successive hits so show the ring at different angles.
    float angle = static_cast<float>((host.GetTick() * 180u / 1000u) % 360u);
    for (int32_t i = 0; i < points; ++i) {
        const float radians = PetBattleDegreesToRadians(angle);
        const CL_Vec2<float> from = {q.render.m_pos.x + std::sin(radians) * 16.0f,
                                     q.render.m_pos.y + std::cos(radians) * 16.0f};
        host.SpawnEffectToward(43, from, p.render.m_pos);
        // The points share the circle evenly: four of them stand 90 degrees apart, 16 pixels from
        // the pet.
        angle += 360.0f / static_cast<float>(points);
        while (angle >= 360.0f)
            angle -= 360.0f;
    }
}

void PetBattle::ShowHeal(int32_t side, int32_t amount, int32_t newHealth, int32_t slot)
{
    if (!m_active || !IsSide(side) || !IsSide(slot))
        return;
    PetBattlePet& p = m_sides[static_cast<size_t>(side)].pets[static_cast<size_t>(slot)];
    // This reads the old health, so it has to run before the new value is stored. A pet that was
    // at 0 or below leaves its fainted state; one still standing keeps its current action.
    if (p.health <= 0)
        p.render.m_mode = kPointFront;
    p.health = newHealth;
    GetBattleHost().SpawnEffect(172, p.render.m_pos.x, p.render.m_pos.y - 16.0f, ColourAsFloat(0x32FF3200u),
                                   static_cast<float>(amount));
}

void PetBattle::SwapPets(int32_t side, int32_t petItem, int32_t cooldownFloor, int32_t swapCooldown)
{
    if (!m_active || !IsSide(side))
        return;
    PetBattleSide& s = m_sides[static_cast<size_t>(side)];
    // The command names the pet that should come in. If that pet is not on the bench, nothing
    // changes, not even the swap cooldown.
    if (s.pets[1].abilities[0] != petItem)
        return;
    s.selectedAction = -1;
    s.swapCooldown = TimeFromServer(swapCooldown);
    // The whole pet changes places, with its health, cooldowns and position. Statuses are kept by
    // the side, so they now act on the pet that came in.
    std::swap(s.pets[0], s.pets[1]);
    // After the swap slot 0 is the incoming pet, so the floor applies to it; longer cooldowns of
    // its own are kept.
    for (int32_t& cooldown : s.pets[0].cooldowns)
        cooldown = std::max(cooldown, TimeFromServer(cooldownFloor));
    s.message = "`3Swap``";
    s.messageTick = GetBattleHost().GetTick();
    // Done after the swap so that each slot number means its new pet; each walks from where it
    // stood.
    MovePetToSlot(side, 0, kPointFront);
    MovePetToSlot(side, 1, kPointBench);
}

void PetBattle::SetArena(int32_t mode)
{
    if (!HasLocalPlayer())
        return;
    BattleHost& host = GetBattleHost();
    // The lock is off while the background changes and goes back on at the end for every mode but
    // 0.
    host.SetBackgroundLock(false);
    if (mode == 0)
        host.RestoreWorldBackground();
    for (const ArenaBackgroundRow& row : kArenaBackgrounds) {
        if (row.mode != mode)
            continue;
        host.SetBackground(row.weather);
        if (mode == kPineappleArena)
            host.SetupPineappleBackground(3888, 1, 1, 20.0f);
    }
    // End reads this to decide whether the world's background has to be brought back. A mode
    // without a table row is stored and locked too, over whatever background is showing.
    m_arenaMode = mode;
    if (mode != 0)
        host.SetBackgroundLock(true);
}

void PetBattle::PlayEvent(int32_t kind, int32_t side)
{
    if (!IsSide(side))
        return;
    BattleHost& host = GetBattleHost();
    const PetBattleSide& s = m_sides[static_cast<size_t>(side)];
    if (kind == 0) {
        CL_Rect<float> rect = s.render.m_rect;
        // A player's rectangle is asked for again because the stored one may be out of date; a
        // tile keeps the stored one. If the avatar is gone, neither effect nor sound is played.
        if (s.netId >= 0 && !host.GetAvatarRect(s.netId, &rect))
            return;
        const CL_Vec2<float> centre = {(rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f};
        host.SpawnEffect(196, centre.x, centre.y - 192.0f, 90.0f, 192.0f);
        host.PlaySoundAtLocalPlayer("audio/cumbia_horns.wav");
    } else if (kind == 1) {
        const CL_Vec2<float> at = s.pets[0].render.m_pos;
        // Six effects start at the side's active pet, each with its own random pair of values.
        for (int i = 0; i < 6; ++i) {
            const float a = RandomRangeFloat(0.0f, 360.0f);
            const float b = RandomRangeFloat(20.0f, 60.0f);
            host.SpawnEffect(174, at.x, at.y, a, b);
        }
        host.PlaySoundAtLocalPlayer("audio/squish.wav");
    }
}

CL_Vec2<float> PetBattle::GetPetSlotPos(int32_t side, int32_t slot, int32_t kind) const
{
    if (!IsSide(side) || !IsSide(slot))
        return {};
    const PetBattleSide& s = m_sides[static_cast<size_t>(side)];
    const PetBattlePet& pet = s.pets[static_cast<size_t>(slot)];
    const bool flying = IsFlyingPetKind(pet.render.m_petType);
    float dx = 0.0f;
    float dy = 0.0f;
    switch (kind) {
    case kPointBench:
        // Offsets are written for a side facing right, so a negative one is behind the anchor. One
        // pet item stands 48 pixels back instead of 16.
        dx = pet.abilities[0] == kBenchBehindItem ? -48.0f : -16.0f;
        break;
    // The kinds listed here without a name share the front point; a kind not listed at all gives
    // the anchor itself.
    case kPointFront:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 12:
        dx = 16.0f;
        // A confused active pet wanders about its point; a flying one up and down too.
        if (slot == 0 && IsConfused(side)) {
            // The random offset replaces the fixed 16, so each call can give a different point and
            // callers should not expect a repeatable one.
            dx = RandomRangeFloat(-32.0f, 32.0f);
            if (flying)
                dy = RandomRangeFloat(-48.0f, 16.0f);
        }
        break;
    case kPointFainted:
        // Fainted pets line up behind the anchor, slot 0 at 16 pixels and slot 1 at 48, so they
        // don't overlap. As y grows downwards, -16 lifts them above the bottom edge.
        dx = -16.0f - 32.0f * static_cast<float>(slot);
        dy = -16.0f;
        break;
    default:
        break;
    }
    // Mirrors the offset for a side facing left: the front point at 16 becomes -16, still towards
    // the opponent.
    if (s.render.m_facingLeft == 1)
        dx = -dx;
    // Flying pets never hold still at a point.
    if (flying && kind != kPointFainted) {
        dx += RandomRangeFloat(-4.0f, 4.0f);
        dy += RandomRangeFloat(-4.0f, 4.0f);
    }
    return {s.render.m_pos.x + dx, s.render.m_pos.y + dy};
}

void PetBattle::MovePetToSlot(int32_t side, int32_t slot, int32_t kind)
{
    if (!IsSide(side) || !IsSide(slot))
        return;
    // The point is worked out once, when the move starts, with its random part included. The kind
    // is passed along as the pet's action, which is why the point kinds and the modes share their
    // numbers.
    CL_Vec2<float> end = GetPetSlotPos(side, slot, kind);
    m_sides[static_cast<size_t>(side)].pets[static_cast<size_t>(slot)].render.StartMove(
        static_cast<uint32_t>(kind), kPetMoveSeconds, end);
}
