/*
 * Draws a scarf in two passes, one cell behind the avatar and two alternating cells in front, and
 * keeps a particle effect running beside it. Update loads the sheet when needed and stores the
 * anchor in m_transform, whose entries 6 and 7 both render methods read as x and y. UpdateEffects
 * and OnUnequip manage the emitter and do not depend on the sheet. Loading, drawing and effects
 * all stay off until the server protocol is above 32.
 */
#include "itemrender/HarvestScarfRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/ColorUtils.h"

namespace {

constexpr int32_t kScarfItem = 5200;
constexpr int32_t kScarfLastPlainProtocol = 32;
constexpr int32_t kScarfEffect = 27;
// A translucent scarf sits this far left and down of its anchor.
constexpr CL_Vec2<float> kScarfTranslucentShift{-4.0f, 4.0f};
constexpr uint32_t kScarfTailPeriodMs = 160;
// Seated on this item the scarf is not drawn.
constexpr uint16_t kScarfHiddenSeat = 1604;

bool ScarfServed() { return GetAvatarHost().GetServerProtocol() > kScarfLastPlainProtocol; }

// The tile a seated avatar with an owner sits on, or null.
const Tile* ScarfSeatTile(const AvatarRenderData& d)
{
    return d.m_isSeated && d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
}

}  // namespace

HarvestScarfRenderObject::HarvestScarfRenderObject() : AvatarRenderObject(kSlotChest, kScarfItem) { EnsureSheet(); }

bool HarvestScarfRenderObject::EnsureSheet()
{
    // The protocol is asked on each call, so an object built while it was too low can still load
    // its sheet on a later update or draw.
    if (!ScarfServed())
        return false;
    if (!m_pSurface) {
        m_pSurface = LoadItemTextureSheet(FindAvatarItem(kScarfItem), 32, 32);
        Init();
    }
    return m_pSurface != nullptr;
}

void HarvestScarfRenderObject::Init()
{
    m_itemId = kScarfItem;
    m_clothingSlot = kSlotChest;
}

void HarvestScarfRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !EnsureSheet())
        return;
    const CL_Vec2<float> anchor{m_scale.x * d->m_renderOffset.x + d->m_pos.x,
                                m_scale.y * d->m_renderOffset.y + d->m_pos.y};
    // The scale passed here is 1 because the draw calls apply m_scale themselves. Only the anchor
    // is scaled beforehand.
    m_transform = BuildSpriteTransform(anchor, {1.0f, 1.0f}, 0.0f);
}

void HarvestScarfRenderObject::RenderBehind(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* record = FindAvatarItem(kScarfItem);
    if (!d || !m_pAvatarRenderer || !record || !EnsureSheet() || d->IsBodyHiddenByFeetItem(true))
        return;
    if (d->m_pNetAvatar && d->IsSleepingOnListedItem())
        return;
    CL_Vec2<float> at{m_transform[6], m_transform[7]};
    if (const Tile* seat = ScarfSeatTile(*d)) {
        if (seat->GetVisibleForeground() == kScarfHiddenSeat)
            return;
        // A seated avatar takes the seated anchor in place of the one Update stored.
        at = GetSeatedAnchor();
    }
    m_pAvatarRenderer->ComputeLayerColors(tint);
    // A nonzero tint wins outright. Otherwise the avatar's override is applied to the clothes
    // colour.
    const uint32_t color = tint != 0 ? tint : ItemColor::Override(*d, m_pAvatarRenderer->m_clothesColor);
    // The low byte is the alpha. At 224 the knot moves 4 left and 4 down, at 225 it stays on the
    // anchor.
    if ((color & 0xFF) < 225)
        at += kScarfTranslucentShift;
    DrawItemCell(*this, m_pSurface, {record->textureX, record->textureY}, at,
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = d->m_facingLeft != 0});
}

void HarvestScarfRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool, bool, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* record = FindAvatarItem(kScarfItem);
    if (!d || !record || !EnsureSheet() || d->IsBodyHiddenByFeetItem(true))
        return;
    const CL_Vec2<float> anchor{m_transform[6], m_transform[7]};
    uint32_t color = clothes;
    CL_Vec2<float> at = anchor + kScarfTranslucentShift;
    // The override counts only when the clothes colour has an alpha of at least 225. Clothes at
    // 255 with an override at 128 give the override colour in the shifted place, while clothes at
    // 100 keep their own colour and are shifted too.
    if ((clothes & 0xFF) >= 225) {
        if (d->m_colorOverrideActive) {
            color = d->m_colorOverride;
            if ((color & 0xFF) >= 225)
                at = anchor;
        } else {
            at = anchor;
        }
    }
    // The phase flips every 160 ms: tick 480 gives 480 / 160 = 3, so phase 1.
    const int32_t phase = static_cast<int32_t>((ItemClock::SystemTick() / kScarfTailPeriodMs) % 2);
    if (d->m_pNetAvatar && GetTileUnderAvatar(*d->m_pNetAvatar)) {
        if (d->IsSleepingOnListedItem())
            return;
        if (const Tile* seat = ScarfSeatTile(*d)) {
            if (seat->GetVisibleForeground() == kScarfHiddenSeat)
                return;
            // When seated, the given position replaces the anchor and drops any translucent shift.
            // It also stays in m_transform until the next Update.
            at = {x, y};
            m_transform[6] = x;
            m_transform[7] = y;
        }
    }
    const bool left = d->m_facingLeft != 0;
    DrawItemCell(*this, m_pSurface, {phase + 1, record->textureY}, at,
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = left});
    // The two tails use columns 1 and 2 in opposite order, so they never show the same cell. The
    // second is mirrored and sits one pixel to the side.
    DrawItemCell(*this, m_pSurface, {2 - phase, record->textureY}, at + CL_Vec2<float>{left ? 1.0f : -1.0f, 0.0f},
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = !left});
}

void HarvestScarfRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || !ScarfServed())
        return;
    if (d->IsBodyHiddenByFeetItem(true)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& chest = GetParticles();
    // The effect starts only on an idle emitter, so one already running there is not replaced.
    if (!chest.m_bActive && !IsPlainForm(*d))
        chest.Setup(kScarfEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
    if (chest.m_bActive && IsPlainForm(*d))
        OnUnequip(d);
}

void HarvestScarfRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d || !ScarfServed())
        return;
    ParticleEmitter& chest = GetParticles();
    // The effect type is checked first so that another effect on this emitter keeps running.
    if (chest.m_vars.m_effectType == kScarfEffect)
        StopEmitter(chest);
}
