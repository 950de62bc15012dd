// Hand umbrellas that carry the avatar: the tip sits 8 pixels along the front arm from its pivot and a
// little above it; in the air the tip boosts on each item air jump and the avatar glides down under
// it. The effect update keeps the boost in the object's slot emitter and stops both it and the
// record's tracked umbrella emitter while the umbrella shows no effects.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class AvatarRenderObject;
class GenericAvatarRenderObject;

// How far above the arm the drawn tip sits.
inline constexpr float kUmbrellaDrawnTipLift = 14.0f;
// What the glide sounds like.
inline constexpr const char* kUmbrellaGlideSound = "audio/burn.wav";

// From the front arm's pivot to the umbrella's tip: 8 pixels along the arm, `lift` pixels up, at
// `scale`.
CL_Vec2<float> UmbrellaTipReach(const AvatarRenderData& d, CL_Vec2<float> scale, float lift);
// The tip itself, at the avatar's scale.
CL_Vec2<float> UmbrellaTip(const AvatarRenderData& d, float lift);
// The avatar glides down under the umbrella.
bool IsGlidingDown(const AvatarRenderData& d);
// The boost `boostEffect` at the tip on an item air jump, the tip (in `tip`) as the slot emitter's
// place; false, both emitters stopped, while the umbrella shows no effects (on the ground, in water,
// asleep, dying or in the plain form).
bool UpdateUmbrellaTip(AvatarRenderObject& object, AvatarRenderData& d, int32_t boostEffect, CL_Vec2<float>& tip);
// The item's colour argument, or its rainbow colour without one.
uint32_t UmbrellaColor(const GenericAvatarRenderObject& object, uint32_t tint);
// An umbrella flagged to hide while punching, punching.
bool HidesUmbrella(const GenericAvatarRenderObject& object, const AvatarRenderData& d);
