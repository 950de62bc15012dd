/*
 * Draws a shirt cell followed by six fluttering cloth strips, and runs a mist emitter whose effect
 * depends on how the avatar moves. Load fetches the sheets; the constructor tries it first, and
 * Update and RenderShirt retry it while the shirt sheet is null. Update leaves the anchor in
 * m_transform, and RenderShirt reads it back from elements 6 and 7. UpdateEffects and OnUnequip
 * store the avatar they are given in m_pAvatarRenderData, which Update and RenderShirt then work
 * on. Loading, drawing and emitter work are skipped unless the server protocol is 33 or higher.
 */
#include "itemrender/GhostlyRobeRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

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

bool RobeServed() { return GetAvatarHost().GetServerProtocol() > kRobeLastPlainProtocol; }

}  // namespace

GhostlyRobeRenderObject::GhostlyRobeRenderObject() : AvatarRenderObject(kSlotShirt, kRobeItem) { Load(); }

// Init runs even when the sheet comes back null, so slot, colour and flags are set while the
// texture is still missing. Init must not call Load in turn, or the two would recurse.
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
    // Load is only reached while the sheet is null, so the worn flags are merged into the avatar
    // once, in the update where the sheet first arrives.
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
    // A seated avatar is drawn at the caller's position instead of the one Update computed, and
    // the transform is overwritten so that both agree.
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
    // The value is 0 or 1 and flips every 200 ms: tick 250 gives 250 / 200 = 1. All strips share
    // it, so a strip with base 10 alternates between cells 10 and 11 in step with the rest.
    const int32_t flutter = static_cast<int32_t>((ItemClock::SystemTick() / kRobeFlutterPeriodMs) % 2);
    for (const RobeStrip& strip : kRobeStrips) {
        // Only the strip's own offset is mirrored, not the translucent shift. The first strip on a
        // translucent avatar facing left lands at x = 9 - 4 = 5 and y = -8 + 4 = -4, before
        // scaling.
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
        // Testing for an active emitter first keeps the stop from being repeated on each update
        // spent in plain form.
        if (mist.m_bActive)
            OnUnequip(d);
        return;
    }
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    // Standing means both velocity components are exactly zero, so rising or falling straight up
    // or down counts as moving.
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
