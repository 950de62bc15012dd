/*
 * Lays a pulsing glow cell over the generic chest drawing while the avatar punches. Update works
 * out the glow strength and keeps it in a State reached through the avatar's data, and RenderChest
 * reads it back as the alpha of the glow cell. Both do nothing of their own without avatar data,
 * and a glow of 0 still goes through the draw call.
 */
#include "itemrender/PharaohsPendantRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <iterator>

namespace {

constexpr int32_t kPendantItem = 11324;
constexpr ItemCell kPendantGlowCell{3, 5};

// The layer colour's red, green and blue (white for colour 0) with alpha `share`.
uint32_t ChestGlowColor(uint32_t color, float share)
{
    return ItemColor::WithAlphaShare(ItemColor::OrWhite(color), share);
}

}  // namespace

PharaohsPendantRenderObject::PharaohsPendantRenderObject() : GenericAvatarRenderObject(kSlotChest, kPendantItem)
{
    Init();
}

void PharaohsPendantRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pSurface = LoadItemSheet("game/player_cosmetics2.hxtex");
}

std::shared_ptr<PharaohsPendantRenderObject::State> PharaohsPendantRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PharaohsPendantRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // With a pulse between -1 and 1 the share stays between 0.25 and 0.75; a pulse of 0 gives (0 +
    // 1) / 2 = 0.5. Outside the punch it is set back to 0, so no glow lingers.
    GetState(d)->m_glow = d->m_animState == kAnimPunch ? (0.5f * ItemClock::PulseGame(2000) + 1.0f) / 2.0f : 0.0f;
}

void PharaohsPendantRenderObject::RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                              bool pose, bool firstPass)
{
    GenericAvatarRenderObject::RenderChest(x, y, item, clothes, facingLeft, pose, firstPass);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    DrawItemCell(*this, m_pSurface, kPendantGlowCell, {x, y},
                 {.size = m_scale, .color = ChestGlowColor(clothes, GetState(d)->m_glow), .mirror = facingLeft});
}
