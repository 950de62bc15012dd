/*
 * Draws an animated cape in a back and a front layer and drives two emitters, one on the back slot
 * and one on the hand slot. The protocol test gates the drawing and the loading of the sheet, but
 * not UpdateEffects. The sheet is loaded on first need by EnsureSheet, which the constructor,
 * Update and RenderBackBehind call; RenderBackFront only uses what is already there. The emitters
 * belong to the avatar's record, so their state is kept per avatar and not in this object.
 */
#include "itemrender/WaterfallCapeRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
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

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kWaterfallItem = 5206;
constexpr int32_t kWaterfallLastPlainProtocol = 32;
constexpr uint32_t kWaterfallFramePeriodMs = 200;
constexpr int32_t kWaterfallFrameCount = 3;
constexpr float kWaterfallFastFall = 50.0f;
// The frame step is added to this cell too, so a fast fall runs through columns 0 to 2 of row 5.
constexpr ItemCell kWaterfallFallCell{0, 5};
// Bit of the record's second flag word: the cape has a front part, three columns on.
constexpr uint32_t kWaterfallFrontFlag = 0x2000;
constexpr int32_t kWaterfallFrontColumns = 3;
constexpr int32_t kWaterfallFallEffect = 34;
constexpr CL_Vec2<float> kWaterfallFallOffset{0.0f, -9.0f};
constexpr int32_t kWaterfallStreamEffect = 35;
constexpr uint32_t kWaterfallStreamPunch = 79;
constexpr float kWaterfallStreamSide = 3.0f;

bool WaterfallDraws() { return GetAvatarHost().GetServerProtocol() > kWaterfallLastPlainProtocol; }

}  // namespace

WaterfallCapeRenderObject::WaterfallCapeRenderObject()
{
    WaterfallCapeRenderObject::Init();
    EnsureSheet();
}

// Update runs this again each time, so it must hold only plain assignments that can be repeated.
void WaterfallCapeRenderObject::Init()
{
    m_itemId = kWaterfallItem;
    m_clothingSlot = kSlotBack;
    m_wornObjectFlags = 0;
}

// The result speaks for the protocol alone, not for whether the load gave a sheet. A sheet once
// loaded is kept.
bool WaterfallCapeRenderObject::EnsureSheet()
{
    if (!WaterfallDraws())
        return false;
    if (!m_pSurface)
        m_pSurface = LoadItemTextureSheet(FindAvatarItem(kWaterfallItem), 32, 32);
    return true;
}

void WaterfallCapeRenderObject::Update()
{
    if (!EnsureSheet())
        return;
    Init();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // A plain translation: size 1 and no rotation, with only the render offset scaled and not the
    // position.
    m_transform = BuildSpriteTransform({m_scale.x * d->m_renderOffset.x + d->m_pos.x,
                                        m_scale.y * d->m_renderOffset.y + d->m_pos.y},
                                       {1.0f, 1.0f}, 0.0f);
}

void WaterfallCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !EnsureSheet())
        return;
    const ItemInfo* r = FindAvatarItem(item);
    if (!r)
        return;
    ItemCell cell{r->textureX, r->textureY};
    // Positive y is downward. A glide keeps the normal row at whatever speed the avatar falls.
    if (d->m_velocity.y > kWaterfallFastFall && !d->m_itemGlideUsed)
        cell = kWaterfallFallCell;
    cell.x += static_cast<int32_t>(CycleIndex(ItemClock::Now(), kWaterfallFramePeriodMs, kWaterfallFrameCount));
    DrawItemCell(*this, m_pSurface, cell, {x, y},
                 {.size = m_scale, .color = ItemColor::BackLayer(m_pAvatarRenderer, *d, r, clothes), .mirror = facingLeft});
}

void WaterfallCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !WaterfallDraws())
        return;
    const ItemInfo* r = FindAvatarItem(item);
    if (!r || (r->flags2 & kWaterfallFrontFlag) == 0)
        return;
    // The front part moves only during a punch and otherwise rests on its first column. With
    // textureX 4 it rests on column 7 and punches through 7, 8 and 9.
    const int32_t step = d->m_animState == kAnimPunch ? static_cast<int32_t>(CycleIndex(
                                                             ItemClock::Now(), kWaterfallFramePeriodMs, kWaterfallFrameCount))
                                                       : 0;
    DrawItemCell(*this, m_pSurface, {step + r->textureX + kWaterfallFrontColumns, r->textureY}, {x, y},
                 {.size = m_scale, .color = ItemColor::Override(*d, clothes), .mirror = facingLeft});
}

void WaterfallCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& back = d->m_clothingParticles[kSlotBack];
    // Falling alone is not enough: the avatar must also have used the glide or have jump effect
    // time left.
    if (!d->m_onGround && d->m_velocity.y > 0.0f && (d->m_itemGlideUsed || d->m_jumpEffectTimer > 0.0f)) {
        if (EnsureEmitter(back, kWaterfallFallEffect, d->m_pos + d->m_renderOffset, 0.0f))
            back.m_vars.m_offset = kWaterfallFallOffset;
    } else if (IsRunningEffect(back, kWaterfallFallEffect)) {
        // This stops the hand emitter as well, so a running stream ends with the fall; the code
        // below can set it up again in the same call.
        OnUnequip(d);
    }
    ParticleEmitter& hand = d->m_clothingParticles[kSlotHand];
    // A stream that is already running is left as it is, so its start, target and angle stay those
    // of the moment it was set up.
    if (d->m_animState != kAnimPunch || d->m_punchEffectId != kWaterfallStreamPunch || IsPlainForm(*d) ||
        IsRunningEffect(hand, kWaterfallStreamEffect))
        return;
    CL_Vec2<float> c = d->m_rect.GetCenter();
    c.x += d->m_facingLeft ? -kWaterfallStreamSide : kWaterfallStreamSide;
    hand.Setup(kWaterfallStreamEffect, c, 0.0f, false);
    hand.m_vars.m_targetPos = d->m_targetPos;
    hand.m_vars.m_scale = d->m_bodyScale;
    // The angle is measured from the positive x axis and takes its sign from v.y: a target
    // straight above gives -90, one straight below 90.
    const CL_Vec2<float> v = d->m_targetPos - c;
    const float a = v.AngleTo({1.0f, 0.0f}).ToDegrees();
    hand.m_vars.m_value = v.y < 0.0f ? -a : a;
}

void WaterfallCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(d->m_clothingParticles[kSlotBack]);
    StopEmitter(d->m_clothingParticles[kSlotHand]);
}
