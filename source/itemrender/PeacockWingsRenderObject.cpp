/*
 * Draws a mirrored pair of wings and sheds feather bursts while the avatar moves. Update chooses
 * the flapping or folded list into m_frames, which RenderBackBehind then reads, so Update has to
 * run first for the picture to match the animation. The time of the last burst lives in the
 * wearer's data, which spaces the feathers per avatar.
 */
#include "itemrender/PeacockWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <array>

namespace {

constexpr std::array<ItemCell, 4> kPeacockFlapCells{{{0, 3}, {1, 3}, {2, 3}, {3, 3}}};
constexpr std::array<ItemCell, 1> kPeacockFoldedCells{{{3, 3}}};
constexpr uint32_t kPeacockHiddenStateBit = 1u << 19;
constexpr uint16_t kPeacockHidingHand = 6028;
constexpr int32_t kPeacockFeatherEffect = 511;
constexpr CL_Vec2<float> kPeacockWingOffset{-32.0f, -18.0f};
constexpr uint32_t kPeacockWingCellMs = 100;

bool PeacockMoves(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f || d.m_velocity.y != 0.0f; }

}  // namespace

PeacockWingsRenderObject::PeacockWingsRenderObject()
{
    m_squashStretch = false;
    m_blendMode = 2;
    // Both lists are filled once; Update copies one of them into m_frames and leaves them
    // unchanged.
    m_flapFrames.assign(kPeacockFlapCells.begin(), kPeacockFlapCells.end());
    m_foldedFrames.assign(kPeacockFoldedCells.begin(), kPeacockFoldedCells.end());
    m_itemId = 10180;
    m_clothingSlot = kSlotBack;
    Init();
}

void PeacockWingsRenderObject::Init()
{
    ResetDrawOptions();
    m_pSurface = LoadItemSheet("game/wn_week.hxtex");
}

// One reason is enough to hide: no avatar, the state bit, the plain form or the hiding hand item.
bool PeacockWingsRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && (d->m_stateFlags & kPeacockHiddenStateBit) == 0 && !IsPlainForm(*d) &&
           d->GetClothes(true)[kSlotHand] != kPeacockHidingHand;
}

void PeacockWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Chosen before the visibility test, so the list stays current even while the feathers are
    // held back.
    m_frames = d->m_animState == kAnimAir ? m_flapFrames : m_foldedFrames;
    if (!IsCustomAnimationVisible())
        return;
    const bool level = d->m_velocity.y == 0.0f;
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset - CL_Vec2<float>{0.0f, level ? 16.0f : 0.0f};
    const uint32_t now = ItemClock::Now();
    // The gap is rolled again on each call, so 150 ms after a burst a roll of 140 lets the next
    // one start and a roll of 160 waits. The unsigned subtraction stays right when the clock wraps
    // around.
    const auto gap = static_cast<uint32_t>(RandomRangeInt(100, 200));
    if (!PeacockMoves(*d) || now - static_cast<uint32_t>(d->m_friedWingsValue2) <= gap)
        return;
    // Stamped before the burst is started, so a failed start also waits out a gap instead of
    // retrying every frame.
    d->m_friedWingsValue2 = static_cast<int32_t>(now);
    if (ParticleEmitter* feathers = StartBurst(EmitterOwnerFor(*d), kPeacockFeatherEffect, at, 0.0f)) {
        feathers->m_vars.m_scale = m_scale;
        feathers->m_vars.m_offset = {level ? 16.0f : 32.0f, 0.0f};
    }
}

void PeacockWingsRenderObject::RenderBackBehind(float, float, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> offset = kPeacockWingOffset + GetAvatarRenderOffset();
    if (d->m_animState != kAnimAir) {
        DrawAnimatedFramesMirrored(m_pSurface, GetAvatarAnchor(), m_frames, offset, kPeacockWingCellMs, 1.0f, clothes,
                                   0.0f, {1.0f, 1.0f}, 1, false, false);
        return;
    }
    // In the air the flap position picks the cell, so 2.7 is cut to index 2, the cell {2, 3}. The
    // clamp keeps a negative value from becoming a huge unsigned index.
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(d->m_wingFrame, 0.0f))))
        DrawFrameAtAvatarMirrored(m_pSurface, *cell, offset, 1.0f, clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}
