/*
 * Swaps a hat between a run of punch cells and the single cell of its item record, and lays a
 * pulsing glow over the latter. Update advances the glow in the avatar's State and rebuilds
 * m_frames before the base class's Update runs. RenderHat lets the base class draw the hat and
 * then adds the glow from the neighbouring cell, so it relies on the frame list and glow that
 * Update left behind.
 */
#include "itemrender/HarvestJadeHatRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "items/ItemInfo.h"

namespace {

constexpr int32_t kJadeHatItem = 11250;
// Render modes that draw the avatar as a world figure: the jade hat shows no glow.
constexpr int32_t kJadeFigureMode = 5;
constexpr int32_t kJadeStillFigureMode = 7;
constexpr ItemCell kJadePunchFrames[] = {{9, 4}, {10, 4}, {11, 4}, {12, 4}};
// The glow sits over the head, lifted and following half the head's bob.
constexpr float kJadeGlowLift = 16.0f;
constexpr float kJadeGlowBobShare = 0.5f;

bool IsJadeFigureDrawn(const AvatarRenderer& renderer)
{
    return renderer.IsRenderModeActive(kJadeFigureMode) || renderer.IsRenderModeActive(kJadeStillFigureMode);
}

}  // namespace

// The curve is given the address of m_glow and writes its result there, which ties it to this one
// State. Over 3000 ms the glow is 0 until 600 ms, full from 1200 to 2400 ms and back to 0 at the
// end.
HarvestJadeHatRenderObject::State::State()
    : m_glowCurve(&m_glow, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}),
      m_startTick(ItemClock::Now())
{
}

void HarvestJadeHatRenderObject::State::Tick()
{
    const uint32_t now = ItemClock::Now();
    const float x = static_cast<float>(now - m_startTick) / m_cycleMS;
    // The curve is 0 at both ends, so starting the next cycle here causes no visible jump.
    if (x >= 1.0f)
        m_startTick = now;
    m_glowCurve.Evaluate(x);
}

HarvestJadeHatRenderObject::HarvestJadeHatRenderObject() : GenericAvatarRenderObject(kSlotHat, kJadeHatItem)
{
    Init();
}

void HarvestJadeHatRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Frames are not taken from the item data because Update fills m_frames itself.
    InitFromItemData(*this, {.frames = false, .flags = true, .period = true});
}

std::shared_ptr<HarvestJadeHatRenderObject::State> HarvestJadeHatRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void HarvestJadeHatRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    if (const std::shared_ptr<State> state = GetState(d))
        state->Tick();
    const bool figure = m_pAvatarRenderer && IsJadeFigureDrawn(*m_pAvatarRenderer);
    // The list is rebuilt on each update, so a punch that starts or ends changes the cells at
    // once. A missing renderer counts as no figure mode.
    if (d->m_animState == kAnimPunch && !figure) {
        m_frames.assign(std::begin(kJadePunchFrames), std::end(kJadePunchFrames));
        m_frameCount = static_cast<uint32_t>(m_frames.size());
    } else {
        m_frames.clear();
        if (m_pItemInfo)
            m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
        m_frameCount = 0;
    }
    GenericAvatarRenderObject::Update();
}

void HarvestJadeHatRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || d->m_animState == kAnimPunch || IsPlainForm(*d) ||
        m_pAvatarRenderer->IsRenderModeActive(kJadeStillFigureMode))
        return;
    const std::shared_ptr<State> state = GetState(d);
    const ItemCell* current = CurrentCell();
    if (!state || !current)
        return;
    // At scale 1 with y 100 and a vertical bob of 4, the glow lands at 100 - 16 + 2 = 86.
    const CL_Vec2<float> at{x + d->m_headBob.x * kJadeGlowBobShare * m_scale.x,
                            y - kJadeGlowLift * m_scale.y + d->m_headBob.y * kJadeGlowBobShare * m_scale.y};
    // The glow cell lies one column right of the current cell, and m_glow sets its share of the
    // alpha.
    DrawItemCell(*this, m_pSurface, {current->x + 1, current->y}, at,
                 {.size = m_scale, .alignment = 2, .color = ItemColor::WithAlphaShare(ItemColor::OrWhite(clothes), state->m_glow),
                  .mirror = facingLeft});
}
