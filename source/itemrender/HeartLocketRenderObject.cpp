/*
 * Draws a locket on the chest and, while the avatar is in the air, a mirrored pair of wings behind
 * it. Init takes the wing cells and the pulse length from the item data, and the avatar's wing
 * frame picks the cell to draw. UpdateEffects runs separately from the drawing and keeps one
 * particle effect going until the avatar stands still on the ground.
 */
#include "itemrender/HeartLocketRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr ItemDataSetup kLocketRecordSetup{.frames = true, .secondFrames = true, .flags = true, .period = true};

constexpr int32_t kLocketItem = 9344;
constexpr int32_t kLocketEffect = 322;
constexpr float kLocketWingSpan = 40.0f;

}  // namespace

HeartLocketRenderObject::HeartLocketRenderObject() : GenericAvatarRenderObject(kSlotChest, kLocketItem) {}

void HeartLocketRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Both lists are emptied before the item data fills them, so a second Init does not start from
    // old cells.
    m_frames.clear();
    m_secondFrames.clear();
    InitFromItemData(*this, kLocketRecordSetup);
    if (m_pItemInfo && !m_pItemInfo->textureFile.empty())
        m_wingSurface = LoadItemSheet("game/gld_lock.hxtex");
    m_initDone = true;
}

void HeartLocketRenderObject::Update()
{
    // Init runs here if it has not run yet; m_initDone keeps later updates from repeating it.
    if (!m_initDone)
        Init();
    GenericAvatarRenderObject::Update();
}

void HeartLocketRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool, bool)
{
    if (!m_pSurface || !m_pItemInfo)
        return;
    DrawItemCell(*this, m_pSurface, {m_pItemInfo->textureX, m_pItemInfo->textureY}, {x, y},
                 {.size = m_scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
}

void HeartLocketRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    // Init skips this sheet when the item has no texture file, so it is loaded here on demand.
    if (!m_wingSurface)
        m_wingSurface = LoadItemSheet("game/gld_lock.hxtex");
    const AvatarRenderData* d = m_pAvatarRenderData;
    // A negative wing frame means no wings, and it must be turned away before the conversion to an
    // unsigned index below.
    if (!m_wingSurface || !d || d->m_onGround || d->m_wingFrame < 0.0f)
        return;
    const auto flap = static_cast<size_t>(std::floor(d->m_wingFrame));
    // The wing frame comes from the avatar and the list from the item data, so the index is
    // checked; a frame of 2.7 picks cell 2, and one past the end draws nothing.
    if (flap >= m_frames.size())
        return;
    const uint32_t color = ItemColor::OrWhite(tint);
    const float m = y + 24.0f * m_scale.y - 15.0f * m_scale.y;
    const float span = kLocketWingSpan * m_scale.x;
    DrawItemCell(*this, m_wingSurface, m_frames[flap], {x - span, m},
                 {.size = m_scale, .alignment = 1, .color = color});
    DrawItemCell(*this, m_wingSurface, m_frames[flap], {x + span, m},
                 {.size = m_scale, .alignment = 1, .color = color, .mirror = true});
    // For a pulse's length after each jump a larger, fading copy of the wings spreads out.
    const float a = static_cast<float>(ItemClock::Now() - d->m_lastJumpTick) /
                    static_cast<float>(m_pulseMS > 0 ? m_pulseMS : 1);
    // With a pulse of 600 ms, 150 ms after the jump a is 0.25 and b is 0.75: the copy has scale
    // 1.025 and alpha 191. At 600 ms b reaches 0 and the copy is gone. Tinted wings skip the
    // pulse.
    const float b = 1.0f - a;
    if (b <= 0.0f || tint != 0 || m_secondFrames.empty())
        return;
    const float k = Lerp(0.9f, 1.4f, a);
    const CellDraw pulse{.size = m_scale * k,
                         .alignment = 1,
                         .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(255.0f * b))};
    // The distance from the centre grows by k as well, so the copies move outwards as they grow.
    DrawItemCell(*this, m_wingSurface, m_secondFrames.front(), {x - k * span, m}, pulse);
    CellDraw mirrored = pulse;
    mirrored.mirror = true;
    DrawItemCell(*this, m_wingSurface, m_secondFrames.front(), {x + k * span, m}, mirrored);
}

void HeartLocketRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& emitter = GetParticles();
    if (d->m_onGround && d->m_velocity.x == 0.0f) {
        // The check limits this stop to the locket's own effect, since OnUnequip stops whatever
        // the emitter is running.
        if (IsRunningEffect(emitter, kLocketEffect))
            OnUnequip(d);
        return;
    }
    const bool left = d->m_facingLeft != 0;
    // The effect sits 6 pixels behind the avatar, to the right when it faces left.
    const CL_Vec2<float> at{d->m_pos.x + d->m_renderOffset.x + (left ? 6.0f : -6.0f), d->m_pos.y + d->m_renderOffset.y};
    if (EnsureEmitter(emitter, kLocketEffect, at, left ? 180.0f : 0.0f))
        emitter.m_vars.m_targetPos = at;
    m_effectPos = at;
}

void HeartLocketRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
