/*
 * Picks a frame list from the avatar's vertical motion and lets the generic hat code animate and
 * draw it, while a trail emitter runs as the avatar moves. Update chooses the frames before it
 * hands over to the base class. UpdateEffects chooses one of two trails by the active holiday and
 * stops them through OnUnequip.
 */
#include "itemrender/WingHatRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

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

}  // namespace

WingHatRenderObject::WingHatRenderObject()
{
    m_itemId = kWingHatItem;
    m_clothingSlot = kSlotHat;
    WingHatRenderObject::Init();
}

void WingHatRenderObject::Init()
{
    // The base runs first, so the flag and period set after it are the ones that stand.
    GenericAvatarRenderObject::Init();
    m_flags |= kWingHatAnimateFlag;
    m_framePeriod = kWingHatFramePeriodMs;
}

void WingHatRenderObject::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    std::span<const ItemCell> frames = kWingHatRestFrames;
    if (d && !d->m_onGround) {
        // Rising and the top of the jump beat the wings. Falling shows the glide cell only with a
        // glide jump and otherwise the rest cell, as on the ground.
        if (d->m_velocity.y <= 0.0f)
            frames = kWingHatBeatFrames;
        else if (d->m_pNetAvatar && d->m_pNetAvatar->m_bGlideJump)
            frames = kWingHatGlideFrames;
    }
    m_frames.assign(frames.begin(), frames.end());
    // The count must change with the list, from one cell to four and back, before the base update
    // uses them.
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
        // Either trail may be running, since the holiday can change in between; other effects are
        // left alone.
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
    // A null avatar leaves the stored pointer as it was.
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
