// Hand items that bring a pet companion draw it themselves (HasPet answers true, and the renderer
// calls RenderPet in place of its own pet drawing): a cell of the companion's own sheet at the pet's
// position, kept by the owner's pet record (PetRenderData), turned toward the owner while it acts.
// With the twin hat (item 7390) worn, a second companion follows the owner.
#pragma once

#include "itemrender/kit/ItemDraw.h"

#include "engine/core/CL_Vec2.h"

class AvatarRenderData;
class AvatarRenderObject;
class PetRenderData;
class SurfaceAnim;

// The pet record of the avatar's networked avatar; null without one.
PetRenderData* GetCompanionPet(const AvatarRenderData& d);
// The pet turns to face the way its owner faces, and keeps that facing a fifth of a second.
void TurnCompanionWithOwner(PetRenderData& pet, const AvatarRenderData& d);
// The twin hat is shown in the hat slot.
bool WearsCompanionTwinHat(const AvatarRenderData& d);
// How a companion moves: with its owner's punch, else by its motion (rising or falling in the air,
// still below 0.1 pixels a second sideways on the ground, else walking).
enum class PetMove { Punch, Rise, Fall, Still, Walk };
PetMove ClassifyPetMove(bool ownerPunching, bool onGround, CL_Vec2<float> velocity);
// The side a companion is drawn toward, +1 or -1: away from the way it faces, toward the owner while
// it stands still beside the owner.
float CompanionSide(const PetRenderData& pet, const AvatarRenderData& d, bool petFacingLeft);
// One companion cell at full size, white, its bottom centre at `at`; `pivot` is the point it would
// turn about.
void DrawCompanionCell(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> at,
                       CL_Vec2<float> pivot, bool mirror);
