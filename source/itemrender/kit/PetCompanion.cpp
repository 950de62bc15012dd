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

bool WearsCompanionTwinHat(const AvatarRenderData& d) { return d.GetClothes(true)[kSlotHat] == kCompanionTwinHat; }

void DrawCompanionCell(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> at,
                       CL_Vec2<float> pivot, bool mirror)
{
    DrawItemCell(object, sheet, cell, at, {.pivot = pivot, .mirror = mirror});
}
