/*
 * Animates one avatar's pair of wings and keeps a particle emitter in step with them. RenderWings
 * picks the wing cell from the clock and stores it in m_cellX and m_cellY; UpdateEmitter looks
 * that stored cell up in a table, so the emitter follows the cell chosen by the latest render.
 * UpdateTransform writes the lent transform, and RenderWings reads its rotation back. The palette
 * position also lives here and moves on only when NextWingColor is called. All of this works
 * through pointers handed over by Bind, which therefore has to come first.
 */
#include "itemrender/AuroraWingsLogics.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/MirroredPair.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/core/CL_Vec3.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kAuraSeatSilhouette = 1604;
constexpr uint32_t kAuraWingCellMs = 160;
constexpr MirroredPairSpec kAuraWingPair{.span = 40.0f, .lift = 15.0f};
constexpr float kAuraPaletteStepPerSecond = 0.1f;

// How the wings' emitter bursts for each wing cell: particles per burst, direction and height.
struct AuraEmitterRow {
    ItemCell cell;
    int32_t particles;
    float direction;
    float lift;
};
// Each wing cell has one row. For cell {0, 0}, UpdateEmitter sets 10 particles per burst, an
// m_value of 3 and a position 65 above the avatar's drawn position.
constexpr AuraEmitterRow kAuraEmitterRows[] = {
    {{1, 1}, 2, 0.0f, 45.0f},
    {{0, 1}, 4, 1.0f, 50.0f},
    {{1, 0}, 8, 2.0f, 50.0f},
    {{0, 0}, 10, 3.0f, 65.0f},
};
constexpr float kAuraEmitterStartLift = 50.0f;

// Splits out the upper three bytes as floats from 0 to 255 and drops the lowest byte, which
// NextWingColor fills in again. For example, 0x102030FF gives x 48, y 32 and z 16.
CL_Vec3 PaletteComponents(uint32_t color)
{
    return {static_cast<float>((color >> 8) & 0xFF), static_cast<float>((color >> 16) & 0xFF),
            static_cast<float>(color >> 24)};
}

}  // namespace

void AuroraWingsLogics::Bind(std::array<float, 9>* transform, SurfaceAnim* wingSurface, ParticleEmitter* emitter,
                             CL_Vec2<float>* scale, RoboticAuraRenderObject* owner)
{
    // Only the pointers are stored, so whatever they point to must stay alive until the next Bind
    // or the last use.
    m_pTransform = transform;
    m_pWingSurface = wingSurface;
    m_pEmitter = emitter;
    m_pScale = scale;
    m_pOwnerObject = owner;
}

void AuroraWingsLogics::UpdateTransform()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pTransform)
        return;
    const CL_Vec2<float> s = m_pScale ? *m_pScale : CL_Vec2<float>{};
    *m_pTransform = BuildSpriteTransform(d->m_pos + s * d->m_renderOffset, s * 1.1f, 0.0f);
}

void AuroraWingsLogics::UpdateEmitter()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pOwnerObject || !d || !m_pEmitter)
        return;
    ParticleEmitter& emitter = *m_pEmitter;
    const int32_t effect = m_pOwnerObject->m_effectType;
    const CL_Vec2<float> q = d->m_pos + d->m_renderOffset;
    if (IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised)) {
        // The emitter is stopped only if it is running this owner's effect; one that is busy with
        // another effect is left alone.
        if (IsRunningEffect(emitter, effect))
            emitter.Stop();
        return;
    }
    // An inactive emitter is only set up here. The values of the cell's row are applied from the
    // next call that finds it active.
    if (!emitter.m_bActive) {
        emitter.Setup(effect, {q.x, q.y - kAuraEmitterStartLift}, 0.0f, false);
        return;
    }
    const ItemCell cell{m_cellX, m_cellY};
    const auto row = std::find_if(std::begin(kAuraEmitterRows), std::end(kAuraEmitterRows),
                                  [cell](const AuraEmitterRow& r) { return r.cell == cell; });
    // A cell without a row leaves the emitter's previous values in place.
    if (row == std::end(kAuraEmitterRows))
        return;
    emitter.m_vars.m_particlesPerBurst = row->particles;
    emitter.m_vars.m_value = row->direction;
    emitter.m_vars.m_pos = {q.x, q.y - row->lift};
}

