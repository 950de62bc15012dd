/*
 * Draws an animated octopus behind the avatar and a matching piece in front of it, and emits ink
 * while the avatar punches. RenderBehind and RenderFront each pick a cell from the same motion
 * tests and hand it to DrawOcto, which applies the seat anchor, colour and mirroring. Update runs
 * a timer stored on the avatar and calls ShootInk when it has run long enough.
 */
#include "itemrender/GregTheOctopusRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int32_t kOctoItem = 9732;
constexpr int32_t kOctoInkEffect = 399;
constexpr float kOctoInkSeconds = 0.25f;
constexpr uint32_t kOctoFrameMs = 200;
constexpr int32_t kOctoDarkSeat = 1604;
constexpr uint32_t kOctoPlainColor = 0x00FF00FF;
constexpr uint32_t kOctoDarkColor = 0x000000FF;
// Twelve frames against the four used by RenderBehind, on the same tick and frame time, keep both
// drawings in step: three rounds of four, with one frame of the last round replaced. A length that
// is not a multiple of 4 would let them drift apart.
constexpr ItemCell kOctoIdleFrames[] = {{18, 20}, {19, 20}, {20, 20}, {21, 20}, {18, 20}, {19, 20},
                                        {20, 20}, {21, 20}, {18, 20}, {19, 20}, {18, 21}, {21, 20}};

// False as well when there is no seat tile, so it can be asked of a standing avatar.
bool OnDarkSeat(const AvatarRenderData& d)
{
    const Tile* seat = SeatTile(d);
    return seat && seat->GetVisibleForeground() == kOctoDarkSeat;
}

}  // namespace

GregTheOctopusRenderObject::GregTheOctopusRenderObject() { Init(); }

void GregTheOctopusRenderObject::Init()
{
    m_itemId = kOctoItem;
    m_clothingSlot = kSlotBack;
    m_pOctoSurface = LoadItemSheet("game/sf_goct.hxtex");
    m_pCosmeticsSurface = LoadItemSheet("game/player_cosmetics1.hxtex");
    // Without this sheet the idle list stays empty, which RenderFront treats as having no idle
    // cell.
    if (!m_pCosmeticsSurface)
        return;
    m_idleFrames.assign(std::begin(kOctoIdleFrames), std::end(kOctoIdleFrames));
}

void GregTheOctopusRenderObject::DrawOcto(SurfaceAnim* surface, ItemCell cell, CL_Vec2<float> offset, float x,
                                          float y)
{
    // Dereferenced unchecked: both callers have already returned on a null avatar.
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Vec2<float> p = SeatAnchor(d, {x, y});
    uint32_t color = 0xFFFFFFFF;
    if (IsPlainForm(d))
        color = kOctoPlainColor;
    // Tested after the plain form so that the dark seat colour wins when both apply.
    if (OnDarkSeat(d))
        color = kOctoDarkColor;
    const bool facingLeft = d.m_facingLeft != 0;
    DrawItemCell(*this, surface, cell,
                 {p.x + (facingLeft ? -offset.x : offset.x) * m_scale.x, p.y + offset.y * m_scale.y},
                 {.size = m_scale, .alignment = 1, .color = color, .mirror = facingLeft});
}

void GregTheOctopusRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsSleepingOnListedItem() || tint != 0)
        return;
    // Negative values lift the octopus: 8 when not seated, 26 on the dark seat, 32 on other seats.
    const float lift = !d->m_isSeated ? -8.0f : OnDarkSeat(*d) ? -26.0f : -32.0f;
    ItemCell cell{static_cast<int32_t>(CycleIndex(ItemClock::GameTick(), kOctoFrameMs, 4)), 0};
    // A punch takes precedence over vertical motion; negative y speed means rising. RenderFront
    // must keep the same order or the two halves would show different poses.
    if (d->m_animState == kAnimPunch)
        cell = {0, 2};
    else if (d->m_velocity.y < 0.0f)
        cell = {3, 1};
    else if (d->m_velocity.y > 0.0f)
        cell = {2, 1};
    DrawOcto(m_pOctoSurface, cell, {0.0f, lift}, x, y);
}

void GregTheOctopusRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsSleepingOnListedItem() || tint != 0)
        return;
    const ItemCell* cell = m_idleFrames.empty() ? nullptr
                                                : &m_idleFrames[CycleIndex(ItemClock::GameTick(), kOctoFrameMs,
                                                                           m_idleFrames.size())];
    ItemCell moving{};
    if (d->m_animState == kAnimPunch)
        moving = {24, 20};
    else if (d->m_velocity.y < 0.0f)
        moving = {22, 20};
    else if (d->m_velocity.y > 0.0f)
        moving = {23, 20};
    // A default cell stands for no motion here, so that value cannot serve as a motion cell. The
    // pointer to this local is used before the function returns.
    if (moving != ItemCell{})
        cell = &moving;
    if (cell)
        DrawOcto(m_pCosmeticsSurface, *cell, {0.0f, -16.0f}, x, y);
}

void GregTheOctopusRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState != kAnimPunch || IsPlainForm(*d))
        return;
    // Checked before adding, so at 0.1 s per update the timer reaches 0.3 on the third call and
    // the ink comes on the fourth. The timer is not reset when a punch ends, so the next punch
    // resumes from the remainder.
    if (d->m_gregTheOctopusValue > kOctoInkSeconds) {
        ShootInk();
        d->m_gregTheOctopusValue = 0.0f;
    } else {
        d->m_gregTheOctopusValue += ItemClock::DeltaSeconds();
    }
}

void GregTheOctopusRenderObject::ShootInk()
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    // Truncated to whole coordinates before the seat anchor is applied.
    const CL_Vec2<float> base = SeatAnchor(d, {std::trunc(d.m_pos.x), std::trunc(d.m_pos.y)});
    // The ink starts 4 units behind the avatar: to the right when it faces left.
    const float side = d.m_facingLeft ? 4.0f : -4.0f;
    if (ParticleEmitter* ink = StartBurst(EmitterOwnerFor(d), kOctoInkEffect,
                                          {base.x + side * m_scale.x, base.y - 16.0f * m_scale.y}, 0.0f)) {
        ink->m_vars.m_cell = {3, 7};
        ink->m_vars.m_targetPos = d.m_targetPos;
    }
}
