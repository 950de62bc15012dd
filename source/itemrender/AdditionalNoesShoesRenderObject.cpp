#include "itemrender/AdditionalNoesShoesRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/core/Log.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kShoesSparkle = 211;
constexpr uint32_t kShoesAimedPunch = 113;
constexpr int32_t kShoesBareFeetSheetItem = 250;
constexpr int32_t kShoesBareFeetItem = 832;
constexpr int32_t kShoesPlainKept = 3074;

constexpr float kAmbulanceIdleRestart = 2.5f;
constexpr float kAmbulancePunchRestart = 0.2f;
constexpr ItemCell kAmbulanceCells[] = {{2, 15}, {3, 15}, {4, 15}, {5, 15}};

constexpr ItemCell kAuraCycleCells[] = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {0, 6},
                                        {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}};
constexpr ItemCell kAuraFlashCells[] = {{10, 6}, {11, 6}, {12, 6}, {13, 6}, {14, 6}, {12, 6}, {11, 6}, {10, 6}};
constexpr int32_t kAuraGlowColumn = 8;
constexpr uint32_t kAuraGlowMs = 800;

}  // namespace

AdditionalNoesShoesRenderObject::AdditionalNoesShoesRenderObject(int32_t itemId)
    : GenericAvatarRenderObject(kSlotFeet, itemId)
{
}

CL_Vec2<float> AdditionalNoesShoesRenderObject::PointAhead(const AvatarRenderData* d, CL_Vec2<float> p,
                                                          bool facingLeft, CL_Vec2<float> scale, bool rotate,
                                                          float angle, float length)
{
    return ComputeItemArmPoint(d, p, facingLeft, scale, rotate, angle, length);
}

CL_Vec2<float> AdditionalNoesShoesRenderObject::GetOffset(AvatarRenderData*)
{
    return {0.0f, 1.0f};
}

void AdditionalNoesShoesRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                    bool tick50)
{
    if (!d)
        return;
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleEmitter& feet = GetParticles();
    if (IsItemHidden(*d, kHideDying | kHidePlainForm | kHideSeated | kHideRobeShirt)) {
        if (feet.m_bActive)
            OnUnequip(d);
        return;
    }
    const bool facingLeft = d->m_facingLeft != 0;
    const CL_Vec2<float> base = PointAhead(d, d->m_pos, facingLeft, d->m_scale, false, 0.0f, 0.0f);
    float angle = facingLeft ? 180.0f : 0.0f;
    const bool punching = d->m_animState == kAnimPunch;
    if (punching)
        angle = AngleBetweenPointsDeg(d->m_targetPos, base);
    m_effectPos = PointAhead(d, d->m_pos, facingLeft, d->m_scale, true, angle, 15.0f);
    if (punching && d->m_punchEffectId == kShoesAimedPunch) {
        feet.m_vars.m_pos = m_effectPos;
        feet.m_vars.m_targetPos = d->m_targetPos;
    } else if (feet.m_bActive) {
        OnUnequip(d);
    }
    if (RandomInt(20) == 0)
        StartItemEmitter(EmitterOwnerFor(*d), kShoesSparkle,
                         PointAhead(d, d->m_pos, facingLeft, d->m_scale, true, angle, 13.0f), 0.0f, true);
}

void AdditionalNoesShoesRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (d)
        m_pAvatarRenderData = d;
    if (m_pAvatarRenderData)
        StopEmitter(GetParticles());
}

