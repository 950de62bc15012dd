/*
 * Draws a mirrored pair of wings and runs a feather emitter while the avatar is in the air. The
 * sheet loads lazily: each override except Init starts with InitIfNeeded, so no caller has to run
 * Init first. Update picks the frame list and a clock-driven index, which RenderBackBehind uses on
 * the ground and replaces with the flap position in the air.
 */
#include "itemrender/PegasusWingsRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <array>

namespace {

constexpr std::array<ItemCell, 4> kPegasusFlapCells{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
// The middle cell is listed twice, so the loop runs 0, 1, 2, 1 and swings back without a jump. At
// 200 ms a cell it takes 800 ms.
constexpr std::array<ItemCell, 4> kPegasusRestCells{{{0, 1}, {1, 1}, {2, 1}, {1, 1}}};
constexpr uint32_t kPegasusWingCellMs = 200;
constexpr MirroredPairSpec kPegasusWingPair{.span = 38.0f, .lift = 19.0f};
constexpr int32_t kPegasusFeatherEffect = 395;

}  // namespace

PegasusWingsRenderObject::PegasusWingsRenderObject()
{
    m_itemId = 9760;
    m_clothingSlot = kSlotBack;
}

void PegasusWingsRenderObject::Init()
{
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    // If no texture is available the surface stays null, and InitIfNeeded runs Init again on the
    // next call.
    if (m_pItemInfo && !m_pItemInfo->textureFile.empty())
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    // assign replaces the contents, so a repeated Init does not append the cells twice.
    m_flapFrames.assign(kPegasusFlapCells.begin(), kPegasusFlapCells.end());
    m_restFrames.assign(kPegasusRestCells.begin(), kPegasusRestCells.end());
    m_framePeriod = kPegasusWingCellMs;
}

void PegasusWingsRenderObject::InitIfNeeded()
{
    if (!m_pSurface)
        Init();
}

void PegasusWingsRenderObject::Update()
{
    InitIfNeeded();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    m_frames = d->m_animState == kAnimAir ? m_flapFrames : m_restFrames;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    // With four cells of 200 ms, a clock of 1000 ms gives step 5 and so index 1. An empty list
    // leaves m_frame as it was.
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
    GenericAvatarRenderObject::Update();
}

void PegasusWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    InitIfNeeded();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // In the air the wings follow the avatar's flap position rather than the clock.
    const size_t index = d->m_animState == kAnimAir ? static_cast<size_t>(std::max(d->m_wingFrame, 0.0f))
                                                    : static_cast<size_t>(std::max(m_frame, 0));
    const ItemCell* listed = CellAt(m_frames, index);
    // If the list yields no cell, the first cell of the sheet is drawn instead of nothing.
    const ItemCell cell = listed ? *listed : ItemCell{0, 0};
    const CL_Vec2<float> s = d->m_scale;
    m_transform = BuildSpriteTransform(
        {d->m_pos.x + s.x * d->m_renderOffset.x, d->m_pos.y + s.y * d->m_renderOffset.y}, s * 1.1f, 0.0f);
    // Only the rotation is taken from the transform here; the pair is placed at x, y with the
    // avatar's plain scale, without the 1.1 factor.
    const float rotation = GetTransformRotationDegrees(m_transform);
    DrawMirroredPair(*this, m_pSurface, cell, {x, y}, s, kPegasusWingPair,
                     {.size = s, .alignment = 1, .color = clothes, .rotation = rotation});
}

void PegasusWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    InitIfNeeded();
    if (!d)
        return;
    ParticleEmitter& feathers = GetParticles();
    if (d->m_animState == kAnimAir) {
        // Set up only when inactive, so the feathers are not restarted on every airborne frame.
        if (!feathers.m_bActive)
            feathers.Setup(kPegasusFeatherEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
    } else if (d->m_onGround) {
        // An avatar that is neither in the air animation nor on the ground keeps its feathers, so
        // they end on landing rather than on a mere change of animation.
        OnUnequip(d);
    }
    // Written on each call, so a change of avatar size also reaches feathers already running.
    feathers.m_vars.m_scale = d->m_scale;
}

// Runs repeatedly while the avatar is on the ground, so stopping must not depend on the feathers
// being active.
void PegasusWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    InitIfNeeded();
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
