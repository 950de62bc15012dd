#include "itemrender/MiniMinokawaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kHandItemHiddenBit = 0x4;

constexpr ItemCell kMinokawaFigure{14, 3};
constexpr ItemCell kMinokawaGlow{15, 3};
constexpr ItemCell kMinokawaPunchFigure{14, 4};
constexpr ItemCell kMinokawaPunchGlow{15, 4};
constexpr CL_Vec2<float> kMinokawaHold{4.0f, -23.0f};

constexpr int32_t kWeaponCalmEffect = 113;
constexpr int32_t kWeaponActiveEffect = 114;
constexpr int32_t kWeaponRestingState = 2;

constexpr uint32_t kStaffHidden = 0x2000;
constexpr uint32_t kStaffHiddenWhilePunching = 0x4000;
constexpr uint32_t kStaffChargePunch = 159;
constexpr ItemCell kStaffGlowCell{12, 8};
constexpr float kStaffGlowLift = 22.0f;
constexpr uint32_t kStaffGlowRiseMs = 500;

constexpr uint32_t kLanceShotPunch = 111;
constexpr BoltSpec kLanceBolt{.effectType = 617, .interval = 0.1f, .reach = 8.0f, .spread = 8.0f,
                              .effectValues = {15, 9}};

bool HandItemHidden(const AvatarRenderData& d) { return (d.m_ownerStateFlags & kHandItemHiddenBit) != 0; }

// These hand items treat a colour that is negative as a signed word like an opaque one.
bool SignedOpaque(uint32_t color) { return static_cast<int32_t>(color) <= 0 || (color & 0xFF) > 224; }

void SetHeldCell(std::vector<CL_Vec2<int32_t>>& frames, int32_t& frame, ItemCell cell)
{
    frames.assign(1, cell);
    frame = 0;
}

}  // namespace

MiniMinokawaRenderObject::MiniMinokawaRenderObject() : GenericAvatarRenderObject(kSlotHand, 10694)
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo) {
        if (SurfaceAnim* texture = LoadItemTextureSheet(m_pItemInfo, 32, 32))
            m_pSurface = texture;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
}

void MiniMinokawaRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                              uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || HandItemHidden(*d))
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    const CL_Vec2<float> drawScale = m_pAvatarRenderer->m_scale;
    const float side = facingLeft ? 1.0f : -1.0f;
    const CL_Vec2<float> at{x + side * kMinokawaHold.x * drawScale.x, y + kMinokawaHold.y * drawScale.y};
    const bool punching = d->m_animState == kAnimPunch;
    SetHeldCell(m_frames, m_frame, punching ? kMinokawaPunchFigure : kMinokawaFigure);
    DrawArmForItem(at.x, at.y, 0.0f, item, facingLeft, tint, 5);
    if (!SignedOpaque(clothes))
        return;
    // Twice the item's period per wave; a period of 0 from item data pulses once a millisecond.
    const float wave = ItemClock::PulseSystem(2 * NonZeroPeriod(m_framePeriod));
    const auto alpha = static_cast<uint32_t>(std::lround(255.0f * (wave + 1.0f) / 2.0f));
    SetHeldCell(m_frames, m_frame, punching ? kMinokawaPunchGlow : kMinokawaGlow);
    DrawArmForItem(at.x, at.y, 0.0f, item, facingLeft, ItemColor::WhiteWithAlpha(alpha), 5);
}

MisteriousWeaponRenderObject::MisteriousWeaponRenderObject() : GenericAvatarRenderObject(kSlotHand, 7098)
{
    GenericAvatarRenderObject::Init();
    m_effectType = kWeaponCalmEffect;
    if (m_pItemInfo) {
        m_flags = m_pItemInfo->renderFlags;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
        m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
        m_frames.push_back({m_pItemInfo->textureX + 1, m_pItemInfo->textureY});
    }
}

void MisteriousWeaponRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                 bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    ParticleEmitter& emitter = GetParticles();
    if (d->m_animState == kWeaponRestingState || IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    const bool standing = d->m_animState == kAnimStand;
    m_effectType = standing ? kWeaponCalmEffect : kWeaponActiveEffect;
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    if (!IsOwnEmitterRunning())
        emitter.Setup(m_effectType, at, 0.0f, false);
    emitter.m_vars.m_value = standing ? 1.0f : 0.0f;
    if (!standing)
        m_effectPos = {at.x + (d->m_facingLeft ? -32.0f : 16.0f), at.y};
}

void MisteriousWeaponRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The avatars share this object, so the effect the slot runs is asked of the slot itself.
    ParticleEmitter& emitter = GetParticles();
    if (IsRunningEffect(emitter, kWeaponCalmEffect) || IsRunningEffect(emitter, kWeaponActiveEffect))
        StopEmitter(emitter);
}

bool MisteriousWeaponRenderObject::UsesEffectPosition()
{
    return m_pAvatarRenderData && m_pAvatarRenderData->m_animState != kAnimStand;
}

MoonBeamStaffRenderObject::MoonBeamStaffRenderObject() : GenericAvatarRenderObject(kSlotHand, 9552) { Init(); }

void MoonBeamStaffRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    m_pGlowSurface = LoadItemSheet("game/particles5.hxtex");
}

std::shared_ptr<MoonBeamStaffRenderObject::State> MoonBeamStaffRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void MoonBeamStaffRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                               uint32_t clothes, bool facingLeft, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || HandItemHidden(*d) || (m_flags & kStaffHidden))
        return;
    const bool punching = d->m_animState == kAnimPunch;
    if ((m_flags & kStaffHiddenWhilePunching) && punching)
        return;
    const uint32_t g = NonZeroPeriod(m_framePeriod);
    const float pulse = (ItemClock::Pulse(g, ItemClock::Now() + (g / 13) * 10 + g / 10) + 1.0f) / 2.0f;
    const CL_Vec2<float> head = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
    const float turn = facingLeft ? -angle : angle;
    const CellDraw staff{.size = m_scale, .alignment = 1, .color = clothes, .rotation = turn, .mirror = facingLeft};
    if (const CL_Vec2<int32_t>* cell = CurrentCell()) {
        DrawItemCell(*this, m_pSurface, *cell, head, staff);
        CellDraw second = staff;
        second.color = ItemColor::WithAlphaShare(clothes, pulse);
        DrawItemCell(*this, m_pSurface, {cell->x + 1, cell->y}, head, second);
    }
    State& state = *GetState(d);
    const bool charging = punching && d->m_punchEffectId == kStaffChargePunch;
    const uint32_t now = ItemClock::SystemTick();
    if (charging && !state.m_charging)
        state.m_chargeStartTick = now;
    state.m_charging = charging;
    // Half the full alpha once the charge has lasted half a second.
    const uint32_t risen = charging ? std::min(now - state.m_chargeStartTick, kStaffGlowRiseMs) : 0;
    const auto alpha = static_cast<uint32_t>(255.0f * static_cast<float>(risen) / 1000.0f);
    if (m_pGlowSurface) {
        CellDraw glow = staff;
        glow.color = ItemColor::WithAlpha(clothes, alpha);
        DrawItemCell(*this, m_pGlowSurface, kStaffGlowCell, {head.x, head.y - kStaffGlowLift * m_scale.x}, glow);
    }
    ArmPaint paint;
    paint.frontAngle = angle;
    ArmPainter(*this, paint).FrontArm(x, y, skin, clothes, facingLeft);
}

MysticBattleLanceRenderObject::MysticBattleLanceRenderObject() : GenericAvatarRenderObject(kSlotHand, kUnlayeredItemId)
{
}

void MysticBattleLanceRenderObject::Init() { m_clothingSlot = kSlotHand; }

void MysticBattleLanceRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    UpdateHeldWeaponTurn(*d, d->m_animState == kAnimPunch && !IsPlainForm(*d));
}

void MysticBattleLanceRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                  bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const bool shooting = d->m_animState == kAnimPunch && !IsPlainForm(*d) && d->m_punchEffectId == kLanceShotPunch &&
                          !d->HasOverrideStateFlag();
    if (shooting)
        FireHeldWeapon(*d, EmitterOwnerFor(*d), d->m_mysticBattleLanceValue, kLanceBolt);
}
