// The dying avatar: each frame picks its kind of death (the world's drift, the gauntlet shake, the
// pull into a tile, the vortex, the spin) and runs it until 2.5 s have passed or the avatar respawns.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/DeathRespawnRenderRegistry.h"
#include "avatar/DeathRespawnRenders.h"
#include "session/ServerProtocolVersion.h"
#include "world/WorldTileMap.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

// Advances a death by one frame per UpdateDying call. GetDeathKind is asked afresh each frame, so
// the kind can change midway, and m_animTime is the clock the kinds share. A custom death render
// runs first and does not replace the chosen kind; only the plain spin steps aside for a positive
// m_deathAnimId.
constexpr float kDeathLength = 2.5f;
constexpr int32_t kWeatherDrift = 9;
// Servers from this protocol on send the death animations that draw a death of their own.
constexpr int32_t kCustomDeathProtocol = 1000000;

}  // namespace

int32_t AvatarRenderData::GetDeathKind() const
{
    // The first match wins: weather 9 overrides everything, and hand items 6874 to 6878 override
    // an active pull.
    const uint16_t* clothes = GetClothes(true);
    if (GetAvatarHost().GetWeather() == kWeatherDrift)
        return 1;
    if (clothes[kSlotHand] >= 6874 && clothes[kSlotHand] <= 6878)
        return 3;
    if (m_pullActive)
        return 2;
    if (clothes[kSlotFeet] == 7762)
        return 4;
    if (m_vortexActive)
        return 5;
    return 0;
}

void AvatarRenderData::UpdateDying()
{
    if (IsExtendedServerProtocol())
        UpdateCustomDeathRender();
    switch (GetDeathKind()) {
    case 1: UpdateDeathDrift(); break;
    case 2: UpdateDeathPull(); break;
    case 3: UpdateDeathShake(); break;
    case 4:
        UpdateDeathSpin();
        // The renderer takes its scale from m_scale, so this death has no size from its first
        // frame, not just after a second.
        m_scale = {0, 0};
        break;
    case 5: UpdateDeathVortex(); break;
    default: UpdateDeathSpin(); break;
    }
}

void AvatarRenderData::TellWornObjectsDying()
{
    for (AvatarRenderObject* object : m_renderObjects) {
        if (object)
            object->OnDyingFrame(this);
    }
}

void AvatarRenderData::SpinWhileDying()
{
    m_faceFrame = 5;
    m_animTime += m_frameDelta;
    m_backArmAngle += 720 * m_frameDelta;
    // One correction is enough while a frame turns at most 360 degrees, that is up to 0.5 s. At
    // 0.05 s the step is 36: 350 becomes 386, then 26.
    if (m_backArmAngle >= 360)
        m_backArmAngle -= 360;
    m_frontArmAngle -= 720 * m_frameDelta;
    if (m_frontArmAngle < 0)
        m_frontArmAngle += 360;
    m_backLegTarget = m_frontLegTarget = 0;
}

