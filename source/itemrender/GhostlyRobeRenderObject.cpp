#include "itemrender/GhostlyRobeRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include <cmath>

namespace {

constexpr int32_t kRobeItem = 5088;
constexpr int32_t kRobeLastPlainProtocol = 32;
// The whole avatar turns this grey, a little translucent (alpha 225).
constexpr uint32_t kRobeBodyColor = 0x808080E1;
constexpr uint32_t kRobeWornFlags = 7;
// A translucent robe sits this far left and down of its anchor.
constexpr CL_Vec2<float> kRobeTranslucentShift{-4.0f, 4.0f};
constexpr int32_t kRobeStandingEffect = 25;
constexpr int32_t kRobeMovingEffect = 26;
constexpr int32_t kRobeHolidayEffect = 32;
constexpr int32_t kRobeMistHoliday = 8;
constexpr uint32_t kRobeFlutterPeriodMs = 200;

// A cloth strip: its offset from the anchor facing right on an opaque avatar, and its first cell.
struct RobeStrip {
    CL_Vec2<float> offset;
    int32_t cellBase;
};

// In drawing order.
constexpr RobeStrip kRobeStrips[] = {
    {{-9.0f, -8.0f}, 10}, {{-6.0f, -7.0f}, 6}, {{-1.0f, -6.0f}, 4},
    {{3.0f, -10.0f}, 8},  {{5.0f, -5.0f}, 0},  {{8.0f, -8.0f}, 10},
};

constexpr int32_t kShamrockItem = 9424;
constexpr int32_t kShamrockTrailEffect = 335;
// The open shamrock hangs this far from the arm's pivot along the arm, raised a little.
constexpr float kShamrockReach = 8.0f;
constexpr float kShamrockLift = 3.0f;

bool RobeServed() { return GetAvatarHost().GetServerProtocol() > kRobeLastPlainProtocol; }

// The avatar floats down under a slowing item: the fall is slowed and it does not rise.
bool IsFloatingDown(const AvatarRenderData& d) { return d.m_slowFallUsed && d.m_velocity.y >= 0.0f; }

}  // namespace

GhostlyRobeRenderObject::GhostlyRobeRenderObject() : AvatarRenderObject(kSlotShirt, kRobeItem) { Load(); }

bool GhostlyRobeRenderObject::Load()
{
    if (!RobeServed())
        return false;
    m_pSurface = LoadItemTextureSheet(FindAvatarItem(kRobeItem), 32, 32);
    Init();
    return m_pSurface != nullptr;
}

void GhostlyRobeRenderObject::Init()
{
    if (!RobeServed())
        return;
    m_itemId = kRobeItem;
    m_clothingSlot = kSlotShirt;
    m_fixedColor = kRobeBodyColor;
    m_fixedColorIsTint = 0;
    m_wornObjectFlags = kRobeWornFlags;
    m_pClothSurface = LoadItemSheet("game/robe_cloth.hxtex");
    m_tilt = 0.0f;
    m_tiltTarget = 0.0f;
}

void GhostlyRobeRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !RobeServed())
        return;
    if (!m_pSurface && Load())
        d->m_wornObjectFlags |= m_wornObjectFlags;
    const CL_Vec2<float> anchor{m_scale.x * d->m_renderOffset.x + d->m_pos.x,
                                m_scale.y * d->m_renderOffset.y + d->m_pos.y};
    m_transform = BuildSpriteTransform(anchor, {1.0f, 1.0f}, 0.0f);
}

