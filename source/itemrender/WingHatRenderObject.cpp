#include "itemrender/WingHatRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr int32_t kWingHatItem = 5322;
constexpr ItemCell kWingHatRestFrames[] = {{0, 2}};
constexpr ItemCell kWingHatGlideFrames[] = {{4, 2}};
constexpr ItemCell kWingHatBeatFrames[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}};
constexpr uint32_t kWingHatAnimateFlag = 0x1;
constexpr uint32_t kWingHatFramePeriodMs = 100;
constexpr int32_t kWingHatTrailEffect = 41;
constexpr int32_t kWingHatHolidayTrailEffect = 42;
constexpr int32_t kWingHatHoliday = 9;

constexpr int32_t kWalkmanItem = 10494;
constexpr uint32_t kWalkmanPlainPunch = 111;
constexpr int32_t kWalkmanEffect = 515;
constexpr HideTerms kWalkmanHideTest = kHidePlainForm | kHideEffectsPaused | kHideDeviceShirt | kHideSleepingOnBed;

constexpr int32_t kWinterHairItem = 10440;
constexpr ItemCell kWinterHairFrames[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {0, 5}};

}  // namespace

WingHatRenderObject::WingHatRenderObject()
{
    m_itemId = kWingHatItem;
    m_clothingSlot = kSlotHat;
    WingHatRenderObject::Init();
}

void WingHatRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_flags |= kWingHatAnimateFlag;
    m_framePeriod = kWingHatFramePeriodMs;
}

void WingHatRenderObject::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    std::span<const ItemCell> frames = kWingHatRestFrames;
    if (d && !d->m_onGround) {
        if (d->m_velocity.y <= 0.0f)
            frames = kWingHatBeatFrames;
        else if (d->m_pNetAvatar && d->m_pNetAvatar->m_bGlideJump)
            frames = kWingHatGlideFrames;
    }
    m_frames.assign(frames.begin(), frames.end());
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    GenericAvatarRenderObject::Update();
}

void WingHatRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (d->IsBodyHiddenByFeetItem(true)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& e = GetParticles();
    if (d->m_velocity.Length() == 0.0f || IsPlainForm(*d)) {
        if (IsRunningEffect(e, kWingHatTrailEffect) || IsRunningEffect(e, kWingHatHolidayTrailEffect))
            OnUnequip(d);
        return;
    }
    const int32_t trail =
        GetAvatarHost().GetActiveHoliday() == kWingHatHoliday ? kWingHatHolidayTrailEffect : kWingHatTrailEffect;
    EnsureEmitter(e, trail, d->m_renderOffset + d->m_pos, 0.0f);
}

void WingHatRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}

WalkmanRenderObject::WalkmanRenderObject()
{
    m_itemId = kWalkmanItem;
    m_clothingSlot = kSlotHand;
}

void WalkmanRenderObject::Update()
{
    if (!m_pSurface)
        GenericAvatarRenderObject::Init();
    GenericAvatarRenderObject::Update();
}

void WalkmanRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> s = d->m_scale;
    const float x1 = x - (facingLeft ? -1.0f : 1.0f) * s.x;
    const float y1 = y + 16.0f * s.y - (d->m_isSeated ? 0.5f * s.y : 0.0f);
    const ItemCell* frame = m_frame >= 0 ? CellAt(m_frames, static_cast<size_t>(m_frame)) : nullptr;
    if (!frame)
        return;
    DrawItemCell(*this, m_pSurface, {frame->x + 1, frame->y},
                 {x1 + 0.5f * d->m_headBob.x * m_scale.x, y1 - 16.0f * m_scale.y + 0.5f * d->m_headBob.y * m_scale.y},
                 {.size = m_scale, .color = color, .mirror = facingLeft});
}

void WalkmanRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin, uint32_t clothes,
                                         bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    clothes = ItemColor::Override(*d, clothes);
    // The owner's hand item is not drawn.
    if (d->IsInvisible())
        return;
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    if (d->m_animState == kAnimPunch && d->m_punchEffectId == kWalkmanPlainPunch)
        return;
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, tint, 5);
}

void WalkmanRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kWalkmanHideTest) || d->m_velocity.Length() == 0.0f) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> p = d->m_renderOffset + d->m_pos;
    ParticleEmitter& e = GetParticles();
    if (!e.m_bActive)
        e.Setup(kWalkmanEffect, p, 0.0f, false);
    e.m_vars.m_scale = d->m_scale;
    e.m_vars.m_pos = p;
    // The avatar's own scale: the object's is the last drawn avatar's, none before the first drawing.
    e.m_vars.m_offset = {-(24.0f - (d->m_facingLeft ? 48.0f : 0.0f)) * d->m_scale.x, -4.0f * d->m_scale.y};
}

void WalkmanRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

WinterSweptHairRenderObject::WinterSweptHairRenderObject()
{
    m_itemId = kWinterHairItem;
    m_clothingSlot = kSlotHair;
    WinterSweptHairRenderObject::Init();
}

void WinterSweptHairRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pItemInfo = FindAvatarItem(kWinterHairItem);
    if (!m_pItemInfo || m_pItemInfo->textureFile.empty())
        return;
    m_pHairSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
    m_frames.assign(std::begin(kWinterHairFrames), std::end(kWinterHairFrames));
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    m_flags = 1;
}

void WinterSweptHairRenderObject::RenderHair(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const ItemCell* frame = m_frame >= 0 ? CellAt(m_frames, static_cast<size_t>(m_frame)) : nullptr;
    if (!frame)
        return;
    const uint32_t color = static_cast<int32_t>(clothes) <= 0 ? ItemColor::kWhite : clothes;
    DrawItemCell(*this, m_pHairSurface, *frame, {x, y},
                 {.size = m_scale, .color = color, .mirror = d->m_facingLeft != 0});
}
