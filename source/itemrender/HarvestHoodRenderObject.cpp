#include "itemrender/HarvestHoodRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemRecordSetup.h"

#include <vector>

namespace {

constexpr int32_t kHoodItem = 11242;
constexpr int32_t kJadeHatItem = 11250;
constexpr CL_Vec2<int> kHoodRestCell{15, 7};
// The hood sits this many pixels (x the pass scale) lower than a plain hat.
constexpr float kHoodDrop = 4.0f;
// Render modes that draw the avatar as a world figure: the hood rests and the jade hat shows no glow.
constexpr int32_t kFigureMode = 5;
constexpr int32_t kStillFigureMode = 7;
constexpr ItemCell kJadePunchFrames[] = {{9, 4}, {10, 4}, {11, 4}, {12, 4}};
// The glow sits over the head, lifted and following half the head's bob.
constexpr float kJadeGlowLift = 16.0f;
constexpr float kJadeGlowBobShare = 0.5f;

const std::vector<AnimationKey<CL_Vec2<int>>>& HoodStartKeys()
{
    static const std::vector<AnimationKey<CL_Vec2<int>>> keys{{0.0f, {15, 7}}, {0.33f, {16, 7}}, {0.66f, {17, 7}}};
    return keys;
}

const std::vector<AnimationKey<CL_Vec2<int>>>& HoodStopKeys()
{
    static const std::vector<AnimationKey<CL_Vec2<int>>> keys{{0.0f, {17, 7}}, {0.33f, {16, 7}}, {0.66f, {15, 7}}};
    return keys;
}

bool IsFigureDrawn(const AvatarRenderer& renderer)
{
    return renderer.IsRenderModeActive(kFigureMode) || renderer.IsRenderModeActive(kStillFigureMode);
}

}  // namespace

HarvestHoodRenderObject::State::State()
    : m_startTick(static_cast<uint32_t>(static_cast<float>(ItemClock::Now()) - 300.0f)),
      m_curveOn(&m_valueOn, HoodStartKeys()),
      m_curveOff(&m_valueOff, HoodStopKeys())
{
}

void HarvestHoodRenderObject::State::Toggle()
{
    m_moving = !m_moving;
    m_startTick = ItemClock::Now();
}

void HarvestHoodRenderObject::State::Tick()
{
    const float x = static_cast<float>(ItemClock::Now() - m_startTick) / m_durationMS;
    AnimationCurve<CL_Vec2<int>>& curve = m_moving ? m_curveOn : m_curveOff;
    // A transition that ended between two frames (a long frame) still ends on its last cell.
    if (x >= 1.0f) {
        if (!curve.GetKeys().empty())
            m_cell = curve.GetKeys().back().value;
        return;
    }
    curve.Evaluate(x);
    m_cell = m_moving ? m_valueOn : m_valueOff;
}

HarvestHoodRenderObject::HarvestHoodRenderObject() : GenericAvatarRenderObject(kSlotHat, kHoodItem) { Init(); }

std::shared_ptr<HarvestHoodRenderObject::State> HarvestHoodRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void HarvestHoodRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || IsPlainForm(*d) || !m_pAvatarRenderer->m_renderModes.empty())
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    if (moving != state->m_moving)
        state->Toggle();
    state->Tick();
    GenericAvatarRenderObject::Update();
}

void HarvestHoodRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    if (m_frames.empty())
        m_frames.resize(1);
    m_frames[0] = IsFigureDrawn(*m_pAvatarRenderer) ? kHoodRestCell : state->m_cell;
    GenericAvatarRenderObject::RenderHat(x, y + kHoodDrop * m_scale.y, item, clothes, facingLeft);
}

HarvestJadeHatRenderObject::State::State()
    : m_glowCurve(&m_glow, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}),
      m_startTick(ItemClock::Now())
{
}

void HarvestJadeHatRenderObject::State::Tick()
{
    const uint32_t now = ItemClock::Now();
    const float x = static_cast<float>(now - m_startTick) / m_cycleMS;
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
    const bool figure = m_pAvatarRenderer && IsFigureDrawn(*m_pAvatarRenderer);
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
        m_pAvatarRenderer->IsRenderModeActive(kStillFigureMode))
        return;
    const std::shared_ptr<State> state = GetState(d);
    const ItemCell* current = CurrentCell();
    if (!state || !current)
        return;
    const CL_Vec2<float> at{x + d->m_headBob.x * kJadeGlowBobShare * m_scale.x,
                            y - kJadeGlowLift * m_scale.y + d->m_headBob.y * kJadeGlowBobShare * m_scale.y};
    DrawItemCell(*this, m_pSurface, {current->x + 1, current->y}, at,
                 {.size = m_scale, .alignment = 2, .color = ItemColor::WithAlphaShare(ItemColor::OrWhite(clothes), state->m_glow),
                  .mirror = facingLeft});
}
