#include "itemrender/TorchOfEnlightenmentRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>
#include <iterator>

namespace {

constexpr CL_Vec2<int32_t> kTorchCells[] = {{4, 30}, {5, 30}, {6, 30}, {7, 30}, {8, 30}, {9, 30}};
constexpr uint32_t kTorchPeriodMs = 100;
constexpr float kTorchUpright = 180.0f;
constexpr int32_t kTorchFlameEffect = 540;
constexpr float kTorchFlamePunching = 1.5f;
constexpr float kTorchFlame = 1.0f;
constexpr float kTorchFlameLift = 40.0f;
// The flame pauses with the device shirt worn, on a listed bed, in plain form, and for the pause
// after the stepping form changed.
constexpr HideTerms kTorchHideTest = kHideDeviceShirt | kHideSleepingOnBed | kHidePlainForm | kHideEffectsPaused;
constexpr uint16_t kTorchHidingSeat = 1604;

constexpr uint32_t kTrumpetIdleDanceMs = 5000;
constexpr uint32_t kTrumpetOwnArmFlag = 0x2000;
constexpr uint32_t kTrumpetPunchArmFlag = 0x4000;
constexpr float kTrumpetDanceLift = 3.0f;

}  // namespace

TorchOfEnlightenmentRenderObject::TorchOfEnlightenmentRenderObject() { Init(); }

void TorchOfEnlightenmentRenderObject::Init()
{
    m_itemId = 10278;
    m_clothingSlot = kSlotHand;
    GenericAvatarRenderObject::Init();
    m_framePeriod = kTorchPeriodMs;
    m_pSurface = LoadItemSheet("game/player_cosmetics1.hxtex");
    m_frames.assign(std::begin(kTorchCells), std::end(kTorchCells));
}

void TorchOfEnlightenmentRenderObject::Update()
{
    if (m_pAvatarRenderData)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
}

void TorchOfEnlightenmentRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                      uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_pNetAvatar) {
        GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
        return;
    }
    // A preview holds the torch straight up.
    ArmPaint upright;
    upright.frontAngle = kTorchUpright;
    ArmPainter(*this, upright).FrontArm(x, y, skin, clothes, facingLeft);
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(m_frame)))
        DrawItemCell(*this, m_pSurface, *cell, ComputeBodyAnchor(x, y, m_scale, facingLeft),
                     {.size = m_scale,
                      .alignment = 5,
                      .color = tint != 0 ? tint : m_color,
                      .rotation = kTorchUpright,
                      .pivot = {0.0f, 1.0f},
                      .mirror = facingLeft});
}

void TorchOfEnlightenmentRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                     bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || IsItemHidden(*d, kTorchHideTest))
        return;
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    if (seat && seat->GetVisibleForeground() == kTorchHidingSeat)
        return;
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    CL_Vec2<float> at{d->m_pos.x - 7.0f * d->m_scale.x + 14.0f * d->m_scale.x * f,
                      d->m_pos.y - kTorchFlameLift * d->m_scale.y};
    if (d->m_isSeated) {
        const CL_Vec2<float> s = d->GetSeatPosition();
        at = {s.x - 8.0f + (d->m_facingLeft ? 8.0f : -6.0f), s.y - kTorchFlameLift};
    }
    ParticleEmitter& flame = d->m_clothingParticles[static_cast<size_t>(m_clothingSlot)];
    flame.Setup(kTorchFlameEffect, at, d->m_animState == kAnimPunch ? kTorchFlamePunching : kTorchFlame, false);
    flame.m_vars.m_targetPos = at;
}

void TorchOfEnlightenmentRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[static_cast<size_t>(m_clothingSlot)]);
}

void TorchOfEnlightenmentRenderObject::OnEquipped(AvatarRenderData* d) { OnUnequip(d); }

TrumpetRenderObject::TrumpetRenderObject() : GenericAvatarRenderObject(kSlotHand, 9620) { Init(); }

void TrumpetRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    const bool idle = d->m_animState == kAnimStand && d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f &&
                      d->m_onGround && !d->m_isSeated;
    if (idle) {
        // A record that never moved since it was made starts counting now.
        if (d->m_instrumentLastTick == 0)
            d->m_instrumentLastTick = now;
        if (now - d->m_instrumentLastTick > kTrumpetIdleDanceMs) {
            d->m_instrumentAnimActive = 1;
            d->StartDanceEmote();
        }
        return;
    }
    d->m_instrumentLastTick = now;
    d->m_instrumentCounter = 0;
    d->m_instrumentStartTick = now;
    if (d->m_animState != kAnimDance)
        d->m_instrumentAnimActive = 0;
}

CL_Vec2<float> TrumpetRenderObject::MouthPoint(float x, float y, bool facingLeft) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    const float f = facingLeft ? 1.0f : 0.0f;
    // The mouthpiece hangs 8 pixels below the shoulder and turns with the back arm.
    const float turn = (1.0f - 2.0f * f) * d.m_backArmAngle * static_cast<float>(M_PI) / 180.0f;
    CL_Vec2<float> m{x + 7.0f * sx - 14.0f * sx * f - 8.0f * sy * std::sin(turn),
                     y - 20.0f * sy + 8.0f * sy * std::cos(turn)};
    if (d.m_animState == kAnimDance) {
        const float h = facingLeft ? -1.0f : 1.0f;
        if (sy > 1.0f)
            m += CL_Vec2<float>{-2.0f * h, 4.0f};
        else if (sy < 1.0f)
            m += CL_Vec2<float>{3.0f * h, -3.0f};
    }
    return m;
}

void TrumpetRenderObject::DrawTrumpet(CL_Vec2<float> at, uint32_t color, float rotation, bool facingLeft)
{
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(m_frame)))
        DrawItemCell(*this, m_pSurface, *cell, at,
                     {.size = m_scale,
                      .alignment = 5,
                      .color = color,
                      .rotation = rotation,
                      .pivot = {0.0f, 7.0f},
                      .mirror = facingLeft});
}

void TrumpetRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                             float angle, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
    if (d->m_pNetAvatar && (d->m_animState == kAnimPunch || d->m_animState == kAnimDance))
        return;
    DrawTrumpet(MouthPoint(x, y, facingLeft), clothes, (facingLeft ? -1.0f : 1.0f) * angle, facingLeft);
}

void TrumpetRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                         bool facingLeft, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_pNetAvatar && d->m_animState == kAnimDance)
        DrawTrumpet(MouthPoint(x, y, facingLeft) + CL_Vec2<float>{0.0f, kTrumpetDanceLift}, clothes, 0.0f,
                    facingLeft);
    clothes = ItemColor::Override(*d, clothes);
    const bool punching = d->m_animState == kAnimPunch;
    if (d->IsInvisible() || (m_flags & kTrumpetOwnArmFlag) || (punching && (m_flags & kTrumpetPunchArmFlag)))
        return;
    ArmPainter(*this).FrontArm(x, y, skin, clothes, facingLeft);
}
