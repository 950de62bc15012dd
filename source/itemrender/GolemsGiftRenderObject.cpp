/*
 * Draws the feet sprites and five floating pieces of a foot item and runs its particle effects,
 * with the look chosen by the avatar's element state bits. Init loads the piece sheet and fills
 * the cell lists, and Update repeats it while the sheet is missing. UpdateEffects, OnUnequip and
 * OnPunch store the avatar that RenderFeet and RenderBehind then read. OnPunch advances a piece
 * counter in the per-avatar State, and RenderBehind turns that counter into a fade of the piece
 * just fired. Below server protocol 100 nothing is loaded or drawn.
 */
#include "itemrender/GolemsGiftRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleWorld.h"

#include "engine/core/Alignment.h"

#include <algorithm>
#include <iterator>

namespace {

// Needs ground contact as well as horizontal speed, so a jump or fall leaves no trail.
bool GolemMoving(const AvatarRenderData& d) { return d.m_onGround && d.m_velocity.x != 0.0f; }

}  // namespace

namespace {

constexpr int32_t kGolemItem = 10044;
constexpr int32_t kGolemFirstProtocol = 100;
constexpr uint16_t kGolemRaptorPants = 6294;
constexpr uint32_t kGolemPiecesBob = 1500;
constexpr uint32_t kGolemFiringPunch = 166;

// An element of the gift, in precedence order: its state bit, feet column, piece cells, aura, and
// the trail's value and cell.
struct GolemElement {
    uint32_t stateBit;
    int32_t feetColumn;
    std::array<ItemCell, GolemsGiftRenderObject::kPieceCount> pieces;
    int32_t aura;
    float trailValue;
    ItemCell trailCell;
};
// Order matters twice: GolemElementOf returns the first match, so flags 0x40 and 0x80 together
// give the 0x40 row, and Init and SelectFrames address the rows by index. Moving a row means
// changing both of them.
constexpr GolemElement kGolemElements[] = {
    {0x40, 0, {{{0, 11}, {1, 11}, {2, 11}, {0, 11}, {2, 11}}}, 460, 1.0f, {3, 11}},
    {0x80, 1, {{{7, 11}, {8, 11}, {9, 11}, {7, 11}, {9, 11}}}, 462, 2.0f, {10, 11}},
    {0x100, 2, {{{5, 10}, {6, 10}, {7, 10}, {5, 10}, {7, 10}}}, 461, 4.0f, {8, 10}},
};
constexpr int32_t kGolemTrailEffect = 464;
// Subtracted from the anchor, so positive x lies to the left and positive y above: {30, 12} is 30
// left and 12 up, {0, 56} straight overhead. The facing direction does not mirror them.
constexpr CL_Vec2<float> kGolemPieceOffsets[] = {{30, 12}, {30, 36}, {0, 56}, {-30, 36}, {-30, 12}};
// Seated, the pieces gather around the seat point moved left: 2 facing left, 10 facing right.
constexpr float kGolemSeatShiftLeft = 2.0f;
constexpr float kGolemSeatShiftRight = 10.0f;

bool GolemActive() { return GetAvatarHost().GetServerProtocol() >= kGolemFirstProtocol; }

// Returns a pointer into the static table, or null when none of the three bits is set.
// SelectFrames depends on that identity when it compares addresses.
const GolemElement* GolemElementOf(const AvatarRenderData& d)
{
    for (const GolemElement& element : kGolemElements) {
        if (d.m_stateFlags & element.stateBit)
            return &element;
    }
    return nullptr;
}

}  // namespace

GolemsGiftRenderObject::GolemsGiftRenderObject()
{
    // Set here as well as in Init, because Init returns before its own assignments when the
    // protocol is too low, and GetState needs the id as its key.
    m_itemId = kGolemItem;
    m_clothingSlot = kSlotFeet;
    Init();
}

std::shared_ptr<GolemsGiftRenderObject::State> GolemsGiftRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

SurfaceAnim* GolemsGiftRenderObject::FeetSheet() const
{
    // Asked of the world being drawn each time: a sheet kept from another world would be gone.
    ParticleManager* particles = ItemParticles();
    return particles ? particles->GetWorld().GetItemSurface(kGolemItem, false) : nullptr;
}

