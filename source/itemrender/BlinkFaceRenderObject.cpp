#include "itemrender/BlinkFaceRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/Surface.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr ItemCell kBloomFlowerFrames[] = {{1, 7}, {2, 7}, {3, 7}, {4, 7}};
constexpr int32_t kBloomTrail = 726;
constexpr int32_t kBloomStepMs = 200;
constexpr int32_t kBloomGlowMax = 1000;
constexpr uint32_t kBloomHiddenBit = 0x1000;
constexpr int32_t kBloomSeatSilhouette = 1604;
constexpr uint32_t kBloomSilhouetteColor = 0x000000FF;

constexpr ItemCell kDrumCell{20, 18};
constexpr ItemCell kDrumStickCell{21, 18};
constexpr ItemCell kDrumHitCell{3, 9};
constexpr std::array<float, 3> kDrumBackArm{225.0f, 270.0f, 345.0f};
constexpr std::array<float, 3> kDrumStickX{19.0f, 24.0f, 10.0f};
constexpr std::array<float, 3> kDrumStickY{25.0f, 14.0f, -4.0f};

constexpr ItemCell kBowCells[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr float kBowShotInterval = 0.25f;

constexpr int32_t kMagnifierInUseArg = 196;
constexpr float kMagnifierFadeMs = 500.0f;
constexpr ItemCell kMagnifierLensCell{10, 5};
constexpr int32_t kMagnifierBeamColumn = 14;
constexpr int32_t kMagnifierBeamRow = 5;
constexpr uint32_t kMagnifierAlignLeftCentre = 6;

constexpr int32_t kBurgerCrumbs = 534;
constexpr int32_t kBurgerLanding = 535;

}  // namespace

BlinkFaceRenderObject::BlinkFaceRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFace, itemId) {}

void BlinkFaceRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void BlinkFaceRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const size_t n = m_frames.size();
    int32_t& pause = d->m_blinkFaceValue;
    const size_t cycle = n + static_cast<size_t>(std::max(pause, 0));
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, cycle));
    if (m_frame == 0)
        pause = RandomRangeInt(1, 4);
    if (d->m_animState == kAnimSleep)
        m_frame = static_cast<int32_t>(n) - 1;
    else if (static_cast<size_t>(m_frame) >= n)
        m_frame = 0;
}

void BlinkFaceRenderObject::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pItemInfo || !m_pAvatarRenderData || !m_pAvatarRenderer)
        return;
    const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0)));
    if (!cell)
        return;
    if (m_flags & kGenericFaceRaised)
        y -= 16.0f * m_scale.y;
    if (m_flags & kGenericRainbow)
        clothes = CombineColors(m_color, clothes, 1.0f);
    const CellDraw how{.size = m_scale, .color = clothes, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, *cell, {x, y}, how);
    if (const std::optional<uint32_t> overlay =
            ItemColor::SeedOverlay(*m_pAvatarRenderer, *m_pAvatarRenderData, m_pItemInfo, clothes)) {
        CellDraw second = how;
        second.color = *overlay;
        DrawItemCell(*this, m_pSurface, *cell, {x, y}, second);
    }
}

BloomAuraRenderObject::BloomAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 10726)
{
    m_flowerFrames.assign(std::begin(kBloomFlowerFrames), std::end(kBloomFlowerFrames));
    Init();
}

void BloomAuraRenderObject::Init() { m_pSurface = LoadItemSheet("game/particles_large2.hxtex"); }

void BloomAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || IsItemHidden(*d, kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDeviceShirt))
        return;
    const bool walking = d->m_velocity.x != 0.0f;
    ParticleEmitter* trail = UpdateFollowEmitter(*d, EmitterOwnerFor(*d), kBloomTrail, d->m_bloomAuraId, walking, {});
    if (walking && trail) {
        trail->m_vars.m_interval = RandomRangeFloat(0.05f, 0.2f);
        trail->m_vars.m_particlesPerBurst = RandomRangeInt(0, 11) > 7 ? 3 : 2;
    }
}

void BloomAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_bloomAuraId);
}

void BloomAuraRenderObject::RenderUnderAvatar(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // A tinted pass (a shadow or a copy) shows no flower.
    if (!d || tint != 0 || IsItemHidden(*d, kHidePlainForm | kHideDeviceShirt) || (d->m_stateFlags2 & kBloomHiddenBit))
        return;
    const int32_t dt = static_cast<int32_t>(ItemClock::DeltaMs());
    const int32_t n = static_cast<int32_t>(m_flowerFrames.size());
    int32_t& opened = d->m_bloomAuraValue1;
    int32_t& glow = d->m_bloomAuraValue2;
    uint8_t& rising = d->m_bloomAuraFlag;
    int32_t index = 0;
    int32_t step = -dt;
    if (d->m_animState == kAnimPunch) {
        if (opened < (n - 1) * kBloomStepMs) {
            opened += dt;
            index = opened / kBloomStepMs % n;
        } else {
            index = n - 1;
        }
        if (glow >= kBloomGlowMax && rising) {
            rising = 0;
        } else if (glow > 0) {
            step = rising ? dt : -dt;
        } else {
            rising = 1;
            step = dt;
        }
    } else if (opened > 0 || rising) {
        opened = std::max(0, opened - dt);
        index = opened / kBloomStepMs % n;
        rising = 0;
    }
    glow = std::clamp(glow + step, 0, kBloomGlowMax);
    const bool facingLeft = d->m_facingLeft != 0;
    CL_Vec2<float> glowAt{x, y + 24.0f * d->m_scale.y};
    CL_Vec2<float> flowerAt = glowAt;
    if (d->m_isSeated) {
        glowAt = flowerAt = d->GetSeatPosition() - CL_Vec2<float>{8.0f, 0.0f};
    } else if (d->IsSleepingOnListedItem()) {
        glowAt = flowerAt = d->GetSeatPosition();
        if (!facingLeft) {
            glowAt.x -= 8.0f;
            flowerAt.x -= 12.0f;
        }
    }
    const float share = static_cast<float>(glow) / static_cast<float>(kBloomGlowMax);
    if (share > 0.0f)
        DrawItemCell(*this, m_pSurface, m_glowCell, glowAt,
                     {.size = m_scale, .color = ItemColor::WithAlphaShare(ItemColor::kWhite, share), .mirror = facingLeft});
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    const bool silhouette = seat && seat->GetVisibleForeground() == kBloomSeatSilhouette;
    if (const ItemCell* flower = CellAt(m_flowerFrames, static_cast<size_t>(index)))
        DrawItemCell(*this, m_pSurface, *flower, flowerAt,
                     {.size = m_scale, .color = silhouette ? kBloomSilhouetteColor : ItemColor::kWhite,
                      .mirror = facingLeft});
}

BongoDrumRenderObject::BongoDrumRenderObject() : GenericAvatarRenderObject(kSlotHand, 9618) { Init(); }

void BongoDrumRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_cosmeticsTexture = LoadItemSheet("game/player_cosmetics1.hxtex");
    m_hitTexture = LoadItemSheet("game/particles2.hxtex");
    m_handLayerAlways = 1;
}

void BongoDrumRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::Update();
    if (!d->m_pNetAvatar)
        return;
    const uint32_t now = ItemClock::Now();
    const bool dancing = d->m_animState == kAnimDance;
    if ((d->m_animState != kAnimStand && !dancing) || d->m_isSeated) {
        d->m_instrumentCounter = 0;
        d->m_instrumentLastTick = d->m_instrumentStartTick = now;
        d->m_instrumentAnimActive = 0;
        return;
    }
    const uint32_t idleBefore = static_cast<uint32_t>(std::max(m_idleBeforeDrumMS, 0));
    if (d->m_instrumentCounter < idleBefore && !dancing) {
        d->m_instrumentCounter += now - d->m_instrumentLastTick;
        d->m_instrumentLastTick = now;
        d->m_instrumentAnimActive = 0;
        return;
    }
    d->m_instrumentAnimActive = 1;
    const uint32_t step = now / 100 % 4;
    const size_t beat = step == 3 ? 1 : step;
    d->m_performBeat = static_cast<int32_t>(beat);
    d->m_backArmAngle = kDrumBackArm[beat];
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    const float dx = side * kDrumStickX[beat] * (m_scale.y > 1.0f ? 1.3f : 1.0f);
    const float dy = m_scale.y * kDrumStickY[beat];
    DrawItemCell(*this, m_cosmeticsTexture, kDrumStickCell, {std::trunc(d->m_pos.x) + dx, std::trunc(d->m_pos.y) - dy},
                 {.size = m_scale, .alignment = 1, .rotation = side * d->m_backArmAngle, .mirror = d->m_facingLeft != 0});
    if (!dancing)
        d->StartDanceEmote();
}

void BongoDrumRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                           uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> a = d->m_scale;
    const float rx = std::floor(a.x + 0.5f);
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    DrawItemCell(*this, m_pSurface, kDrumCell, {x + side * 2.0f * rx, y},
                 {.size = a, .color = tint != 0 ? tint : clothes, .rotation = side, .pivot = {0.0f, 1.0f},
                  .mirror = d->m_facingLeft != 0});
    DrawArm(x, y, angle, skin, clothes, facingLeft);
}

void BongoDrumRenderObject::RenderFront(float x, float y, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool drumming = d->m_instrumentCounter >= static_cast<uint32_t>(std::max(m_idleBeforeDrumMS, 0)) ||
                          d->m_animState == kAnimDance;
    if (!drumming || d->m_performBeat != m_hitBeat)
        return;
    const CL_Vec2<float> a = d->m_scale;
    DrawItemCell(*this, m_hitTexture, kDrumHitCell, {x + (d->m_facingLeft ? -12.0f : 12.0f) * a.x, y - 8.0f * a.y},
                 {.size = a * 0.5f, .alignment = 1, .mirror = d->m_facingLeft != 0});
}

BowRenderObject::BowRenderObject(int32_t itemId, int32_t shotEffect)
    : GenericAvatarRenderObject(kSlotHand, itemId), m_shotEffect(shotEffect)
{
    GenericAvatarRenderObject::Init();
    m_flags |= kGenericAnimateFrames;
    m_frames.assign(std::begin(kBowCells), std::end(kBowCells));
}

void BowRenderObject::Update()
{
    if (m_pAvatarRenderData)
        GenericAvatarRenderObject::Update();
}

void BowRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    AimBowArm(*this);
    if (!IsBowDrawn(*d)) {
        d->m_itemEffectTimer = kBowShotInterval;
        return;
    }
    const CL_Vec2<float> tip = GetBowTip(*this);
    if (!StepInterval(d->m_itemEffectTimer, kBowShotInterval, ItemClock::DeltaSeconds()))
        return;
    if (ParticleEmitter* shot = StartBurst(EmitterOwnerFor(*d), m_shotEffect, tip, 0.0f)) {
        shot->m_vars.m_targetPos = d->m_targetPos;
        shot->m_vars.m_particlesPerBurst = 1;
    }
}

BunnyEarMagnifyingGlassRenderObject::BunnyEarMagnifyingGlassRenderObject() : GenericAvatarRenderObject(kSlotHand, 10722)
{
}

void BunnyEarMagnifyingGlassRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_lensTexture = LoadItemSheet("game/particles7.hxtex");
    m_beamTexture = LoadItemSheet("game/particles7.hxtex");
    m_beamFrame = 0;
}

void BunnyEarMagnifyingGlassRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_animState == kAnimPunch && d->m_punchEffectArg == kMagnifierInUseArg) {
        m_beamFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), 100, 2));
        d->m_itemEffectTimer = kMagnifierFadeMs;
    } else {
        d->m_itemEffectTimer = std::max(0.0f, d->m_itemEffectTimer - static_cast<float>(ItemClock::DeltaMs()));
    }
}

void BunnyEarMagnifyingGlassRenderObject::DrawBeam(float x, float y)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_lensTexture || !d || IsPlainForm(*d))
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    CL_Vec2<float> hand = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, d->m_frontArmAngle, m_scale);
    hand.x += (facingLeft ? -1.0f : 1.0f) * (-2.0f * m_scale.y);
    hand.y += -19.0f * m_scale.x;
    const float fade = Lerp(0.0f, 255.0f, d->m_itemEffectTimer / kMagnifierFadeMs);
    const float angle = AngleBetweenPointsDeg(d->m_targetPos, hand);
    const float length = d->m_targetPos.Distance(hand);
    {
        ScopedBlendMode premultiplied(m_beamTexture, Surface::kBlendPremultipliedAlpha);
        DrawItemCell(*this, m_beamTexture, {kMagnifierBeamColumn + m_beamFrame, kMagnifierBeamRow}, hand,
                     {.size = {std::fabs(length) * 0.03125f, 1.0f}, .alignment = kMagnifierAlignLeftCentre,
                      .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(std::max(fade, 0.0f))),
                      .rotation = angle, .flipY = d->m_targetPos.x < hand.x});
    }
    if (d->m_animState != kAnimPunch || d->m_punchEffectArg != kMagnifierInUseArg)
        return;
    const float lens = Lerp(0.3f, 1.0f, ToUnitRange(ItemClock::PulseGame(500))) * 255.0f;
    DrawItemCell(*this, m_lensTexture, kMagnifierLensCell, hand,
                 {.size = m_scale, .alignment = 1, .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(lens)),
                  .mirror = facingLeft});
}

void BunnyEarMagnifyingGlassRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                         uint32_t clothes, bool facingLeft, uint32_t tint)
{
    if (!m_pAvatarRenderData)
        return;
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    if (tint == 0 || ItemColor::IsOpaque(tint))
        DrawBeam(x, y);
}

void BunnyEarMagnifyingGlassRenderObject::RenderSeatedPose(float x, float y, uint32_t alpha, int32_t seatItem)
{
    (void)x;
    (void)y;
    (void)alpha;
    (void)seatItem;
    if (m_pAvatarRenderData)
        DrawBeam(m_pAvatarRenderData->m_handAnchor.x, m_pAvatarRenderData->m_handAnchor.y);
}

BurgerSuitRenderObject::BurgerSuitRenderObject() : GenericAvatarRenderObject(kSlotShirt, 10284) {}

void BurgerSuitRenderObject::Update()
{
    if (!m_pSurface)
        GenericAvatarRenderObject::Init();
}

void BurgerSuitRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    if (!d || !m_pAvatarRenderer)
        return;
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (IsItemHidden(*d, kHideDisguised | kHideDying | kHideSleeping | kHidePlainForm | kHideBodyHiddenByFeet))
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    if (std::fabs(d->m_velocity.x) > 0.1f && d->m_onGround && RandomInt(3) == 0) {
        if (ParticleEmitter* crumbs = StartBurst(EmitterOwnerFor(*d), kBurgerCrumbs, p, 0.0f)) {
            crumbs->m_vars.m_scale = d->m_velocity;
            crumbs->m_vars.m_offset = {d->m_facingLeft ? 14.0f : -14.0f, -6.0f};
        }
    }
    if (d->m_velocity.y == 0.0f && !d->m_jumpSeen) {
        StartBurst(EmitterOwnerFor(*d), kBurgerLanding, p, 0.0f);
        d->m_jumpSeen = 1;
    }
}