void GhostlyRobeRenderObject::RenderShirt(float x, float y, int32_t item, uint32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !RobeServed())
        return;
    if (!m_pSurface)
        Load();
    const uint32_t color = ItemColor::Override(*d, clothes);
    CL_Vec2<float> anchor{m_transform[6], m_transform[7]};
    if (d->m_isSeated) {
        anchor = {x, y};
        m_transform[6] = x;
        m_transform[7] = y;
    }
    const bool opaque = ItemColor::IsOpaque(color);
    const CL_Vec2<float> shift = opaque ? CL_Vec2<float>{} : kRobeTranslucentShift;
    if (const ItemInfo* shirt = FindAvatarItem(item)) {
        DrawItemCell(*this, m_pSurface, {shirt->textureX, shirt->textureY}, anchor + shift,
                     {.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft});
    }
    m_tiltTarget = d->ComputeTiltTarget();
    m_tilt = d->SmoothTilt();
    const int32_t flutter = static_cast<int32_t>((ItemClock::SystemTick() / kRobeFlutterPeriodMs) % 2);
    for (const RobeStrip& strip : kRobeStrips) {
        const CL_Vec2<float> offset{(facingLeft ? -strip.offset.x : strip.offset.x) + shift.x, strip.offset.y + shift.y};
        DrawItemCell(*this, m_pClothSurface, {strip.cellBase + flutter, 0}, anchor + offset * m_scale,
                     {.size = m_scale, .alignment = 5, .color = color, .rotation = m_tilt, .mirror = facingLeft});
    }
}

void GhostlyRobeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || !RobeServed())
        return;
    ParticleEmitter& mist = GetParticles();
    if (IsPlainForm(*d)) {
        if (mist.m_bActive)
            OnUnequip(d);
        return;
    }
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    if (d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f) {
        EnsureEmitter(mist, kRobeStandingEffect, at, 0.0f);
        return;
    }
    const int32_t effect =
        GetAvatarHost().GetActiveHoliday() == kRobeMistHoliday ? kRobeHolidayEffect : kRobeMovingEffect;
    if (EnsureEmitter(mist, effect, at, 0.0f))
        mist.m_vars.m_value = d->m_facingLeft ? 270.0f : 90.0f;
}

void GhostlyRobeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && RobeServed())
        StopEmitter(GetParticles());
}

GiantFallingShamrockRenderObject::GiantFallingShamrockRenderObject()
    : GenericAvatarRenderObject(kSlotHand, kShamrockItem)
{
}

void GiantFallingShamrockRenderObject::Init()
{
    m_pRecord = FindAvatarItem(kShamrockItem);
    GenericAvatarRenderObject::Init();
}

void GiantFallingShamrockRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (!IsFloatingDown(*d)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& trail = GetParticles();
    if (!trail.m_bActive)
        trail.Setup(kShamrockTrailEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
}

void GiantFallingShamrockRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}

void GiantFallingShamrockRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                                      bool facingLeft, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface || !m_pRecord || !m_pAvatarRenderer || d->IsInvisible() || (m_flags & kGenericNoArm) ||
        ((m_flags & kGenericHiddenWhilePunching) && d->m_animState == kAnimPunch))
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    const CL_Vec2<float> body{x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y};
    DrawItemCell(*this, m_pAvatarRenderer->m_pPlayerArm, {0, 0}, body,
                 {.size = m_scale, .alignment = 5, .color = skin, .rotation = rotation, .pivot = {0.0f, 1.0f},
                  .mirror = facingLeft});
    const ItemCell own{m_pRecord->textureX, m_pRecord->textureY};
    if (IsFloatingDown(*d)) {
        const float v = std::fmod(std::fmod(rotation + 90.0f, 360.0f) + 360.0f, 360.0f) * 3.1415927f / 180.0f;
        const CL_Vec2<float> open{d->m_armPivot.x + std::cos(v) * kShamrockReach * m_scale.x,
                                  d->m_armPivot.y + std::sin(v) * kShamrockReach * m_scale.y - kShamrockLift * m_scale.y};
        DrawItemCell(*this, m_pSurface, {own.x + 1, own.y}, open,
                     {.size = m_scale, .alignment = 1, .color = clothes, .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
    } else {
        DrawItemCell(*this, m_pSurface, own, body,
                     {.size = m_scale, .alignment = 5, .color = clothes, .rotation = rotation, .pivot = {0.0f, 1.0f},
                      .mirror = facingLeft});
    }
    if ((clothes & 0xFF) >= 225)
        ArmPainter(*this).FrontSleeve(x, y, clothes, facingLeft);
}
