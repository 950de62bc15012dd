/*
 * Turns the hand-held lance and fires its bolts while the avatar punches: Update passes the punch
 * state to the turn helper on each pass, and UpdateEffects applies a stricter test before handing
 * the bolt constants to the firing helper.
 */
#include "itemrender/MysticBattleLanceRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr uint32_t kLanceShotPunch = 111;
constexpr BoltSpec kLanceBolt{.effectType = 617, .interval = 0.1f, .reach = 8.0f, .spread = 8.0f,
                              .effectValues = {15, 9}};

}  // namespace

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
    // The call is made without a punch too, with false, so the helper also gets the frames on
    // which aiming has ended.
    UpdateHeldWeaponTurn(*d, d->m_animState == kAnimPunch && !IsPlainForm(*d));
}

void MysticBattleLanceRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                  bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // Narrower than the test in Update: a punch with another effect, or under an override state,
    // still asks for the turn but fires nothing.
    const bool shooting = d->m_animState == kAnimPunch && !IsPlainForm(*d) && d->m_punchEffectId == kLanceShotPunch &&
                          !d->HasOverrideStateFlag();
    if (shooting)
        FireHeldWeapon(*d, EmitterOwnerFor(*d), d->m_mysticBattleLanceValue, kLanceBolt);
}
