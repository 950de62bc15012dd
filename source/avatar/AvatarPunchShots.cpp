// Shots that several punch effects share: from the arm with alternating sprite cells, fans that turn
// through fixed offsets per punch, twin beams, the coin, the chest items' shots and the offset shot.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "itemrender/DaylightDragonRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The emitters of the alternating arm shots: the shot starts (shift, lift) from the arm point, with
// shift = shiftRight + shiftPerLeft when facing left; the sprite column alternates from cellBase.
struct AlternatingArmShot {
    // Both the key that FireAlternatingArmShot searches for and the type it starts.
    int32_t emitterType;
    float shiftRight;
    float shiftPerLeft;
    float lift;
    // Adds -4 to 4 to the start height after the aim is taken, so the jitter never changes the
    // angle.
    bool jitterY;
    // The shots use this column and the next one; the row stays the same.
    int32_t cellBase;
    int32_t cellRow;
};
// Facing left mirrors the shift: type 711 gets 5 when facing right and 5 - 10 = -5 when facing
// left.
constexpr std::array<AlternatingArmShot, 4> kAlternatingArmShots{{
    {372, 0, 0, 20, false, 10, 3},
    {377, 0, 0, 20, false, 14, 3},
    {711, 5, -10, 22, true, 12, 5},
    {838, 4, -8, 25, true, 14, 3},
}};

// Both parts are subtracted from the fan base, so a larger y starts the shot higher.
struct FanOffset {
    float x;
    float y;
};
// Read from the last entry to the first: index 0 takes {10, 60}, index 1 {30, 42}, index 2 {40,
// 12}.
constexpr std::array<FanOffset, 3> kThreeWayShotOffsets{{{40, 12}, {30, 42}, {10, 60}}};
// Covers both sides of the avatar by itself, which is why FireFiveWayShot does not mirror x by the
// facing.
constexpr std::array<FanOffset, 5> kFiveWayShotOffsets{{{30, 12}, {30, 36}, {0, 56}, {-30, 36}, {-30, 12}}};

// Takes the result of punch.Emitter directly; when no emitter was started it is null and there is
// nothing to aim.
void AimEmitterAt(ParticleEmitter* emitter, CL_Vec2<float> target)
{
    if (emitter)
        emitter->m_vars.m_targetPos = target;
}

}  // namespace

// A seated avatar is placed by the foreground of the tile at its center. Without such a tile it
// falls back to the plain position, as when standing.
CL_Vec2<float> AvatarRenderData::GetAnchoredBase() const
{
    const Tile* tile = m_isSeated ? GetTileAtCenter() : nullptr;
    if (!tile)
        return m_pos;
    return ComputeTileAnchoredPosition(m_rect, m_scale, m_facingLeft, true, tile->GetVisibleForeground(), 10, 8, 2,
                                       10);
}

// Follows the current front arm angle, so an arm turn meant for this shot has to be set before the
// call.
CL_Vec2<float> AvatarRenderData::GetArmShotPoint() const
{
    return ComputeRotatedArmOffsetEx(GetAnchoredBase(), m_renderOffset, m_facingLeft, m_frontArmAngle, m_scale, true,
                                     0, 0, true, -7, -12);
}

// Passes 0 as the arm angle, so the point does not move with the arm's swing; only the base,
// facing and scale matter.
CL_Vec2<float> AvatarRenderData::GetLevelArmPoint(float along, float height) const
{
    return ComputeRotatedArmOffsetEx(GetAnchoredBase(), m_renderOffset, m_facingLeft, 0, m_scale, false, 0, 0, true,
                                     along, height);
}

