// Bows that aim: while a bow is drawn (the avatar punches with punch effect 111) both arms snap onto
// the punch target five times a second and the back arm swings back between aims. The aim timer is
// the record's m_blackRainbowBowValue, shared by the bows (one hand item is worn at a time).
#pragma once

#include "engine/core/CL_Vec2.h"

class AvatarRenderData;
class GenericAvatarRenderObject;

// Whether the avatar draws its bow: punching with effect 111, not in plain form, in no form that
// overrides its look.
bool IsBowDrawn(const AvatarRenderData& d);
// The point the shot leaves from for the avatar the object serves: 16 pixels along the front arm
// from the body anchor of the hand layer's position (moved by the object's m_extraOffset), or the
// seat tile's point while the avatar sits on seat 1604.
CL_Vec2<float> GetBowTip(const GenericAvatarRenderObject& object);
// One frame of aiming for the served avatar.
void AimBowArm(GenericAvatarRenderObject& object);
