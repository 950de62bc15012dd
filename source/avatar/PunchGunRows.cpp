// The gun and projectile punch effects: one shared sound rule, the muzzle each id aims from, then the
// shot by id (legacy effects, clothing-slot emitters, emitters) and the trail that follows most.
#include "avatar/PunchEffectRows.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <array>
#include <cmath>

namespace {

using Vec = CL_Vec2<float>;

bool IsGunEffectOneOf(uint32_t effect, std::initializer_list<uint32_t> ids)
{
    for (const uint32_t id : ids) {
        if (effect == id)
            return true;
    }
    return false;
}

bool IsFlamethrowerHand(uint16_t hand) { return hand == 8432 || hand == 8434 || hand == 8436 || hand == 8438; }

// Whether the hand item's own sound replaces the gunshot.
bool GunUsesHandItemSound(uint16_t hand, uint32_t effect)
{
    return hand == 6358 || hand == 6804 || IsGunEffectOneOf(effect, {89, 90, 137}) ||
           ((hand == 7406 || hand == 9450) && effect == 97) || (hand == 7646 && effect == 106) ||
           (hand == 8950 && effect == 132) || (IsFlamethrowerHand(hand) && effect == 123);
}

void PlayGunSound(PunchContext& p, uint16_t hand)
{
    if (p.HasCustomSound()) {
        p.SoundAlways(p.owner.m_weaponSounds[0]);
        return;
    }
    if (p.effect == 72) {
        p.SoundAlways("audio/mlaunch.wav");
        return;
    }
    if (IsGunEffectOneOf(p.effect, {78, 115, 118, 151})) {
        p.SoundAlways("audio/arrow_thwip.wav");
        return;
    }
    if (p.effect == 107) {
        p.SoundAlways("audio/machinegun.wav");
        return;
    }
    const std::string item = GunUsesHandItemSound(hand, p.effect) ? PunchContext::ItemSound(hand) : std::string();
    if (!item.empty())
        p.SoundAlways(item);
    else if (p.effect == 108)
        p.d.PlayAirySound(p);
    else if (!IsGunEffectOneOf(p.effect, {86, 89, 94}))
        p.SoundAlways("audio/gunshot.wav");
}

// The rocket launcher (hand 9450) tilts its arm by steps of the aim and fires from the turned point.
void AimTiltedLauncher(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.AimFrom({p.CentreX() + 8 - 16 * p.Left(), p.rect.bottom - 6.5f * d.m_scale.y});
    const float a = p.angle;
    float tilt = 0;
    if ((a >= -90 && a < -20) || (a >= -160 && a < -90))
        tilt = -20;
    else if ((a > 20 && a < 90) || (a > 90 && a < 160))
        tilt = -340;
    d.m_frontArmAngle = tilt;
    const Vec pivot(p.rect.left - (p.rect.right - p.rect.left) * 0.5f + 8 - 16 * p.Left(), p.rect.bottom - 6.5f);
    const float radians = tilt * kAvatarDegreesToRadians;
    const Vec v = p.origin - pivot;
    p.origin = pivot + Vec(v.x * std::cos(radians) - v.y * std::sin(radians),
                           v.x * std::sin(radians) + v.y * std::cos(radians));
}

// The seat point of the tile under a seated avatar, and whether that tile is flipped; false when the
// avatar does not sit on a tile.
bool SeatPointOfTile(const PunchContext& p, Vec& point, bool& flipped)
{
    const Tile* tile = p.d.m_isSeated ? p.d.GetTileAtCenter() : nullptr;
    if (!tile)
        return false;
    flipped = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
    point = ComputeSeatPosition(tile->m_rect, flipped, tile->GetVisibleForeground());
    return true;
}

void AimGun(PunchContext& p, uint16_t hand)
{
    AvatarRenderData& d = p.d;
    const float sx = d.m_scale.x;
    const float sy = d.m_scale.y;
    p.AimFrom(p.HandPoint());
    Vec seat;
    bool flipped = false;
    switch (p.effect) {
    case 34: p.AimFrom({p.CentreX() + (9 - 18 * p.Left()) * d.m_bodyScale.x, p.rect.bottom - 8 * d.m_bodyScale.y}); break;
    case 97:
        if (SeatPointOfTile(p, seat, flipped))
            p.AimFrom({seat.x + (flipped ? -15 * sx : 10 * sx), seat.y - 6 * sy});
        else
            p.AimFrom({p.CentreX() + 10 - 20 * p.Left(), p.rect.bottom - 3 * sy});
        if (hand == 9450)
            AimTiltedLauncher(p);
        else
            d.RelaxArms();
        break;
    case 123:
        if (SeatPointOfTile(p, seat, flipped))
            p.AimFrom({seat.x + (flipped ? -45 * sx : 30 * sx), seat.y + 2 * sy});
        else
            p.AimFrom({p.CentreX() + 30 - 60 * p.Left(), p.rect.bottom + sy});
        d.RelaxArms();
        break;
    case 107:
        // From the avatar's pet; without one, from the owner's centre.
        p.AimFrom(p.owner.m_pet.m_itemId != 0 ? p.owner.m_pet.GetAnimatedPos() : p.OwnerCentre());
        break;
    default: {
        float arm = p.angle - 90;
        if (p.effect == 106)
            arm += PunchRandom(-10, 10);
        if (arm < 0)
            arm += 360;
        d.m_frontArmAngle = arm;
        if (p.effect == 132)
            d.ClampFrontArmHorizontal();
        p.MuzzleMove(16, 4);
        if (p.FacingLeft())
            d.m_frontArmAngle = -d.m_frontArmAngle;
        break;
    }
    }
    p.reach = p.Reach(p.origin);
}

// The flamethrowers' emitters by hand item: the one aimed at the target, the two flames along the
// facing and the one after the shot.
struct Flamethrower {
    uint16_t hand;
    int32_t aimed;
    int32_t flameA;
    int32_t flameB;
    int32_t after;
};
constexpr std::array<Flamethrower, 4> kFlamethrowers{{
    {8438, 234, 238, 239, 230},
    {8436, 235, 240, 241, 231},
    {8432, 236, 242, 243, 232},
    {8434, 237, 244, 245, 233},
}};

const Flamethrower* FindFlamethrower(uint16_t hand)
{
    for (const Flamethrower& row : kFlamethrowers) {
        if (row.hand == hand)
            return &row;
    }
    return nullptr;
}

void FireGunShot(PunchContext& p, uint16_t hand)
{
    AvatarRenderData& d = p.d;
    const float f = p.Left();
    if (p.Item(kSlotBack) == 6754) {
        d.FireSlotEmitter(kSlotBack, 78, p.Jittered(6), p.origin, 0, false, {});
    } else if (hand == 6804 || hand == 8002) {
        d.FireSlotEmitter(kSlotHand, 79, p.Jittered(6), p.origin, 0, false, {});
    } else if (p.effect == 78) {
        d.FireSlotEmitter(kSlotHand, 11, p.Jittered(6), p.origin, 0, false, {});
        d.m_punchEffectId = 78;
    } else if (hand == 6358) {
        p.LegacyAimed(250);
    } else if (hand == 8950) {
        const Vec q = ComputeRotatedArmOffsetEx(d.GetAnchoredBase(), d.m_renderOffset, p.FacingLeft(), d.m_frontArmAngle,
                                                d.m_scale, true, 0, 0, true, -7, -12);
        const float a = p.Sign() * d.m_frontArmAngle + 90;
        Vec muzzle = MoveAlongAngle(q, a, 44 * d.m_scale.x);
        muzzle = MoveAlongAngle(muzzle, a + 180 * f - 90, 5 * d.m_scale.y);
        const float a2 = p.AimAngle(muzzle);
        p.Legacy(15, muzzle, a2, p.Reach(muzzle));
        for (const int32_t type : {157, 158, 159})
            p.Emitter(type, muzzle, a2, false);
    } else if ((hand == 7406 || hand == 9450) && p.effect == 97) {
        p.Emitter(hand == 7406 ? 143 : 341, p.origin, 0, true);
    } else if (p.effect == 123) {
        if (const Flamethrower* flame = FindFlamethrower(hand)) {
            p.Emitter(flame->aimed, p.origin, 0, true);
            const Vec back = MoveAlongAngle(p.origin, p.angle, -3);
            p.Emitter(flame->flameA, back, 180 * f, false);
            p.Emitter(flame->flameB, back, 180 * f, false);
        }
        p.angle = 180 * f;
    } else if (hand == 8022 && p.effect == 116) {
        const Vec q = ComputeRotatedArmOffsetEx(d.GetAnchoredBase(), d.m_renderOffset, p.FacingLeft(), d.m_frontArmAngle,
                                                d.m_scale, true, 15, 5, true, -7, -12);
        // The server's clock picks the item the shot throws: another every 300 ms.
        const uint32_t serverMs = GetAvatarHost().GetServerClockMs();
        const int32_t thrown = serverMs != 0 ? AvatarRenderData::PickCycledItem(serverMs / 300) : 2;
        d.FireSlotEmitter(kSlotHand, 222, p.target, q, static_cast<float>(thrown), false, {});
    } else if (hand == 7646 && p.effect == 106) {
        const Tile* tile = d.m_isSeated ? d.GetTileAtCenter() : nullptr;
        Vec o;
        if (tile) {
            const Vec seat = ComputeSeatPosition(tile->m_rect, p.FacingLeft(), tile->GetVisibleForeground());
            o = {seat.x - 7 * d.m_scale.x + 14 * d.m_scale.x * f + d.m_renderOffset.x,
                 seat.y - 14 * d.m_scale.y + d.m_renderOffset.y};
        } else {
            o = ComputeRotatedArmOffset(d.m_pos, d.m_renderOffset, p.FacingLeft(), d.m_frontArmAngle, d.m_scale, true, 0,
                                        -2, -7, -14);
        }
        p.Emitter(181, o, 0, true);
    } else if (p.effect != 115 && p.effect != 151) {
        p.LegacyAimed(15);
    }
    if (p.effect == 34)
        p.angle = 180 * f;
}

void FireGunEffect(PunchContext& p, uint16_t hand)
{
    AvatarRenderData& d = p.d;
    const float f = p.Left();
    switch (p.effect) {
    case 45: p.LegacyAimed(137); return;
    case 51: p.LegacyAimed(143); return;
    case 72: p.LegacyAimed(217); return;
    case 86: d.FireSlotEmitter(kSlotHand, 103, p.Jittered(6), p.origin, 0, false, {}); return;
    case 89: {
        const Vec from(p.CentreX() - 7 + 14 * f, p.rect.bottom - 12);
        const Vec o = from - UnitVector(p.target - from) * 8.0f;
        d.FireSlotEmitter(kSlotBack, 111, p.target, o, f, false, {});
        return;
    }
    case 90:
        if (hand == 9032) {
            d.FireSlotEmitter(kSlotHand, 286, p.Jittered(6), p.origin, f, false, {});
        } else if (hand == 9516) {
            d.FireSlotEmitter(kSlotHand, 390, p.Jittered(6), p.origin, f, false, {});
            p.Emitter(391, p.origin, p.angle, true);
        } else if (p.Item(kSlotHat) != 10016) {
            d.FireSlotEmitter(kSlotBack, 112, p.Jittered(6), p.origin, f, false, {});
        }
        return;
    case 94: d.FireSlotEmitter(kSlotHand, 125, p.Jittered(6), p.origin, f, false, {}); return;
    case 108: d.FireSlotEmitter(kSlotHand, 182, p.target, p.origin, f, false, {}); return;
    case 118: d.FireSlotEmitter(kSlotHand, 224, p.Jittered(6), p.origin, f, false, {}); return;
    case 137: d.FireSlotEmitter(kSlotBack, 276, p.Jittered(6), p.origin, f, false, {}); return;
    case 109: {
        const Vec o = ComputeRotatedArmOffset(d.m_pos, d.m_renderOffset, p.FacingLeft(), d.m_frontArmAngle, d.m_scale,
                                              true, 17, 2, -7, -14);
        d.FireHandBurstOrLegacyShot(p, o, p.angle, p.reach);
        return;
    }
    default: FireGunShot(p, hand); return;
    }
}

void FireGunTrail(PunchContext& p, uint16_t hand)
{
    AvatarRenderData& d = p.d;
    if (hand == 7406 && p.effect == 97)
        p.Emitter(142, p.origin, p.angle, false);
    if (hand == 9450 && p.effect == 97) {
        p.Emitter(343, p.origin, p.angle, false);
    } else if (p.effect == 123) {
        p.angle = 180 - p.angle;
        p.origin.x -= (3 - 6 * p.Left()) * d.m_bodyScale.x;
        p.origin.y -= 4 * d.m_bodyScale.y;
        if (const Flamethrower* flame = FindFlamethrower(hand))
            p.Emitter(flame->after, p.origin, p.angle, false);
    } else if (!(hand == 6358 || hand == 6804 || p.Item(kSlotBack) == 6754 ||
                 IsGunEffectOneOf(p.effect, {78, 86, 89, 90, 94, 106, 108, 109, 115, 118, 137, 151}))) {
        p.LegacyAimed(16);
    }
}

// Effect 151 with hair 9462 or 9464: the shot leaves the hair in the colour of the clothes being
// drawn (tinted by the hair colour), from an emitter of its own and from the hair slot's, which the
// punch arm keeps on the avatar while the punch lasts.
void FireHairEmitterShot(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    if (p.Disguised())
        return;
    const float s = p.Sign();
    const float sx = d.m_scale.x;
    const float sy = d.m_scale.y;
    const Vec o = d.m_pos + d.m_renderOffset * d.m_scale;
    uint32_t color = GetAvatarHost().GetClothesColor();
    if (d.m_hairColor != 0)
        color = CombineColors(color, d.m_hairColor, 1.0f);
    const ParticleColor rgb{static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                            static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                            static_cast<float>((color >> 24) & 0xFF) / 255.0f};
    Vec emitterOffset(6 * s * sx, -39 * sy);
    Vec slotOffset = emitterOffset;
    if (d.m_isSeated) {
        emitterOffset = p.FacingLeft() ? Vec(-10 * sx, -43 * sy) : Vec(18 * sx, -43 * sy);
        slotOffset = p.FacingLeft() ? Vec(-10 * sx, -40 * sy) : Vec(12 * sx, -40 * sy);
    }
    const auto aim = [&](ParticleEmitter& emitter, Vec offset) {
        emitter.m_vars.m_targetPos = p.target;
        emitter.m_vars.m_pos = o;
        emitter.m_vars.m_offset = offset;
        emitter.m_vars.m_color = rgb;
        emitter.m_vars.m_scale = d.m_scale;
    };
    if (ParticleEmitter* shot = p.Emitter(339, o, s, false))
        aim(*shot, emitterOffset);
    d.FireSlotEmitter(kSlotHair, 338, p.target, o, s, true, slotOffset);
    aim(d.m_clothingParticles[kSlotHair], slotOffset);
    d.m_hairEmitterAimed = 1;
}

bool GunAndProjectileRow(PunchContext& p)
{
    const uint16_t hand = p.Item(kSlotHand);
    PlayGunSound(p, hand);
    if (p.effect == 151 && (p.Item(kSlotHair) == 9462 || p.Item(kSlotHair) == 9464)) {
        FireHairEmitterShot(p);
        return true;
    }
    AimGun(p, hand);
    if (p.Disguised())
        return true;
    FireGunEffect(p, hand);
    FireGunTrail(p, hand);
    return true;
}

constexpr PunchRowEntry kGunPunchRows[] = {
    {3, GunAndProjectileRow}, {34, GunAndProjectileRow}, {45, GunAndProjectileRow}, {51, GunAndProjectileRow},
    {72, GunAndProjectileRow}, {78, GunAndProjectileRow}, {86, GunAndProjectileRow}, {89, GunAndProjectileRow},
    {90, GunAndProjectileRow}, {94, GunAndProjectileRow}, {97, GunAndProjectileRow}, {106, GunAndProjectileRow},
    {107, GunAndProjectileRow}, {108, GunAndProjectileRow}, {109, GunAndProjectileRow}, {115, GunAndProjectileRow},
    {116, GunAndProjectileRow}, {118, GunAndProjectileRow}, {123, GunAndProjectileRow}, {132, GunAndProjectileRow},
    {137, GunAndProjectileRow}, {151, GunAndProjectileRow},
};

}  // namespace

std::span<const PunchRowEntry> GetGunPunchRows() { return kGunPunchRows; }