void AvatarRenderData::UpdateDeathSpin()
{
    if (m_deathAnimId > 0)
        return;
    SpinWhileDying();
    m_deathDrawPos = m_pos;
    TellWornObjectsDying();
    if (m_animTime > 1)
        m_bodyScale = {0, 0};
    if (m_animTime > kDeathLength)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateDeathShake()
{
    m_faceFrame = 11;
    m_animTime += m_frameDelta;
    // Steps from 128 up swing to one side of 180, small ones to the other: step 138 gives 170,
    // step 10 gives 190. The front arm mirrors it.
    const float swing = m_animStep >= 128 ? 180.0f - (m_animStep - 128) : m_animStep + 180.0f;
    TurnAngleTowards(&m_backArmAngle, swing, 900 * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, 360 - swing, 900 * m_frameDelta);
    m_animAuxTime += m_frameDelta;
    if (m_animAuxTime > 0.06f) {
        // Subtracting keeps the remainder, so the 0.06 s rhythm does not drift. The new step comes
        // from the opposite range, which makes the arms shake.
        m_animAuxTime -= 0.06f;
        m_animStep = static_cast<uint8_t>(m_animStep >= 128 ? RandomRangeInt(0, 20) : RandomRangeInt(128, 148));
    }
    MoveLegsTowardTargets(m_frameDelta);
    TellWornObjectsDying();
    m_deathDrawPos = m_pos;
    if (m_animTime > 1)
        m_bodyScale = {0, 0};
    if (m_animTime > kDeathLength)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateDeathDrift()
{
    SpinWhileDying();
    TellWornObjectsDying();
    const WorldTileMap* map = GetAvatarHost().GetTileMap();
    const float width = map ? static_cast<float>(map->GetWidth()) : 0.0f;
    const float height = map ? static_cast<float>(map->GetHeight()) : 0.0f;
    const float f = 2 * m_frameDelta;
    // Eases from last frame's value, so unlike the other deaths it must not reset m_deathDrawPos
    // to m_pos. At 0.05 s, f is 0.1, a tenth of the remaining way; a map 100 tiles wide has its
    // target at x 1600.
    m_deathDrawPos.x = (width * 32 * 0.5f) * f + (1 - f) * m_deathDrawPos.x;
    m_deathDrawPos.y = (height * 32 * 0.25f) * f + (1 - f) * m_deathDrawPos.y;
    if (m_animTime > kDeathLength)
        m_animState = kAnimStand;
}

// The offset belongs to the caller's kind and builds up over the frames. The step is per frame,
// not per second.
void AvatarRenderData::PullWhileDying(CL_Vec2<float> target, CL_Vec2<float>& offset, float step, float earlyShrink,
                                      float minLength)
{
    SpinWhileDying();
    m_deathDrawPos = m_pos;
    const CL_Vec2<float> current = m_pos + offset;
    // Once close, the target circles at radius 10, so the avatar keeps moving instead of settling.
    if ((target - current).Length() < 10) {
        const float a = static_cast<float>(GetAvatarHost().GetNowTick() % 360) * kAvatarDegreesToRadians;
        target += CL_Vec2<float>(std::cos(a), std::sin(a)) * 10.0f;
    }
    const auto axisStep = [step](float from, float to) {
        // The dead zone of 2 is wider than both callers' steps, which stops an axis from jumping
        // back and forth across the target.
        if (std::fabs(to - from) < 2)
            return 0.0f;
        return to > from ? step : -step;
    };
    const CL_Vec2<float> move(axisStep(current.x, target.x), axisStep(current.y, target.y));
    const CL_Vec2<float> shrunk = m_bodyScale * (m_animTime < 0.3f ? earlyShrink : 0.98f);
    // Shrinking stops at the last size still longer than minLength.
    if (shrunk.Length() > minLength)
        m_bodyScale = shrunk;
    offset += move;
    // The renderer multiplies this offset by the scale, so it is divided here: 6 at scale 2 adds
    // 3. The test also avoids dividing by zero.
    if (m_scale.x > 0 && m_scale.y > 0)
        m_renderOffset += CL_Vec2<float>(offset.x / m_scale.x, offset.y / m_scale.y);
    if (m_animTime > kDeathLength)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateDeathPull()
{
    const float halfHeight = (m_rect.bottom - m_rect.top) / 2;
    // At full scale the last term is zero; at scale 0.5 a half height of 16 takes 8 off the
    // target.
    const CL_Vec2<float> target(m_pullTarget.x + 16, m_pullTarget.y + 32 - halfHeight * (1 - m_scale.y));
    PullWhileDying(target, m_pullOffset, 0.8f, 0.99f, 0.1f);
}

void AvatarRenderData::UpdateDeathVortex()
{
    const float halfHeight = (m_rect.bottom - m_rect.top) / 2;
    const CL_Vec2<float> target(m_vortexTarget.x, m_vortexTarget.y - halfHeight * (1 - m_scale.y));
    PullWhileDying(target, m_vortexOffset, 1.5f, 0.95f, 0.5f);
    if (m_animTime > 1.7f)
        m_vortexDone = 1;
}

void AvatarRenderData::UpdateCustomDeathRender()
{
    if (GetServerProtocolVersion() < kCustomDeathProtocol)
        return;
    DeathRender* render = FindDeathRender(m_deathAnimId);
    if (!render)
        return;
    render->OnDeathRender(this);
    TellWornObjectsDying();
    m_deathDrawPos = m_pos;
    // The clock is read but not advanced here. As the plain spin steps aside for positive ids, in
    // that pairing OnDeathRender has to move it.
    if (m_animTime > kDeathLength)
        m_animState = kAnimStand;
}
