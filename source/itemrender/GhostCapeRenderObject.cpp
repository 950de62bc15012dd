#include "itemrender/GhostCapeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Alignment.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <iterator>

namespace {

// ---- Ghost capes ----
struct GhostCapeEffects {
    int32_t itemId;
    int32_t aura;
    int32_t deathBurst;
};
constexpr GhostCapeEffects kGhostCapes[] = {{9008, 271, 334}, {9010, 272, 335}, {9012, 273, 336}, {9014, 274, 337}};
constexpr uint32_t kGhostCapeRaisedAura = 0x8;
constexpr float kGhostCapeAuraLift = 32.0f;
// While dying, ghosts leave every 0.05 s of the first second, at most ten in one frame.
constexpr float kGhostBurstWindow = 1.0f;
constexpr float kGhostBurstStep = 0.05f;
constexpr float kGhostBurstBacklog = 0.5f;
constexpr float kGhostBurstValue = 20.0f;
constexpr float kGhostBurstRounding = 1e-3f;

const GhostCapeEffects& GhostCapeFor(int32_t itemId)
{
    for (const GhostCapeEffects& cape : kGhostCapes) {
        if (cape.itemId == itemId)
            return cape;
    }
    return kGhostCapes[0];
}

bool GhostCapeShown(const AvatarRenderData& d) { return !IsItemHidden(d, kHidePlainForm | kHideSleeping); }

// ---- Ghoulish wings ----
constexpr int32_t kGhoulishItem = 10188;
constexpr ItemCell kGhoulishFlap[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr uint32_t kGhoulishFlapMs = 150;
constexpr float kGhoulishSpan = 40.0f;
constexpr float kGhoulishLift = 14.0f;
constexpr int32_t kGhoulishEffectA = 503;
constexpr int32_t kGhoulishEffectB = 504;
constexpr int32_t kGhoulishBackEffect = 505;
constexpr int32_t kGhoulishDoubleJumpEffect = 506;
constexpr int32_t kGhoulishDoubleJumpAirJumps = 2;

// ---- Rocket wings ----
constexpr int32_t kRocketWingsItem = 10718;
constexpr ItemCell kRocketGlide[] = {{2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 2},
                                     {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 1}};
constexpr ItemCell kRocketFlap[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr float kRocketWingReach = 32.0f;
constexpr float kRocketWingLift = 16.0f;
constexpr uint16_t kRocketHiddenSeat = 1604;
constexpr float kRocketRisingSpeed = -0.1f;
constexpr int32_t kRocketJumpPuff = 707;
constexpr int32_t kRocketThrustEffect = 706;
constexpr CL_Vec2<float> kRocketJumpPuffOffsets[] = {{-16, 8}, {16, 8}};

using RocketData = BramRocketWingsRenderObject::BramRocketWingsData;

// One booster: its effect, its slot, whether it burns while rising (else while not), which side, and
// the extra drop of the mid pair.
struct RocketBooster {
    int32_t effect;
    EmitterHandle RocketData::*slot;
    bool whileRising;
    bool right;
    float drop;
};
constexpr RocketBooster kRocketBoosters[] = {
    {704, &RocketData::m_lowSlotRight, false, true, 0.0f},
    {704, &RocketData::m_lowSlotLeft, false, false, 0.0f},
    {705, &RocketData::m_midSlotRight, false, true, 6.0f},
    {705, &RocketData::m_midSlotLeft, false, false, 6.0f},
    {kRocketThrustEffect, &RocketData::m_thrustSlotRight, true, true, 0.0f},
    {kRocketThrustEffect, &RocketData::m_thrustSlotLeft, true, false, 0.0f},
};
constexpr CL_Vec2<float> kRocketRight{14, -12};
constexpr CL_Vec2<float> kRocketLeft{-16, -12};

bool RocketWingsHidden(const AvatarRenderData& d)
{
    const Tile* seat = SeatTile(d);
    return (seat && seat->GetVisibleForeground() == kRocketHiddenSeat) ||
           IsItemHidden(d, kHideDisguised | kHideSleeping | kHidePlainForm | kHideDeviceShirt);
}

}  // namespace

// ---- Ghost capes ----

GhostCapeRenderObject::GhostCapeRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotChest, itemId) {}

void GhostCapeRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

int32_t GhostCapeRenderObject::AuraEffect() const { return GhostCapeFor(m_itemId).aura; }

int32_t GhostCapeRenderObject::DeathBurstEffect() const { return GhostCapeFor(m_itemId).deathBurst; }

void GhostCapeRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    if (!(m_flags & kGenericAnimateFrames) || m_frames.empty())
        return;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    const uint32_t phase = m_pAvatarRenderData ? static_cast<uint32_t>(m_pAvatarRenderData->m_animPhaseSeed) : 0;
    m_frame = static_cast<int32_t>((phase + ItemClock::GameTick() / NonZeroPeriod(m_framePeriod)) % m_frameCount);
}

void GhostCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const bool shown = GhostCapeShown(*d);
    ParticleEmitter& chest = GetParticles();
    if (d->m_animState == kAnimDying && shown) {
        ParticleManager* particles = ItemParticles();
        if (d->m_animTime < kGhostBurstWindow && !d->IsInvisible() && particles) {
            // Counted at once, so that float steps do not drop the tenth ghost of a full backlog.
            const float backlog = std::min(d->m_particleAccum, kGhostBurstBacklog);
            const int ghosts = static_cast<int>(backlog / kGhostBurstStep + kGhostBurstRounding);
            d->m_particleAccum = std::max(0.0f, backlog - static_cast<float>(ghosts) * kGhostBurstStep);
            for (int ghost = 0; ghost < ghosts && !d->m_isDisguised; ++ghost) {
                const CL_Rect<float>& r = d->m_rect;
                particles->SpawnEffect(DeathBurstEffect(), r.left + RandomRangeFloat(0.0f, r.right - r.left),
                                       r.top + RandomRangeFloat(0.0f, r.bottom - r.top), RandomRangeFloat(0.0f, 360.0f),
                                       kGhostBurstValue, 0.0f, 0);
            }
        }
    } else if (!IsRunningEffect(chest, AuraEffect())) {
        if (!shown)
            return;
        CL_Vec2<float> at = SeatAnchor(*d, d->m_pos + d->m_renderOffset);
        if (m_flags & kGhostCapeRaisedAura)
            at.y -= kGhostCapeAuraLift * m_scale.y;
        chest.Setup(AuraEffect(), at, 0.0f, false);
    } else if (!shown) {
        OnUnequip(d);
        return;
    }
    chest.m_vars.m_scale = m_scale;
}

void GhostCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && IsRunningEffect(GetParticles(), AuraEffect()))
        StopEmitter(GetParticles());
}

// ---- Ghoulish wings ----

GhoulishWingsRenderObject::GhoulishWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, kGhoulishItem)
{
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
}

std::shared_ptr<GhoulishWingsRenderObject::State> GhoulishWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void GhoulishWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const ItemCell cell = kGhoulishFlap[CycleIndex(ItemClock::GameTick(), kGhoulishFlapMs, std::size(kGhoulishFlap))];
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    m_transform = BuildSpriteTransform(s * d->m_renderOffset + d->m_pos, s, 0.0f);
    const float rotation = GetTransformRotationDegrees(m_transform);
    DrawItemCell(*this, m_pSurface, cell, {x - kGhoulishSpan * s.x, y - kGhoulishLift * s.y},
                 {.size = s, .alignment = kAlignCenter, .color = clothes, .rotation = rotation});
    DrawItemCell(*this, m_pSurface, cell, {x + kGhoulishSpan * s.x, y - kGhoulishLift * s.y},
                 {.size = d->m_scale, .alignment = kAlignCenter, .color = clothes, .rotation = rotation, .mirror = true});
}

void GhoulishWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised)) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    if (!ItemParticles())
        return;
    for (auto [slot, effect] : {std::pair{&State::m_slotA, kGhoulishEffectA}, std::pair{&State::m_slotB, kGhoulishEffectB}}) {
        if (ParticleEmitter* emitter = KeepTrackedEmitter(state.*slot, effect, EmitterOwnerFor(*d), at, 0.0f)) {
            emitter->m_vars.m_pos = at;
            emitter->m_vars.m_scale = d->m_scale;
        }
    }
    // The back emitter pauses while the avatar stands still, so it is recognised by its effect alone.
    ParticleEmitter& back = GetParticles();
    if (back.m_vars.m_effectType == kGhoulishBackEffect) {
        back.m_vars.m_pos = at;
        back.m_vars.m_scale = d->m_scale;
        back.m_bActive = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    } else {
        back.Setup(kGhoulishBackEffect, at, 0.0f, false);
    }
    const bool doubleJumped = d->m_pNetAvatar && d->m_pNetAvatar->m_airJumps >= kGhoulishDoubleJumpAirJumps;
    if (doubleJumped && !state.m_doubleJumpSeen) {
        if (ParticleEmitter* burst = StartBurst(EmitterOwnerFor(*d), kGhoulishDoubleJumpEffect, at, 0.0f)) {
            burst->m_vars.m_pos = at;
            burst->m_vars.m_scale = d->m_scale;
        }
    }
    state.m_doubleJumpSeen = doubleJumped;
}

void GhoulishWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    State& state = *GetState(d);
    StopTrackedEmitter(state.m_slotA);
    StopTrackedEmitter(state.m_slotB);
    ParticleEmitter& back = GetParticles();
    if (back.m_vars.m_effectType == kGhoulishBackEffect)
        StopEmitter(back);
}

void GhoulishWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}

// ---- Rocket wings ----

BramRocketWingsRenderObject::BramRocketWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, kRocketWingsItem)
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo) {
        m_pWingSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
}

std::shared_ptr<BramRocketWingsRenderObject::BramRocketWingsData> BramRocketWingsRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<BramRocketWingsData>(m_itemId);
}

ItemCell BramRocketWingsRenderObject::WingCell(const AvatarRenderData& d) const
{
    if (d.m_animState == kAnimAir) {
        const auto flap = static_cast<size_t>(std::clamp(d.m_wingFrame, 0.0f, 3.0f));
        return kRocketFlap[flap];
    }
    return kRocketGlide[CycleIndex(ItemClock::GameTick(), m_framePeriod, std::size(kRocketGlide))];
}

void BramRocketWingsRenderObject::DrawWing(int side, float x, float y, ItemCell cell, uint32_t clothes)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    m_transform = BuildSpriteTransform(s * d->m_renderOffset + d->m_pos, s, 0.0f);
    const float o = side == 1 ? -1.0f : 1.0f;
    DrawItemCell(*this, m_pWingSurface, cell, {x + o * (kRocketWingReach - o) * s.x, y - kRocketWingLift * s.y},
                 {.size = s, .alignment = kAlignCenter, .color = clothes,
                  .rotation = GetTransformRotationDegrees(m_transform), .mirror = side == 0});
}

void BramRocketWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const ItemCell cell = WingCell(*d);
    DrawWing(0, x, y, cell, clothes);
    DrawWing(1, x, y, cell, clothes);
}

void BramRocketWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (RocketWingsHidden(*d)) {
        OnUnequip(d);
        return;
    }
    BramRocketWingsData& data = *GetState(d);
    const bool rising = d->m_velocity.y < kRocketRisingSpeed;
    // Seated, the boosters sit at the arm pivot rather than the avatar's position.
    const CL_Vec2<float> seatShift = d->m_isSeated ? d->m_handAnchor - d->m_pos : CL_Vec2<float>{};
    for (const RocketBooster& booster : kRocketBoosters) {
        const CL_Vec2<float> side = booster.right ? kRocketRight : kRocketLeft;
        const CL_Vec2<float> offset =
            d->m_renderOffset + seatShift + CL_Vec2<float>{side.x * d->m_scale.x, side.y * d->m_scale.y + booster.drop};
        UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), booster.effect, data.*booster.slot, booster.whileRising == rising,
                            offset);
    }
    if (ItemClock::GameTick() != d->m_lastJumpGameTick)
        return;
    for (CL_Vec2<float> puffOffset : kRocketJumpPuffOffsets) {
        if (ParticleEmitter* puff = StartBurst(EmitterOwnerFor(*d), kRocketJumpPuff, d->m_pos, 0.0f))
            puff->m_vars.m_offset = puffOffset;
    }
}

void BramRocketWingsRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!d || !d->m_pNetAvatar || d->m_drawnAsPet || !particles)
        return;
    BramRocketWingsData& data = *GetState(d);
    for (const EmitterHandle& thrust : {data.m_thrustSlotRight, data.m_thrustSlotLeft}) {
        if (TrackedEmitter(thrust, kRocketThrustEffect))
            DrawTrackedParticles(thrust);
    }
}

void BramRocketWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    BramRocketWingsData& data = *GetState(d);
    for (const RocketBooster& booster : kRocketBoosters)
        StopTrackedEmitter(data.*booster.slot);
}

void BramRocketWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