// A type that is not in the table fires nothing and leaves the alternation as it was.
void AvatarRenderData::FireAlternatingArmShot(PunchContext& punch, int32_t emitterType)
{
    const AlternatingArmShot* shot = nullptr;
    for (const AlternatingArmShot& row : kAlternatingArmShots) {
        if (row.emitterType == emitterType)
            shot = &row;
    }
    if (!shot)
        return;
    const CL_Vec2<float> q = GetArmShotPoint();
    const float shift = shot->shiftRight + shot->shiftPerLeft * punch.Left();
    CL_Vec2<float> p(q.x + shift * m_scale.y, q.y - shot->lift * m_scale.x);
    const float dir = AngleBetweenPointsDeg(m_targetPos, p);
    if (shot->jitterY)
        p.y += PunchRandom(-4, 4);
    ParticleEmitter* emitter = punch.Emitter(shot->emitterType, p, dir, false);
    if (!emitter)
        return;
    // The column flips only after an emitter was started, so a failed start does not skip a cell.
    // The flag is shared with the twin beam and the chest item shot, which flip it too.
    emitter->m_vars.m_cell = {shot->cellBase + static_cast<int32_t>(m_alternateShot), shot->cellRow};
    m_alternateShot = m_alternateShot != 0 ? 0 : 1;
    emitter->m_vars.m_targetPos = m_targetPos;
}

void AvatarRenderData::FireFlatArmShot(PunchContext& punch, int32_t emitterType)
{
    // The angle is the aim from the arm point itself: the shot starts a few pixels from it.
    const CL_Vec2<float> q = GetArmShotPoint();
    const float a = AngleBetweenPointsDeg(m_targetPos, q) * kPunchScatterDegreesToRadians;
    // The factor is 1 facing left and -1 facing right, so the same cosine step is taken off x in
    // one case and added in the other.
    const CL_Vec2<float> p(q.x - 8 * std::cos(a) * (2 * punch.Left() - 1) * m_scale.y, q.y - 22 * m_scale.x);
    AimEmitterAt(punch.Emitter(emitterType, p, punch.Left(), false), m_targetPos);
}

// Both emitters get one start, one angle and one target from a single set of random draws; drawing
// per emitter would pull the beams apart.
void AvatarRenderData::FireTwinBeamShot(PunchContext& punch)
{
    const CL_Vec2<float> q = GetArmShotPoint();
    const float spread = PunchRandom(-6, 18);
    const float lift = PunchRandom(-8, 8);
    // The spread runs toward the facing side: from 6 behind the arm point to 18 ahead of it,
    // before scaling.
    const CL_Vec2<float> p(q.x + (1 - 2 * punch.Left()) * spread * m_scale.x, q.y + lift * m_scale.y);
    const CL_Vec2<float> target(m_targetPos.x, m_targetPos.y + PunchRandom(-8, 8));
    const float dir = AngleBetweenPointsDeg(target, p);
    ParticleEmitter* first = punch.Emitter(751, p, dir, false);
    ParticleEmitter* second = punch.Emitter(750, p, dir, false);
    if (second) {
        // The cell shows the flag from before the flip, so a flag of 0 draws column 0 and leaves 1
        // for the next shot.
        const uint32_t previous = m_alternateShot;
        m_alternateShot = previous != 0 ? 0 : 1;
        second->m_vars.m_targetPos = target;
        second->m_vars.m_cell = {static_cast<int32_t>(previous), 0};
    }
    AimEmitterAt(first, target);
    // Counts the call even when neither emitter started.
    ++m_burstShotCount;
}

namespace {

// Fan shots start from the feet, or from the seat point (moved a little left) when seated.
CL_Vec2<float> FanShotBase(const AvatarRenderData& d)
{
    if (!d.m_isSeated)
        return d.m_pos;
    CL_Vec2<float> base = d.GetSeatPosition();
    // These shifts are not multiplied by the avatar's scale.
    base.x -= d.m_facingLeft ? 2 : 10;
    return base;
}

}  // namespace

