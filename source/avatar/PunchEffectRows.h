// The built-in punch effects by effect id: each row draws one effect of a punch (its sound, arm pose,
// legacy effects and emitters). A row answers false when the punch ends with it (no item particle
// afterwards). The rows live in a few files by kind, each listing its ids.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <span>

struct PunchContext;

using PunchEffectRow = bool (*)(PunchContext& punch);

struct PunchRowEntry {
    uint16_t effect;
    PunchEffectRow row;
};

// The row of `effect`; null for the ids without a built-in row, which the worn objects draw.
PunchEffectRow FindPunchEffectRow(uint32_t effect);

// Sound and pose rows, bolts and beams, thrown weapons, side shots, bows, flames and music.
std::span<const PunchRowEntry> GetSoundAndBoltPunchRows();
// Guns and projectiles.
std::span<const PunchRowEntry> GetGunPunchRows();
// Emitter and continuous-fire rows.
std::span<const PunchRowEntry> GetEmitterPunchRows();
// Rows that drive managed emitters through handles.
std::span<const PunchRowEntry> GetHandlePunchRows();
// The pet's shots and answers.
std::span<const PunchRowEntry> GetPetPunchRows();

// The point the pet's shots leave from: the pet's drawn point, or the owner's centre without a pet.
CL_Vec2<float> PunchPetPoint(const PunchContext& punch);
// The pet turns toward the punch target (and holds that facing a tenth of a second).
void TurnPunchPetToTarget(PunchContext& punch);
