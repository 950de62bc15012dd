// PetBattle::Update and the status particles; see PetBattle.h.
#include "items/PetBattle.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "items/BattleHost.h"

#include <algorithm>

namespace {

constexpr float kBlinkSeconds = 0.5f;
constexpr int32_t kStatusFaster = 22;
constexpr int32_t kStatusSlower = 23;
constexpr int32_t kStatusGrowth = 16;
constexpr int32_t kStatusBig = 25;
constexpr int32_t kStatusCountdown = 19;
constexpr int32_t kPineappleArenaMode = 45;

// Where a status particle appears: at the active pet (its point y0 = y - 16, plus dy), jittered by
// up to 4, 8 or 16 pixels, or beside the side's anchor ahead of or behind the side's facing.
enum class StatusPlace { Pet, Jitter4, Jitter8, Jitter16, AnchorAhead32, AnchorAhead16, AnchorBehind32 };
// The particle's first value: 0, 90, a random angle, a random 0 or 1, the ring's angle, or the whole
// seconds left of the status.
enum class StatusValue { Zero, Ninety, Angle, RandomBit, RingAngle, SecondsLeft };

// One particle rule for one status. SpawnStatusEffects walks the rows in order on each blink tick
// and spawns those whose status has a level other than 0.
struct StatusEffectRow {
    int32_t status;
    int32_t effect;
    StatusPlace place;
    // Added for Pet, Jitter4 and the anchor places. StatusPoint does not use it for Jitter8 and
    // Jitter16, whose rows all hold 0, so a value put there would do nothing.
    float dy;
    StatusValue a;
    float b;
    // 2 for a pair; 0 for a ring of as many as the status's level.
    int32_t count;
};

constexpr StatusEffectRow kStatusEffects[] = {
    {2, 18, StatusPlace::Jitter8, 0.0f, StatusValue::Zero, 0.0f, 1},
    {3, 2, StatusPlace::Jitter8, 0.0f, StatusValue::Zero, 1.0f, 1},
    {53, 26, StatusPlace::Jitter8, 0.0f, StatusValue::Zero, 1.0f, 1},
    {35, 1, StatusPlace::Jitter8, 0.0f, StatusValue::Zero, 1.0f, 2},
    {4, 175, StatusPlace::Pet, 8.0f, StatusValue::Angle, 10.0f, 1},
    {21, 109, StatusPlace::Pet, 8.0f, StatusValue::Angle, 10.0f, 1},
    {5, 52, StatusPlace::Jitter8, 0.0f, StatusValue::Angle, 10.0f, 1},
    {6, 176, StatusPlace::Pet, -16.0f, StatusValue::Zero, 0.0f, 1},
    {7, 177, StatusPlace::Jitter4, -16.0f, StatusValue::Zero, 0.0f, 1},
    {9, 178, StatusPlace::Jitter16, 0.0f, StatusValue::Zero, 0.0f, 1},
    {10, 163, StatusPlace::Pet, -16.0f, StatusValue::Ninety, 32.0f, 1},
    {12, 22, StatusPlace::Jitter16, 0.0f, StatusValue::RandomBit, 0.0f, 1},
    {24, 102, StatusPlace::Jitter16, 0.0f, StatusValue::RandomBit, 1.0f, 1},
    {15, 179, StatusPlace::AnchorAhead32, 0.0f, StatusValue::Zero, 1.0f, 1},
    {14, 180, StatusPlace::AnchorAhead32, -8.0f, StatusValue::Zero, 0.0f, 1},
    {57, 230, StatusPlace::AnchorAhead16, -16.0f, StatusValue::Zero, 0.0f, 1},
    {20, 79, StatusPlace::AnchorBehind32, -10.0f, StatusValue::Zero, 1.0f, 1},
    {33, 190, StatusPlace::Jitter8, 0.0f, StatusValue::Angle, 1.0f, 1},
    {17, 124, StatusPlace::Jitter8, 0.0f, StatusValue::Zero, 0.0f, 1},
    {13, 59, StatusPlace::Jitter8, 0.0f, StatusValue::Zero, 0.0f, 1},
    {51, 85, StatusPlace::Jitter16, 0.0f, StatusValue::Zero, 0.0f, 1},
    {22, 185, StatusPlace::Pet, 0.0f, StatusValue::Zero, 0.0f, 1},
    {23, 81, StatusPlace::Jitter8, 0.0f, StatusValue::Ninety, 0.0f, 1},
    {27, 188, StatusPlace::Jitter8, 0.0f, StatusValue::Ninety, 16.0f, 1},
    {28, 187, StatusPlace::Jitter8, 0.0f, StatusValue::Ninety, 16.0f, 1},
    {29, 6, StatusPlace::Jitter8, 0.0f, StatusValue::Zero, 0.0f, 1},
    {30, 99, StatusPlace::Jitter16, 0.0f, StatusValue::Angle, 20.0f, 1},
    {48, 199, StatusPlace::Jitter16, 0.0f, StatusValue::Zero, 0.0f, 1},
    {32, 189, StatusPlace::Pet, 0.0f, StatusValue::RingAngle, 0.0f, 0},
    {50, 211, StatusPlace::Pet, 0.0f, StatusValue::RingAngle, 0.0f, 0},
    {kStatusCountdown, 181, StatusPlace::Pet, 0.0f, StatusValue::SecondsLeft, 0.0f, 1},
};

float StatusJitter(float reach) { return RandomRangeFloat(-reach, reach); }

CL_Vec2<float> StatusPoint(const StatusEffectRow& row, const PetBattleSide& side, CL_Vec2<float> pet)
{
    const float y0 = pet.y - 16.0f;
    // The sign of the facing: with the anchor at x 500, AnchorAhead32 gives 468 for a side facing
    // left and 532 otherwise. AnchorBehind32 swaps the two.
    const float ahead = side.render.m_facingLeft == 1 ? -1.0f : 1.0f;
    const CL_Vec2<float> anchor = side.render.m_pos;
    switch (row.place) {
    case StatusPlace::Pet:
        return {pet.x, y0 + row.dy};
    case StatusPlace::Jitter4: {
        const float x = pet.x + StatusJitter(4.0f);
        return {x, y0 + row.dy + StatusJitter(4.0f)};
    }
    case StatusPlace::Jitter8: {
        const float x = pet.x + StatusJitter(8.0f);
        return {x, y0 + StatusJitter(8.0f)};
    }
    case StatusPlace::Jitter16: {
        const float x = pet.x + StatusJitter(16.0f);
        return {x, y0 + StatusJitter(16.0f)};
    }
    case StatusPlace::AnchorAhead32:
        return {anchor.x + 32.0f * ahead, anchor.y + row.dy};
    case StatusPlace::AnchorAhead16:
        return {anchor.x + 16.0f * ahead, anchor.y + row.dy};
    case StatusPlace::AnchorBehind32:
        return {anchor.x - 32.0f * ahead, anchor.y + row.dy};
    }
    // Each enumerator returns above; this gives any other value a result.
    return pet;
}

}  // namespace