void GolemsGiftRenderObject::Init()
{
    if (!GolemActive())
        return;
    m_itemId = kGolemItem;
    m_clothingSlot = kSlotFeet;
    m_pItemInfo = FindAvatarItem(kGolemItem);
    m_pPieceSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
    // The lists stay empty without a sheet; RenderBehind checks their sizes for that reason.
    if (!m_pPieceSurface)
        return;
    const auto fill = [](std::vector<ItemCell>& list, const GolemElement& element) {
        // assign replaces the contents, so running Init again cannot double the lists.
        list.assign(element.pieces.begin(), element.pieces.end());
    };
    fill(m_frames40, kGolemElements[0]);
    fill(m_frames80, kGolemElements[1]);
    fill(m_frames100, kGolemElements[2]);
    m_pieceOffsets.assign(std::begin(kGolemPieceOffsets), std::end(kGolemPieceOffsets));
}

void GolemsGiftRenderObject::Update()
{
    // Covers both reasons for an early exit from Init: a protocol still below 100 at construction
    // and a sheet that failed to load.
    if (GolemActive() && !m_pPieceSurface)
        Init();
}

// Never null: without an element it falls back to m_frames40, the same list the first element
// uses, so RenderBehind can dereference the result directly.
const std::vector<ItemCell>* GolemsGiftRenderObject::SelectFrames(const AvatarRenderData& d) const
{
    const GolemElement* element = GolemElementOf(d);
    if (element == &kGolemElements[1])
        return &m_frames80;
    return element == &kGolemElements[2] ? &m_frames100 : &m_frames40;
}

// The row returned here is a logical one. RenderFeet doubles it, since each logical row holds a
// front leg row and a back leg row.
ItemCell GolemsGiftRenderObject::SelectFeetCell(const AvatarRenderData& d) const
{
    if (const GolemElement* element = GolemElementOf(d))
        return {element->feetColumn, 0};
    return m_pItemInfo ? ItemCell{m_pItemInfo->textureX, m_pItemInfo->textureY} : ItemCell{};
}

void GolemsGiftRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || !GolemActive())
        return;
    const GolemElement* element = GolemElementOf(*d);
    // The aura needs an element and a visible body; losing either one takes the same path as
    // taking the item off, which stops the emitter.
    if (!element || d->IsBodyHiddenByFeetItem(true) || IsItemHidden(*d, kHidePlainForm | kHideSleeping)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& feet = GetParticles();
    EnsureEmitter(feet, element->aura, d->m_pos + d->m_renderOffset, 0.0f);
    // Position and scale are written again on each call so that a running aura follows the avatar
    // and its size.
    feet.m_vars.m_pos = d->m_pos + d->m_renderOffset;
    feet.m_vars.m_scale = d->m_scale;
    if (!GolemMoving(*d))
        return;
    // The burst may yield no emitter, so the trail cell is set only on a non-null result.
    if (ParticleEmitter* trail = StartBurst(EmitterOwnerFor(*d), kGolemTrailEffect, d->m_pos, element->trailValue))
        trail->m_vars.m_cell = element->trailCell;
}

void GolemsGiftRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && GolemActive())
        StopEmitter(GetParticles());
}

void GolemsGiftRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float>, CL_Rect<float>, uint32_t, bool&)
{
    m_pAvatarRenderData = d;
    if (!d || !GolemActive())
        return;
    // The reference outlives the returned shared_ptr, so it relies on the avatar holding its own
    // share of the state.
    State& state = *GetState(d);
    // Wraps from 4 back to 0. RenderBehind steps one back to find the fired piece, so the two must
    // use the same piece count.
    state.m_golemNextPiece = (state.m_golemNextPiece + 1) % kPieceCount;
}

void GolemsGiftRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                        bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // Besides a missing avatar or an old protocol, worn-object flag 0x1, invisibility and one
    // particular pair of pants suppress the feet.
    if (!d || !GolemActive() || (d->GetWornObjectFlags() & 0x1) || d->IsInvisible() ||
        d->GetClothes(true)[kSlotPants] == kGolemRaptorPants)
        return;
    const ItemCell cell = SelectFeetCell(*d);
    const CL_Vec2<float> sum = d->SumRenderObjectOffsets();
    const CL_Vec2<float> at{x - d->m_scale.x * sum.x, y - d->m_scale.y * sum.y};
    const CellDraw how{.size = m_scale, .alignment = kAlignBottomCenter, .color = clothes, .mirror = facingLeft};
    SurfaceAnim* feet = FeetSheet();
    // The back leg comes first so that the front leg covers it. A cell of {1, 0} draws {1, 1} for
    // the back leg and {1, 0} for the front one, each moved by its own leg offset.
    DrawItemCell(*this, feet, {cell.x, 2 * cell.y + 1}, {at.x, at.y + d->m_backLegOffset * m_scale.x}, how);
    DrawItemCell(*this, feet, {cell.x, 2 * cell.y}, {at.x, at.y + d->m_frontLegOffset * m_scale.x}, how);
}

