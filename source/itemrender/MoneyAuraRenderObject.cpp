/*
 * Keeps a particle effect running in the back slot: each effects update starts it again if it has
 * stopped, and unequipping stops it.
 */
#include "itemrender/MoneyAuraRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/IWorldSession.h"
#include "world/Tile.h"
#include "world/WorldRenderer.h"

namespace {

constexpr int32_t kMoneyAuraEffect = 334;

}  // namespace

MoneyAuraRenderObject::MoneyAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 9428)
{
    m_pItemInfo = FindAvatarItem(m_itemId);
}

// Overrides the base pass with nothing, so the particles are all that this class itself adds to
// the avatar's back.
void MoneyAuraRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool)
{
}

void MoneyAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    ParticleEmitter& aura = GetParticles();
    // The position is given only at a start: with the avatar at (100, 200) and scale 1 the effect
    // begins at (100, 198).
    if (!aura.m_bActive)
        aura.Setup(kMoneyAuraEffect, {d->m_pos.x, d->m_pos.y - 2.0f * m_scale.y}, 0.0f, false);
}

void MoneyAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
