// Effect triggers of an avatar: the timed hit effect the server names by item, the equip message
// of a new item, the notice to the worn objects when the avatar leaves the world, and the launcher
// form of feet item 7384.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>
#include <iterator>

namespace {

// The hit effects the server names by item: the emitter type that follows the avatar and for how
// long.
struct HitVfxRow {
    int32_t itemId;
    uint32_t effectType;
    uint32_t durationMs;
};

constexpr uint32_t kHitVfxDefaultMs = 3000;
constexpr HitVfxRow kHitVfxRows[] = {
    {10442, 599, kHitVfxDefaultMs}, {10578, 619, 8000},           {10800, 732, kHitVfxDefaultMs},
    {11046, 732, kHitVfxDefaultMs}, {11312, 955, kHitVfxDefaultMs},
};

// Feet item 7384 turns into a launcher while the owner's transformation bit is set.
constexpr int32_t kLauncherFeet = 7384;
constexpr int32_t kLauncherObjectItem = 7480;
constexpr int32_t kLauncherOnEffect = 140;
constexpr int32_t kLauncherOffEffect = 141;

}  // namespace

void AvatarRenderData::StartHitVfx(int32_t itemId)
{
    m_timedEmitterType = 0;
    m_timedEmitterDuration = kHitVfxDefaultMs;
    const auto row = std::find_if(std::begin(kHitVfxRows), std::end(kHitVfxRows),
                                  [itemId](const HitVfxRow& r) { return r.itemId == itemId; });
    if (row == std::end(kHitVfxRows))
        return;
    m_timedEmitterType = row->effectType;
    m_timedEmitterDuration = row->durationMs;
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    const int32_t type = static_cast<int32_t>(row->effectType);
    ParticleEmitter* emitter = particles->GetEmitter(m_timedEmitterSlot);
    if (!emitter) {
        m_timedEmitterSlot = particles->StartEmitter(type, m_pos, 0, false);
    } else if (emitter->m_bActive && emitter->m_vars.m_effectType == type) {
        emitter->m_vars.m_pos = m_pos;
        emitter->m_vars.m_scale = m_scale;
    } else {
        emitter->Setup(type, m_pos, 0, false);
    }
    m_timedEmitterStartTick = GetAvatarHost().GetNowTick();
}

bool AvatarRenderData::OnEquipNewItem(int32_t itemId)
{
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(itemId);
    return object ? object->OnEquipNewItem(this) : false;
}

void AvatarRenderData::NotifyObjectsOnRemove()
{
    for (AvatarRenderObject* object : m_renderObjects)
        object->OnEquipped(this);
}

void AvatarRenderData::ApplyFeetTransform()
{
    const bool transformed = (m_stateFlags & 0x80000) != 0;
    if (GetClothes(true)[kSlotFeet] != kLauncherFeet) {
        m_launcherPunchActive = transformed;
        return;
    }
    if ((m_ownerStateFlags & 0x200000) != 0)
        return;
    if (transformed) {
        for (AvatarRenderObject* object : m_renderObjects)
            object->OnEquipped(this);
        KeepOnlyPetObjects();
        if (AvatarRenderObject* launcher = GetAvatarHost().GetRenderObject(kLauncherObjectItem)) {
            m_wornObjectFlags |= launcher->m_wornObjectFlags;
            m_renderObjects.push_back(launcher);
        }
    }
    const float direction = m_facingLeft ? 90.0f : 270.0f;
    const CL_Vec2<float> origin = m_pos + m_renderOffset;
    ParticleEmitter& feet = m_clothingParticles[kSlotFeet];
    auto changeForm = [&](int32_t effectType) {
        feet.Setup(effectType, origin, direction, false);
        StartFaceFlash();
        if (m_pNetAvatar)
            GetAvatarHost().PlayPositionedSound(m_pos, "audio/transform.wav");
    };
    if (!m_launcherPunchActive && transformed) {
        feet.Stop();
        changeForm(kLauncherOnEffect);
    } else if (m_launcherPunchActive && !transformed) {
        feet.Stop();
        if ((m_stateFlags2 & (0x400 | 0x800)) == 0)
            changeForm(kLauncherOffEffect);
    }
    m_launcherPunchActive = transformed;
}
