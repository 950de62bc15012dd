/*
 * Draws a hat that gains extra cells while the avatar punches or is in the air, and runs three
 * particle effects around the avatar. Update keeps the timing in State: how long the current
 * animation state has lasted. RenderHat turns that time into a cell of the extra sheet, then draws
 * the normal hat cell. UpdateEffects starts, moves and stops the emitters, and calls OnUnequip to
 * stop them while the avatar's state hides them.
 */
#include "itemrender/ShadowCrownRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/ColorUtils.h"

#include <array>
#include <cmath>

namespace {

constexpr int32_t kCrown = 10330;
constexpr std::array<ItemCell, 2> kCrownPunchCells{{{7, 2}, {7, 3}}};
constexpr std::array<ItemCell, 4> kCrownJumpCells{{{4, 7}, {5, 7}, {6, 7}, {7, 7}}};
constexpr uint32_t kCrownCellMs = 100;
constexpr float kCrownLift = 16.0f;
constexpr float kCrownJumpDrop = 6.0f;
constexpr int32_t kCrownFlame = 548;
constexpr float kCrownFlameLift = 21.0f;
constexpr int32_t kCrownWalkA = 577;
constexpr int32_t kCrownWalkB = 578;
constexpr float kCrownWalkSpeed = 0.1f;
constexpr float kCrownWalkSide = 8.0f;

// Gates the particles, not the hat: RenderHat does not ask this, so the crown's cells do not
// depend on it.
bool CrownEffectsShown(const AvatarRenderData& d)
{
    return !d.m_disguiseActive && d.m_animState != kAnimDying && d.m_animState != kAnimSleep && !IsPlainForm(d) &&
           !d.IsBodyHiddenByFeetItem(false);
}

}  // namespace

ShadowCrownRenderObject::ShadowCrownRenderObject() : GenericAvatarRenderObject(kSlotHat, kCrown)
{
    m_pCrownSurface = GetAvatarItemExtraSheet(m_pItemInfo, 32, 32);
}

void ShadowCrownRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& s = *GetState(d);
    const uint32_t now = ItemClock::Now();
    // A second call in the same clock tick must not add DeltaMs again, or the punch and jump cells
    // would run too fast.
    if (s.m_lastUpdateTick == now)
        return;
    if (d->m_animState == s.m_lastAnimState)
        s.m_stateTimeMs += static_cast<int32_t>(ItemClock::DeltaMs());
    else
        s.m_stateTimeMs = 0;
    s.m_lastAnimState = d->m_animState;
    s.m_lastUpdateTick = now;
}

void ShadowCrownRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pSurface)
        Init();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> scale = m_pAvatarRenderer->m_scale;
    // Zero, and a word with its top bit set, reads as zero or less once signed and is drawn white;
    // the remaining words are used as they are.
    const uint32_t color = static_cast<int32_t>(clothes) <= 0 ? ItemColor::kWhite : clothes;
    if (!ItemColor::IsOpaque(color) && !d->m_drawnAsPet)
        return;
    const State& s = *GetState(d);
    const CL_Vec2<float> p{x, y - kCrownLift * scale.y};
    const CellDraw how{.size = scale, .alignment = 2, .color = color, .mirror = facingLeft};
    // Each cell lasts 100 ms counted from the state's start: 250 ms in the air is step 2, cell {6,
    // 7}, and 450 ms is step 4, which wraps to {4, 7}. The clamp matters because a negative time
    // cast to size_t would become a huge step.
    const auto step = static_cast<size_t>(std::max(s.m_stateTimeMs, 0)) / kCrownCellMs;
    if (d->m_animState == kAnimPunch)
        DrawItemCell(*this, m_pCrownSurface, kCrownPunchCells[step % kCrownPunchCells.size()], p, how);
    else if (d->m_animState == kAnimAir)
        DrawItemCell(*this, m_pCrownSurface, kCrownJumpCells[step % kCrownJumpCells.size()],
                     {x, y - kCrownLift * m_scale.y + kCrownJumpDrop}, how);
    // Drawn last, so it lies over the punch or jump cell.
    if (m_pItemInfo)
        DrawItemCell(*this, m_pSurface, {m_pItemInfo->textureX, m_pItemInfo->textureY}, p, how);
}

void ShadowCrownRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || !m_pAvatarRenderer)
        return;
    // This runs on each call while the effects are hidden, so OnUnequip has to cope with emitters
    // that are already stopped. Once the test passes again, the code below brings the effects
    // back.
    if (!CrownEffectsShown(*d)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& flame = GetParticles();
    if (d->GetClothes(false)[kSlotShirt] != kDeviceShirt) {
        EnsureEmitter(flame, kCrownFlame, d->m_pos, 0.0f);
        flame.m_vars.m_pos = d->m_pos;
        flame.m_vars.m_offset = {0.0f, -kCrownFlameLift * d->m_scale.y};
        flame.m_vars.m_scale = d->m_scale;
    } else if (IsRunningEffect(flame, kCrownFlame)) {
        // The check on the effect number leaves the emitter alone when it runs something other
        // than 548.
        StopEmitter(flame);
    }
    State& s = *GetState(d);
    // Both velocity axes enter the length, so rising and falling count as movement too.
    const float speed = std::hypot(d->m_velocity.x, d->m_velocity.y);
    // The side is opposite to the facing: +8 when facing left, -8 when facing right.
    const CL_Vec2<float> side{d->m_facingLeft ? kCrownWalkSide : -kCrownWalkSide, 0.0f};
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kCrownWalkA, s.m_walkEmitterA, speed >= kCrownWalkSpeed, side);
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kCrownWalkB, s.m_walkEmitterB, speed >= kCrownWalkSpeed, side);
}

void ShadowCrownRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& flame = GetParticles();
    if (IsRunningEffect(flame, kCrownFlame))
        StopEmitter(flame);
    State& s = *GetState(d);
    StopTrackedEmitter(s.m_walkEmitterA);
    StopTrackedEmitter(s.m_walkEmitterB);
}

void ShadowCrownRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Equipping begins from stopped emitters; the next UpdateEffects starts those whose conditions
    // hold.
    OnUnequip(d);
}