void AdditionalNoesShoesRenderObject::RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin,
                                                 uint32_t clothes, bool facingLeft, bool copy)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() || d->m_legsExtended)
        return;
    const bool plain = IsPlainForm(*d);
    if (plain && item != 0 && item != kShoesPlainKept) {
        RenderFeet(x, y, 0, legOffset, skin, clothes, facingLeft, false);
        return;
    }
    (void)copy;
    const CL_Vec2<float> sums = d->SumRenderObjectOffsets();
    x -= sums.x * d->m_scale.x;
    y -= sums.y * d->m_scale.y;
    const ItemInfo* record = FindAvatarItem(item == 0 ? kShoesBareFeetItem : item);
    SurfaceAnim* sheet = GetAvatarItemSheet(item == 0 ? FindAvatarItem(kShoesBareFeetSheetItem) : record);
    if (!sheet || !record) {
        if (m_missingSheetLog.Allow(ItemClock::SystemTick()))
            LogMessage("Error with shoes!");
        return;
    }
    const float l1 = d->m_backLegOffset;
    const float l2 = d->m_frontLegOffset;
    const uint32_t color = item != 0 ? ItemColor::Override(*d, clothes) : skin;
    const int32_t column = record->textureX + (l1 < -0.5f ? 1 : 0);
    const int32_t row = 2 * record->textureY;
    const CL_Vec2<float> s = m_scale;
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    DrawItemCell(*this, sheet, {column, row + 1}, {x + 16.0f * s.x * side, y + l1 * s.x - (l1 - 3.0f) * s.y},
                 {.size = s, .color = color, .mirror = facingLeft});
    bool mirror = facingLeft;
    float lift = l2 - 3.0f;
    if (plain && item != kShoesPlainKept) {
        x += (facingLeft ? 10.0f : -10.0f) * s.x;
        mirror = !facingLeft;
        lift = l1 - 3.0f;
    }
    DrawItemCell(*this, sheet, {column, row}, {x - 16.0f * s.x * side, y + l2 * s.x - lift * s.y},
                 {.size = s, .color = color, .mirror = mirror});
    const CL_Vec2<float> nose = PointAhead(d, {x, y}, mirror, s, false, 0.0f, 0.0f);
    float rotation = 0.0f;
    if (d->m_animState == kAnimPunch)
        rotation = AngleBetweenPointsDeg(d->m_targetPos, nose) + (mirror ? 180.0f : 0.0f);
    DrawItemCell(*this, sheet, {record->textureX + 2, row}, nose,
                 {.size = s, .alignment = 1, .color = color, .rotation = rotation, .mirror = mirror});
}

AmbuLanceRenderObject::AmbuLanceRenderObject() : GenericAvatarRenderObject(kSlotHand, 11076) {}

void AmbuLanceRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_idleCurve = KeyframeCurve({{0.5f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {2.5f, 0.0f}}, false);
    m_punchCurve = KeyframeCurve({{0.05f, 0.0f}, {0.10f, 1.0f}, {0.15f, 1.0f}, {0.20f, 0.0f}}, false);
    m_frames.assign(std::begin(kAmbulanceCells), std::end(kAmbulanceCells));
}

void AmbuLanceRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::Update();
    if (m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive())
        return;
    const uint8_t state = d->m_animState;
    float& clock = d->m_ambuLanceValue;
    clock += ItemClock::DeltaSeconds();
    const bool wasPunching = d->m_ambuLanceFlag == kAnimPunch;
    if (state == kAnimPunch ? (!wasPunching || clock > kAmbulancePunchRestart)
                            : (wasPunching || clock > kAmbulanceIdleRestart))
        clock = 0.0f;
    d->m_ambuLanceFlag = state;
}

void AmbuLanceRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                           uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    if (d->IsInvisible())
        return;
    const bool punching = d->m_animState == kAnimPunch;
    m_frame = punching ? 2 : 0;
    DrawArm(x, y, d->m_frontArmAngle, skin, color, facingLeft);
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, tint, 5);
    if (tint != 0 && !ItemColor::IsOpaque(tint))
        return;
    m_frame = punching ? 3 : 1;
    const float light = EvaluateKeyframeCurve(punching ? m_punchCurve : m_idleCurve, d->m_ambuLanceValue, false);
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, ItemColor::WithAlphaShare(color, light), 5);
}

AmericanAuraRenderObject::AmericanAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 11352) { Init(); }

std::shared_ptr<AmericanAuraRenderObject::State> AmericanAuraRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void AmericanAuraRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (SurfaceAnim* aura = LoadItemExtraSheet(m_pItemInfo, 64, 64)) {
        m_pSurface = aura;
        m_frames.assign(1, kAuraCycleCells[0]);
        m_frame = 0;
    }
}

void AmericanAuraRenderObject::StartFlash(bool on)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        return;
    State& state = *GetState(d);
    state.m_flashStart = ItemClock::Now();
    state.m_flashActive = on;
    state.m_flashRow = 0;
}

