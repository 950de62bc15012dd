/*
 * Moves one glowing cell from side to side and changes its size and layer so that it seems to
 * orbit. Update samples a pulse and keeps the last two differing values; whether the pulse rises
 * or falls decides if RenderFront or RenderBehind draws it. Both go through DrawParticle, which
 * uses the transform Update stored.
 */
#include "itemrender/ArtifactOfTime.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

namespace {

constexpr ItemCell kArtifactCell{5, 5};
constexpr uint32_t kArtifactColor = 0xFFFFFFE1;
constexpr uint32_t kArtifactCircleMs = 2000;
constexpr int32_t kArtifactSeatSilhouette = 1604;

}  // namespace

ArtifactOfTime::ArtifactOfTime() : AvatarRenderObject()
{
    m_itemId = 7174;
    m_pSurface = LoadItemSheet("game/particles2.hxtex");
}

void ArtifactOfTime::Update()
{
    if (!m_pSurface)
        m_pSurface = LoadItemSheet("game/particles2.hxtex");
    // The older value moves only when the pulse changes, so a repeated sample keeps the direction:
    // from 0.4 and 0.5, a sample of 0.6 leaves 0.5 and 0.6, and so does a second 0.6.
    const float v = ItemClock::PulseGame(kArtifactCircleMs);
    if (v != m_phase)
        m_prevPhase = m_phase;
    if (v != m_prevPhase)
        m_phase = v;
    if (const AvatarRenderData* d = m_pAvatarRenderData)
        m_transform = BuildSpriteTransform(d->m_pos + m_scale * d->m_renderOffset, {1.0f, 1.0f}, 0.0f);
}

void ArtifactOfTime::RenderBehind(float, float, uint32_t tint)
{
    if (m_phase < m_prevPhase)
        DrawParticle(tint, -1.0f);
}

void ArtifactOfTime::RenderFront(float, float, uint32_t tint)
{
    // The exact complement of the test in RenderBehind, so one phase never draws the particle in
    // both layers.
    if (m_prevPhase <= m_phase)
        DrawParticle(tint, 1.0f);
}

void ArtifactOfTime::DrawParticle(uint32_t tint, float side)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    CL_Vec2<float> anchor{m_transform[6], m_transform[7] - 26.0f * m_scale.y};
    if (const Tile* tile = d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr) {
        if (d->IsSleepingOnListedItem())
            return;
        if (d->m_isSeated) {
            anchor.y -= tile->GetVisibleForeground() == kArtifactSeatSilhouette ? 4.0f : 8.0f;
            anchor.x = tile->GetCenterPos().x;
        }
    }
    // A tint of 0 passes as no tint; another tint that isn't opaque hides the particle.
    if (tint != 0 && !ItemColor::IsOpaque(tint))
        return;
    const float e = m_phase;
    // Largest mid-swing and zero at e = 1 or -1. At scale 1 and e = 0 the size is 1.25 * 0.4 = 0.5
    // in front and 0.3 behind, and 0.4 at both ends, so it doesn't jump when the layer changes.
    const float g = (1.0f - e * e) * 0.25f * side * m_scale.x;
    DrawItemCell(*this, m_pSurface, kArtifactCell, {anchor.x + e * 24.0f * m_scale.x, anchor.y},
                 {.size = {(g + m_scale.x) * 0.4f, (g + m_scale.y) * 0.4f}, .color = kArtifactColor});
}