void AvatarRenderData::FireThreeWayShot(PunchContext& punch)
{
    const FanOffset offset = kThreeWayShotOffsets[static_cast<size_t>(PositiveModulo(2 - m_threeWayShotIndex, 3))];
    const CL_Vec2<float> base = FanShotBase(*this);
    const CL_Vec2<float> p(base.x - punch.Sign() * offset.x * m_scale.x, base.y - offset.y * m_scale.y);
    AimEmitterAt(punch.Emitter(586, p, punch.Left(), false), m_targetPos);
    // Advances even when no emitter started and wraps 2 back to 0, so the index stays a valid step
    // of the fan.
    m_threeWayShotIndex = PositiveModulo(m_threeWayShotIndex + 1, 3);
}

void AvatarRenderData::FireFiveWayShot(PunchContext& punch)
{
    // Index 0 takes the last entry, {-30, 12}, which starts 30 to the right of the base; the next
    // punches climb over the top at {0, 56} and come down on the left.
    const FanOffset offset = kFiveWayShotOffsets[static_cast<size_t>(PositiveModulo(4 - m_fiveWayShotIndex, 5))];
    const CL_Vec2<float> base = FanShotBase(*this);
    const CL_Vec2<float> p(base.x - offset.x * m_scale.x, base.y - offset.y * m_scale.y);
    if (ParticleEmitter* emitter = punch.Emitter(463, p, punch.Left(), false)) {
        emitter->m_vars.m_targetPos = m_targetPos;
        // The first set flag wins, so 0x40 hides 0x80 and 0x100. With none set the emitter keeps
        // the cell it started with.
        if ((m_stateFlags & 0x40) != 0)
            emitter->m_vars.m_cell = {6, 11};
        else if ((m_stateFlags & 0x80) != 0)
            emitter->m_vars.m_cell = {13, 11};
        else if ((m_stateFlags & 0x100) != 0)
            emitter->m_vars.m_cell = {11, 10};
    }
    m_fiveWayShotIndex = PositiveModulo(m_fiveWayShotIndex + 1, 5);
}

void AvatarRenderData::FireCoinShot(PunchContext& punch)
{
    // The worn item's own sound is asked for only when 8002 is in the hand; an empty name falls
    // back to the coin flip.
    const std::string coin = m_clothes[kSlotHand] == 8002 ? PunchContext::ItemSound(8002) : std::string();
    punch.owner.PlayActionSound(!coin.empty() ? coin : "audio/coin_flip.wav");
    AimEmitterAt(punch.Emitter(219, GetLevelArmPoint(2, -20), 0, false), m_targetPos);
}

void AvatarRenderData::FireChestItemShot(PunchContext& punch)
{
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(10246);
    if (!object)
        return;
    // The breath takes the values of the dragon the avatar shows.
    CL_Vec2<int32_t> cell;
    if (auto* dragon = dynamic_cast<DaylightDragonRenderObject*>(object)) {
        // The object is looked up by a fixed id, without naming an avatar, so it is pointed at
        // this one before its values are read.
        dragon->m_pAvatarRenderData = this;
        cell = dragon->GetPunchEffectParams();
    }
    // Starts from m_pos rather than the anchored base, so sitting on a tile does not move this
    // point.
    const CL_Vec2<float> p =
        ComputeRotatedArmOffsetEx(m_pos, m_renderOffset, m_facingLeft, 0, m_scale, false, 0, 0, true, 6, -40);
    ParticleEmitter* emitter = punch.Emitter(533, p, AngleBetweenPointsDeg(m_targetPos, p), false);
    if (!emitter)
        return;
    // The cell comes from the render object, yet the flag still flips, which changes the column of
    // the next alternating shot.
    m_alternateShot = m_alternateShot != 0 ? 0 : 1;
    emitter->m_vars.m_cell = cell;
    emitter->m_vars.m_targetPos = m_targetPos;
}

void AvatarRenderData::FireChestBolt(PunchContext& punch, const CL_Rect<float>& rect)
{
    // The middle of the rect, 18 scaled units above its bottom: left 100, right 120 and bottom 200
    // at scale 1 give (110, 182).
    const CL_Vec2<float> o(rect.left + (rect.right - rect.left) * 0.5f, rect.bottom - 18 * m_bodyScale.y);
    punch.Legacy(248, o, punch.AimAngle(o), punch.Reach(o));
    // Only effect 248 is aimed; 249 sits at the same point with a fixed angle and reach.
    punch.Legacy(249, o, 0, 1.0f);
}

