#include "itemrender/PanFluteRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <array>
#include <cmath>

namespace {

constexpr uint32_t kPanFluteIdleMs = 5000;
constexpr float kPanFluteDegreesToRadians = 3.14159265f / 180.0f;

constexpr std::array<ItemCell, 3> kWaspIdleCells{{{0, 0}, {1, 0}, {2, 0}}};
constexpr std::array<ItemCell, 2> kWaspAttackCells{{{3, 0}, {4, 0}}};
constexpr uint32_t kWaspIdleStepMs = 50;
constexpr uint32_t kWaspAttackStepMs = 100;
constexpr uint32_t kWaspAttackPunch = 229;
constexpr uint16_t kWaspTwinHat = 7390;

constexpr std::array<ItemCell, 4> kPeacockFlapCells{{{0, 3}, {1, 3}, {2, 3}, {3, 3}}};
constexpr std::array<ItemCell, 1> kPeacockFoldedCells{{{3, 3}}};
constexpr uint32_t kPeacockHiddenStateBit = 1u << 19;
constexpr uint16_t kPeacockHidingHand = 6028;
constexpr int32_t kPeacockFeatherEffect = 511;
constexpr CL_Vec2<float> kPeacockWingOffset{-32.0f, -18.0f};
constexpr uint32_t kPeacockWingCellMs = 100;

constexpr std::array<ItemCell, 6> kBearShirtCells{{{22, 29}, {23, 29}, {24, 29}, {25, 29}, {24, 29}, {23, 29}}};
constexpr uint16_t kBearHat = 10650;
constexpr std::array<int32_t, 2> kBearEffects{632, 633};

bool PanFluteDancing(const AvatarRenderData& d) { return d.m_animState == kAnimDance; }

bool AvatarMoves(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f || d.m_velocity.y != 0.0f; }

std::array<EmitterHandle*, 2> BearEmitters(AvatarRenderData& d)
{
    return {&d.m_pinkBearSuitData1, &d.m_pinkBearSuitData2};
}

}  // namespace

PanFluteRenderObject::PanFluteRenderObject() : GenericAvatarRenderObject(kSlotHand, 10816) { Init(); }

void PanFluteRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Both hand layers draw the flute while item visuals are suppressed.
    m_handLayerAlways = 1;
    m_backArmLayerAlways = 1;
}

void PanFluteRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_pNetAvatar)
        return;
    const uint32_t now = ItemClock::Now();
    if (d->m_animState == kAnimStand && !AvatarMoves(*d) && d->m_onGround && !d->m_isSeated) {
        if (now - d->m_instrumentLastTick <= kPanFluteIdleMs)
            return;
        d->m_instrumentAnimActive = 1;
        d->StartDanceEmote();
        return;
    }
    d->m_instrumentLastTick = now;
    d->m_instrumentCounter = 0;
    d->m_instrumentStartTick = now;
    if (!PanFluteDancing(*d))
        d->m_instrumentAnimActive = 0;
}

void PanFluteRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                              float angle, bool facingLeft)
{
    if (m_pAvatarRenderData && PanFluteDancing(*m_pAvatarRenderData))
        angle = 0.0f;
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
}

void PanFluteRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes,
                                          bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> s = d->m_scale;
    const float f = d->m_facingLeft ? -1.0f : 1.0f;
    // Dancing, the arm points straight up and holds the flute level at the mouth.
    const bool dancing = PanFluteDancing(*d);
    const float dx = dancing ? f * (s.x > 1.0f ? 8.0f : 12.0f) : 0.5f * f;
    const float dy = dancing ? -5.0f : 1.0f;
    const float armAngle = WrapDegrees(dancing ? -90.0f : angle);
    const float itemAngle = dancing ? 0.0f : angle;
    const float t = armAngle * kPanFluteDegreesToRadians;
    DrawArmForItem(x + dx * s.x + std::cos(t) * s.x, y + dy * s.y + std::sin(t) * s.y, itemAngle, item, facingLeft,
                   tint, 5);
    DrawArm(x, y, armAngle, skin, clothes, facingLeft);
}

PaperWaspPetRenderObject::PaperWaspPetRenderObject() : GenericAvatarRenderObject(kSlotHand, 11284) { Init(); }

void PaperWaspPetRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo)
        m_petSurface = LoadItemSheet("game/pets/p_pows.hxtex");
}

void PaperWaspPetRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petSurface)
        return;
    bool mirror = pet->m_facingLeft != 0;
    std::span<const ItemCell> frames = kWaspIdleCells;
    uint32_t step = kWaspIdleStepMs;
    const bool attacking = !IsPlainForm(*d) && !(m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive()) &&
                           d->m_animState == kAnimPunch && d->m_punchEffectId == kWaspAttackPunch &&
                           !d->HasOverrideStateFlag();
    if (attacking) {
        frames = kWaspAttackCells;
        step = kWaspAttackStepMs;
        mirror = std::fabs(AngleBetweenPointsDeg(d->m_targetPos, pet->m_pos)) > 90.0f;
    }
    const ItemCell* cell = CycledCell(frames, ItemClock::Now(), step);
    if (!cell)
        return;
    DrawCompanionCell(*this, m_petSurface, *cell, pet->m_pos, {}, mirror);
    if (d->m_clothes[kSlotHat] == kWaspTwinHat) {
        d->m_followerPos = d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos));
        DrawCompanionCell(*this, m_petSurface, *cell, d->m_followerPos, {}, mirror);
    }
}

PeacockWingsRenderObject::PeacockWingsRenderObject()
{
    m_squashStretch = false;
    m_blendMode = 2;
    m_flapFrames.assign(kPeacockFlapCells.begin(), kPeacockFlapCells.end());
    m_foldedFrames.assign(kPeacockFoldedCells.begin(), kPeacockFoldedCells.end());
    m_itemId = 10180;
    m_clothingSlot = kSlotBack;
    Init();
}

void PeacockWingsRenderObject::Init()
{
    ResetDrawOptions();
    m_pSurface = LoadItemSheet("game/wn_week.hxtex");
}

bool PeacockWingsRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && (d->m_stateFlags & kPeacockHiddenStateBit) == 0 && !IsPlainForm(*d) &&
           d->GetClothes(true)[kSlotHand] != kPeacockHidingHand;
}

void PeacockWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    m_frames = d->m_animState == kAnimAir ? m_flapFrames : m_foldedFrames;
    if (!IsCustomAnimationVisible())
        return;
    const bool level = d->m_velocity.y == 0.0f;
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset - CL_Vec2<float>{0.0f, level ? 16.0f : 0.0f};
    const uint32_t now = ItemClock::Now();
    const auto gap = static_cast<uint32_t>(RandomRangeInt(100, 200));
    if (!AvatarMoves(*d) || now - static_cast<uint32_t>(d->m_friedWingsValue2) <= gap)
        return;
    d->m_friedWingsValue2 = static_cast<int32_t>(now);
    if (ParticleEmitter* feathers = StartBurst(EmitterOwnerFor(*d), kPeacockFeatherEffect, at, 0.0f)) {
        feathers->m_vars.m_scale = m_scale;
        feathers->m_vars.m_offset = {level ? 16.0f : 32.0f, 0.0f};
    }
}

void PeacockWingsRenderObject::RenderBackBehind(float, float, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> offset = kPeacockWingOffset + GetAvatarRenderOffset();
    if (d->m_animState != kAnimAir) {
        DrawAnimatedFramesMirrored(m_pSurface, GetAvatarAnchor(), m_frames, offset, kPeacockWingCellMs, 1.0f, clothes,
                                   0.0f, {1.0f, 1.0f}, 1, false, false);
        return;
    }
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(d->m_wingFrame, 0.0f))))
        DrawFrameAtAvatarMirrored(m_pSurface, *cell, offset, 1.0f, clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}

PinkBearSuitRenderObject::PinkBearSuitRenderObject() : GenericAvatarRenderObject(kSlotShirt, 10648) { Init(); }

void PinkBearSuitRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames.assign(kBearShirtCells.begin(), kBearShirtCells.end());
}

void PinkBearSuitRenderObject::RenderShirt(float x, float y, int32_t, uint32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, kBearShirtCells.size()));
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(m_frame)))
        DrawItemCell(*this, m_pSurface, *cell, {x, y},
                     {.size = m_scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
}

void PinkBearSuitRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (d->GetClothes(true)[kSlotHat] != kBearHat || IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    const std::array<EmitterHandle*, 2> bears = BearEmitters(*d);
    const CL_Vec2<float> at = SeatAnchor(*d, d->m_pos);
    for (size_t i = 0; i < bears.size(); ++i) {
        const int32_t effect = kBearEffects[i];
        ParticleEmitter* emitter = TrackedEmitter(*bears[i], effect);
        if (emitter && IsRunningEffect(*emitter, effect)) {
            // Refreshed every frame, the emitter fades out on its own soon after the hat comes off.
            emitter->m_vars.m_pos = at;
            emitter->m_vars.m_scale = m_scale;
            emitter->m_vars.m_lifetime = AvatarMoves(*d) ? 0.5f : 2.0f;
        } else if (emitter) {
            emitter->Setup(effect, at, 0.0f, false);
        } else {
            // None yet, or the pool gave ours to another owner: a new one of our own.
            KeepTrackedEmitter(*bears[i], effect, EmitterOwnerFor(*d), at, 0.0f);
        }
    }
}

void PinkBearSuitRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    for (EmitterHandle* bear : BearEmitters(*d))
        StopTrackedEmitter(*bear);
}

void PinkBearSuitRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
