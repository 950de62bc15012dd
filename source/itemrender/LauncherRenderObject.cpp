#include "itemrender/LauncherRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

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

constexpr int32_t kRingItem = 11158;
constexpr const char* kRingSheetFile = "game/particles8.hxtex";
constexpr ItemCell kRingCell{13, 6};
constexpr float kRingScale = 0.6f;
constexpr float kRingHandReach = 7.0f;
constexpr uint16_t kRingDarkSeat = 1604;
// The renderer's modes while a legacy particle draws the avatar, and while it draws a tile figure.
constexpr int32_t kRingParticleCopyMode = 4;
constexpr int32_t kRingTileFigureMode = 5;
constexpr HideTerms kRingHideTest = kHideDying | kHidePlainForm | kHideDeviceShirt | kHideSleepingOnBed |
                                    kHideOverrideState;

// The game timer's step of this frame (the frame time over 20 ms), none while the game timer is
// paused and the active tick is the system timer's.
float RingFrameStep()
{
    return ItemClock::Now() == ItemClock::GameTick() ? static_cast<float>(ItemClock::DeltaMs()) / 20.0f : 0.0f;
}

constexpr int32_t kPendantItem = 10132;
constexpr int32_t kPendantEffectA = 481;
constexpr int32_t kPendantEffectB = 480;

}  // namespace

AvatarRenderObject* CreateLauncherRenderObject(int32_t itemId)
{
    if (itemId != kLauncherItem && itemId != kLauncherTurningItem)
        return nullptr;
    auto* launcher = new LauncherRenderObject(itemId);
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
    const float recoil = s == kAnimPunch ? ItemClock::PulseGame(kLauncherRecoilPeriodMs) * (facingLeft ? -1.0f : 1.0f)
                                         : 0.0f;
    float turn = d->m_frontArmAngle;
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
    d->m_frontArmAngle = turn;
    DrawArm(x + recoil, y + bob, turn, skin, clothes, facingLeft);
    d->m_frontArmAngle = armAngle;
}

ZoadiacRingRenderObject::ZoadiacRingRenderObject() : GenericAvatarRenderObject(kSlotHand, kRingItem) {}

void ZoadiacRingRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pRingSurface = LoadItemSheet(kRingSheetFile);
}

std::shared_ptr<ZoadiacRingRenderObject::state> ZoadiacRingRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<state>(m_itemId);
}

bool ZoadiacRingRenderObject::IsRingActive() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && !IsItemHidden(*d, kRingHideTest) && !(d->m_isSeated && d->m_anchorTileItem == kRingDarkSeat) &&
           !d->m_trappedInTile;
}

CL_Vec2<float> ZoadiacRingRenderObject::GetHandPoint(const AvatarRenderData& d) const
{
    const bool f = d.m_facingLeft != 0;
    const CL_Vec2<float> body = d.m_layerDrawPos[kSlotShirt];
    const CL_Vec2<float> b = ComputeBodyAnchor(body.x, body.y, d.m_scale, f);
    const float a = WrapDegrees((f ? -1.0f : 1.0f) * d.m_frontArmAngle + 90.0f) * 3.14159265f / 180.0f;
    return {b.x + kRingHandReach * std::cos(a), b.y + kRingHandReach * std::sin(a)};
}

void ZoadiacRingRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    const CL_Vec2<float> h = GetHandPoint(*d);
    state& s = *GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const bool on = IsRingActive();
    particles->SetEmitterActive(s.m_handHandleA, on, {}, EmitterOwnerFor(*d));
    particles->SetEmitterActive(s.m_handHandleB, on, {}, EmitterOwnerFor(*d));
    if (!on)
        return;
    particles->ApplyEmitterVars(s.m_handHandleA, [h](ParticleEmitterVars& vars) { vars.m_pos = h; });
    particles->ApplyEmitterVars(s.m_handHandleB, [h](ParticleEmitterVars& vars) {
        vars.m_pos = h;
        vars.m_value = 1.0f;
    });
}

void ZoadiacRingRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                             bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    if (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kRingTileFigureMode)) {
        DrawStillRing(x, y);
        return;
    }
    if ((m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kRingParticleCopyMode)) ||
        (tint != 0 && !ItemColor::IsOpaque(tint)))
        return;
    DrawSpinningRing(*GetState(d), clothes);
}

void ZoadiacRingRenderObject::DrawStillRing(float x, float y)
{
    const bool f = m_pAvatarRenderData->m_facingLeft != 0;
    DrawItemCell(*this, m_pRingSurface, kRingCell, {x - (f ? -1.0f : 1.0f) * kRingHandReach, y - kRingHandReach},
                 {.size = m_scale * kRingScale, .alignment = 1});
}

void ZoadiacRingRenderObject::DrawSpinningRing(state& s, uint32_t color)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    s.m_ringAngle += RingFrameStep() * (d.m_animState == kAnimPunch ? 4.0f : 1.0f);
    if (s.m_ringAngle > 360.0f)
        s.m_ringAngle = 0.0f;
    else if (s.m_ringAngle < 0.0f)
        s.m_ringAngle = 360.0f;
    DrawItemCell(*this, m_pRingSurface, kRingCell, GetHandPoint(d),
                 {.size = m_scale * kRingScale, .alignment = 1, .color = color, .rotation = s.m_ringAngle});
}

void ZoadiacRingRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    state& s = *GetState(d);
    if (ParticleManager* particles = ItemParticles()) {
        particles->SetEmitterActive(s.m_handHandleA, false, {});
        particles->SetEmitterActive(s.m_handHandleB, false, {});
    }
}

void ZoadiacRingRenderObject::OnEquipped(AvatarRenderData* d) { OnUnequip(d); }

YingYangPendantRenderObject::YingYangPendantRenderObject() : CustomAnimatedRenderObject(kSlotFromItemRecord, kPendantItem)
{
    ResetDrawOptions();
}

void YingYangPendantRenderObject::Init() { ResetDrawOptions(); }

bool YingYangPendantRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && !IsPlainForm(*d) && IsVisible() && !IsItemHidden(*d, kHideDeviceShirt);
}

void YingYangPendantRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible())
        return;
    State& s = *d->GetOrCreateState<State>(m_itemId);
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    SpawnTimed(moving ? 0.2f : 0.8f, s.m_pendantTimerA, kPendantEffectA, moving);
    SpawnTimed(moving ? 0.3f : 1.2f, s.m_pendantTimerB, kPendantEffectB, moving);
}

void YingYangPendantRenderObject::SpawnTimed(float interval, float& timer, int32_t effectType, bool halve)
{
    if (timer < interval) {
        timer += ItemClock::DeltaSeconds();
        return;
    }
    CL_Vec2<float> p = LocalToScreen(0.0f, 0.0f);
    p.y += RandomRangeFloat(-3.0f, 3.0f) * m_scale.y;
    const float s = m_pAvatarRenderData->m_facingLeft ? 1.0f : -1.0f;
    p.x -= RandomRangeFloat(0.0f, 10.0f) * m_scale.x * s;
    ParticleEmitter* e = StartBurst(EmitterOwnerFor(*m_pAvatarRenderData), effectType, p, 0.0f);
    const float r = RandomRangeFloat(8.0f, 12.0f);
    if (e) {
        e->m_vars.m_targetPos = {p.x + r * m_scale.x * s, p.y};
        e->m_vars.m_scale = m_scale;
        if (halve)
            e->m_vars.m_lifetime *= 0.5f;
    }
    timer = 0.0f;
}
