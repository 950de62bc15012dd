// The default item visual; see GenericAvatarRenderObject.h.
#include "avatar/GenericAvatarRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Log.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/OutsideNumberReads.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// More cells a side than any sheet has (a texture of 16384 pixels, the largest a renderer takes, in
// cells of 4), and far from the int's ends, so that the cell beside one a layer draws (x + 1) never
// overflows; what a sheet holds is known only at the draw, which holds a cell to it (OnSheet).
constexpr int32_t kLargestFrameCell = 4095;

// A decimal integer at the start of `text` (optional sign, then digits), held to a cell number
// (0 to kLargestFrameCell); no digits read as 0. Sets `held` when the text's number lies outside.
int32_t LeadingFrameNumber(std::string_view text, bool& held, const NumberSource& source)
{
    NoteOutsideNumberRead(source);
    int64_t value = 0;
    const char* first = text.data();
    // from_chars takes a minus sign but no plus sign, so a plus is stepped over by hand.
    if (!text.empty() && text.front() == '+')
        ++first;
    const char* last = text.data() + text.size();
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range)
        value = first != last && *first == '-' ? -1 : int64_t{kLargestFrameCell} + 1;
    const int64_t cell = std::clamp<int64_t>(value, 0, kLargestFrameCell);
    // `held` goes from false to true and never back, so one flag can serve all the numbers of a
    // list. "5000" gives 4095 and sets it; "12" gives 12 and leaves it as it was.
    held = held || cell != value;
    return static_cast<int32_t>(cell);
}

// The index of a sine ping-pong over `count` cells of `period` ms each, never `count` itself.
int32_t PingPongIndex(uint32_t period, size_t count, uint32_t gameTick)
{
    // One full swing lasts as long as all the cells together, less 1 ms. A period of 1 with a
    // single cell would make that 0, which NonZeroPeriod catches.
    const uint32_t cycle = NonZeroPeriod(period * static_cast<uint32_t>(count) - 1);
    const float s = SinPulse(cycle, gameTick);
    const int32_t n = static_cast<int32_t>(count);
    // Maps the sine from -1..1 to 0..count. With 4 cells, -1 gives 0, 0 gives 2, and the peak of 1
    // gives 4, which the return line brings back to 3.
    const int32_t index = static_cast<int32_t>((s * 0.5f + 0.5f) * static_cast<float>(n));
    return index >= n ? n - 1 : index;
}

}  // namespace

// Adds to `cells` without clearing it, so a second call for the same list extends it. The warning
// is logged after the whole text is read, however many of its numbers were held.
void AppendFrameCells(std::string_view text, std::vector<CL_Vec2<int32_t>>& cells)
{
    bool held = false;
    const NumberSource column("column");
    const NumberSource row("row");
    ForEachFramePiece(text, [&](std::string_view piece) {
        const size_t comma = piece.find(',');
        // A piece without a second number is a cell in row 0.
        const int32_t y = comma == std::string_view::npos ? 0 : LeadingFrameNumber(piece.substr(comma + 1), held, row);
        // The whole piece can be passed for the column because the number ends at the comma: "3,2"
        // reads as column 3, and the row 2 was taken from after the comma above.
        cells.push_back({LeadingFrameNumber(piece, held, column), y});
    });
    if (held) {
        // Some item classes read their lists again as they draw: said once for each text.
        static std::string lastHeld;
        if (text != lastHeld) {
            lastHeld = text;
            LogMessage("An item's frame list %s names cells no sheet has: held to 0 to %d",
                       ServerTextForLog(text).c_str(), kLargestFrameCell);
        }
    }
}

CL_Vec2<int32_t> GenericAvatarRenderObject::OnSheet(const CL_Vec2<int32_t>& cell) const
{
    // Without a loaded sheet there is no size to hold the cell to, so it goes back unchanged.
    if (!m_holdCellsToSheet || !m_pSurface)
        return cell;
    // A sheet smaller than its cells still draws its first one.
    const int32_t columns = std::max(m_pSurface->GetFramesX(), 1);
    // The floor of 1 also keeps the upper bounds of the clamp at 0 or more; std::clamp is
    // undefined when the upper bound is below the lower one.
    const int32_t rows = std::max(m_pSurface->GetFramesY(), 1);
    // On a sheet of 8 by 4 cells, the cell 9,2 becomes 7,2: each axis is held by itself.
    const CL_Vec2<int32_t> held{std::clamp(cell.x, 0, columns - 1), std::clamp(cell.y, 0, rows - 1)};
    if (held != cell && !m_offSheetSaid) {
        // Drawn every frame: said once for each object, which the registry makes once for each item.
        m_offSheetSaid = true;
        LogMessage("Item %d: the cell %d,%d of its frame list lies beyond its sheet of %d by %d cells: "
                   "drawn as %d,%d",
                   m_itemId, cell.x, cell.y, columns, rows, held.x, held.y);
    }
    return held;
}