void AuroraWingsLogics::RenderWings(float x, float y, uint32_t color)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pOwnerObject || !d)
        return;
    int32_t state = d->m_animState;
    // The air state keeps its own frames only from the second air jump on. With fewer jumps, or
    // without a net avatar to count them, the walk frames are used.
    if (state == kAnimAir && (!d->m_pNetAvatar || d->m_pNetAvatar->m_airJumps < 2))
        state = kAnimWalk;
    const std::vector<ItemCell>& cells = GetAuraWingsFrames(state);
    const ItemCell* cell = CycledCell(cells, ItemClock::SystemTick(), kAuraWingCellMs);
    if (!cell)
        return;
    // The cell is stored before the opacity test, so the emitter keeps following the cycle even
    // when the wings themselves are not drawn.
    m_cellX = cell->x;
    m_cellY = cell->y;
    const float rotation = m_pTransform ? GetTransformRotationDegrees(*m_pTransform) : 0.0f;
    if (!ItemColor::IsOpaque(color))
        return;
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    // In either special case both layers take the caller's colour, and the palette stands still
    // because NextWingColor is not called.
    const bool special = (seat && seat->GetVisibleForeground() == kAuraSeatSilhouette) || IsPlainForm(*d);
    const uint32_t tint = special ? color : NextWingColor();
    const uint32_t plain = special ? color : ItemColor::kWhite;
    const CL_Vec2<float> s = m_pScale ? *m_pScale : CL_Vec2<float>{};
    const CellDraw how{.size = s, .alignment = 1, .rotation = rotation};
    CellDraw tinted = how;
    tinted.color = tint;
    CellDraw untinted = how;
    untinted.color = plain;
    // Each cell has two layers: the tinted one at its own column and the untinted one two columns
    // to the right, so cell {1, 0} is paired with {3, 0}. The untinted layer is drawn second and
    // lands on top.
    DrawMirroredPair(*m_pOwnerObject, m_pWingSurface, *cell, {x, y}, s, kAuraWingPair, tinted);
    DrawMirroredPair(*m_pOwnerObject, m_pWingSurface, {cell->x + 2, cell->y}, {x, y}, s, kAuraWingPair, untinted);
}

// Returns the blend of the current and next palette colours, then advances the blend for the
// following call. Since every call advances it, a second call in the same frame would double the
// speed. At 0.1 per second one step between colours takes ten seconds, so three colours loop in
// about thirty.
uint32_t AuroraWingsLogics::NextWingColor()
{
    if (!m_pOwnerObject || !m_pAvatarRenderData)
        return 0;
    const std::vector<uint32_t>& palette = m_pOwnerObject->GetAuraColors();
    const int32_t count = static_cast<int32_t>(palette.size());
    if (count == 0)
        return 0;
    // The palette belongs to the owner and its size is read afresh on each call, so an index that
    // no longer fits, such as 4 with three colours, restarts at 0 before it is used as a
    // subscript.
    if (m_paletteIndex < 0 || m_paletteIndex >= count)
        m_paletteIndex = 0;
    // The last colour blends back into the first. With a single colour, next is 0 as well and the
    // result stays constant.
    const int32_t next = m_paletteIndex + 1 < count ? m_paletteIndex + 1 : 0;
    m_paletteBlend = std::clamp(m_paletteBlend, 0.0f, 1.0f);
    const CL_Vec3 v = LerpVector3(PaletteComponents(palette[static_cast<size_t>(m_paletteIndex)]),
                                  PaletteComponents(palette[static_cast<size_t>(next)]), m_paletteBlend);
    m_paletteBlend += ItemClock::DeltaSeconds() * kAuraPaletteStepPerSecond;
    if (m_paletteBlend >= 1.0f) {
        // Any overshoot past 1 is dropped, so each new step begins exactly on a palette colour.
        m_paletteBlend = 0.0f;
        m_paletteIndex = next;
    }
    return (static_cast<uint32_t>(v.z) << 24) | (static_cast<uint32_t>(v.y) << 16) | (static_cast<uint32_t>(v.x) << 8) |
           0xFF;
}

void AuroraWingsLogics::StopEmitter()
{
    if (m_pOwnerObject && m_pAvatarRenderData && m_pEmitter && IsRunningEffect(*m_pEmitter, m_pOwnerObject->m_effectType))
        m_pEmitter->Stop();
}
