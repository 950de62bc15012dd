/*
 * Places and turns a pet companion, classes its motion and draws its cell, working from the
 * owner's render data and the pet record inside the owner's networked avatar. Nothing is kept
 * between calls.
 */
#include "itemrender/kit/PetCompanion.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"

namespace {

constexpr uint16_t kCompanionTwinHat = 7390;
constexpr float kCompanionTurnHoldSeconds = 0.2f;

}  // namespace

PetRenderData* GetCompanionPet(const AvatarRenderData& d) { return d.m_pNetAvatar ? &d.m_pNetAvatar->m_pet : nullptr; }

void TurnCompanionWithOwner(PetRenderData& pet, const AvatarRenderData& d)
{
    pet.SetFacing(d.m_facingLeft, kCompanionTurnHoldSeconds);
}

// The punch wins over any motion. Airborne with a vertical speed of exactly 0 counts as Fall, and
// a sideways speed of exactly 0.1 already counts as Walk.
PetMove ClassifyPetMove(bool ownerPunching, bool onGround, CL_Vec2<float> velocity)
{
    if (ownerPunching)
        return PetMove::Punch;
    if (!onGround)
        return velocity.y < 0.0f ? PetMove::Rise : PetMove::Fall;
    return std::fabs(velocity.x) < 0.1f ? PetMove::Still : PetMove::Walk;
}

float CompanionSide(const PetRenderData& pet, const AvatarRenderData& d, bool petFacingLeft)
{
    // Facing left gives +1, except for a pet at rest on both axes with its owner to the right: pet
    // x 100, owner x 130 gives -1.
    if (!petFacingLeft || (pet.m_velocity.x == 0.0f && pet.m_velocity.y == 0.0f && d.m_pos.x > pet.m_pos.x))
        return -1.0f;
    return 1.0f;
}

bool WearsCompanionTwinHat(const AvatarRenderData& d) { return d.GetClothes(true)[kSlotHat] == kCompanionTwinHat; }

void DrawCompanionCell(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> at,
                       CL_Vec2<float> pivot, bool mirror)
{
    DrawItemCell(object, sheet, cell, at, {.pivot = pivot, .mirror = mirror});
}