// The order within a frame matters: the players' anchors move first, then the facing is set, and
// only then are the pets updated, since their render update is given the side's render data.
void PetBattle::Update(float seconds)
{
    if (!m_active)
        return;
    BattleHost& host = GetBattleHost();
    m_blinkTimer += seconds;
    bool blinkTick = false;
    // The interval is subtracted rather than the timer reset, so the remainder counts towards the
    // next tick: 0.52 leaves 0.02. One call gives at most one tick; after a 1.2 second frame the
    // 0.7 left over ticks on the next call.
    if (m_blinkTimer > kBlinkSeconds) {
        m_blinkPhase = !m_blinkPhase;
        m_blinkTimer -= kBlinkSeconds;
        blinkTick = true;
    }
    // Pets stay with their players.
    for (PetBattleSide& side : m_sides) {
        CL_Rect<float> rect;
        // A tile side has net id -1 and keeps its place, and so does a side whose avatar rectangle
        // is not found. The position is the middle of the bottom edge: left 100, right 120 and
        // bottom 320 give (110, 320).
        if (side.netId >= 0 && host.GetAvatarRect(side.netId, &rect)) {
            side.render.m_rect = rect;
            side.render.m_pos = {(rect.left + rect.right) / 2.0f, rect.bottom};
        }
    }
    FaceEachOther();
    // Statuses run down in plain time. The faster and slower statuses below change only the swap
    // and ability cooldowns.
    const int32_t milliseconds = static_cast<int32_t>(seconds * 1000.0f);
    for (int32_t s = 0; s < 2; ++s) {
        PetBattleSide& side = m_sides[static_cast<size_t>(s)];
        for (PetBattleStatus& status : side.statuses)
            status.param = BattleTimeAfter(status.param, milliseconds);
        float rate = seconds;
        if (GetStatusLevel(s, kStatusFaster) != 0)
            rate *= 2.0f;
        if (GetStatusLevel(s, kStatusSlower) != 0)
            rate *= 0.5f;
        // A frame of 0.0625 seconds gives 62 ms, 125 with the faster status and 31 with the slower
        // one, as the cast drops the fraction. With both on, the factors cancel out.
        const int32_t step = static_cast<int32_t>(rate * 1000.0f);
        side.swapCooldown = BattleTimeAfter(side.swapCooldown, step);

        PetBattlePet& active = side.pets[0];
        if (active.hitReaction > 0.0f) {
            active.hitReaction -= seconds;
            // The outer test needs a positive value, so the hit move starts once, in the frame
            // where the countdown reaches 0. DrawPets tints mode 9 as a hit.
            if (active.hitReaction <= 0.0f) {
                CL_Vec2<float> front = GetPetSlotPos(s, 0, kPointFront);
                active.render.StartMove(9, 0.5f, front);
                // Set after StartMove, so that the move lasts a quarter of a second and not the
                // 0.5 passed to it.
                active.render.m_actionTimeLeft = 0.25f;
                active.render.m_actionDuration = 0.25f;
            }
        }
        // The integer division makes growth count in steps of three levels: level 2 adds nothing,
        // level 7 adds 2 * 0.2 for a size of 1.4, and the big status makes that 1.7.
        const float size = 1.0f + 0.2f * static_cast<float>(GetStatusLevel(s, kStatusGrowth) / 3) +
                           (GetStatusLevel(s, kStatusBig) != 0 ? 0.3f : 0.0f);
        MoveTowards(&active.render.m_scale, size, seconds);
        MoveTowards(&side.pets[1].render.m_scale, 1.0f, seconds);
        // A bench pet keeps no pending reaction, so none goes off when it is swapped in.
        side.pets[1].hitReaction = 0.0f;
        if (active.render.m_mode == PetRenderData::kActionFinished && IsConfused(s))
            MovePetToSlot(s, 0, kPointFront);

        for (int32_t slot = 0; slot < 2; ++slot) {
            PetBattlePet& pet = side.pets[static_cast<size_t>(slot)];
            // The step scales with the pet's maximum, so a full bar empties in about a second
            // whether it stands for 10 or 1000 health.
            MoveTowards(&pet.displayedHealth, static_cast<float>(pet.health),
                        static_cast<float>(pet.maxHealth) * seconds);
            side.render.m_onGround = 1;
            pet.render.Update(&side.render, seconds);
            // Read after the render update, so an action that ran out in this frame already counts
            // as idle.
            const bool idle = pet.render.m_actionTimeLeft <= 0.0f || pet.render.m_mode == 0;
            // Fainting does not wait for idle and cuts a running action short, while a living pet
            // goes back to its place only once its action is over. Both branches compare the mode
            // first, or the move would start again every frame.
            if (pet.health == 0 && pet.render.m_mode != kPointFainted) {
                pet.render.m_rotation = 0.0f;
                MovePetToSlot(s, slot, kPointFainted);
            } else if (pet.health > 0 && idle) {
                const int32_t kind = slot == 0 ? kPointFront : kPointBench;
                if (pet.render.m_mode != static_cast<uint32_t>(kind))
                    MovePetToSlot(s, slot, kind);
            }
            for (int32_t& cooldown : pet.cooldowns)
                cooldown = BattleTimeAfter(cooldown, step);
            if (blinkTick)
                SpawnStatusEffects(s, slot);
        }
    }
}

