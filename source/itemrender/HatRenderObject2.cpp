#include "itemrender/HatRenderObject2.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>
#include <optional>

namespace {

constexpr ItemDataSetup kEffectHatRecordSetup{.frames = true, .secondFrames = true, .flags = true, .period = true};
// The side of the avatar an effect hat's sprite and sparkle sit on: 4 pixels ahead of the facing.
float EffectHatSide(const AvatarRenderData& d) { return d.m_facingLeft ? 4.0f : -4.0f; }

// Where the sparkle hat sits while the avatar sits or sleeps; none otherwise.
std::optional<CL_Vec2<float>> EffectHatAnchor(const AvatarRenderData& d)
{
    if (SeatTile(d))
        return SeatAnchor(d, d.m_pos);
    if (d.m_animState == kAnimSleep)
        return ComputeGridAnchor(d.m_rect, {0.0f, 0.0f}, d.m_scale, d.m_facingLeft != 0);
    return std::nullopt;
}

constexpr int32_t kSparkleHatItem = 8486;
constexpr int32_t kSparkleEffect = 250;
constexpr int32_t kSparkleBurstEffect = 251;
constexpr int32_t kSparkleBurstChance = 9;
constexpr float kEffectHatDirection = -30.0f;
constexpr int32_t kHelmItemEffect = 323;
constexpr int32_t kLocketItem = 9344;
constexpr int32_t kLocketEffect = 322;
constexpr float kLocketWingSpan = 40.0f;
constexpr int32_t kHermesItem = 9948;
constexpr ItemCell kHermesCell{30, 20};
constexpr ItemCell kHermesDashCell{31, 20};

}  // namespace

// ---- The sparkle hat ----

HatRenderObject2::HatRenderObject2() : GenericAvatarRenderObject(kSlotHat, kSparkleHatItem)
{
    if (const ItemInfoManager* items = GetItemInfoManager())
        m_pItemInfo = items->GetItem(kSparkleHatItem);
    m_frameCount = 0;
}

void HatRenderObject2::Init()
{
    InitFromItemData(*this, kEffectHatRecordSetup);
    GenericAvatarRenderObject::Init();
}

void HatRenderObject2::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (d && !ShowsWornItem(*d, *this))
        OnEquipped(d);
}

void HatRenderObject2::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* cell = CurrentCell();
    if (!d || !m_pAvatarRenderer || d->IsBodyHiddenByFeetItem(true) || !cell)
        return;
    const float side = EffectHatSide(*d) * m_scale.x;
    const std::optional<CL_Vec2<float>> anchor = EffectHatAnchor(*d);
    const CL_Vec2<float> at = anchor ? CL_Vec2<float>{anchor->x + side, anchor->y - 36.0f * m_scale.y}
                                     : CL_Vec2<float>{x + side, y - 12.0f * m_scale.y};
    DrawItemCell(*this, m_pSurface, *cell, at,
                 {.size = m_scale, .alignment = 1, .color = ItemColor::OrWhite(tint), .mirror = d->m_facingLeft != 0});
}

void HatRenderObject2::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || IsPlainForm(*d))
        return;
    if (d->IsBodyHiddenByFeetItem(true)) {
        OnUnequip(d);
        OnEquipped(d);
        return;
    }
    const std::optional<CL_Vec2<float>> anchor = EffectHatAnchor(*d);
    CL_Vec2<float> at = anchor ? *anchor : d->m_pos + d->m_renderOffset;
    at = {at.x + EffectHatSide(*d) * d->m_scale.x, at.y - 40.0f * d->m_scale.y};
    KeepSlotEffect(*this, kSparkleEffect, at, kEffectHatDirection);
    if (RandomInt(kSparkleBurstChance) == 0)
        StartBurst(EmitterOwnerFor(*d), kSparkleBurstEffect, at, 0.0f);
}

void HatRenderObject2::OnUnequip(AvatarRenderData* d) { StopSlotEffectUnlessWornShown(*this, d); }

void HatRenderObject2::OnEquipped(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}

// ---- The hat with a punch animation ----

HatWithPunchAnimationRenderObject::HatWithPunchAnimationRenderObject(int32_t itemId, int32_t punchEffectId)
    : GenericAvatarRenderObject(kSlotHat, itemId), m_punchEffectId(punchEffectId)
{
}

void HatWithPunchAnimationRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    InitFromItemData(*this, kEffectHatRecordSetup);
    if (!m_pItemInfo->textureFile.empty())
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
}

void HatWithPunchAnimationRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    m_punching = d && d->m_animState == kAnimPunch && d->m_punchEffectId == static_cast<uint32_t>(m_punchEffectId);
    m_activeFrameCount = static_cast<int32_t>(m_punching ? m_secondFrames.size() : m_frames.size());
    m_frame = static_cast<int32_t>(
        CycleIndex(ItemClock::Now(), m_framePeriod, static_cast<size_t>(std::max(m_activeFrameCount, 0))));
}

void HatWithPunchAnimationRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* cell = m_punching ? CurrentSecondCell() : CurrentCell();
    if (!m_pSurface || !d)
        return;
    if (m_punching && m_frame >= 0 && static_cast<size_t>(m_frame) < m_secondFrames.size())
        cell = &m_secondFrames[static_cast<size_t>(m_frame)];
    if (!cell)
        return;
    const CL_Vec2<float> at{x + d->m_headBob.x * 0.5f * m_scale.x,
                            y - 16.0f * m_scale.y + d->m_headBob.y * 0.5f * m_scale.y};
    DrawItemCell(*this, m_pSurface, *cell, at,
                 {.size = m_scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
}

// ---- The heartthrob helm ----

HeartthrobHelmRenderObject::HeartthrobHelmRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHat, itemId)
{
}

void HeartthrobHelmRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* record = items ? items->GetItemOrFallback(item) : nullptr;
    SurfaceAnim* sheet = GetAvatarItemSheet(FindAvatarItem(item));
    if (!d || !record || !sheet || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> scale = m_pAvatarRenderer->m_scale;
    const CL_Vec2<float> at{x + d->m_headBob.x * 0.5f * scale.x, y - 16.0f * scale.y + d->m_headBob.y * 0.5f * scale.y};
    DrawItemCell(*this, sheet, {record->textureX, record->textureY}, at,
                 {.size = scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
}

void HeartthrobHelmRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const CL_Vec2<float> s = d->m_scale;
    const CL_Vec2<float> at{d->m_pos.x + d->m_renderOffset.x + (d->m_facingLeft ? 1.0f : -1.0f) * s.x +
                                d->m_bodyDrawOffset.x,
                            d->m_pos.y + d->m_renderOffset.y - 30.0f * s.y + d->m_bodyDrawOffset.y};
    KeepSlotEffect(*this, kHelmItemEffect, at, kEffectHatDirection);
}

void HeartthrobHelmRenderObject::OnUnequip(AvatarRenderData* d) { StopSlotEffectUnlessWornShown(*this, d); }

// ---- The heart locket ----

HeartLocketRenderObject::HeartLocketRenderObject() : GenericAvatarRenderObject(kSlotChest, kLocketItem) {}

void HeartLocketRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames.clear();
    m_secondFrames.clear();
    InitFromItemData(*this, kEffectHatRecordSetup);
    if (m_pItemInfo && !m_pItemInfo->textureFile.empty())
        m_wingSurface = LoadItemSheet("game/gld_lock.hxtex");
    m_initDone = true;
}

void HeartLocketRenderObject::Update()
{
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
    if (!m_wingSurface)
        m_wingSurface = LoadItemSheet("game/gld_lock.hxtex");
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_wingSurface || !d || d->m_onGround || d->m_wingFrame < 0.0f)
        return;
    const auto flap = static_cast<size_t>(std::floor(d->m_wingFrame));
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
    const float b = 1.0f - a;
    if (b <= 0.0f || tint != 0 || m_secondFrames.empty())
        return;
    const float k = Lerp(0.9f, 1.4f, a);
    const CellDraw pulse{.size = m_scale * k,
                         .alignment = 1,
                         .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(255.0f * b))};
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
        if (IsRunningEffect(emitter, kLocketEffect))
            OnUnequip(d);
        return;
    }
    const bool left = d->m_facingLeft != 0;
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

// ---- The Hermes headgear ----

HermesHeadGearRenderObject::HermesHeadGearRenderObject() : GenericAvatarRenderObject(kSlotHat, kHermesItem)
{
    GenericAvatarRenderObject::Init();
}

void HermesHeadGearRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_pNetAvatar)
        return;
    m_frames = {d->m_pNetAvatar->m_dashStartTick != 0 ? kHermesDashCell : kHermesCell};
    m_frame = 0;
}
