// The three forms the owner's third state word turns the avatar into: the feet items' timed change
// (bit 0x40), and the two forms that replace the worn objects with their own (bits 0x400 and 0x800),
// whose end puts the worn clothes' objects back (and so ends what the form's object started). Each
// change plays the transformation sound once.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr uint32_t kTransformABit = 0x40;
constexpr uint32_t kTransformCBit = 0x400;
constexpr uint32_t kTransformBBit = 0x800;
constexpr uint32_t kTransformAFrozenBit = 0x200000;
constexpr int32_t kTransformCObject = 10413;
constexpr int32_t kTransformBObject = 10456;

struct ObjectForm {
    uint32_t bit;
    int32_t object;
};
constexpr ObjectForm kObjectForms[] = {{kTransformCBit, kTransformCObject}, {kTransformBBit, kTransformBObject}};

}  // namespace

void AvatarRenderData::PlayTransformSound() { GetAvatarHost().PlayPositionedSound(m_pos, "audio/transform.wav"); }

void AvatarRenderData::RestartTransformAnimation()
{
    m_transformAStartTick = GetAvatarHost().GetSystemTick();
    m_transformAEndTick = m_transformAStartTick + m_transformADuration;
}

void AvatarRenderData::UpdateTransformA()
{
    const uint16_t feet = m_clothes[kSlotFeet];
    if ((feet != 9136 && feet != 9138) || (m_ownerStateFlags & kTransformAFrozenBit) != 0)
        return;
    const bool on = (m_stateFlags2 & kTransformABit) != 0;
    if (on != (m_transformAActive != 0)) {
        RestartTransformAnimation();
        m_transformAReverse = on ? 0 : 1;
        PlayTransformSound();
    }
    m_transformAActive = on ? 1 : 0;
}

void AvatarRenderData::ShowOnlyFormObject(int32_t formItem)
{
    for (AvatarRenderObject* object : m_renderObjects) {
        if (object)
            object->OnEquipped(this);
    }
    KeepOnlyPetObjects();
    if (AvatarRenderObject* form = GetAvatarHost().GetRenderObject(formItem)) {
        m_wornObjectFlags |= form->m_wornObjectFlags;
        m_renderObjects.push_back(form);
    }
}

void AvatarRenderData::EndForm(int32_t formItem)
{
    // Both forms can hold at once; the clothes come back only when neither does, so the one still on
    // is not started again with a sound of its own.
    for (const ObjectForm& other : kObjectForms) {
        if (other.object == formItem || (m_stateFlags2 & other.bit) == 0)
            continue;
        for (AvatarRenderObject* object : m_renderObjects) {
            if (object && object->m_itemId == formItem)
                object->OnUnequip(this);
        }
        ShowOnlyFormObject(other.object);
        RebuildLogics();
        return;
    }
    // The server's state items are the avatar's still: only a clothing change forgets them.
    ChooseWornObjects(false);
    RebuildLogics();
}

void AvatarRenderData::UpdateTransformC()
{
    const bool on = (m_stateFlags2 & kTransformCBit) != 0;
    if (m_transformCActive && !on) {
        m_transformCActive = 0;
        PlayTransformSound();
        EndForm(kTransformCObject);
    } else if (!m_transformCActive && on) {
        m_transformCActive = 1;
        PlayTransformSound();
        ShowOnlyFormObject(kTransformCObject);
    }
}

void AvatarRenderData::UpdateTransformB()
{
    const bool on = (m_stateFlags2 & kTransformBBit) != 0;
    if (!m_transformBActive && on) {
        if (ParticleManager* particles = GetWorldParticleManager()) {
            if (ParticleEmitter* emitter =
                    particles->GetEmitter(particles->StartOwnedEmitter(589, m_pos, 0, false, GetOwnEmitterOwner())))
                emitter->m_vars.m_targetPos = {m_pos.x, m_pos.y - 16};
        }
        m_transformBActive = 1;
        PlayTransformSound();
    } else if (m_transformBActive && !on) {
        m_transformBActive = 0;
        PlayTransformSound();
        EndForm(kTransformBObject);
    }
    if (on)
        ShowOnlyFormObject(kTransformBObject);
}
