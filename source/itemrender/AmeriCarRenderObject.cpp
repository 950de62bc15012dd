/*
 * Shows footwear as a car that rolls while the avatar drives and changes to a hop look around
 * jumps. Update stamps the time of the last vertical movement or landing and switches the roll
 * mode; State::IsRecent compares that stamp with the look delay. That one test decides the drawn
 * look, the footwear group and which emitters run, so the three change together. The state belongs
 * to the avatar's record, not to this object.
 */
#include "itemrender/AmeriCarRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

using CarState = AmeriCarRenderObject::State;

constexpr int32_t kCarRenderModeTileFigure = 5;
constexpr int32_t kCarHopColumn = 2;
constexpr uint32_t kCarRollPeriodMs = 100;

float FacingSign(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 1.0f; }
// -1 facing left, 0 facing right: the car's sprites are a pixel off centre to the left.
float LeftShift(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 0.0f; }

// Needs real horizontal speed and an expired look delay, so the exhaust stays off for a while
// after a jump.
bool CarIsDriving(const AvatarRenderData& d, const CarState& s)
{
    return std::fabs(d.m_velocity.x) > 0.1f && !s.IsRecent(ItemClock::Now());
}
bool CarHops(const AvatarRenderData& d, const CarState& s)
{
    // Vertical speed counts by itself, so the hop emitters do not have to wait for Update to set
    // the stamp.
    return std::fabs(d.m_velocity.y) > 0.0f || s.IsRecent(ItemClock::Now());
}

// Hop emitter offsets: x in avatar-scaled pixels from the centre, on a low row (g) and a high one (k).
template <int Step>
CL_Vec2<float> HopLow(const AvatarRenderData& d, const CarState&)
{
    // Facing right at scale 1, step 4 gives x = 4; facing left it gives -4 - 1 = -5, because the
    // one-pixel shift is not mirrored. In y the 6 pixels are scaled together with the render
    // offset.
    return {(Step * FacingSign(d) + LeftShift(d)) * d.m_scale.x, (d.m_renderOffset.y - 6.0f) * d.m_scale.y};
}
template <int Step>
CL_Vec2<float> HopHigh(const AvatarRenderData& d, const CarState&)
{
    // Here the last pixel is not scaled: a render offset of 3 at scale 2 gives 3 * 2 - 1 = 5.
    return {(Step * FacingSign(d) + LeftShift(d)) * d.m_scale.x, d.m_renderOffset.y * d.m_scale.y - 1.0f};
}

// A row names the state's handle, the condition for running, the offset and, for the exhaust, an
// extra setting of the emitter's values. The same table serves UpdateEffects and OnUnequip, so a
// new row with its own handle is covered by both.
constexpr EmitterRow<CarState> kCarEmitterRows[] = {
    {[](CarState& s) -> EmitterHandle& { return s.m_exhaustHandle; }, CarIsDriving,
     [](const AvatarRenderData& d, const CarState&) { return CL_Vec2<float>{-FacingSign(d) * 10.0f, -4.0f}; },
     [](ParticleEmitterVars& vars, const AvatarRenderData& d, const CarState&) { vars.m_value = -FacingSign(d); }},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesLow[0]; }, CarHops, HopLow<4>},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesLow[1]; }, CarHops, HopLow<-6>},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesLow[2]; }, CarHops, HopLow<23>},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesLow[3]; }, CarHops, HopLow<14>},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesHigh[0]; }, CarHops, HopHigh<4>},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesHigh[2]; }, CarHops, HopHigh<23>},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesHigh[1]; }, CarHops, HopHigh<-6>},
    {[](CarState& s) -> EmitterHandle& { return s.m_hopHandlesHigh[3]; }, CarHops, HopHigh<14>},
};

}  // namespace

bool AmeriCarRenderObject::State::IsRecent(uint32_t now) const
{
    // The unsigned difference stays correct when the tick counter wraps: a stamp of 0xFFFFFFF0 and
    // a now of 0x10 are 32 ms apart. At exactly the look delay the stamp is no longer recent.
    return now - static_cast<uint32_t>(m_lastActiveTick) < static_cast<uint32_t>(m_lookDelayMS);
}

AmeriCarRenderObject::AmeriCarRenderObject() : GenericAvatarRenderObject(kSlotFeet, 11356)
{
    GenericAvatarRenderObject::Init();
}

// The state is found by item id and created on first use; d must not be null.
std::shared_ptr<AmeriCarRenderObject::State> AmeriCarRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

bool AmeriCarRenderObject::IsTileFigure() const
{
    return m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kCarRenderModeTileFigure);
}

// The car look is the default without an avatar or renderer, and for the tile figure whatever the
// stamp says.
bool AmeriCarRenderObject::ShowsCarLook()
{
    if (!m_pAvatarRenderData || !m_pAvatarRenderer || IsTileFigure())
        return true;
    return !GetState(m_pAvatarRenderData)->IsRecent(ItemClock::Now());
}

// Has to remain the exact opposite of ShowsCarLook, including the default cases, or the look and
// the footwear group would disagree.
bool AmeriCarRenderObject::ActsAsFootwearGroupD()
{
    if (!m_pAvatarRenderData || !m_pAvatarRenderer || IsTileFigure())
        return false;
    return GetState(m_pAvatarRenderData)->IsRecent(ItemClock::Now());
}

void AmeriCarRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& state = *GetState(d);
    const uint32_t now = ItemClock::Now();
    // The stamp is renewed on each update with vertical movement, so the delay counts from the
    // last one.
    if (std::fabs(d->m_velocity.y) > 0.0f)
        state.m_lastActiveTick = static_cast<int32_t>(now);
    // Ground contact is stamped once; m_jumpSeen blocks a repeat until it is cleared. Otherwise
    // standing on the ground would keep the hop look going.
    if (d->m_onGround && !d->m_jumpSeen) {
        state.m_lastActiveTick = static_cast<int32_t>(now);
        d->m_jumpSeen = 1;
    }
    // Evaluated after both stamps, so a jump or landing seen in this update already counts.
    const bool recent = state.IsRecent(now);
    const bool rolling = std::fabs(d->m_velocity.x) > 0.0f && state.m_mode != 1;
    // The start tick is taken only on entering mode 1; renewing it on every update would hold the
    // roll animation at its beginning.
    if (!recent && rolling) {
        state.m_mode = 1;
        state.m_modeStartTick = static_cast<int32_t>(now);
    }
    if (recent || d->m_velocity.x == 0.0f)
        state.m_mode = 0;
}

bool AmeriCarRenderObject::OnEquipNewItem(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d) {
        State& state = *GetState(d);
        state.m_mode = 0;
        // Backdates the stamp so that the delay is almost over. With a delay of 500 at tick 10000
        // the stamp is 9501: 499 ms is still recent, and one millisecond later 500 is not, so the
        // car look appears almost at once.
        state.m_lastActiveTick = static_cast<int32_t>(ItemClock::Now()) - state.m_lookDelayMS + 1;
    }
    return false;
}

void AmeriCarRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes, bool, bool)
{
    if (!m_pAvatarRenderData)
        return;
    // Decided once for both feet, so a delay that runs out between them cannot mix the two looks.
    const bool hop = GetState(m_pAvatarRenderData)->IsRecent(ItemClock::Now()) && !IsTileFigure();
    for (int32_t foot = 0; foot < 2; ++foot) {
        if (hop)
            DrawHopFoot(foot, x, y, clothes);
        else
            DrawCarLookFoot(foot, x, y, clothes);
    }
}

void AmeriCarRenderObject::DrawHopFoot(int32_t foot, float x, float y, uint32_t tint)
{
    DrawCarFoot(foot, kCarHopColumn, x, y, tint);
}

void AmeriCarRenderObject::DrawCarLookFoot(int32_t foot, float x, float y, uint32_t tint)
{
    const State& state = *GetState(m_pAvatarRenderData);
    // A standing car holds the first roll column. While rolling, the column follows the time since
    // the drive began.
    int32_t column = state.m_rollColumns[0];
    if (state.m_mode == 1) {
        const uint32_t rolled = ItemClock::Now() - static_cast<uint32_t>(state.m_modeStartTick);
        column = static_cast<int32_t>(CycleIndex(rolled, kCarRollPeriodMs, state.m_rollColumns.size()));
    }
    DrawCarFoot(foot, column, x, y, tint);
}

void AmeriCarRenderObject::DrawCarFoot(int32_t foot, int32_t column, float x, float y, uint32_t tint)
{
    if (!m_pItemInfo)
        return;
    const bool facingLeft = m_pAvatarRenderData->m_facingLeft != 0;
    // The sign flips with the facing as well as with the foot. Facing right at scale 1, foot 0 is
    // drawn at x - 16 and foot 1 at x + 16; facing left they swap, which mirrors the car as a
    // whole.
    const float side = (foot == 0 ? -1.0f : 1.0f) * (facingLeft ? -1.0f : 1.0f);
    // Each foot has its own sheet row: with textureY 3, foot 0 uses row 6 and foot 1 row 7.
    DrawItemCell(*this, m_pSurface, {column, 2 * m_pItemInfo->textureY + foot},
                 {x + side * 16.0f * m_scale.x, y + 2.0f * m_scale.y},
                 {.size = m_scale, .color = tint, .mirror = facingLeft});
}

void AmeriCarRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    GenericAvatarRenderObject::RenderBehind(x, y, tint);
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_pNetAvatar || d->m_drawnAsPet)
        return;
    // Draws the particles of this effect type during the pass behind the avatar; avatars without a
    // net avatar and those drawn as pets were turned away above.
    if (ParticleManager* particles = ItemParticles())
        particles->RenderEffectTypeParticles(989);
}

void AmeriCarRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideSeatedOnFeetItem | kHideDeviceShirt |
                             kHideRobeShirt | kHideSeated | kHideDying | kHideSleeping)) {
        // Stops the rows' emitters and returns before RunEmitterRows could start them again.
        OnUnequip(d);
        return;
    }
    RunEmitterRows(kCarEmitterRows, *d, *GetState(d), EmitterOwnerFor(*d));
}

void AmeriCarRenderObject::OnUnequip(AvatarRenderData* d)
{
    // The record is replaced even by null, while the emitters are stopped only with a real one,
    // because their handles are in its state.
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kCarEmitterRows, *GetState(d));
}