void GenericAvatarRenderObject::SetFrames(std::string_view text) { AppendFrameCells(text, m_frames); }

void GenericAvatarRenderObject::SetSecondaryFrames(std::string_view text) { AppendFrameCells(text, m_secondFrames); }

void GenericAvatarRenderObject::Init()
{
    // Objects the registry builds from their default constructor learn their id only after it.
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    // Needs the item record found above, so the lookup has to come first.
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    // A still item without a list of its own shows the cell named in its item record. The empty
    // test keeps a repeated Init from adding that cell again. An animated item with an empty list
    // gets no cell here, and the layers that need a current cell then draw nothing.
    if (!(m_flags & kGenericAnimateFrames) && m_pItemInfo && m_frames.empty())
        m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
}

void GenericAvatarRenderObject::Update()
{
    // Init is tried again on each update until the sheet is there, so an object whose sheet
    // arrives late starts to draw by itself.
    if (!m_pSurface)
        Init();
    const AvatarHost& host = GetAvatarHost();
    const uint32_t now = host.GetNowTick();
    // The period is a divisor below, so a zero must not get through.
    const uint32_t period = NonZeroPeriod(m_framePeriod);
    if (m_flags & kGenericAnimateFrames) {
        // Taken from the list once, while the count is still 0. Cells added to m_frames after that
        // do not lengthen the plain loop, though the ping-pong reads the list size each time.
        if (m_frameCount == 0)
            m_frameCount = static_cast<uint32_t>(m_frames.size());
        const bool gliding = m_pAvatarRenderData && m_pAvatarRenderData->m_itemGlideUsed;
        // The order decides: an item that animates while gliding rests on frame 0 when not
        // gliding, even if it also has the ping-pong flag. The plain loop comes last: with a
        // period of 100 and 4 frames, tick 1350 gives 13 % 4, frame 1.
        if ((m_flags & kGenericAnimateWhileGliding) && !gliding)
            m_frame = 0;
        else if ((m_flags & kGenericPingPong) && !m_frames.empty())
            m_frame = PingPongIndex(period, m_frames.size(), host.GetGameTick());
        else if (m_frameCount > 0)
            m_frame = static_cast<int32_t>((now / period) % m_frameCount);
    }
    // The second layer shares the period of the first but has its own ping-pong flag and takes no
    // notice of gliding.
    if ((m_flags & kGenericAnimateSecond) && !m_secondFrames.empty()) {
        if (m_flags & kGenericPingPongSecond)
            m_secondFrame = PingPongIndex(period, m_secondFrames.size(), host.GetGameTick());
        else
            m_secondFrame = static_cast<int32_t>((now / period) % m_secondFrames.size());
    }
    if (m_flags & (kGenericRainbow | kGenericRainbowSecond)) {
        // Computed once, so both layers show the same colour when both flags are set. It
        // overwrites m_color or m_secondColor, so a colour set by hand on such an item lasts until
        // the next update.
        const uint32_t rainbow = ComputeRainbowColor(10);
        if (m_flags & kGenericRainbow)
            m_color = rainbow;
        if (m_flags & kGenericRainbowSecond)
            m_secondColor = rainbow;
    }
}

const CL_Vec2<int32_t>* GenericAvatarRenderObject::CurrentCell() const
{
    // m_frame may lie outside the list, for instance while the list is empty; null then tells the
    // caller there is no cell. The pointer leads into m_frames and is valid until that list
    // changes.
    if (m_frame < 0 || static_cast<size_t>(m_frame) >= m_frames.size())
        return nullptr;
    return &m_frames[static_cast<size_t>(m_frame)];
}

const CL_Vec2<int32_t>* GenericAvatarRenderObject::CurrentSecondCell() const
{
    if (m_secondFrame < 0 || static_cast<size_t>(m_secondFrame) >= m_secondFrames.size())
        return nullptr;
    return &m_secondFrames[static_cast<size_t>(m_secondFrame)];
}

