// PetBattle::UseAbility: the message, cooldowns and outcome of an ability and the action its pet
// starts; see PetBattle.h.
#include "items/PetBattle.h"

#include "engine/util/RandomUtils.h"
#include "items/PetAbilityTable.h"
#include "items/BattleHost.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// UseAbility treats this ability specially only while its table row also has kind kThreeModeKind.
// The hundreds of its outcome code then pick one of three looks.
constexpr int32_t kThreeModeAbility = 1400;
constexpr int32_t kThreeModeKind = 4;
// Animation 6 is accepted for this ability alone. The acting side's level of kRingStatus is the
// number of effects it launches.
constexpr int32_t kRingAbility = 4294;
constexpr int32_t kRingStatus = 50;

// The action of an animation: its type, length, the point kind of the acting pet's end point (0 for
// the target point) and where the target point is.
enum class AbilityTarget { Target, RaisedSelf, FirstSlot, OtherPet };

struct AbilityActionRow {
    int32_t animation;
    int32_t actionType;
    float seconds;
    int32_t endKind;
    AbilityTarget target;
};

constexpr AbilityActionRow kAbilityActions[] = {
    {1, 4, 0.25f, 0, AbilityTarget::Target},      {2, 5, 0.25f, 2, AbilityTarget::Target},
    {3, 7, 0.25f, 7, AbilityTarget::Target},      {4, 8, 0.25f, 8, AbilityTarget::FirstSlot},
    {5, 6, 0.25f, 6, AbilityTarget::Target},      {6, 13, 0.25f, 2, AbilityTarget::RaisedSelf},
    {7, 10, 0.25f, 2, AbilityTarget::Target},     {8, 12, 0.25f, 0, AbilityTarget::Target},
    {9, 13, 0.25f, 2, AbilityTarget::RaisedSelf}, {10, 14, 0.25f, 2, AbilityTarget::RaisedSelf},
    {11, 15, 0.5f, 5, AbilityTarget::Target},     {12, 5, 0.25f, 5, AbilityTarget::OtherPet},
};

// The end an outcome gives the action: sound and effect.
struct AbilityOutcomeRow {
    int32_t outcome;
    const char* endSound;
    int32_t endEffect;
};

constexpr AbilityOutcomeRow kAbilityOutcomes[] = {
    {2, "audio/sungate.wav", 0},
    {3, "audio/trampoline.wav", 134},
    {4, "audio/tip_start.wav", 0},
    {5, "audio/mlaunch.wav", 1},
};

float AbilityRadians(float degrees) { return degrees * 3.14159265f / 180.0f; }

// What the ability's row and outcome hand to the pet's scripted action.
struct AbilityAction {
    int32_t animation = 0;
    int32_t startEffect = 0;
    std::string startSound;
    int32_t endEffect = 0;
    std::string endSound;
    int32_t startEmitter = 0;
};

}  // namespace

