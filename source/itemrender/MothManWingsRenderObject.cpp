/*
 * Draws one wing cell twice, the right copy mirrored, and trails two particle effects while the
 * avatar moves. Init keeps two frame lists, Update counts a frame for the first, and
 * RenderBackBehind picks a list by vertical speed and wraps the count into it. UpdateEffects works
 * apart from the drawing and keeps its emitter handles in state on the avatar; hiding the wings
 * and taking them off both stop the trails through OnUnequip.
 */
#include "itemrender/MothManWingsRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/IWorldSession.h"
#include "world/NoteSequencer.h"
#include "world/Tile.h"
#include "world/WorldRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMothTrailA = 675;
constexpr int32_t kMothTrailB = 676;
constexpr float kMothFlyingSpeed = 0.1f;
// Half of a 64-pixel cell: at scale 1 and (100, 200) the wings are placed at (132, 168) and (68,
// 168).
constexpr float kMothSpan = 32.0f;

}  // namespace

MothManWingsRenderObject::MothManWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, 10684) { Init(); }

void MothManWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo && !m_pItemInfo->textureFile.empty()) {
        // A failed load keeps the surface that the base Init left.
        if (SurfaceAnim* wings = LoadItemTextureSheet(m_pItemInfo, 64, 64))
            m_pSurface = wings;
        // A negative interval is raised to 0 first, as the cast would turn -1 into a period of
        // over four billion.
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
    // Cleared here so that without item info both lists end up empty, and RenderBackBehind then
    // draws nothing.
    m_frames.clear();
    m_secondFrames.clear();
    if (m_pItemInfo) {
        SetFrames(m_pItemInfo->frameList);
        SetSecondaryFrames(m_pItemInfo->secondaryFrameList);
    }
    m_stillFrames = m_frames;
    m_flyFrames = m_secondFrames;
}

std::shared_ptr<MothManWingsRenderObject::MothManWingsData> MothManWingsRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<MothManWingsData>(m_itemId);
}

void MothManWingsRenderObject::Update()
{
    if (!m_pAvatarRenderData)
        return;
    GenericAvatarRenderObject::Update();
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    // Set after the base update so that this count is the one that stands.
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
}

void MothManWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    // The absolute value makes rising and falling alike use the flying list.
    const std::vector<CL_Vec2<int32_t>>& list =
        std::fabs(d->m_velocity.y) > kMothFlyingSpeed ? m_flyFrames : m_stillFrames;
    if (list.empty())
        return;
    // The index is counted for the first list (or taken from the flap) but picks in the chosen one.
    const auto index = static_cast<size_t>(d->m_animState == kAnimAir ? std::max(d->m_wingFrame, 0.0f)
                                                                       : static_cast<float>(std::max(m_frame, 0)));
    // The wrap keeps the index inside a shorter list: frame 7 in a list of 3 picks cell 1. The
    // empty list was turned away above, as a modulo by zero is undefined.
    const CL_Vec2<int32_t> cell = list[index % list.size()];
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    m_transform = BuildSpriteTransform(s * d->m_renderOffset + d->m_pos, s, 0.0f);
    const CellDraw how{.size = s, .alignment = 1, .color = clothes, .rotation = GetTransformRotationDegrees(m_transform)};
    CellDraw right = how;
    right.mirror = true;
    DrawItemCell(*this, m_pSurface, cell, {x + kMothSpan * s.x, y - kMothSpan * s.y}, right);
    DrawItemCell(*this, m_pSurface, cell, {x - kMothSpan * s.x, y - kMothSpan * s.y}, how);
}

void MothManWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideSleeping)) {
        OnUnequip(d);
        return;
    }
    MothManWingsData& state = *GetState(d);
    const bool moving = d->m_velocity.Length() > kMothFlyingSpeed;
    const float side = d->m_facingLeft ? 1.0f : -1.0f;
    // On the ground the trail sits 12 units behind the avatar, to the right when it faces left; in
    // the air it is centred.
    const CL_Vec2<float> offset{d->m_onGround ? 12.0f * d->m_scale.x * side : 0.0f, -32.0f * d->m_scale.y};
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kMothTrailA, state.m_emitterA, moving, offset);
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kMothTrailB, state.m_emitterB, moving, offset);
}

void MothManWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Stored before the null check, so a null argument also clears the pointer and stops Update
    // and the drawing.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    MothManWingsData& state = *GetState(d);
    StopTrackedEmitter(state.m_emitterA);
    StopTrackedEmitter(state.m_emitterB);
}
