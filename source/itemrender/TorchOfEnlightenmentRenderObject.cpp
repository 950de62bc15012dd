/*
 * Animates a torch held in the hand and keeps a flame at its top through the hand slot's particle
 * emitter. Update picks the frame from the shared clock; RenderHandItem draws it, through the base
 * class for an avatar with a NetAvatar and by its own upright pose otherwise. UpdateEffects places
 * the flame anew on each call that passes the hiding tests, and both equipping and unequipping
 * stop the emitter.
 */
#include "itemrender/TorchOfEnlightenmentRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <iterator>

namespace {

constexpr CL_Vec2<int32_t> kTorchCells[] = {{4, 30}, {5, 30}, {6, 30}, {7, 30}, {8, 30}, {9, 30}};
constexpr uint32_t kTorchPeriodMs = 100;
constexpr float kTorchUpright = 180.0f;
constexpr int32_t kTorchFlameEffect = 540;
constexpr float kTorchFlamePunching = 1.5f;
constexpr float kTorchFlame = 1.0f;
constexpr float kTorchFlameLift = 40.0f;
// The flame pauses with the device shirt worn, on a listed bed, in plain form, and for the pause
// after the stepping form changed.
constexpr HideTerms kTorchHideTest = kHideDeviceShirt | kHideSleepingOnBed | kHidePlainForm | kHideEffectsPaused;
constexpr uint16_t kTorchHidingSeat = 1604;

}  // namespace

// During construction the call resolves to this class's own Init, so the torch's cells and sheet
// are set even though the method is virtual.
TorchOfEnlightenmentRenderObject::TorchOfEnlightenmentRenderObject() { Init(); }

void TorchOfEnlightenmentRenderObject::Init()
{
    m_itemId = 10278;
    m_clothingSlot = kSlotHand;
    GenericAvatarRenderObject::Init();
    m_framePeriod = kTorchPeriodMs;
    m_pSurface = LoadItemSheet("game/player_cosmetics1.hxtex");
    m_frames.assign(std::begin(kTorchCells), std::end(kTorchCells));
}

void TorchOfEnlightenmentRenderObject::Update()
{
    // The frame index is limited by the size of the list, and it stays where it was while no
    // avatar is bound.
    if (m_pAvatarRenderData)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
}

void TorchOfEnlightenmentRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                      uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_pNetAvatar) {
        GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
        return;
    }
    // A preview holds the torch straight up.
    ArmPaint upright;
    upright.frontAngle = kTorchUpright;
    ArmPainter(*this, upright).FrontArm(x, y, skin, clothes, facingLeft);
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(m_frame)))
        DrawItemCell(*this, m_pSurface, *cell, ComputeBodyAnchor(x, y, m_scale, facingLeft),
                     {.size = m_scale,
                      .alignment = 5,
                      .color = tint != 0 ? tint : m_color,
                      .rotation = kTorchUpright,
                      .pivot = {0.0f, 1.0f},
                      .mirror = facingLeft});
}

void TorchOfEnlightenmentRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                     bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    // Returning early only skips setting up the flame for this call; it does not stop the emitter.
    if (!d || IsItemHidden(*d, kTorchHideTest))
        return;
    // The tile is looked up only for a seated avatar with a NetAvatar; otherwise the pointer stays
    // null and the seat test below is passed over.
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    if (seat && seat->GetVisibleForeground() == kTorchHidingSeat)
        return;
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    // The sideways offset grows with the avatar's scale: at scale 1 and x 100 the flame sits at 93
    // facing right and 107 facing left, 40 above the position.
    CL_Vec2<float> at{d->m_pos.x - 7.0f * d->m_scale.x + 14.0f * d->m_scale.x * f,
                      d->m_pos.y - kTorchFlameLift * d->m_scale.y};
    if (d->m_isSeated) {
        const CL_Vec2<float> s = d->GetSeatPosition();
        // Seated, the seat point replaces the avatar's position and scale is not applied: facing
        // left the x offset is 0, facing right it is -14.
        at = {s.x - 8.0f + (d->m_facingLeft ? 8.0f : -6.0f), s.y - kTorchFlameLift};
    }
    ParticleEmitter& flame = d->m_clothingParticles[static_cast<size_t>(m_clothingSlot)];
    flame.Setup(kTorchFlameEffect, at, d->m_animState == kAnimPunch ? kTorchFlamePunching : kTorchFlame, false);
    flame.m_vars.m_targetPos = at;
}

void TorchOfEnlightenmentRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[static_cast<size_t>(m_clothingSlot)]);
}

// The emitter belongs to the slot and not to this item, so it is also stopped on equipping, before
// the torch lights its own flame.
void TorchOfEnlightenmentRenderObject::OnEquipped(AvatarRenderData* d) { OnUnequip(d); }