void PetBattle::SpawnStatusEffects(int32_t side, int32_t slot)
{
    // Update calls this for both slots, but the call for slot 0 does all the work, including the
    // bench pet's arena particle at the end.
    if (!IsSide(side) || slot != 0)
        return;
    BattleHost& host = GetBattleHost();
    const PetBattleSide& s = m_sides[static_cast<size_t>(side)];
    const CL_Vec2<float> pet = s.pets[0].render.m_pos;
    for (const StatusEffectRow& row : kStatusEffects) {
        const int32_t level = GetStatusLevel(side, row.status);
        if (level == 0)
            continue;
        // Ticks come every half second and the phase flips on each, so the countdown number
        // appears once a second.
        if (row.status == kStatusCountdown && !m_blinkPhase)
            continue;
        // A ring puts all its particles at the same point and tells them apart by angle: level 3
        // gives angles 120 degrees apart. Between two ticks the start angle moves on by about 90
        // degrees.
        if (row.count == 0) {
            float angle = static_cast<float>((host.GetTick() * 180u / 1000u) % 360u);
            for (int32_t i = 0; i < level; ++i) {
                host.SpawnEffect(row.effect, pet.x, pet.y - 16.0f, angle, row.b);
                angle += 360.0f / static_cast<float>(level);
                while (angle >= 360.0f)
                    angle -= 360.0f;
            }
            continue;
        }
        for (int32_t i = 0; i < row.count; ++i) {
            // The point is worked out anew for each particle, so the two of a pair are jittered
            // separately.
            const CL_Vec2<float> at = StatusPoint(row, s, pet);
            float a = 0.0f;
            switch (row.a) {
            case StatusValue::Zero:
            case StatusValue::RingAngle:
                break;
            case StatusValue::Ninety:
                a = 90.0f;
                break;
            case StatusValue::Angle:
                a = RandomRangeFloat(0.0f, 360.0f);
                break;
            case StatusValue::RandomBit:
                a = static_cast<float>(RandomInt(2));
                break;
            case StatusValue::SecondsLeft:
                // The first slot holding this type supplies the time, which Update has already run
                // down for this frame. Without a match the value stays 0.
                for (const PetBattleStatus& status : s.statuses) {
                    if (status.type == row.status) {
                        a = static_cast<float>(BattleSecondsLeft(status.param));
                        break;
                    }
                }
                break;
            }
            host.SpawnEffect(row.effect, at.x, at.y, a, row.b);
        }
    }
    if (m_arenaMode != kPineappleArenaMode)
        return;
    // Each pet has its own draw, passing about four ticks in five. The active pet's particle does
    // not depend on its health, while the bench pet needs some left. The side's facing goes in as
    // the particle's first value.
    if (RandomInt(5) != 0)
        host.SpawnEffect(5, pet.x, pet.y - 16.0f, static_cast<float>(s.render.m_facingLeft), 0.0f);
    const PetBattlePet& bench = s.pets[1];
    if (RandomInt(5) != 0 && bench.health > 0)
        host.SpawnEffect(5, bench.render.m_pos.x, bench.render.m_pos.y - 16.0f,
                         static_cast<float>(s.render.m_facingLeft), 0.0f);
}
