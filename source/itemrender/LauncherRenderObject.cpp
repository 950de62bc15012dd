/*
 * Draws a held launcher and bends the arms to suit it. CreateLauncherRenderObject builds the
 * object and then sets its variant, which changes only the punching pose. Both render methods
 * derive the same bob and recoil from the animation state, so the two hands move together; the
 * back one hands its result to the base class, while the front one draws the item and then the
 * arm.
 */
#include "itemrender/LauncherRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kLauncherItem = 10442;
constexpr int32_t kLauncherTurningItem = 10800;
constexpr float kLauncherPunchBackAngle = -112.0f;
constexpr float kLauncherPunchFrontAngle = -180.0f;
constexpr float kLauncherHandShift = 8.0f;
constexpr float kLauncherLift = 2.5f;
constexpr float kLauncherPunchLift = 12.0f;
constexpr uint32_t kLauncherRecoilPeriodMs = 200;

bool LauncherAnimatesOwnArm(uint8_t state) { return state == 3 || state > 5; }

}  // namespace

AvatarRenderObject* CreateLauncherRenderObject(int32_t itemId)
{
    if (itemId != kLauncherItem && itemId != kLauncherTurningItem)
        return nullptr;
    auto* launcher = new LauncherRenderObject(itemId);
    // Set after construction, so the constructor still sees the default 0.
    launcher->m_variant = itemId == kLauncherTurningItem ? 1 : 0;
    return launcher;
}

LauncherRenderObject::LauncherRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHand, itemId)
{
    if (m_pItemInfo) {
        m_flags = m_pItemInfo->renderFlags;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
        SetFrames(m_pItemInfo->frameList);
    }
    GenericAvatarRenderObject::Init();
}

bool LauncherRenderObject::IsAimPose() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && d->m_backArmAngle > -40.0f && d->m_backArmAngle < -20.0f && d->m_frontArmAngle > -5.0f &&
           d->m_frontArmAngle < 15.0f;
}

void LauncherRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                              float angle, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint8_t s = d->m_animState;
    const float bob = s == kAnimWalk ? d->m_backLegOffset * m_scale.y : 0.0f;
    // The pulse repeats every 200 ms and takes its sign from the facing, so the recoil mirrors
    // when the avatar turns.
    const float recoil = s == kAnimPunch ? ItemClock::PulseGame(kLauncherRecoilPeriodMs) * (facingLeft ? -1.0f : 1.0f)
                                         : 0.0f;
    float turn = d->m_frontArmAngle;
    // Punching outranks placing, and the aim pose is tested last. States 3 and above 5 keep the
    // arm's own angle even when it falls inside the aim window.
    if (s == kAnimPunch)
        turn = m_variant == 1 ? kLauncherPunchBackAngle : 0.0f;
    else if (s == kAnimPlace)
        turn = angle;
    else if (!LauncherAnimatesOwnArm(s) && IsAimPose())
        turn = 0.0f;
    GenericAvatarRenderObject::RenderHandItemBack(x + recoil, y + bob, skin, clothes, item, turn, facingLeft);
}

void LauncherRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin, uint32_t clothes,
                                          bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible())
        return;
    const uint8_t s = d->m_animState;
    const float bob = s == kAnimWalk ? d->m_backLegOffset * m_scale.y : 0.0f;
    const float recoil = s == kAnimPunch ? ItemClock::PulseGame(kLauncherRecoilPeriodMs) * (facingLeft ? -1.0f : 1.0f)
                                         : 0.0f;
    float turn = d->m_frontArmAngle;
    if (!LauncherAnimatesOwnArm(s) && IsAimPose())
        turn = 0.0f;
    // At scale 1, facing right and without bob or recoil, the item lands at x + 8 and y - 2.5; a
    // punching variant 1 lifts it to y - 14.5.
    const float u = kLauncherHandShift * d->GetFacingSign();
    float v = y + bob - kLauncherLift * d->m_scale.y;
    const float w = x + recoil + u * d->m_scale.x;
    if (s == kAnimPunch) {
        if (m_variant == 1) {
            v -= kLauncherPunchLift * d->m_scale.y;
            turn = kLauncherPunchFrontAngle;
        } else {
            turn = 0.0f;
        }
    }
    DrawArmForItem(w, v, 0.0f, item, facingLeft, tint, 5);
    // The renderer turns the front arm by the avatar's angle: the launcher's turn for this drawing.
    const float armAngle = d->m_frontArmAngle;
    // The angle must be put back after the draw, because IsAimPose and the next render call read
    // the same field and would take the launcher's turn for the avatar's pose.
    d->m_frontArmAngle = turn;
    DrawArm(x + recoil, y + bob, turn, skin, clothes, facingLeft);
    d->m_frontArmAngle = armAngle;
}
