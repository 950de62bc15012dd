// Effect triggers of an avatar: the timed hit effect the server names by item, the equip message
// of a new item, the notice to the worn objects when the avatar leaves the world, the launcher
// form of feet item 7384, the sounds of jumping back items and the effects of one worn object while
// the clothing effects are off.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/DeathRespawnRenderRegistry.h"
#include "avatar/DeathRespawnRenders.h"
#include "avatar/NetAvatar.h"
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
    // Only the avatar's own hit emitter is moved; another effect of its own gives way to the new one,
    // and a slot the pool has given another owner since is left to that owner.
    ParticleEmitter* emitter = particles->GetEmitter(m_timedEmitterSlot);
    if (emitter && emitter->m_bActive && emitter->m_vars.m_effectType == type) {
        emitter->m_vars.m_pos = m_pos;
        emitter->m_vars.m_scale = m_scale;
    } else {
        particles->StopEmitter(m_timedEmitterSlot);
        m_timedEmitterSlot = particles->StartOwnedEmitter(type, m_pos, 0, false, GetOwnEmitterOwner());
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
    RefreshWornObjectsIfStale();
    if (DeathRender* death = FindDeathRender(m_deathAnimId))
        death->OnEquipped(this);
    if (RespawnRender* respawn = FindRespawnRender(m_respawnAnimId))
        respawn->OnEquipped(this);
    for (AvatarRenderObject* object : m_renderObjects)
        if (object)
            object->OnEquipped(this);
    m_itemEmitters.StopAll();
}

void AvatarRenderData::OnJumpItemEffect()
{
    if (m_pNetAvatar && GetClothes(true)[kSlotBack] == 7582 && m_pNetAvatar->m_bGlideJump)
        PlayMetalWingsSound();
}

void AvatarRenderData::PlayJumpFlapSound()
{
    if (m_pNetAvatar && GetClothes(true)[kSlotBack] == 7734 && m_pNetAvatar->m_bItemJump)
        GetAvatarHost().PlayPositionedSound(m_pos + m_renderOffset, "audio/wing_flap.wav");
}

void AvatarRenderData::PlayMetalWingsSound()
{
    GetAvatarHost().PlayPositionedSound(m_pos + m_renderOffset, "audio/metalwingz.wav");
}

void AvatarRenderData::PlayThrusterSound()
{
    if (m_pNetAvatar && m_pNetAvatar->CheckEffectCooldown())
        m_pNetAvatar->PlayPositionedSound("audio/starblia_jump_thruster_hover.wav");
}

bool AvatarRenderData::UpdateWornItemEffects(int32_t itemId, int32_t slot, bool centre)
{
    if ((m_stateFlags & 0x400) == 0)
        return false;
    const auto worn = std::find_if(m_renderObjects.begin(), m_renderObjects.end(),
                                   [itemId](const AvatarRenderObject* o) { return o && o->m_itemId == itemId; });
    if (worn != m_renderObjects.end()) {
        AvatarRenderObject& object = **worn;
        if (slot == static_cast<int32_t>(kClothingSlots))
            slot = object.m_clothingSlot;
        object.m_pAvatarRenderData = this;
        object.m_pAvatarRenderer = GetAvatarRenderer();
        object.UpdateEffects(this, false, false, false, false);
    }
    // A slot with no emitter (9 with no object to name the real one) leaves the emitters alone.
    if (slot < 0 || static_cast<size_t>(slot) >= kClothingSlots)
        return false;
    ParticleEmitter& emitter = m_clothingParticles[static_cast<size_t>(slot)];
    if (centre)
        emitter.m_vars.m_pos = {(m_rect.left + m_rect.right) * 0.5f, m_rect.bottom};
    emitter.Update();
    return true;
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