const CL_Vec2<int32_t>* GenericAvatarRenderObject::HeldCurrentCell() const
{
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!cell)
        return nullptr;
    // The result is a pointer to this one member, so a second call overwrites what an earlier
    // caller still points at. Copy the cell if it has to outlive the next call.
    m_heldCell = OnSheet(*cell);
    return &m_heldCell;
}

const CL_Vec2<int32_t>* GenericAvatarRenderObject::HeldCurrentSecondCell() const
{
    const CL_Vec2<int32_t>* cell = CurrentSecondCell();
    if (!cell)
        return nullptr;
    // Kept apart from m_heldCell so that a method can hold the first and the second cell at the
    // same time, as RenderFace and RenderShirt do.
    m_heldSecondCell = OnSheet(*cell);
    return &m_heldSecondCell;
}

void GenericAvatarRenderObject::DrawCell(const CL_Vec2<int32_t>& cell, CL_Vec2<float> pos, uint32_t color,
                                         bool facingLeft, uint32_t alignment)
{
    if (m_pAvatarRenderer)
        m_pAvatarRenderer->DrawFrame(m_pSurface, cell.x, cell.y, pos, m_scale, alignment, color, 0.0f, {},
                                     facingLeft);
}

uint32_t GenericAvatarRenderObject::GlowColor() const
{
    // The lowest byte is fixed at 0x7F and the three above it are a quarter of those in m_color:
    // 0xFFFFFFFF gives 0x3F3F3F7F. Each byte is divided by itself, so nothing spills into its
    // neighbour.
    uint32_t glow = 0x7F;
    for (int shift = 8; shift <= 24; shift += 8)
        glow |= (((m_color >> shift) & 0xFF) / 4) << shift;
    return glow;
}

CL_Vec2<float> GenericAvatarRenderObject::BodyGlowAnchor(float x, float y, bool facingLeft) const
{
    const float f = facingLeft ? 1.0f : 0.0f;
    // At scale 1, the point 100,50 gives 93,36 facing right and 107,36 facing left.
    return {x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y};
}

void GenericAvatarRenderObject::DrawGlow(const CL_Vec2<int32_t>& cell, CL_Vec2<float> anchor, uint32_t color,
                                         bool facingLeft, uint32_t alignment, float rotation, CL_Vec2<float> pivot)
{
    // The glow flag is tested here, so the layer methods call this without asking whether the item
    // glows. They call it before they draw the cell, which puts the glow behind it.
    if (!(m_flags & kGenericGlow) || !m_pSurface || !m_pAvatarRenderer)
        return;
    // Blending and smoothing belong to the sheet, not to one draw. They have to be set back below,
    // or later draws from the same sheet would come out as glow; a return between the two places
    // would break that.
    m_pSurface->SetBlendingMode(1);
    m_pSurface->SetSmoothing(true);
    // Between 0 and 0.0625, so the glow breathes from the item's own size to a sixteenth more.
    const float p = (SinPulse(1000, GetAvatarHost().GetGameTick()) * 0.5f + 0.5f) * 0.0625f;
    const CL_Vec2<float> glowScale = m_scale + p;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float a = static_cast<float>(quarter) * 3.1415927f * 0.5f;
        // The four quarter turns give the offsets 0.5,0.5 then -0.5,0.5 then -0.5,-0.5 then
        // 0.5,-0.5, so the copies spread half a pixel to each corner around the anchor.
        const CL_Vec2<float> offset{(std::cos(a) - std::sin(a)) * 0.5f, (std::sin(a) + std::cos(a)) * 0.5f};
        m_pAvatarRenderer->DrawFrame(m_pSurface, cell.x, cell.y, anchor + offset, glowScale, alignment, color,
                                     rotation, pivot, facingLeft);
    }
    // These are fixed values, not the ones found on entry: a sheet leaves here in mode 2 without
    // smoothing whatever it had before.
    m_pSurface->SetBlendingMode(2);
    m_pSurface->SetSmoothing(false);
}

bool GenericAvatarRenderObject::IsServedAvatarPunching() const
{
    // True implies that m_pAvatarRenderData is set, and DrawArmForItem relies on that when it
    // reads the punch effect.
    return m_pAvatarRenderData && m_pAvatarRenderData->m_animState == 4;
}

void GenericAvatarRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const CL_Vec2<int32_t>* cell = HeldCurrentCell();
    if (!cell)
        return;
    const int passes = (m_flags & kGenericBackTwice) ? 2 : 1;
    // The pair floats about 20 to the left and 26 above the given point. The two sines have
    // different periods, 1800 and 1000, so the drift does not simply run back and forth on one
    // line.
    if (passes == 2) {
        const AvatarHost& host = GetAvatarHost();
        x -= (2.0f * SinPulse(1800, host.GetSystemTick()) + 20.0f) * m_scale.x;
        y -= (4.0f * SinPulse(1000, host.GetSystemTick()) + 26.0f) * m_scale.y;
    }
    for (int pass = 0; pass < passes; ++pass) {
        // The second copy goes 35 to the right of the first, about 15 right of the given point.
        // Facing mirrors the picture but not these positions.
        if (pass == 1)
            x += 35.0f * m_scale.x;
        DrawFrame(x, y, item, clothes, facingLeft, *cell);
    }
}

void GenericAvatarRenderObject::DrawFrame(float x, float y, int32_t, uint32_t clothes, bool facingLeft,
                                          const CL_Vec2<int32_t>& cell)
{
    if (!m_pItemInfo || !m_pSurface || !m_pAvatarRenderer || !m_pAvatarRenderData)
        return;
    // The rainbow is applied to the clothes colour first, and Override then gets the result
    // together with the avatar's state.
    uint32_t c = LayerColor::Override(*m_pAvatarRenderData, LayerColor::Rainbow(m_pItemInfo, clothes));
    c = LayerColor::TwoColorBase(m_pItemInfo, m_pAvatarRenderer->m_clothesColor, c);
    const uint32_t reference = m_pAvatarRenderer->m_clothesColor;
    // The glow depends on the renderer's clothes colour, not on the final `c`: it is left out when
    // that colour is neither 0 nor opaque.
    if (reference == 0 || LayerColor::IsOpaque(reference))
        DrawGlow(cell, BodyGlowAnchor(x, y, facingLeft), CombineColors(c, GlowColor(), 1.0f), facingLeft, 5, 0.0f,
                 {0.0f, 1.0f});
    DrawCell(cell, {x, y}, c, facingLeft);
}

void GenericAvatarRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (const CL_Vec2<int32_t>* cell = HeldCurrentCell())
        DrawBodyLayerItem(x, y, item, clothes, facingLeft, *cell);
}

void GenericAvatarRenderObject::DrawBodyLayerItem(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                                  const CL_Vec2<int32_t>& cell)
{
    // Only items drawn in front of the body (item flag 0x2000) have a front part.
    const ItemInfo* record = FindAvatarItem(item);
    // The record comes from the `item` argument, not from m_pItemInfo. The renderer needs no test
    // here because DrawGlow and DrawCell each make their own.
    if (!record || !(record->flags & 0x2000) || !m_pSurface || !m_pAvatarRenderData)
        return;
    const uint32_t c = LayerColor::Override(*m_pAvatarRenderData, LayerColor::Rainbow(record, clothes));
    // Unlike DrawFrame, this tests the final colour, so an override that makes the item
    // translucent also takes its glow away.
    if (c == 0 || LayerColor::IsOpaque(c))
        DrawGlow(cell, BodyGlowAnchor(x, y, facingLeft), CombineColors(c, GlowColor(), 1.0f), facingLeft, 5, 0.0f,
                 {0.0f, 1.0f});
    DrawCell(cell, {x, y}, c, facingLeft);
}

void StartTileEffect(Tile* tile, int32_t effectType, EmitterOwner owner)
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!tile || !particles)
        return;
    // Read once and captured by value, so the callback below does not touch the tile.
    const CL_Vec2<float> centre = tile->GetCenterPos();
    EmitterHandle handle = MakeEmitterHandle(effectType);
    particles->SetEmitterActive(handle, true, centre, owner);
    // Writes the position into the emitter's own variables as well, after the emitter has been
    // switched on.
    particles->ApplyEmitterVars(handle, [centre](ParticleEmitterVars& vars) { vars.m_pos = centre; });
}

float SinPulseWithPhase(int32_t period, uint32_t phase)
{
    // A period of 0 or less becomes 1; a negative one cast to unsigned would turn into a huge
    // period. The phase is added to the tick, so calls with different phases swing out of step.
    return SinPulse(static_cast<uint32_t>(std::max(1, period)), GetAvatarHost().GetNowTick() + phase);
}

void GenericAvatarRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool, bool)
{
    const CL_Vec2<int32_t>* cell = HeldCurrentCell();
    if (!cell || !m_pItemInfo || !m_pAvatarRenderer || !m_pAvatarRenderData)
        return;
    uint32_t c = (m_flags & kGenericRainbow) ? CombineColors(m_color, clothes, 1.0f) : clothes;
    // Body form comes before Override and the two-colour base after both, so each step works on
    // the colour the one before it made.
    c = LayerColor::Override(*m_pAvatarRenderData, LayerColor::BodyForm(m_pAvatarRenderer->m_bodyForm, c));
    c = LayerColor::TwoColorBase(m_pItemInfo, c, c);
    const uint32_t reference = m_pAvatarRenderer->m_clothesColor;
    // The glow sits on the draw point itself with alignment 2, not on the body anchor that the
    // back layers use.
    if (reference == 0 || LayerColor::IsOpaque(reference))
        DrawGlow(*cell, {x, y}, CombineColors(c, GlowColor(), 1.0f), facingLeft, 2, 0.0f, {0.0f, 1.0f});
    DrawCell(*cell, {x, y}, c, facingLeft);
}

void GenericAvatarRenderObject::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const CL_Vec2<int32_t>* cell = HeldCurrentCell();
    if (!cell || !m_pAvatarRenderer || !m_pAvatarRenderData)
        return;
    // Raises the main cell and its overlay, but not the second layer, which is drawn at the plain
    // y below.
    const float raisedY = (m_flags & kGenericFaceRaised) ? y - 16.0f * m_scale.y : y;
    uint32_t c = (m_flags & kGenericRainbow) ? CombineColors(m_color, clothes, 1.0f) : clothes;
    // The skin colour replaces `c` outright, so the clothes colour and the rainbow have no effect
    // on such an item.
    if (GetItemVisualKind(m_pItemInfo) == 14 || (m_flags & kGenericSkinColored))
        c = m_pAvatarRenderer->m_skinColor;
    DrawCell(*cell, {x, raisedY}, c, facingLeft);
    // A two-colour item is drawn twice from the same cell, the overlay on top of the base. Body
    // form and Override are applied to the overlay alone here.
    if (LayerColor::IsTwoColorKind(GetItemVisualKind(m_pItemInfo)) && LayerColor::IsOpaque(c)) {
        uint32_t overlay = LayerColor::TwoColorOverlay(m_pItemInfo, c);
        overlay = LayerColor::Override(*m_pAvatarRenderData,
                                       LayerColor::BodyForm(m_pAvatarRenderer->m_bodyForm, overlay));
        DrawCell(*cell, {x, raisedY}, overlay, facingLeft);
    }
    const CL_Vec2<int32_t>* second = HeldCurrentSecondCell();
    // Needs both the flag and a valid second cell. It is drawn in m_secondColor alone, without the
    // clothes colour.
    if ((m_flags & kGenericSecondLayer) && second)
        DrawCell(*second, {x, y}, m_secondColor, facingLeft);
}

void GenericAvatarRenderObject::RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderer || !m_pAvatarRenderData)
        return;
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const uint32_t hairColor = d.m_hairColor;
    const int32_t kind = GetItemVisualKind(m_pItemInfo);
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(clothes);
    uint32_t c = twoColor ? CombineColors(LayerColor::FirstColor(m_pItemInfo), clothes, 1.0f) : clothes;
    // A hair colour of 0 means no tint. The tint is also left out for translucent clothes.
    if (hairColor != 0 && LayerColor::IsOpaque(clothes))
        c = CombineColors(c, hairColor, 1.0f);
    if (m_flags & kGenericRainbow)
        c = CombineColors(m_color, c, 1.0f);
    c = LayerColor::Override(d, LayerColor::BodyForm(m_pAvatarRenderer->m_bodyForm, c));
    // Kinds 12 and 17 are lowered by the same 16 that the head point takes off later, so they end
    // at the given y apart from the bob. Kinds 47 and 48 end 6 above it.
    if (kind == 12 || kind == 17)
        y += 16.0f * m_scale.y;
    else if (kind == 47 || kind == 48)
        y += 10.0f * m_scale.y;
    // This item goes 16 down and 16 away from the side the avatar faces: left when facing right,
    // right when facing left.
    if (item == 8306) {
        x += (facingLeft ? 1.0f : -1.0f) * 16.0f * m_scale.x;
        y += 16.0f * m_scale.y;
    }
    CL_Vec2<int32_t> cell;
    // If the second list has no cell for the current frame this is null, and the punch shows the
    // normal cell.
    const CL_Vec2<int32_t>* punchCell = item == 8814 && IsServedAvatarPunching() ? HeldCurrentSecondCell() : nullptr;
    if (punchCell)
        cell = *punchCell;
    else if (const CL_Vec2<int32_t>* current = HeldCurrentCell())
        cell = *current;
    else if (m_frames.empty() && m_pItemInfo)
        cell = {m_pItemInfo->textureX, m_pItemInfo->textureY};
    else
        return;
    // The glow is anchored to the body point, so it does not follow the head bob that moves the
    // cell itself.
    if (clothes == 0 || LayerColor::IsOpaque(clothes))
        DrawGlow(cell, BodyGlowAnchor(x, y, facingLeft), CombineColors(c, GlowColor(), 1.0f), facingLeft, 5, 0.0f,
                 {0.0f, 1.0f});
    // Half of the bob is added, scaled like the rest: at scale 1 a bob of 4 in y puts the cell at
    // y - 14.
    const CL_Vec2<float> head{x + 0.5f * m_scale.x * d.m_headBob.x, y - 16.0f * m_scale.y + 0.5f * m_scale.y * d.m_headBob.y};
    DrawCell(cell, head, c, facingLeft);
    // The overlay starts again from the clothes colour instead of `c`, so it needs the hair tint
    // and the body form applied anew; the rainbow and Override are not applied to it.
    if (twoColor) {
        uint32_t overlay = LayerColor::TwoColorOverlay(m_pItemInfo, clothes);
        if (hairColor != 0)
            overlay = CombineColors(overlay, hairColor, 1.0f);
        DrawCell(cell, head, LayerColor::BodyForm(m_pAvatarRenderer->m_bodyForm, overlay), facingLeft);
    }
}

void GenericAvatarRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (const CL_Vec2<int32_t>* cell = HeldCurrentCell())
        DrawHatCell(*cell, x, y, clothes, facingLeft);
}

// Split from RenderHat so that the cell to draw can be chosen by the caller.
void GenericAvatarRenderObject::DrawHatCell(const CL_Vec2<int32_t>& cell, float x, float y, uint32_t clothes,
                                            bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    const AvatarRenderData& d = *m_pAvatarRenderData;
    // The same head point as in RenderHair, without that method's shifts for kinds and items.
    const CL_Vec2<float> head{x + 0.5f * m_scale.x * d.m_headBob.x, y - 16.0f * m_scale.y + 0.5f * m_scale.y * d.m_headBob.y};
    if (clothes == 0 || LayerColor::IsOpaque(clothes)) {
        // With the rainbow on, m_color enters twice: GlowColor is built from it and is then
        // combined with it again.
        const uint32_t glow = (m_flags & kGenericRainbow) ? CombineColors(m_color, GlowColor(), 1.0f) : GlowColor();
        DrawGlow(cell, head, glow, facingLeft, 2);
    }
    uint32_t c = (m_flags & kGenericRainbow) ? CombineColors(m_color, clothes, 1.0f) : clothes;
    c = LayerColor::Override(d, c);
    DrawCell(cell, head, c, facingLeft);
}

void GenericAvatarRenderObject::RenderShirt(float x, float y, int32_t, uint32_t skin, uint32_t clothes, bool facingLeft)
{
    const CL_Vec2<int32_t>* cell = HeldCurrentCell();
    if (!cell || !m_pItemInfo || !m_pSurface || !m_pAvatarRenderData)
        return;
    const int32_t kind = GetItemVisualKind(m_pItemInfo);
    // Kind 14 and the skin flag swap the base colour before the rainbow, so here, unlike in
    // RenderFace, the rainbow still tints the skin colour.
    uint32_t c = (kind == 14 || (m_flags & kGenericSkinColored)) ? skin : clothes;
    if (m_flags & kGenericRainbow)
        c = CombineColors(m_color, c, 1.0f);
    c = LayerColor::TwoColorBase(m_pItemInfo, clothes, LayerColor::Override(*m_pAvatarRenderData, c));
    DrawCell(*cell, {x, y}, c, facingLeft);
    // These kinds get a second pass of the same cell, with an alpha that changes over time, on top
    // of the steady one.
    if (kind == 19 || kind == 45)
        DrawCell(*cell, {x, y}, LayerColor::PulseAlpha(m_pItemInfo, c, GetAvatarHost().GetNowTick()), facingLeft);
    const CL_Vec2<int32_t>* second = HeldCurrentSecondCell();
    if ((m_flags & kGenericSecondLayer) && second)
        DrawCell(*second, {x, y}, m_secondColor, facingLeft);
}