void PetBattle::UseAbility(int32_t side, int32_t targetSide, int32_t slot, int32_t ability, int32_t outcome,
                           int32_t cooldown)
{
    // IsSide checks the slot as well, because sides and slots both come in pairs. The `1 - slot`
    // further down needs slot to be 0 or 1.
    if (!m_active || !IsSide(side) || !IsSide(targetSide) || !IsSide(slot))
        return;
    PetAbility* row = GetPetAbilityTable().Find(ability);
    if (!row)
        return;
    BattleHost& host = GetBattleHost();
    PetBattleSide& s = m_sides[static_cast<size_t>(side)];
    PetBattlePet& acting = s.pets[static_cast<size_t>(slot)];
    // Only the active pet announces its ability. DrawHud shows the message for five seconds from
    // messageTick, so a silent ability leaves the earlier message running out its time.
    if (slot == 0 && (row->flags & kPetAbilityFlagSilent) == 0) {
        s.message = row->abilityName;
        s.messageTick = host.GetTick();
    }
    int32_t mode = 0;
    // The hundreds are the mode and the rest is the real outcome: 104 gives mode 100 and outcome
    // 4, while 99 or less keeps mode 0. The split must come before the outcome is compared below.
    if (outcome > 99) {
        mode = outcome / 100 * 100;
        outcome -= mode;
    }
    s.selectedAction = -1;
    if (cooldown > 0) {
        for (size_t i = 0; i < acting.abilities.size(); ++i) {
            // The used ability takes the given cooldown as it is, even if that is shorter than
            // what was left. When the active pet acts, its other abilities are raised to at least
            // the global cooldown, and max keeps a longer wait. A bench pet's other abilities are
            // untouched, and a cooldown of 0 or less changes none of them.
            if (acting.abilities[i] == ability)
                acting.cooldowns[i] = cooldown;
            else if (slot == 0)
                acting.cooldowns[i] = std::max(acting.cooldowns[i], GetGlobalCooldown(side));
        }
    }
    // Update counts this down in milliseconds, so an active pet's ability holds off a swap for at
    // least two seconds. A longer wait already running stays.
    if (slot == 0)
        s.swapCooldown = std::max(s.swapCooldown, 2000);

    PetBattleSide& target = m_sides[static_cast<size_t>(targetSide)];
    CL_Vec2<float> targetPoint = target.pets[static_cast<size_t>(slot)].render.m_pos;
    // These two outcomes move the point 64 units away in a random direction, so at 90 degrees only
    // y changes, by +64. They also skip the hit reaction in the other branch.
    if (outcome == 2 || outcome == 4) {
        const float angle = AbilityRadians(RandomRangeFloat(0.0f, 360.0f));
        targetPoint.x += std::cos(angle) * 64.0f;
        targetPoint.y += std::sin(angle) * 64.0f;
    } else if (row->kind == 0) {
        // Update counts hitReaction down and starts the hit move when it runs out. Animations 1
        // and 8 are the rows that end on the target point, and 0.25 is their length, so the
        // reaction comes about when the pet arrives.
        target.pets[0].hitReaction = row->animation == 1 || row->animation == 8 ? 0.25f : 0.1f;
    }

    AbilityAction action;
    action.animation = row->animation;
    action.startEffect = row->actionEffect;
    action.startSound = row->useSound;
    action.endEffect = row->landEffect;
    action.endSound = row->hitSound;
    action.startEmitter = row->actionEmitter;
    // An outcome code of 203 has mode 200 and takes the last branch. Its remaining outcome 3 still
    // goes through kAbilityOutcomes afterwards.
    if (ability == kThreeModeAbility && row->kind == kThreeModeKind) {
        if (mode == 0) {
            s.message = "Punch!";
            action.animation = 7;
            row->useSound = "audio/swoosh.wav";
            action.endSound = "audio/punch_organic.wav";
            row->actionEffect = 0;
        } else if (mode == 100) {
            s.message = "Build!";
            action.animation = 3;
            row->useSound = "audio/tile_created.wav";
            action.endSound.clear();
            row->actionEffect = 0;
            host.SpawnEffect(179, s.render.m_pos.x + (s.render.m_facingLeft == 1 ? -32.0f : 32.0f), s.render.m_pos.y, 0.0f,
                             0.0f);
        } else {
            s.message = "Bram!";
            action.animation = 3;
            row->useSound = "audio/choir.wav";
            action.endSound.clear();
            row->actionEffect = 134;
        }
        // The copies made above predate the mode's changes to the row, so the start sound and
        // effect are taken again.
        action.startSound = row->useSound;
        action.startEffect = row->actionEffect;
    }
    // This runs after the mode branch so that the outcome has the last word on the end. Outcome 3
    // in mode 0, for example, replaces the punch sound with the trampoline and sets end effect
    // 134. An outcome without a row keeps what was chosen before.
    for (const AbilityOutcomeRow& end : kAbilityOutcomes) {
        if (end.outcome == outcome) {
            action.endSound = end.endSound;
            action.endEffect = end.endEffect;
        }
    }

    const AbilityActionRow* chosen = nullptr;
    for (const AbilityActionRow& candidate : kAbilityActions) {
        if (candidate.animation == action.animation)
            chosen = &candidate;
    }
    // An animation without a row starts no action, but the message, cooldowns and hit reaction set
    // above stay in force.
    if (!chosen)
        return;
    if (action.animation == 2 && ability == 3238 && outcome == 4)
        action.startEffect = 0;
    if (action.animation == 6) {
        if (ability != kRingAbility)
            return;
        const int32_t points = GetStatusLevel(side, kRingStatus);
        // The start angle turns by 180 degrees a second, so tick 1500 gives 270.
        // SpawnStatusEffects uses the same formula for the status ring, and the two must change
        // together to stay in step.
        float angle = static_cast<float>((host.GetTick() * 180u / 1000u) % 360u);
        for (int32_t i = 0; i < points; ++i) {
            const float radians = AbilityRadians(angle);
            const CL_Vec2<float> from = {acting.render.m_pos.x + std::cos(radians) * 16.0f,
                                         acting.render.m_pos.y + std::sin(radians) * 16.0f};
            const CL_Vec2<float> to = {targetPoint.x + RandomRangeFloat(-10.0f, 10.0f),
                                       targetPoint.y + RandomRangeFloat(-10.0f, 10.0f)};
            host.SpawnEffectToward(52, from, to);
            // Four points are 90 degrees apart: from 270 the next is 360, wrapped to 0, then 90
            // and 180. With no points the loop body never runs, so the division cannot be by zero.
            angle += 360.0f / static_cast<float>(points);
            while (angle >= 360.0f)
                angle -= 360.0f;
        }
        // The ring effects stand in for the pet's own start and end effects. This comes after the
        // outcome table, so it also drops an end effect set there; the sounds remain.
        action.startEffect = 0;
        action.endEffect = 0;
    }

    // `end` and `aim` are separate: animation 12, for example, ends at a point of the acting pet's
    // own slot while it aims at its side's other pet.
    CL_Vec2<float> end = chosen->endKind == 0 ? targetPoint : GetPetSlotPos(side, slot, chosen->endKind);
    CL_Vec2<float> aim = targetPoint;
    switch (chosen->target) {
    case AbilityTarget::Target:
        break;
    case AbilityTarget::RaisedSelf:
        aim = {acting.render.m_pos.x, acting.render.m_pos.y - 32.0f};
        break;
    case AbilityTarget::FirstSlot:
        aim = GetPetSlotPos(side, 0, 8);
        break;
    case AbilityTarget::OtherPet:
        aim = s.pets[static_cast<size_t>(1 - slot)].render.m_pos;
        break;
    }
    acting.render.StartAction(static_cast<uint32_t>(chosen->actionType), chosen->seconds, end, aim,
                              static_cast<uint32_t>(action.startEffect), action.startSound,
                              static_cast<uint32_t>(action.endEffect), action.endSound,
                              static_cast<uint32_t>(action.startEmitter), 0);
}
