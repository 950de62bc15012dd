/*
 * Shows one of three hair cells and runs a matching effect, both chosen by the same lookup in the
 * avatar's state flags. Update builds the cell list when there is no sheet yet and then selects
 * the frame, while UpdateEffects starts the effect and keeps its scale and direction current.
 * Sharing the lookup keeps hair and particles in step.
 */
#include "itemrender/MultiStateRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

#include <optional>

namespace {

struct HairState {
    uint32_t bit;
    int32_t effectType;
};
// In order: the first set bit wins; the state's number is its place here and its cell's column
// offset from the item's own.
constexpr HairState kHairStates[] = {{0x40, 59}, {0x80, 60}, {0x100, 61}};

// Flags of 0xC0 hold two of the bits; 0x80 comes first in the table, so the result is 1 and the
// effect 60. With none set the result is empty.
std::optional<size_t> CurrentHairState(const AvatarRenderData& d)
{
    for (size_t i = 0; i < std::size(kHairStates); ++i)
        if (d.m_stateFlags & kHairStates[i].bit)
            return i;
    return std::nullopt;
}

}  // namespace

MultiStateRenderObject::MultiStateRenderObject() : GenericAvatarRenderObject(kSlotHair, 5712) {}

void MultiStateRenderObject::Update()
{
    if (!m_pSurface) {
        Init();
        // Built afresh each time, so a sheet that never loads cannot make the list grow.
        m_frames.clear();
        if (m_pItemInfo)
            for (int32_t i = 0; i < static_cast<int32_t>(std::size(kHairStates)); ++i)
                m_frames.push_back({m_pItemInfo->textureX + i, m_pItemInfo->textureY});
    }
    GenericAvatarRenderObject::Update();
    if (!m_pAvatarRenderData)
        return;
    // Chosen after the base update so that the state has the last word. With textureX 4, bit 0x100
    // gives frame 2 and thus column 6; without a state the base's frame stays.
    if (const std::optional<size_t> state = CurrentHairState(*m_pAvatarRenderData))
        m_frame = static_cast<int32_t>(*state);
}

void MultiStateRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                           bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (d->IsBodyHiddenByFeetItem(true) || d->m_animState == kAnimDying) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& emitter = GetParticles();
    if (const std::optional<size_t> state = CurrentHairState(*d))
        EnsureEmitter(emitter, kHairStates[*state].effectType, d->m_pos, 0.0f);
    // Written on each update, after the emitter is ensured, so a newly started effect and a
    // running one both follow the avatar.
    emitter.m_vars.m_scale = d->m_scale;
    emitter.m_vars.m_value = d->m_facingLeft ? 180.0f : 0.0f;
}

void MultiStateRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