void GenericAvatarRenderObject::RenderPants(float x, float y, int32_t item, uint32_t clothes, uint32_t tint,
                                            bool facingLeft, int32_t mode)
{
    if (!m_pAvatarRenderer || !m_pAvatarRenderData)
        return;
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const uint32_t c = LayerColor::Override(d, LayerColor::Rainbow(FindAvatarItem(item), clothes));
    // An invisible avatar keeps its legs while it wears pants (`item` not 0); extended legs hide
    // them in either case. The pants cell of mode -1 does not ask for this.
    const bool legsAllowed = (item != 0 || !d.IsInvisible()) && !d.m_legsExtended;
    const uint32_t legTint = tint != 0 ? tint : m_pAvatarRenderer->m_bodyColor;
    // The mode picks what is drawn: -1 the pants cell, 0 and 1 the renderer's leg overlay, and
    // another value the column of that number in row 1 of the sitting sheet, 8 lower.
    if (mode == -1) {
        const CL_Vec2<int32_t>* cell = HeldCurrentCell();
        if (item == 0 || !cell)
            return;
        DrawCell(*cell, {x, y}, LayerColor::TwoColorBase(m_pItemInfo, c, c), facingLeft);
        if (LayerColor::IsTwoColorKind(GetItemVisualKind(m_pItemInfo)) && LayerColor::IsOpaque(c))
            DrawCell(*cell, {x, y}, LayerColor::TwoColorOverlay(m_pItemInfo, c), facingLeft);
    } else if (mode == 0 || mode == 1) {
        if (legsAllowed)
            m_pAvatarRenderer->DrawLegOverlay(x, y, legTint, facingLeft, mode);
    } else if (legsAllowed) {
        m_pAvatarRenderer->DrawFrame(m_pAvatarRenderer->m_pPlayerSit, mode, 1, {x, y + 8.0f * m_scale.y}, m_scale, 2,
                                     legTint, 0.0f, {}, facingLeft);
    }
}

void GenericAvatarRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                               uint32_t clothes, bool facingLeft, uint32_t tint)
{
    if (!m_pAvatarRenderData || !m_pAvatarRenderer)
        return;
    clothes = LayerColor::Override(*m_pAvatarRenderData, clothes);
    // Hides the arm and the held item together.
    if (m_pAvatarRenderData->IsInvisible())
        return;
    const float frontArm = m_pAvatarRenderData->m_frontArmAngle;
    // The arm goes first so that the item lies over the hand.
    DrawArm(x, y, frontArm, skin, clothes, facingLeft);
    DrawArmForItem(x, y, frontArm, item, facingLeft, tint, 5);
}

void GenericAvatarRenderObject::DrawArm(float x, float y, float angle, uint32_t skin, uint32_t clothes, bool facingLeft)
{
    // Either the item never shows the arm, or it hides it for the length of a punch.
    // DrawArmForItem tests the punch flag again for the item itself.
    if ((m_flags & kGenericNoArm) || ((m_flags & kGenericHiddenWhilePunching) && IsServedAvatarPunching()))
        return;
    if (!m_pAvatarRenderer)
        return;
    // The renderer turns the front arm by the served avatar's angle, which is what callers pass.
    (void)angle;
    const CL_Vec2<float> scale = m_scale;
    m_pAvatarRenderer->RenderFrontArm(x, y, skin, clothes, facingLeft, &scale);
}

void GenericAvatarRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t,
                                                   float angle, bool facingLeft)
{
    if (!m_pAvatarRenderData || !m_pAvatarRenderer)
        return;
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float f = facingLeft ? 1.0f : 0.0f;
    // The sign flips with the facing, so the same arm angle turns the picture the mirrored way.
    const float rotation = (1.0f - 2.0f * f) * angle;
    const CL_Vec2<int32_t>* cell = HeldCurrentCell();
    const bool onBackArm = GetItemVisualKind(m_pItemInfo) == 30 || (m_flags & kGenericOnBackArm);
    // While punching with effect 0 the back-arm item is hidden; with another effect it stays.
    // Animation state 5 hides it too.
    const bool bareHandedPunch = IsServedAvatarPunching() && d.m_punchEffectId == 0;
    if (cell && m_pSurface && onBackArm && !bareHandedPunch && d.m_animState != 5) {
        // The back arm uses the cell to the right of the current one. That step can leave the
        // sheet although the current cell was held to it, so the result is held again.
        const CL_Vec2<int32_t> armCell = OnSheet({cell->x + 1, cell->y});
        // At scale 1 this is 7 toward the facing side and 20 up, and the item turns about a pivot
        // 7 down.
        const CL_Vec2<float> point{x + 7.0f * m_scale.x - 14.0f * m_scale.x * f, y - 20.0f * m_scale.y};
        if (clothes == 0 || LayerColor::IsOpaque(clothes))
            DrawGlow(armCell, point, GlowColor(), facingLeft, 5, rotation, {0.0f, 7.0f});
        m_pAvatarRenderer->DrawFrame(m_pSurface, armCell.x, armCell.y, point, m_scale, 5, clothes, rotation,
                                     {0.0f, 7.0f}, facingLeft);
    }
    // Drawn after the item, so the arm covers it. Invisibility and the no-arm flag stop the arm
    // here, not the item above.
    if (!d.IsInvisible() && !(m_flags & kGenericNoArm))
        m_pAvatarRenderer->DrawBackArm(x, y, skin, clothes, angle, facingLeft, 1.0f);
}

