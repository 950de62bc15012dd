/*
 * Draws two auras worn on the back, each from one sheet row behind the avatar and another in
 * front, with one column formula for both so that the halves animate together. In the first class,
 * Update stores place and rotation in a transform that both draws read, so it has to run before
 * them. The second class works from the avatar's position, or from its seat, on each draw. In
 * both, UpdateEffects records the avatar and starts or stops one particle effect, which OnUnequip
 * ends only when it is the item's own.
 */
#include "itemrender/PrismaticAuraRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kPrismaticItem = 5020;
constexpr int32_t kPrismaticItem2 = 9210;
constexpr int32_t kPrismaticEffect = 16;
constexpr int32_t kPrismaticEffect2 = 302;
constexpr uint32_t kPrismaticColumnMs = 160;
constexpr ItemCell kPrismaticCoreCell{2, 2};
// The float just below 0.001: the core's pulse from 0.85 to 0.95 and back over 2 s.
constexpr float kPrismaticCoreStep = 0.0009999997f;
constexpr uint32_t kPrismaticSwayMs = 4999;
constexpr uint32_t kPrismaticGlowMs = 2500;
constexpr uint32_t kPrismaticGlowPhaseMs = 2170;
constexpr uint32_t kPrismaticColumnMs2 = 200;

// Steps through four columns, one per period. With a period of 160, tick 500 gives 500 / 160 = 3
// and tick 640 gives 4 % 4 = 0, so the loop lasts 640 ms. The period must not be zero.
uint32_t PrismaticColumn(uint32_t tick, uint32_t period) { return (tick / period) % 4; }

// The tile at the avatar's centre while it sits; none otherwise.
const Tile* PrismaticSeatTile(const AvatarRenderData& d) { return d.m_isSeated ? d.GetTileAtCenter() : nullptr; }

}  // namespace

PrismaticAuraRenderObject::PrismaticAuraRenderObject()
{
    Init();
    m_pSurface = LoadItemTextureSheet(FindAvatarItem(kPrismaticItem), 64, 64);
}

void PrismaticAuraRenderObject::Init()
{
    m_itemId = kPrismaticItem;
    m_clothingSlot = kSlotBack;
}

void PrismaticAuraRenderObject::Reload()
{
    // A loaded sheet ends the call here, which is why Update and both draws can call this every
    // time.
    if (m_pSurface)
        return;
    m_pSurface = LoadItemTextureSheet(FindAvatarItem(kPrismaticItem), 64, 64);
    Init();
}

void PrismaticAuraRenderObject::Update()
{
    Reload();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The offsets are scaled before they are added, so the aura keeps its place on a resized
    // avatar: at scale 2 with no render offset, the point lies 4 to the left of the position and
    // 60 above it.
    m_transform = BuildSpriteTransform({d->m_pos.x + (d->m_renderOffset.x - 2.0f) * m_scale.x,
                                        d->m_pos.y + (d->m_renderOffset.y - 30.0f) * m_scale.y},
                                       m_scale * 1.1f, 0.0f);
}

CL_Vec2<float> PrismaticAuraRenderObject::Anchor() const
{
    CL_Vec2<float> anchor{m_transform[6], m_transform[7]};
    const AvatarRenderData* d = m_pAvatarRenderData;
    // Only x moves to the tile's centre while the avatar sits or sleeps; y stays with the
    // transform. Without a net avatar or a ground tile the transform's point is used unchanged.
    if (!d || !d->m_pNetAvatar || !(d->m_isSeated || d->IsSleepingOnListedItem()))
        return anchor;
    if (const Tile* ground = GetGroundTileUnderAvatar(*d->m_pNetAvatar))
        anchor.x = ground->GetCenterPos().x;
    return anchor;
}

