/*
 * Draws a cape in two layers, an animated one behind the body and a still one in front, and runs a
 * trail while the avatar moves in any direction. The back layer cycles through a fixed list of
 * cells, while the front cell comes from the item record. The trail uses the emitter from
 * GetParticles, so no handle is kept with the avatar.
 */
#include "itemrender/RainbowCapeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>

namespace {

constexpr ItemCell kRainbowCapeFrames[] = {{5, 13}, {6, 13}, {7, 13}, {8, 13}};
// The trail leans against the velocity, at most this far.
constexpr float kRainbowCapeLean = 0.3f;
constexpr float kRainbowCapeDrop = 7.0f;
constexpr float kRainbowCapeReach = 36.0f;

}  // namespace

RainbowCapeRenderObject::RainbowCapeRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotBack, itemId)
{
    Init();
}

void RainbowCapeRenderObject::Init()
{
    m_pItemInfo = FindAvatarItem(m_itemId);
    GenericAvatarRenderObject::Init();
    // Placed after the base Init so that these four cells are the ones that remain. Assigning
    // rather than appending keeps the list at four when Init runs again.
    m_frames.assign(std::begin(kRainbowCapeFrames), std::end(kRainbowCapeFrames));
    m_flags |= kGenericAnimateFrames;
}

void RainbowCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (const CL_Vec2<int32_t>* cell = CurrentCell())
        DrawFrame(x, y, item, clothes, facingLeft, *cell);
}

void RainbowCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pItemInfo)
        DrawBodyLayerItem(x, y, item, clothes, facingLeft, {m_pItemInfo->textureX, m_pItemInfo->textureY});
}

void RainbowCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    // With another item in the back slot the trail is not touched here; ending it is left to
    // OnUnequip.
    if (!d || d->GetClothes(true)[kSlotBack] != m_itemId)
        return;
    ParticleEmitter& trail = GetParticles();
    if ((d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f) && !IsPlainForm(*d)) {
        // Set up only when the trail is not running yet; later updates change just its direction
        // and offset.
        if (!IsRunningEffect(trail, kTrailEffect))
            trail.Setup(kTrailEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
        trail.m_vars.m_value = d->m_facingLeft ? 0.0f : 180.0f;
        // A horizontal speed of 100 gives -30, while 200 gives -60 and is cut to -36. At no
        // vertical speed the offset is 7 pixels down.
        trail.m_vars.m_offset = {std::clamp(-kRainbowCapeLean * d->m_velocity.x, -kRainbowCapeReach, kRainbowCapeReach),
                                 std::clamp(kRainbowCapeDrop - kRainbowCapeLean * d->m_velocity.y, -kRainbowCapeReach,
                                            kRainbowCapeReach)};
    } else if (IsRunningEffect(trail, kTrailEffect)) {
        OnUnequip(d);
    }
}

void RainbowCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
