#include "itemrender/FallWingsRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr MirroredPairSpec kFallWingPair{.span = 32.0f, .lift = 16.0f};

constexpr ItemCell kFallIdleFrames[] = {{1, 4}};
constexpr ItemCell kFallWalkFrames[] = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};
constexpr ItemCell kFallAirFrames[] = {{1, 3}, {5, 3}, {6, 3}, {7, 3}};
constexpr ItemCell kFallPunchFrames[] = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};
constexpr uint32_t kFallPunchEffect = 230;

constexpr ItemCell kOarCell{2, 2};
constexpr ItemCell kOarGlowCell{3, 2};
constexpr uint32_t kOarPunchEffect = 111;
constexpr float kOarCycleSeconds = 5.0f;
constexpr float kOarIdleSeconds = 5.0f;
constexpr uint16_t kOarLiftFeet = 7384;
constexpr uint16_t kOarLiftFeetPants = 3464;
constexpr uint16_t kOarLiftPants = 6294;

const KeyframeCurve& FerrymenGlowCurve()
{
    static const KeyframeCurve curve({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}, {4.0f, 1.0f}, {5.0f, 0.0f}}, false);
    return curve;
}

constexpr ItemCell kFloatieIdleCells[] = {{14, 20}, {12, 20}, {13, 20}, {12, 20}, {13, 20}, {14, 20},
                                          {15, 20}, {16, 20}, {15, 20}, {16, 20}, {14, 20}};
constexpr ItemCell kFloatieRestCell{11, 20};
constexpr ItemCell kFloatiePunchCell{17, 20};
constexpr uint32_t kFloatieDefaultPeriodMs = 200;
constexpr uint32_t kFloatieRestBeforeIdleMs = 3000;

bool IsBowDrawnWithOar(const AvatarRenderData& d)
{
    return !IsPlainForm(d) && d.m_animState == kAnimPunch && d.m_punchEffectId == kOarPunchEffect &&
           !d.HasOverrideStateFlag();
}

}  // namespace

FallWingsRenderObject::FallWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, 11238)
{
    FallWingsRenderObject::Init();
}

std::shared_ptr<FallWingsRenderObject::State> FallWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

std::span<const ItemCell> FallWingsRenderObject::GetPhaseFrames(int32_t phase)
{
    switch (phase) {
    case kWalking: return kFallWalkFrames;
    case kAirborne: return kFallAirFrames;
    case kPunching: return kFallPunchFrames;
    default: return kFallIdleFrames;
    }
}

void FallWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pSurface = LoadItemSheet("game/particles_large3.hxtex");
    m_frames.assign(std::begin(kFallIdleFrames), std::end(kFallIdleFrames));
    m_frameCount = 1;
}

void FallWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& s = *GetState(d);
    const int32_t before = s.m_phase;
    s.m_framePeriodMS = before == kWalking ? 200 : 100;
    s.m_frameTimer += static_cast<float>(ItemClock::DeltaMs()) / static_cast<float>(s.m_framePeriodMS);
    const bool walking = d->m_onGround && std::abs(d->m_velocity.x) > 0.1f;
    const bool falling = !d->m_onGround && d->m_velocity.y > 0.1f;
    const bool rising = !d->m_onGround && d->m_velocity.y < 0.0f;
    const bool punching = d->m_animState == kAnimPunch;
    int32_t step = 1;
    if (s.m_phase == kPunching && !punching) {
        // The punch's cells play back to the second before the wings walk or rest again.
        step = -1;
        if (s.m_frameIndex <= 1)
            s.m_phase = walking ? kWalking : kIdle;
    } else {
        s.m_phase = punching ? kPunching : walking ? kWalking : (falling || rising) ? kAirborne : kIdle;
        if (s.m_phase == kAirborne && falling)
            step = -1;
    }
    const int32_t count = static_cast<int32_t>(GetPhaseFrames(s.m_phase).size());
    if (s.m_frameTimer > 1.0f) {
        s.m_frameTimer = 0.0f;
        s.m_frameIndex += step;
        if (s.m_frameIndex >= count && before == kWalking)
            s.m_frameIndex = 0;
    }
    s.m_frameIndex = std::clamp(s.m_frameIndex, 0, count - 1);
}

void FallWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const State& s = *GetState(d);
    const ItemCell* cell = CellAt(GetPhaseFrames(s.m_phase), static_cast<size_t>(std::max(s.m_frameIndex, 0)));
    if (!cell)
        return;
    DrawMirroredPair(*this, m_pSurface, *cell, {x, y}, d->m_scale, kFallWingPair,
                     {.size = d->m_scale, .alignment = 1, .color = clothes});
}

void FallWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideDying | kHideSleeping | kHideBodyHiddenByFeet) ||
        d->m_punchEffectId != kFallPunchEffect) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> o{0.0f, d->GetClothes(true)[kSlotShirt] == kDeviceShirt ? -16.0f : -24.0f};
    const CL_Vec2<float> anchor = SeatAnchor(*d, d->m_pos);
    EmitterHandle& shot = GetState(d)->m_punchEmitter;
    particles->SetEmitterActive(shot, d->m_animState == kAnimPunch, {}, EmitterOwnerFor(*d));
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    const float jitter = RandomRangeFloat(-9.0f, 9.0f);
    const CL_Vec2<float> aim{d->m_targetPos.x + 16.0f - 32.0f * f + jitter, d->m_targetPos.y + 16.0f + jitter};
    const CL_Vec2<float> scale = d->m_scale;
    const int32_t owner = d->m_ownerNetId;
    const float direction = d->GetFacingSign();
    particles->ApplyEmitterVars(shot, [=](ParticleEmitterVars& vars) {
        vars.m_ownerNetID = owner;
        vars.m_scale = scale;
        vars.m_pos = anchor;
        vars.m_offset = {scale.x * o.x, scale.y * o.y};
        vars.m_value = direction;
        vars.m_targetPos = aim;
    });
}

void FallWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_punchEmitter, false, {});
}

void FallWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    OnUnequip(d);
}

FerrymenRenderObject::FerrymenRenderObject() : GenericAvatarRenderObject(kSlotHand, 11326)
{
    FerrymenRenderObject::Init();
}

std::shared_ptr<FerrymenRenderObject::State> FerrymenRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void FerrymenRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_oarTexture = m_pItemInfo ? LoadItemExtraSheet(m_pItemInfo, 64, 64) : nullptr;
}

void FerrymenRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    State& s = *GetState(d);
    const bool still = d->m_velocity.Length() == 0.0f;
    if (d->m_animState != kAnimStand || !still)
        s.m_idleSeconds = 0.0f;
    else
        s.m_idleSeconds += ItemClock::DeltaSeconds();
    if (still)
        d->m_frontArmAngle = -70.0f;
    else if (d->m_onGround)
        d->m_frontArmAngle = Lerp(-70.0f, -140.0f, ToUnitRange(ItemClock::PulseGame(450)));
    if (d->m_animState != kAnimAir) {
        d->m_backLegOffset = d->m_backLegTarget = 0.0f;
        d->m_frontLegOffset = d->m_frontLegTarget = 0.0f;
        if (d->m_animState != kAnimPlace)
            d->m_backArmAngle = 0.0f;
    }
    if (IsBowDrawnWithOar(*d))
        d->m_backArmAngle = -90.0f;
    d->m_ambuLanceValue += ItemClock::DeltaSeconds();
    if (d->m_ambuLanceValue > kOarCycleSeconds)
        d->m_ambuLanceValue = 0.0f;
}

void FerrymenRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                          uint32_t clothes, bool facingLeft, uint32_t tint)
{
    DrawOar(x, y, clothes, facingLeft);
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
}

