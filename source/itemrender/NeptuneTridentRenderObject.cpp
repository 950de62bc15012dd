/*
 * Aims the held weapon and fires its bolt from the per-frame update. The turn is refreshed on each
 * update with an avatar record, punching or not, while bolts need both the punch state and a form
 * that is not plain.
 */
#include "itemrender/NeptuneTridentRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/HideTerms.h"

namespace {

constexpr BoltSpec kTridentBolt{.effectType = 397, .interval = 0.1f, .reach = 8.0f, .spread = 0.0f,
                                .effectValues = {2, 7}};

}  // namespace

NeptuneTridentRenderObject::NeptuneTridentRenderObject() : GenericAvatarRenderObject(kSlotHand, kUnlayeredItemId) {}

void NeptuneTridentRenderObject::Init() { m_clothingSlot = kSlotHand; }

void NeptuneTridentRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool punching = d->m_animState == kAnimPunch && !IsPlainForm(*d);
    // Turned before firing, and also told when the punch is over.
    UpdateHeldWeaponTurn(*d, punching);
    if (punching)
        FireHeldWeapon(*d, EmitterOwnerFor(*d), d->m_mysticBattleLanceValue, kTridentBolt);
}
