/*
 * Draws an animated staff behind the avatar and gives it sparkles and walking dust. Update chooses
 * the cell list, kept on the object, and the index into it, kept on the avatar; RenderBehind
 * combines the two, so an avatar has to be updated before it is drawn. UpdateEffects throws
 * sparkles off the staff and drives the object's own emitter for the dust. OnUnequip stops that
 * emitter and also serves UpdateEffects as its way to end or restart the dust.
 */
#include "itemrender/ScorpionLordStaffRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int32_t kScorpionStaffItem = 10018;
constexpr ItemCell kScorpionIdleFrames[] = {{2, 1}, {3, 1}, {0, 3}, {1, 3}, {2, 3}};
constexpr ItemCell kScorpionPunchFrames[] = {{3, 3}};
constexpr uint32_t kScorpionPunchEffect = 160;
constexpr uint32_t kScorpionStaffColor = 0xFFFFFFE1;
constexpr int32_t kScorpionSparkleEffect = 640;
constexpr int32_t kScorpionDustEffect = 452;
constexpr HideTerms kScorpionDrawHidden = kHideSleeping | kHideDying | kHidePlainForm;

// A colour of 0 does not count as translucent, so RenderBehind still draws with a tint of 0 and
// drops out only for a nonzero tint that is not opaque.
bool ScorpionTranslucent(uint32_t color) { return color != 0 && !ItemColor::IsOpaque(color); }

}  // namespace

ScorpionLordStaffRenderObject::ScorpionLordStaffRenderObject() : GenericAvatarRenderObject(kSlotHand, kScorpionStaffItem)
{
}

void ScorpionLordStaffRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    const ItemInfo* info = FindAvatarItem(kScorpionStaffItem);
    if (!info)
        return;
    if (!info->textureFile.empty())
        m_pStaffSurface = LoadItemTextureSheet(info, 64, 64);
    // A negative interval is raised to 0 first, because the cast would turn -1 into a period of
    // 4294967295 ms.
    m_framePeriod = static_cast<uint32_t>(std::max(info->animInterval, 0));
}

void ScorpionLordStaffRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!m_pStaffSurface)
        Init();
    const bool punch = d->m_animState == kAnimPunch && d->m_punchEffectId == kScorpionPunchEffect;
    // The two arrays differ in length and so in type; the explicit span gives both branches a
    // common one. The span only points at the constants, which live as long as the program, so it
    // may be kept.
    m_currentFrames = punch ? std::span<const ItemCell>(kScorpionPunchFrames) : kScorpionIdleFrames;
    d->m_scorpionLordStaffValue =
        static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_currentFrames.size()));
    GenericAvatarRenderObject::Update();
}

void ScorpionLordStaffRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    if (!m_pStaffSurface)
        Init();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pStaffSurface || IsItemHidden(*d, kScorpionDrawHidden) || ScorpionTranslucent(tint))
        return;
    const int32_t index = d->m_scorpionLordStaffValue;
    // A negative index is refused before the cast, which would make it a huge position. With no
    // cell found, nothing is drawn.
    const ItemCell* cell = index >= 0 ? CellAt(m_currentFrames, static_cast<size_t>(index)) : nullptr;
    if (!cell)
        return;
    DrawItemCell(*this, m_pStaffSurface, *cell, {x, y - 8.0f * m_scale.y},
                 {.size = m_scale, .color = kScorpionStaffColor, .mirror = d->m_facingLeft != 0});
}

void ScorpionLordStaffRenderObject::SpawnSparkle(const AvatarRenderData& d, EmitterOwner owner, CL_Vec2<float> offset)
{
    if (!ItemParticles())
        return;
    CL_Vec2<float> p{RandomRangeFloat(d.m_rect.left, d.m_rect.right), RandomRangeFloat(d.m_rect.top, d.m_rect.bottom)};
    // The render offset is stored for one facing, so its x part takes the facing sign before it is
    // added.
    p += CL_Vec2<float>{d.GetFacingSign() * d.m_renderOffset.x, d.m_renderOffset.y};
    p.x += RandomRangeFloat(-10.0f, 10.0f) * d.m_scale.x;
    p.y += RandomRangeFloat(0.0f, 10.0f) * d.m_scale.y;
    p += offset;
    // Smaller y is higher up, so the target lies above the start, and the rise grows with the
    // avatar's scale.
    if (ParticleEmitter* sparkle = StartBurst(owner, kScorpionSparkleEffect, p, 0.0f))
        sparkle->m_vars.m_targetPos = {p.x, p.y - 60.0f * d.m_scale.y};
}

void ScorpionLordStaffRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const bool hidden = IsPlainForm(*d);
    if (tick300 && !hidden) {
        // Turns the arm angle into the point on the staff where the sparkles appear. At angle 0
        // the cosine is 1 and the sine 0, giving (12, -8); at 90 it gives (-16, 4). Only the size
        // of the angle counts, so -90 gives the same point as 90, and the facing is applied
        // afterwards by flipping x.
        const float b = (360.0f - std::abs(d->m_frontArmAngle)) * 3.14159265f / 180.0f;
        CL_Vec2<float> o{20.0f * std::cos(b) + 8.0f * std::sin(b) - 8.0f, 8.0f * std::cos(b) - 16.0f - 20.0f * std::sin(b)};
        if (d->m_facingLeft)
            o.x = -o.x;
        SpawnSparkle(*d, EmitterOwnerFor(*d), o);
    }
    const uint8_t s = d->m_animState;
    if (s != kAnimStand && s != kAnimAir && s != kAnimSleep && d->m_onGround && d->m_velocity.x != 0.0f && !hidden) {
        const bool turned = d->m_facingLeft != d->m_prevFacingLeft;
        // Position and direction are handed over only in Setup, so a turn stops the dust and
        // forces a new Setup below. The facing is noted here so that the next call does not see
        // the same turn again.
        if (turned) {
            OnUnequip(d);
            d->m_prevFacingLeft = d->m_facingLeft;
        }
        m_effectType = kScorpionDustEffect;
        ParticleEmitter& dust = GetParticles();
        if (!IsRunningEffect(dust, kScorpionDustEffect) || turned) {
            const bool f = d->m_facingLeft != 0;
            // Facing right, the dust starts 32 pixels to the right at angle 10; facing left, 32 to
            // the left at 180. A running effect is not moved by this, only rescaled below.
            dust.Setup(kScorpionDustEffect,
                       {d->m_renderOffset.x + d->m_pos.x + (f ? -32.0f : 32.0f),
                        d->m_renderOffset.y + d->m_pos.y + (d->m_isSeated ? -10.0f : -16.0f)},
                       f ? 180.0f : 10.0f, false);
        }
        dust.m_vars.m_scale = d->m_scale;
        return;
    }
    // Reached as soon as one of the walking conditions fails, the plain form included. The test
    // avoids stopping an emitter that is not running.
    if (IsOwnEmitterRunning())
        OnUnequip(d);
}

void ScorpionLordStaffRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