void FerrymenRenderObject::DrawOar(float x, float y, uint32_t color, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_oarTexture || !d)
        return;
    const uint16_t* worn = d->GetClothes(true);
    float lift = d->m_pNetAvatar ? 12.0f : 4.0f;
    if (worn[kSlotFeet] == kOarLiftFeet && worn[kSlotPants] != kOarLiftFeetPants)
        lift += 6.0f;
    else if (worn[kSlotPants] == kOarLiftPants)
        lift += 3.0f;
    const CL_Vec2<float> at{x, y + lift * m_scale.y};
    DrawItemCell(*this, m_oarTexture, kOarCell, at, {.size = m_scale, .color = color, .mirror = facingLeft});
    if (!IsBowDrawnWithOar(*d))
        return;
    const float share = EvaluateKeyframeCurve(FerrymenGlowCurve(), d->m_ambuLanceValue, false);
    DrawItemCell(*this, m_oarTexture, kOarGlowCell, at,
                 {.size = m_scale, .color = ItemColor::WithAlphaShare(color, share), .mirror = facingLeft});
}

void FerrymenRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    const bool visible = !IsPlainForm(*d);
    const CL_Vec2<float> anchor = SeatAnchor(*d, d->m_pos);
    particles->SetEmitterActive(s.m_mainEmitter, visible, d->m_pos, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_mainEmitter, MakeAvatarEmitterBinding(*d, {anchor.x - d->m_pos.x, 0.0f}));
    particles->SetEmitterActive(s.m_moveEmitter, visible && d->m_velocity.Length() != 0.0f, d->m_pos, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_moveEmitter, MakeAvatarEmitterBinding(*d, {}));
    particles->SetEmitterActive(s.m_idleEmitter, visible && s.m_idleSeconds > kOarIdleSeconds, anchor, EmitterOwnerFor(*d));
}

void FerrymenRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    for (EmitterHandle* handle : {&s.m_mainEmitter, &s.m_moveEmitter, &s.m_idleEmitter})
        particles->SetEmitterActive(*handle, false, {});
}

void FerrymenRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    OnUnequip(d);
}

FloatieCrownRenderObject::FloatieCrownRenderObject()
{
    m_clothingSlot = kSlotHat;
    m_itemId = 9736;
}

void FloatieCrownRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    m_framePeriod = m_pItemInfo && m_pItemInfo->animInterval > 0 ? static_cast<uint32_t>(m_pItemInfo->animInterval)
                                                                 : kFloatieDefaultPeriodMs;
    d->m_floatieCrownValue2 = kFloatieRestCell.x;
    d->m_floatieCrownValue3 = kFloatieRestCell.y;
}

void FloatieCrownRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    d->m_floatieCrownValue2 = kFloatieRestCell.x;
    d->m_floatieCrownValue3 = kFloatieRestCell.y;
    if (!d->m_pNetAvatar)
        return;
    UpdateIdleCycle(d->m_animState == kAnimStand && d->m_velocity == CL_Vec2<float>() && d->m_onGround);
    if (d->m_animState == kAnimPunch) {
        d->m_floatieCrownValue2 = kFloatiePunchCell.x;
        d->m_floatieCrownValue3 = kFloatiePunchCell.y;
    }
}

void FloatieCrownRenderObject::UpdateIdleCycle(bool idle)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::SystemTick();
    float& since = d->m_floatieCrownValue1;
    if (!idle) {
        since = -1.0f;
    } else if (since < 0.0f) {
        since = static_cast<float>(now);
    } else if (now - static_cast<uint32_t>(since) >= kFloatieRestBeforeIdleMs) {
        if (const ItemCell* cell = CycledCell(kFloatieIdleCells, now, m_framePeriod)) {
            d->m_floatieCrownValue2 = cell->x;
            d->m_floatieCrownValue3 = cell->y;
        }
    }
}

void FloatieCrownRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface)
        return;
    DrawItemCell(*this, m_pSurface, {d->m_floatieCrownValue2, d->m_floatieCrownValue3}, {x, y - 16.5f * m_scale.y},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void FloatieCrownRenderObject::OnLogicsRebuilt()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->GetClothes(false)[m_clothingSlot] == m_itemId)
        return;
    d->m_floatieCrownValue1 = -1.0f;
    d->m_floatieCrownValue2 = kFloatieRestCell.x;
    d->m_floatieCrownValue3 = kFloatieRestCell.y;
}