void AmericanAuraRenderObject::StartGlow(bool on)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    State& state = *GetState(d);
    state.m_glowActive = on;
    state.m_glowStart = ItemClock::Now();
    if (ParticleManager* particles = ItemParticles())
        particles->SetEmitterActive(state.m_handle, on && !IsItemHidden(*d, kCommonHideTest), {}, EmitterOwnerFor(*d));
}

void AmericanAuraRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& state = *GetState(d);
    const uint8_t a = d->m_animState;
    const uint32_t now = ItemClock::Now();
    if (a == kAnimAir && !state.m_wasAirborne)
        StartFlash(true);
    else if (d->m_onGround)
        StartFlash(false);
    if (state.m_glowActive) {
        state.m_cellIndex = 0;
        const uint32_t elapsed = now - state.m_glowStart;
        state.m_glowAlpha = ToUnitRange(ItemClock::Pulse(1000, elapsed));
        if (elapsed >= kAuraGlowMs) {
            if (a == kAnimPunch) {
                if (ParticleManager* particles = ItemParticles())
                    particles->SetEmitterActive(state.m_handle, false, {});
            }
            StartGlow(a == kAnimPunch);
        }
    } else {
        state.m_glowAlpha = 0.0f;
        state.m_cellIndex = static_cast<int32_t>(CycleIndex(now, 100, std::size(kAuraCycleCells)));
    }
    if (state.m_flashActive) {
        state.m_flashFrame = static_cast<int32_t>((now - state.m_flashStart) / 80);
        state.m_flashRow = state.m_flashFrame >= 3 ? 3 : 0;
    }
    if (m_frames.empty())
        m_frames.push_back(kAuraCycleCells[0]);
    m_frames[0] = kAuraCycleCells[static_cast<size_t>(state.m_cellIndex)];
    m_frame = 0;
    state.m_wasAirborne = a == kAnimAir;
}

void AmericanAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsItemHidden(*d, kCommonHideTest)) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> offset{2.0f, d->GetBodyYOffset(true) - 4.0f};
    State& state = *GetState(d);
    const bool boosted = d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    const CL_Vec2<float> anchor = DefaultAnchorPosition(*d);
    if (boosted || (d->m_animState == kAnimPunch && !state.m_wasPunching))
        StartGlow(true);
    if (ParticleManager* particles = ItemParticles()) {
        particles->ApplyEmitterVars(state.m_handle, MakeAvatarEmitterBinding(*d, {}));
        const CL_Vec2<float> at = anchor + offset;
        particles->ApplyEmitterVars(state.m_handle, [at](ParticleEmitterVars& vars) { vars.m_pos = at; });
    }
    state.m_wasPunching = d->m_animState == kAnimPunch;
}

void AmericanAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_handle, false, {});
}

void AmericanAuraRenderObject::DrawFlash(float x, float y, uint32_t color)
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    const State& state = *GetState(&d);
    if (!state.m_flashActive)
        return;
    const size_t index = static_cast<size_t>(std::max(state.m_flashFrame, 0) % 3 + state.m_flashRow);
    const bool flip = d.m_velocity.y >= 0.2f;
    const CL_Vec2<float> at{x, flip ? y - 64.0f * d.m_scale.y : y};
    DrawMirroredPair(*this, m_pSurface, kAuraFlashCells[index], at, d.m_scale, {.span = 32.0f},
                     {.size = m_scale, .alignment = 1, .color = color, .flipY = flip});
}

void AmericanAuraRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData || m_frames.empty())
        return;
    const ItemCell cell = m_frames[0];
    DrawFlash(x, y, clothes);
    DrawItemCell(*this, m_pSurface, cell, {x, y}, {.size = m_scale, .color = clothes, .mirror = facingLeft});
    DrawItemCell(*this, m_pSurface, {kAuraGlowColumn, cell.y}, {x, y},
                 {.size = m_scale,
                  .color = ItemColor::WithAlphaShare(clothes, GetState(m_pAvatarRenderData)->m_glowAlpha),
                  .mirror = facingLeft});
}
