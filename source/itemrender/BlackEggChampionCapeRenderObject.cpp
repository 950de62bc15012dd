/*
 * Draws a cape in two layers from one sheet. RenderBackBehind plays a two-cell loop chosen by the
 * avatar's motion, and RenderBackFront draws a single fixed cell. The constructor fills the four
 * motion lists and then loads the sheet through Init.
 */
#include "itemrender/BlackEggChampionCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/MotionFrames.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr ItemCell kChampionStand[] = {{0, 0}, {1, 0}};
// These are the same cells as for standing, so the cape looks alike in both motions.
constexpr ItemCell kChampionWalk[] = {{0, 0}, {1, 0}};
constexpr ItemCell kChampionRise[] = {{1, 1}, {2, 1}};
constexpr ItemCell kChampionFall[] = {{2, 0}, {3, 0}};
// Both layers use this offset; changing it for one alone would pull them apart.
constexpr CL_Vec2<float> kChampionLift{0.0f, -32.0f};
constexpr uint32_t kChampionPeriodMs = 200;

}  // namespace

BlackEggChampionCapeRenderObject::BlackEggChampionCapeRenderObject(int32_t itemId)
    : CustomAnimatedRenderObject(kSlotBack, itemId)
{
    m_squashStretch = false;
    m_blendMode = Surface::kBlendPremultipliedAlpha;
    m_standFrames.assign(std::begin(kChampionStand), std::end(kChampionStand));
    m_walkFrames.assign(std::begin(kChampionWalk), std::end(kChampionWalk));
    m_riseFrames.assign(std::begin(kChampionRise), std::end(kChampionRise));
    m_fallFrames.assign(std::begin(kChampionFall), std::end(kChampionFall));
    // During construction this call reaches this class's own Init, even if a derived class
    // overrides it.
    Init();
}

void BlackEggChampionCapeRenderObject::Init()
{
    ResetDrawOptions();
    m_pSurface = LoadItemSheet("game/bf_begchmp.hxtex");
}

void BlackEggChampionCapeRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (!m_pAvatarRenderData || !IsCustomAnimationVisible())
        return;
    // The lists go in by position: stand, walk, rise, fall. The fifth one is left empty, and a
    // motion that yields an empty list draws nothing.
    const MotionFrameSet frames{m_standFrames, m_walkFrames, m_riseFrames, m_fallFrames, {}};
    const std::span<const ItemCell> list = frames.For(MotionByVelocity(*m_pAvatarRenderData, false));
    if (!list.empty())
        DrawAnimatedFrames(m_pSurface, {x, y}, {list.begin(), list.end()}, kChampionLift, kChampionPeriodMs, 1.0f,
                           clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}

void BlackEggChampionCapeRenderObject::RenderBackFront(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (!m_pAvatarRenderData || !IsCustomAnimationVisible())
        return;
    // The cell comes straight from m_frontCell, so this layer changes with neither time nor
    // motion.
    DrawFrame(m_pSurface, {x, y}, m_frontCell, kChampionLift, 1.0f, clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}