void GolemsGiftRenderObject::RenderBehind(float, float, uint32_t passColor)
{
    // The pieces are placed from the avatar's own position, not from the coordinates passed in. A
    // pass with a nonzero colour that is not opaque is skipped.
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !GolemActive() || d->IsBodyHiddenByFeetItem(true) || IsItemHidden(*d, kHideSleeping | kHidePlainForm) ||
        (passColor != 0 && !ItemColor::IsOpaque(passColor)))
        return;
    // The sheet is asked for at each draw: other items may cut the same file on another grid.
    m_pPieceSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
    const std::vector<ItemCell>& cells = *SelectFrames(*d);
    if (!m_pPieceSurface)
        return;
    if (cells.size() < kPieceCount || m_pieceOffsets.size() < kPieceCount)
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    CL_Vec2<float> anchor = d->m_pos;
    if (d->m_isSeated && d->m_pNetAvatar) {
        anchor = d->GetSeatPosition();
        anchor.x -= facingLeft ? kGolemSeatShiftLeft : kGolemSeatShiftRight;
    }
    State& state = *GetState(d);
    const bool fired = d->m_animState == kAnimPunch && d->m_punchEffectId == kGolemFiringPunch;
    // Undoes the step made in OnPunch: a counter of 1 means piece 0 was fired, and a counter of 0
    // means the wrap happened and it was piece 4.
    const int32_t justFired = state.m_golemNextPiece > 0 ? state.m_golemNextPiece - 1 : kPieceCount - 1;
    const float seconds = static_cast<float>(ItemClock::SystemTick()) / 1000.0f;
    const float bob = ItemClock::PulseSystem(kGolemPiecesBob);
    const ScopedBlendMode alphaBlend(m_pPieceSurface, 0);
    for (int32_t i = 0; i < kPieceCount; ++i) {
        // State indices run against the drawing order: fired piece 0 is drawn at i = 4, the low
        // right position, and piece 4 at i = 0, the low left one.
        const int32_t k = kPieceCount - i - 1;
        const CL_Vec2<float> offset = m_pieceOffsets[static_cast<size_t>(i)];
        // Odd pieces bob twice as far as even ones, so they don't move as one block. At scale 1
        // and a bob of 1, piece 1 sits 38 above the anchor instead of 36.
        const CL_Vec2<float> at{anchor.x - m_scale.x * offset.x,
                                anchor.y - (bob * (i % 2 == 0 ? 1.0f : 2.0f) + offset.y) * m_scale.y};
        float& start = state.m_golemPieceFadeStart[static_cast<size_t>(k)];
        uint8_t& alpha = state.m_golemPieceAlpha[static_cast<size_t>(k)];
        // The start is renewed on each draw while the firing punch lasts, which holds the piece at
        // alpha 0; it begins to return once the punch ends or the counter moves on.
        if (fired && k == justFired)
            start = seconds;
        if (start >= 0.0f) {
            // A piece returns over one second: 0.5 s after the start gives 127.5, stored as 127.
            // The lower clamp keeps a negative value out of the cast to uint8_t.
            const float shown = std::max(0.0f, (seconds - start) * 255.0f);
            alpha = shown >= 255.0f ? 255 : static_cast<uint8_t>(shown);
            // A negative start marks the fade as finished; the alpha stays at 255 until the next
            // shot.
            if (shown >= 255.0f)
                start = -1.0f;
        }
        // Pieces 3 and 4 reuse the cells of pieces 0 and 2, so flipping one and mirroring the
        // other is what sets them apart.
        DrawItemCell(*this, m_pPieceSurface, cells[static_cast<size_t>(i)], at,
                     {.size = m_scale, .alignment = kAlignCenter, .color = ItemColor::WhiteWithAlpha(alpha),
                      .mirror = i == 4, .flipY = i == 3});
    }
}
