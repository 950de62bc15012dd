/*
 * Runs three particle emitters for hand item 11298 (standing still, moving and punching) and holds
 * the front arm at a fixed angle outside the punch. The emitters are described by one table, whose
 * rows tie a handle in the avatar's State to a condition and, for two of them, an offset.
 * UpdateEffects runs that table and OnUnequip stops the same one, so a new row is covered by both.
 * OnEquipped goes through OnUnequip, so a fresh wearer starts with the table's emitters stopped.
 */
#include "itemrender/SakurasRevengeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

namespace {

constexpr int32_t kSakurasRevengeItem = 11298;
constexpr float kSakuraHeldArmAngle = -90.0f;

using SakuraState = SakurasRevengeRenderObject::State;

// The seat's point less the avatar's, while it sits on a tile; (0, 0) otherwise.
CL_Vec2<float> SakuraSeatOffset(const AvatarRenderData& d, const SakuraState&)
{
    // The difference is an offset, not a world point: a seat at (110, 50) under an avatar at (100,
    // 60) gives (10, -10).
    return d.m_isSeated && SeatTile(d) ? SeatAnchor(d, d.m_pos) - d.m_pos : CL_Vec2<float>{};
}

bool SakuraStill(const AvatarRenderData& d)
{
    return d.m_velocity.x == 0.0f && d.m_velocity.y == 0.0f;
}

// The rows are tested apart from each other. The first two exclude one another through
// SakuraStill, but an avatar that punches while moving satisfies both the second and the third.
constexpr EmitterRow<SakuraState> kSakuraRows[] = {
    {[](SakuraState& s) -> EmitterHandle& { return s.m_idleHandle; },
     [](const AvatarRenderData& d, const SakuraState&) {
         return d.m_animState == kAnimStand && SakuraStill(d) && !IsPlainForm(d);
     },
     SakuraSeatOffset},
    {[](SakuraState& s) -> EmitterHandle& { return s.m_moveHandle; },
     [](const AvatarRenderData& d, const SakuraState&) { return !SakuraStill(d) && !IsPlainForm(d); }},
    {[](SakuraState& s) -> EmitterHandle& { return s.m_punchHandle; },
     [](const AvatarRenderData& d, const SakuraState&) {
         return !IsPlainForm(d) && d.m_animState == kAnimPunch && !d.HasOverrideStateFlag();
     },
     SakuraSeatOffset},
};

}  // namespace

SakurasRevengeRenderObject::SakurasRevengeRenderObject() : GenericAvatarRenderObject(kSlotHand, kSakurasRevengeItem)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<SakurasRevengeRenderObject::State> SakurasRevengeRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SakurasRevengeRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    // This is the exact opposite of the punch row's condition, so the arm is left to the base
    // update just when the punch effect may run. It comes after the base update so that the fixed
    // angle has the last word.
    if (d && (IsPlainForm(*d) || d->m_animState != kAnimPunch || d->HasOverrideStateFlag()))
        d->m_frontArmAngle = kSakuraHeldArmAngle;
}

void SakurasRevengeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (d)
        RunEmitterRows(kSakuraRows, *d, *GetState(d), EmitterOwnerFor(*d));
}

void SakurasRevengeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kSakuraRows, *GetState(d));
}

void SakurasRevengeRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