void GenericAvatarRenderObject::DrawArmForItem(float x, float y, float angle, int32_t item, bool facingLeft,
                                               uint32_t tint, uint32_t alignment)
{
    // Not tested at once, because the special punch below uses the second cell and can draw
    // without a current one.
    const CL_Vec2<int32_t>* current = HeldCurrentCell();
    if (!m_pAvatarRenderer)
        return;
    const bool punching = IsServedAvatarPunching();
    const float f = facingLeft ? 1.0f : 0.0f;
    float rotation = (1.0f - 2.0f * f) * angle;
    // A tint of 0 means none was given: the item takes its own m_color, and the glow is allowed.
    const uint32_t color = tint != 0 ? tint : m_color;
    const bool glows = tint == 0 || LayerColor::IsOpaque(tint);
    if (item == 8960 && punching && m_pAvatarRenderData->m_punchEffectId == 134) {
        // Its punch shows the second cell, held at the shoulder.
        const CL_Vec2<int32_t>* second = HeldCurrentSecondCell();
        // Draws nothing rather than fall back to the normal cell.
        if (!m_pSurface || !second)
            return;
        if (glows)
            DrawGlow(*second, BodyGlowAnchor(x, y, facingLeft), GlowColor(), facingLeft, 5, rotation, {});
        m_pAvatarRenderer->DrawFrame(m_pSurface, second->x, second->y, ComputeBodyAnchor(x, y, m_scale, facingLeft),
                                     m_scale, 5, color, rotation, {0.0f, 1.0f}, facingLeft);
        return;
    }
    if (!current || !m_pSurface || ((m_flags & kGenericHiddenWhilePunching) && punching))
        return;
    if ((item == 5276 || item == 8944) && punching) {
        // Held up while punching.
        y -= 12.0f * m_scale.y;
        // 4 to the left facing right, 4 to the right facing left: a small step back from the
        // facing side. With the rotation at 0 the item stays upright while the arm swings.
        x += (8.0f * f - 4.0f) * m_scale.x;
        rotation = 0.0f;
    }
    // The hand is the top of the front arm, which turns about its shoulder.
    CL_Vec2<float> point = ComputeBodyAnchor(x, y, m_scale, facingLeft);
    CL_Vec2<float> pivot{0.0f, 1.0f};
    const ItemInfo* held = FindAvatarItem(item);
    if (item == 8944 || item == 9716 || item == 9738) {
        // Starts from the y changed above, so item 8944 stands 20 higher in a punch: 12 for the
        // punch and 8 here. The alignment passed in is replaced by 5.
        point = ComputeBodyAnchor(x, y - 8.0f * m_scale.y, m_scale, facingLeft);
        pivot = {0.0f, 8.0f * m_scale.y};
        alignment = 5;
    } else if (held && (held->holdFlags & 0x1)) {
        // Takes the plain angle and the facing instead of `rotation`, so the point still follows
        // the arm when the rotation was set to 0 above.
        point = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
        alignment = 1;
    }
    // A copy, because the step to the next cell must not change the held cell that `current`
    // points to.
    CL_Vec2<int32_t> cell = *current;
    if (item == 9716 && punching)
        cell.x += 1;
    // Held again after the step: on a sheet of 8 columns, cell 7 would become 8 and comes back to
    // 7.
    cell = OnSheet(cell);
    if (glows)
        DrawGlow(cell, point, GlowColor(), facingLeft, alignment, rotation, pivot);
    m_pAvatarRenderer->DrawFrame(m_pSurface, cell.x, cell.y, point, m_scale, alignment, color, rotation, pivot,
                                 facingLeft);
}