// Unlike the fans, the y offset is added, so a negative one starts higher, and the aim is the
// caller's target instead of m_targetPos.
void AvatarRenderData::FireOffsetShot(PunchContext& punch, CL_Vec2<float> target, CL_Vec2<float> offset, int32_t type,
                                      int32_t cellX, int32_t cellY)
{
    const CL_Vec2<float> base = GetAnchoredBase();
    const CL_Vec2<float> p(base.x + punch.Sign() * offset.x * m_scale.x, base.y + offset.y * m_scale.y);
    if (ParticleEmitter* emitter = punch.Emitter(type, p, 0, false)) {
        emitter->m_vars.m_cell = {cellX, cellY};
        emitter->m_vars.m_targetPos = target;
    }
}

// Keeps the arm within 10 degrees of 90 or 270. The seated cases come first because they move the
// arm to the opposite half, and the plain clamps would otherwise catch the same angles. Angles
// below 0 or from 360 up match no case and stay unchanged.
void AvatarRenderData::ClampFrontArmHorizontal()
{
    float& fa = m_frontArmAngle;
    if (m_isSeated && m_facingLeft && fa >= 180 && fa < 360) {
        // Lands between 80 and 100; for example 270 becomes 90.
        fa = fa < 260 ? 100 : fa > 280 ? 80 : fa - 180;
    } else if (m_isSeated && !m_facingLeft && fa >= 0 && fa < 180) {
        fa = fa < 80 ? 260 : fa > 100 ? 280 : fa + 180;
    } else if (fa >= 0 && fa < 180) {
        // 30 becomes 80, 150 becomes 100, and 95 stays.
        fa = std::clamp(fa, 80.0f, 100.0f);
    } else if (fa >= 180 && fa < 360) {
        fa = std::clamp(fa, 260.0f, 280.0f);
    }
}

void AvatarRenderData::PlayAirySound(PunchContext& punch)
{
    static constexpr std::array<const char*, 3> kAirySounds{"audio/airy01.wav", "audio/airy02.wav", "audio/airy03.wav"};
    // The draw is used directly as an index, so its bound must match the number of sounds.
    punch.SoundAlways(kAirySounds[static_cast<size_t>(RandomInt(3))]);
}

void AvatarRenderData::FireHandBurstOrLegacyShot(PunchContext& punch, CL_Vec2<float> origin, float angle, float reach)
{
    // About 6 shots in 100 take the legacy effect; the rest go through the hand slot's emitter
    // with the angle untouched.
    if (RandomInt(100) < 6) {
        // Snaps the aim to a diagonal: 30 becomes -45 and 120 becomes 225, while 270 fits neither
        // range and is kept.
        if ((angle >= -10 && angle < 90) || (angle >= 350 && angle < 360))
            angle = -45;
        else if (angle >= 90 && angle < 190)
            angle = 225;
        punch.Legacy(37 + RandomRangeInt(0, 4), origin, angle, reach);
        return;
    }
    FireSlotEmitter(kSlotHand, 183, m_targetPos, origin, angle, false, {});
}

void AvatarRenderData::FireRatatatShot(PunchContext& punch)
{
    punch.owner.PlayActionSound("audio/ratatat.wav");
    const CL_Vec2<float> q = GetLevelArmPoint(5, -20);
    const float a = AngleBetweenPointsDeg(m_targetPos, q);
    // A right angle to the aim, on a side that depends on the facing: for an aim of 30 it is 120
    // facing left and -60 before wrapping facing right.
    const float b = WrapDegrees(180 * punch.Left() - 90 + a);
    const CL_Vec2<float> p = MoveAlongAngle(MoveAlongAngle(q, a, 15 * m_scale.x), b, -3 * m_scale.y);
    AimEmitterAt(punch.Emitter(m_clothes[kSlotFace] == 7842 ? 206 : 204, p, 0, false), m_targetPos);
}

