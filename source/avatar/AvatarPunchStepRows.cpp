// Which per-frame punch step animates each effect id, with the face it shows, and the streams and
// steering that some of them add: the hand stream of 144, the pet-side emitter of 229, the worn item
// of 87 and the item punch options of 111 (with its aimed emitter or sparks), 119, 126 and 127.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "avatar/PunchFrameMath.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Vec = CL_Vec2<float>;
using PunchStep = void (AvatarRenderData::*)();

// The face the row shows before its step; -1 leaves the face to the step.
struct PunchStepRow {
    std::vector<uint16_t> ids;
    int32_t face;
    PunchStep step;
};

const std::vector<PunchStepRow>& PunchStepRows()
{
    using D = AvatarRenderData;
    static const std::vector<PunchStepRow> rows = {
        {{1, 10, 87}, 4, &D::UpdatePunchRaiseFrontByFace},
        {{6, 11, 16, 21, 23, 31, 32, 38, 84, 92, 143, 206, 229}, 4, &D::UpdatePunchPetShot},
        {{7}, -1, &D::UpdatePunchPetStretch},
        {{12, 14, 25, 26, 41, 52, 58, 59, 61, 67, 68, 70, 75, 91, 93, 95, 99, 142, 144, 145, 172, 208},
         4,
         &D::UpdatePunchPetTurn},
        {{13, 22, 36, 42, 50, 56, 65, 85, 102, 138, 154, 155, 156, 159, 160, 161, 165, 182, 196, 219},
         4,
         &D::UpdatePunchHandRaised},
        {{19, 28, 33, 48, 73, 74, 77, 125}, 4, &D::UpdatePunchGunShot},
        {{20, 98}, 4, &D::UpdatePunchHop},
        {{39, 40}, 4, &D::UpdatePunchSpray},
        {{47, 49, 148, 150}, -1, &D::UpdatePunchBeam},
        {{57}, 8, &D::UpdatePunchDoubleShot},
        {{64}, 17, &D::UpdatePunchChestShot},
        {{79}, 4, &D::UpdatePunchRaiseFrontWithItem},
        {{80}, 4, &D::UpdatePunchRangedHit},
        {{96}, 4, &D::UpdatePunchAimBackArm},
        {{128}, 3, &D::UpdatePunchRaiseFront},
        {{179}, 4, &D::UpdatePunchHatEmitter},
        {{131}, -1, &D::UpdatePunchTwinBeam131},
        {{135}, -1, &D::UpdatePunchTwinBeams},
        {{199}, 4, &D::UpdatePunchSpinFront},
    };
    return rows;
}

const PunchStepRow* FindPunchStepRow(uint32_t effect)
{
    static const std::array<const PunchStepRow*, kPunchFrameEffectIds> table = IndexPunchFrameRows(PunchStepRows());
    return effect < table.size() ? table[effect] : nullptr;
}

// The clothing slot whose item's punch options effects 111, 119, 126 and 127 run; -1 for other ids.
int32_t PunchOptionsSlot(uint32_t effect)
{
    switch (effect) {
    case 111: return kSlotHand;
    case 119: return kSlotHat;
    case 126: return kSlotFeet;
    case 127: return kSlotHair;
    default: return -1;
    }
}

// The face that the pet's stretching limb shows: 14 and 13 in turn every 100 ms of the system clock.
uint8_t PetStretchFace() { return GetAvatarHost().GetSystemTick() % 200 < 100 ? 14 : 13; }

// Effect 144: the hand-slot emitter streams from the body along the hand toward the target.
void UpdateHandStream(AvatarRenderData& d)
{
    constexpr int32_t kHandStreamEffect = 308;
    ParticleEmitter& stream = d.m_clothingParticles[kSlotHand];
    if (!stream.m_bActive || stream.m_vars.m_effectType != kHandStreamEffect)
        stream.Setup(kHandStreamEffect, d.m_pos + d.m_renderOffset + d.m_bodyOffset, 0, false);
    const Vec hand = d.GetHandPosition(true, 0);
    stream.m_vars.m_targetPos = d.m_targetPos;
    stream.m_vars.m_value = d.m_facingLeft ? 180.0f : 0.0f;
    stream.m_vars.m_scale = d.m_bodyScale;
    stream.m_vars.m_offset = MoveAlongAngle(hand, PunchFrameAim(d, hand), 8);
}

// Effect 229: the managed emitter follows the pet, pointing to the side the target lies on.
void SteerPetSideEmitter(AvatarRenderData& d)
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles || !d.m_pNetAvatar)
        return;
    const Vec pet = d.m_pNetAvatar->m_pet.m_pos;
    const float side = std::fabs(PunchFrameAim(d, pet)) > 90 ? -1.0f : 1.0f;
    particles->ApplyEmitterVars(d.m_punchEmitterHandle, [pet, side](ParticleEmitterVars& vars) {
        vars.m_pos = {pet.x + 7 * side, pet.y - 12};
        vars.m_value = side;
    });
}

}  // namespace

bool AvatarRenderData::RunPunchStep(uint32_t effect)
{
    const int32_t optionsSlot = PunchOptionsSlot(effect);
    if (optionsSlot >= 0) {
        const uint16_t item = m_clothes[static_cast<size_t>(optionsSlot)];
        if (item == 0)
            return false;
        const ItemInfoManager* items = GetItemInfoManager();
        UpdatePunchOptions(items ? items->GetItem(item) : nullptr);
        if (effect == 111 && item == 9528)
            UpdateAimedEmitter();
        else if (effect == 111 && item == 9510)
            UpdateTargetSparks();
        return true;
    }
    const PunchStepRow* row = FindPunchStepRow(effect);
    if (!row || (effect == 80 && GetClothes(true)[kSlotHand] != 5480))
        return false;
    if (effect == 7)
        m_faceFrame = PetStretchFace();
    else if (row->face >= 0)
        m_faceFrame = static_cast<uint8_t>(row->face);
    if (effect == 144)
        UpdateHandStream(*this);
    (this->*row->step)();
    if (effect == 87)
        UpdateWornItemEffects(6892, kSlotHand, true);
    if (effect == 229)
        SteerPetSideEmitter(*this);
    return true;
}