void PrismaticAuraRenderObject::RenderBehind(float, float, uint32_t tint)
{
    Reload();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    const uint32_t s = ItemClock::SystemTick();
    const CL_Vec2<float> at = Anchor();
    const float rotation = GetTransformRotationDegrees(m_transform);
    const int32_t column = static_cast<int32_t>(PrismaticColumn(s, kPrismaticColumnMs));
    DrawItemCell(*this, m_pSurface, {column, 1}, at,
                 {.size = m_scale * 1.1f, .alignment = 1, .color = ItemColor::OrWhite(tint), .rotation = rotation});
    // A pass with a nonzero tint draws just the aura row; the pulsing core belongs to the untinted
    // pass.
    if (tint != 0)
        return;
    // Here t counts steps of 10 ms. At t = 50 the factor is 0.85 + 0.05 = 0.90, at t = 100 it
    // peaks at 0.95, and at t = 150 it is back at 0.90, so the rising and falling halves meet
    // without a jump.
    const uint32_t t = (s / 10) % 200;
    const float k = t < 100 ? 0.85f + kPrismaticCoreStep * static_cast<float>(t)
                            : 0.95f - kPrismaticCoreStep * static_cast<float>(t - 100);
    // The core takes the mean of both scales, so it keeps its proportions while it turns even if
    // the avatar is stretched: scales 1 and 2 give 1.5 for its size and its offset.
    const float m = (m_scale.x + m_scale.y) / 2.0f;
    DrawItemCell(*this, m_pSurface, kPrismaticCoreCell, {at.x + 2.0f * m, at.y + 8.0f * m},
                 {.size = {m * k, m * k}, .alignment = 1, .rotation = static_cast<float>((s / 10) % 360)});
}

void PrismaticAuraRenderObject::RenderFront(float, float, uint32_t tint)
{
    Reload();
    if (!m_pAvatarRenderData)
        return;
    // Must use the same clock and period as RenderBehind, or the two halves would show different
    // columns.
    const int32_t column = static_cast<int32_t>(PrismaticColumn(ItemClock::SystemTick(), kPrismaticColumnMs));
    DrawItemCell(*this, m_pSurface, {column, 0}, Anchor(),
                 {.size = m_scale * 1.1f,
                  .alignment = 1,
                  .color = ItemColor::OrWhite(tint),
                  .rotation = GetTransformRotationDegrees(m_transform)});
}

void PrismaticAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& emitter = GetParticles();
    const bool hidden = IsPlainForm(*d);
    // Setup is called only on an idle emitter, so the effect gets its position once, when it
    // starts.
    if (!emitter.m_bActive && !hidden)
        emitter.Setup(kPrismaticEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
    else if (emitter.m_bActive && hidden)
        OnUnequip(d);
}

void PrismaticAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& emitter = GetParticles();
    // The emitter can hold an effect other than this aura's, which must be left running.
    if (emitter.m_vars.m_effectType == kPrismaticEffect)
        StopEmitter(emitter);
}

PrismaticAuraRenderObject2::PrismaticAuraRenderObject2() { Init(); }

void PrismaticAuraRenderObject2::Init()
{
    m_itemId = kPrismaticItem2;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(kPrismaticItem2);
    // Without an item record neither sheet is loaded. Update calls Init again while the aura's
    // sheet is null, so a record that turns up later is still used.
    if (m_pItemInfo) {
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
        m_pGlowSurface = LoadItemSheet("game/bk_wglow.hxtex");
    }
}

void PrismaticAuraRenderObject2::Update()
{
    if (!m_pSurface)
        Init();
}

void PrismaticAuraRenderObject2::DrawAuraRow(const AvatarRenderData& d, int32_t row, CL_Vec2<float> at,
                                             CL_Vec2<float> size)
{
    // The sum is unsigned, so a negative seed or a clock near its limit wraps instead of
    // overflowing.
    const uint32_t phase = static_cast<uint32_t>(d.m_animPhaseSeed) + ItemClock::SystemTick();
    // A pulse from -1 to 1 becomes 0 to 10 and is cut to whole degrees, so the aura sways between
    // 50 and 40 degrees: a pulse of 0 gives 5 and an angle of 45.
    const float rotation =
        50.0f - static_cast<float>(static_cast<int32_t>((SinPulse(kPrismaticSwayMs, phase) * 0.5f + 0.5f) * 10.0f));
    const int32_t column = static_cast<int32_t>(PrismaticColumn(phase, kPrismaticColumnMs2));
    DrawItemCell(*this, m_pSurface, {column, row}, at, {.size = size, .alignment = 1, .rotation = rotation});
}

