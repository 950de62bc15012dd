/*
 * Animates a hood between a resting and a moving cell as the avatar starts and stops. Update
 * compares the avatar's velocity with the per-avatar State, toggles the transition on a change and
 * advances it. RenderHat then copies the resulting cell into the shared frame list and lets the
 * base class draw it slightly lower.
 */
#include "itemrender/HarvestHoodRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"

#include <vector>

namespace {

constexpr int32_t kHoodItem = 11242;
constexpr CL_Vec2<int> kHoodRestCell{15, 7};
// The hood sits this many pixels (x the pass scale) lower than a plain hat.
constexpr float kHoodDrop = 4.0f;
// Render modes that draw the avatar as a world figure: the hood rests.
constexpr int32_t kFigureMode = 5;
constexpr int32_t kStillFigureMode = 7;

const std::vector<AnimationKey<CL_Vec2<int>>>& HoodStartKeys()
{
    static const std::vector<AnimationKey<CL_Vec2<int>>> keys{{0.0f, {15, 7}}, {0.33f, {16, 7}}, {0.66f, {17, 7}}};
    return keys;
}

const std::vector<AnimationKey<CL_Vec2<int>>>& HoodStopKeys()
{
    // The start keys in reverse, so a finished transition and the one after it meet on the same
    // cell.
    static const std::vector<AnimationKey<CL_Vec2<int>>> keys{{0.0f, {17, 7}}, {0.33f, {16, 7}}, {0.66f, {15, 7}}};
    return keys;
}

bool IsFigureDrawn(const AvatarRenderer& renderer)
{
    return renderer.IsRenderModeActive(kFigureMode) || renderer.IsRenderModeActive(kStillFigureMode);
}

}  // namespace

// The start lies 300 ms in the past, so the first Tick finds a transition already that far along.
// The curves hold pointers to this object's own value members, so a State must not be copied or
// moved.
HarvestHoodRenderObject::State::State()
    : m_startTick(static_cast<uint32_t>(static_cast<float>(ItemClock::Now()) - 300.0f)),
      m_curveOn(&m_valueOn, HoodStartKeys()),
      m_curveOff(&m_valueOff, HoodStopKeys())
{
}

void HarvestHoodRenderObject::State::Toggle()
{
    // Both curves share one start tick. A change in mid-transition therefore begins the other
    // curve from its start, not from the cell on show.
    m_moving = !m_moving;
    m_startTick = ItemClock::Now();
}

void HarvestHoodRenderObject::State::Tick()
{
    // Progress as a fraction: with a duration of 300, 150 ms after the toggle gives 0.5.
    const float x = static_cast<float>(ItemClock::Now() - m_startTick) / m_durationMS;
    AnimationCurve<CL_Vec2<int>>& curve = m_moving ? m_curveOn : m_curveOff;
    // A transition that ended between two frames (a long frame) still ends on its last cell.
    if (x >= 1.0f) {
        if (!curve.GetKeys().empty())
            m_cell = curve.GetKeys().back().value;
        return;
    }
    // Evaluate writes through the pointer given to the curve, which is why the result is read from
    // the value members.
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
    // While a render mode is active the transition does not advance, and the stored cell stays as
    // it was.
    if (!d || !m_pAvatarRenderer || IsPlainForm(*d) || !m_pAvatarRenderer->m_renderModes.empty())
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    // Toggling before Tick lets the new transition begin in this same update.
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
    // Makes sure that element 0 exists before it is written.
    if (m_frames.empty())
        m_frames.resize(1);
    // m_frames is shared by all wearers, so it is overwritten before each draw with this avatar's
    // cell.
    m_frames[0] = IsFigureDrawn(*m_pAvatarRenderer) ? kHoodRestCell : state->m_cell;
    GenericAvatarRenderObject::RenderHat(x, y + kHoodDrop * m_scale.y, item, clothes, facingLeft);
}
