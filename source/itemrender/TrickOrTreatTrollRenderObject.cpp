/*
 * Draws a feet item as two cells side by side and picks its pose from the wearer's motion. Update
 * turns ground contact, velocity and animation state into a motion row and stores it in a state
 * kept per avatar. RenderFeet only reads that row, so the pose drawn is the one from the last
 * Update, or row 0 if none has run.
 */
#include "itemrender/TrickOrTreatTrollRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

// Each of the two steps lasts this long, so a full walk or punch cycle takes 400 ms.
constexpr uint32_t kTrollPeriodMs = 200;
constexpr uint32_t kTrollHidingWornFlag = 0x1;

}  // namespace

TrickOrTreatTrollRenderObject::TrickOrTreatTrollRenderObject() : GenericAvatarRenderObject(kSlotFeet, 11310)
{
    Init();
}

// `d` must not be null; both callers check it first.
std::shared_ptr<TrickOrTreatTrollRenderObject::State> TrickOrTreatTrollRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void TrickOrTreatTrollRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    InitFromItemData(*this, {.frames = true, .flags = true});
}

void TrickOrTreatTrollRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // At 1000 ms this is 5 % 2 = 1, at 1200 ms it is 0.
    const uint32_t step = (ItemClock::Now() / kTrollPeriodMs) % 2;
    const bool walking = d->m_onGround && std::fabs(d->m_velocity.x) >= 0.1f;
    // Screen y grows downward, so a positive y velocity means falling; a rising avatar keeps row 0
    // unless it punches.
    const bool falling = !d->m_onGround && d->m_velocity.y >= 0.1f;
    int32_t row = 0;
    // The order matters: walking and falling win over a punch, which gets rows 2 and 3 only when
    // neither applies.
    if (walking)
        row = static_cast<int32_t>(step);
    else if (falling)
        row = 1;
    else if (d->m_animState == kAnimPunch)
        row = static_cast<int32_t>(step) + 2;
    GetState(d)->m_motionRow = row;
}

void TrickOrTreatTrollRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t,
                                               uint32_t clothes, bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || (d->GetWornObjectFlags() & kTrollHidingWornFlag) || d->IsInvisible())
        return;
    const CL_Vec2<float> s = d->m_scale;
    const CL_Vec2<float> o = d->SumRenderObjectOffsets();
    const float px = x - s.x * o.x;
    const float py = y - s.y * o.y + 8.0f * s.y - legOffset;
    const float m = facingLeft ? -1.0f : 1.0f;
    // Rows 0 to 3 become cell columns 2 to 5.
    const int32_t column = GetState(d)->m_motionRow + 2;
    // Facing left swaps the offsets, -16 and 16 becoming 16 and -16, so the mirrored halves still
    // join. A textureY of 1 selects cells 2 and 3 of the column.
    for (int32_t i = 0; i < 2; ++i) {
        // The two 32-pixel halves, 16 pixels either side of the centre.
        DrawItemCell(*this, m_pSurface, {column, i + 2 * static_cast<int32_t>(m_pItemInfo->textureY)},
                     {px + (32.0f * static_cast<float>(i) - 16.0f) * m * s.x, py},
                     {.size = s, .color = clothes, .mirror = facingLeft});
    }
}