void PrismaticAuraRenderObject2::RenderBehind(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || !m_pSurface)
        return;
    CL_Vec2<float> b = d->m_pos + d->m_renderOffset;
    // A seated avatar's aura is placed by its seat, taking the tile's flip and foreground item
    // into account. RenderFront repeats this step, and the two must agree or the layers come
    // apart.
    if (const Tile* seat = PrismaticSeatTile(*d))
        b = ComputeSeatPosition(d->m_rect, (seat->m_flags & TILEFLAG_FLIPPED) != 0, seat->GetVisibleForeground());
    const uint32_t phase = static_cast<uint32_t>(d->m_animPhaseSeed) + ItemClock::SystemTick();
    const CL_Vec2<float> ascale = d->m_scale;
    if (tint == 0 && m_pGlowSurface) {
        const float e = SinPulse(kPrismaticGlowMs, phase + kPrismaticGlowPhaseMs);
        // The two alphas add up to 255, so one glow fades in as the other fades out: a pulse of 0
        // gives 127 for the first and 128 for the second.
        const uint32_t alpha = static_cast<uint32_t>((e + 1.0f) * 0.5f * 255.0f) & 0xFF;
        // One whole degree per second, a full turn in six minutes. The second glow uses 360 minus
        // this angle and so turns the other way.
        const float angle = static_cast<float>((phase / 1000) % 360);
        const CL_Vec2<float> at = b + CL_Vec2<float>{0.0f, -16.0f * ascale.y};
        DrawItemCell(*this, m_pGlowSurface, {0, 0}, at,
                     {.size = ascale * 2.0f,
                      .alignment = 1,
                      .color = ItemColor::WhiteWithAlpha(alpha),
                      .rotation = angle});
        DrawItemCell(*this, m_pGlowSurface, {1, 0}, at,
                     {.size = ascale * 2.0f,
                      .alignment = 1,
                      .color = ItemColor::WhiteWithAlpha(255 - alpha),
                      .rotation = 360.0f - angle});
    }
    DrawAuraRow(*d, 1, b + CL_Vec2<float>{0.0f, -18.0f * ascale.y}, ascale * 1.8f);
}

void PrismaticAuraRenderObject2::RenderFront(float, float, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || !m_pSurface)
        return;
    CL_Vec2<float> b = d->m_pos + d->m_renderOffset;
    if (const Tile* seat = PrismaticSeatTile(*d))
        b = ComputeSeatPosition(d->m_rect, (seat->m_flags & TILEFLAG_FLIPPED) != 0, seat->GetVisibleForeground());
    // The height of 18 and the size of 1.8 are the same as in RenderBehind, which keeps the two
    // rows aligned.
    DrawAuraRow(*d, 0, b + CL_Vec2<float>{0.0f, -18.0f * d->m_scale.y}, d->m_scale * 1.8f);
}

void PrismaticAuraRenderObject2::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    if (const Tile* seat = PrismaticSeatTile(*d))
        p = ComputeSeatPosition(seat->m_rect, (seat->m_flags & TILEFLAG_FLIPPED) != 0, seat->GetVisibleForeground());
    p.y -= 16.0f * d->m_scale.y;
    ParticleEmitter& emitter = GetParticles();
    const bool hidden = IsPlainForm(*d);
    const bool worn = d->GetClothes(true)[kSlotBack] == kPrismaticItem2;
    if (IsRunningEffect(emitter, kPrismaticEffect2)) {
        if (hidden || !worn)
            OnUnequip(d);
    } else if (!hidden) {
        emitter.Setup(kPrismaticEffect2, p, 0.0f, false);
    } else {
        OnUnequip(d);
    }
    // Stored whichever branch ran, while Setup gets p only when the effect starts, so this is the
    // value that follows a moving avatar.
    m_effectPos = p;
}

void PrismaticAuraRenderObject2::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && IsRunningEffect(GetParticles(), kPrismaticEffect2))
        StopEmitter(GetParticles());
}