namespace {

int32_t VariantArmShotEmitter(int32_t variant)
{
    switch (variant) {
    case 1: return 699;
    case 2: return 659;
    case 3: return 700;
    case 4: return 698;
    // Variants outside 1 to 4, 0 included, share this emitter.
    default: return 701;
    }
}

}  // namespace

void AvatarRenderData::FireVariantArmShot(PunchContext& punch)
{
    AimEmitterAt(punch.Emitter(VariantArmShotEmitter(m_effectVariant), GetLevelArmPoint(16, -16), 0, false), m_targetPos);
    if (!punch.HasCustomSound())
        punch.SoundAlways("audio/punch_miss.wav");
}

void AvatarRenderData::FireThwoopShot(PunchContext& punch)
{
    AimEmitterAt(punch.Emitter(702, GetLevelArmPoint(16, -16), 0, false), m_targetPos);
    if (!punch.HasCustomSound())
        punch.SoundAlways("audio/thwoop.wav");
}

void AvatarRenderData::StartJitteredPunchEmitter(PunchContext& punch, int32_t type, CL_Vec2<float> target)
{
    m_faceFrame = 4;
    // Takes one frame's time off on each call.
    m_animTime -= m_frameDelta;
    PlayWornItemSound(kSlotHand);
    CL_Vec2<float> p = m_rect.GetCenter();
    if ((m_stateFlags2 & 0x40000) != 0)
        p.y -= 8 * m_scale.y;
    if (punch.particles) {
        // The handle is filled by the start call and then names the emitter whose values are set,
        // so the start has to come first.
        EmitterHandle handle = MakeEmitterHandle(type);
        punch.particles->StartEmitterForHandle(handle, GetOwnEmitterOwner());
        const CL_Vec2<float> n = UnitVector(target - p);
        // One draw shifts the start sideways to the line of fire: with the target straight to the
        // right, n is (1, 0) and only y moves, by up to 6 scaled units.
        const float k = PunchRandom(-6, 6);
        const float s = punch.Sign();
        // Alternates by the parity of the punch count, not by m_alternateShot, so other shots do
        // not disturb it.
        const int32_t cell = PositiveModulo(m_punchCount, 2);
        // A local copy, so the lambda captures the value instead of reading m_scale through this.
        const CL_Vec2<float> scale = m_scale;
        punch.particles->ApplyEmitterVars(handle, [=](ParticleEmitterVars& vars) {
            vars.m_pos = p + CL_Vec2<float>(-n.y * scale.x, n.x * scale.y) * k;
            vars.m_targetPos = target;
            vars.m_scale = scale;
            vars.m_value = s;
            vars.m_cell = {cell, 0};
        });
    }
    // Runs even without a particle manager, so the stop rule does not depend on the effect.
    punch.StopRule();
}

void AvatarRenderData::StartIonicPulse(PunchContext& punch)
{
    ParticleEmitter& feet = m_clothingParticles[kSlotFeet];
    // Returns before the sound, so a pulse still running on the feet slot is neither restarted nor
    // heard twice.
    if (m_isSeated || feet.m_bActive)
        return;
    punch.owner.PlayActionSound("audio/ionic_pulse.wav");
    const bool left = punch.FacingLeft();
    const CL_Vec2<float> shoulder = ComputeItemArmPoint(this, m_pos, left, m_scale, false, 0, 15);
    // Found in two steps: the aim from the unturned point gives the arm angle, and the turned arm
    // gives the real start. The emitter's angle is then taken again from that start.
    const CL_Vec2<float> from = ComputeItemArmPoint(this, m_pos, left, m_scale, true, punch.AimAngle(shoulder), 15);
    feet.Setup(212, from, punch.AimAngle(from), false);
    feet.m_vars.m_targetPos = punch.target;
}
