// Held weapons that aim at the punched tile and fire at it: the lances, the trident, the bows and the
// rifle share one geometry. The avatar aims from its shoulder, 16 scaled pixels above its position;
// a held weapon is turned toward the target by the angle its arm would make (acos of the facing-
// signed direction, negative above the shoulder); bolts leave a few pixels along the aim, from the
// seat anchor while the avatar sits on a tile, at most once per interval of frame time. Bows turn
// the arm itself toward the target instead, five times a second.
#pragma once

#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;

// The item id of held weapons whose look the hand layer draws itself (the trident, the battle
// lance): no layer pass looks for it, so only their per-frame update runs.
inline constexpr int32_t kUnlayeredItemId = -1;

// How a held weapon fires: its effect, the least frame time between bolts (s), how far along the aim
// a bolt starts (times the length of the avatar's scale), the half-width of the random spread
// across the aim added to the start and the target, and the two effect values of the bolt.
struct BoltSpec {
    int32_t effectType;
    float interval;
    float reach;
    float spread;
    CL_Vec2<int> effectValues;
};

// The shoulder an avatar aims from.
CL_Vec2<float> AimShoulder(const AvatarRenderData& d);
// The unit vector from `from` toward the punch target (zero when they coincide).
CL_Vec2<float> AimDirection(const AvatarRenderData& d, CL_Vec2<float> from);
// The turn of a held weapon aimed from the shoulder at the punch target, in degrees: mirrored by the
// facing, negative while the target lies above the shoulder.
float HeldWeaponAim(const AvatarRenderData& d);
// The record's m_handItemRotation for a frame: the aim while `aiming`; else, while the item visuals
// are suppressed, the front arm's angle (mirrored by the facing), else 0.
void UpdateHeldWeaponTurn(AvatarRenderData& d, bool aiming);
// The point a bolt leaves from before it moves along the aim: the shoulder, or the seat anchor
// raised 16 scaled pixels while the avatar sits on a tile.
CL_Vec2<float> BoltOrigin(const AvatarRenderData& d);
// One frame of firing on `timer` (seconds since the last bolt): below the interval the timer moves
// on by the frame time; else it goes back to 0 and a bolt of `spec` starts toward the (spread)
// target for `owner`, turned by m_handItemRotation. True when a bolt was fired (started or not: a full pool
// starts none).
bool FireHeldWeapon(AvatarRenderData& d, EmitterOwner owner, float& timer, const BoltSpec& spec);

// The arm angle that points an arm from `pivot` at the punch target (0 straight down, mirrored by
// the facing), in [0, 360).
float ArmAngleToward(const AvatarRenderData& d, CL_Vec2<float> pivot);
// One frame of a bow's aim on `timer`: once `interval` seconds have passed the front arm (and the
// back arm with `bothArms`) snaps onto the target from `pivot` and the timer restarts (true);
// between aims the timer moves on and the back arm swings back toward 0 at 450 degrees a second.
bool StepArmAim(AvatarRenderData& d, float& timer, float interval, CL_Vec2<float> pivot, bool bothArms);
