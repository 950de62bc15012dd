/*
 * Draws one ghost in two places and cross-fades between them by the distance from the pet to its
 * owner. Init loads the overlay sheet for the ghost on the body, RenderPet draws the floating one
 * from the pet record's own sheet, and RenderFront draws the one on the body. Both take their
 * opacity from GetGhostFade, so while this pet is out the two shares add up to 1.
 */
#include "itemrender/HoverGhostPetRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"

#include "engine/util/ColorUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kHoverGhostItem = 7192;
constexpr uint8_t kHoverGhostPetKind = 32;
constexpr int32_t kHoverGhostSheetGrid = 8;
constexpr int32_t kHoverGhostMaxTrail = PetRenderData::kTrailLength;
constexpr float kHoverGhostNear = 28.0f;
constexpr float kHoverGhostFadeSpan = 9.0f;
constexpr ItemCell kHoverGhostPetCell{0, 0};
constexpr ItemCell kHoverGhostBodyCell{5, 5};
constexpr float kHoverGhostRaisedBy = 30.0f;

}  // namespace

HoverGhostPetRenderObject::HoverGhostPetRenderObject() : GenericAvatarRenderObject(kSlotChest, kHoverGhostItem) {}

void HoverGhostPetRenderObject::Init()
{
    // Without an item record the overlay sheet stays null and RenderFront draws nothing.
    if (m_pItemInfo) {
        InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true});
        m_pPetSurface = LoadItemOverlaySheet(m_pItemInfo, kHoverGhostSheetGrid, kHoverGhostSheetGrid);
    }
    GenericAvatarRenderObject::Init();
}

bool HoverGhostPetRenderObject::HasPet()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    return pet && pet->m_petType == kHoverGhostPetKind && pet->m_itemId == m_itemId;
}

float HoverGhostPetRenderObject::GetGhostFade(const AvatarRenderData* d)
{
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet)
        return 1.0f;
    const float distance = (pet->m_pos - d->m_pos).Length();
    // At 32.5 pixels the fade is (32.5 - 28) / 9 = 0.5; the clamp holds it to 0 or 1 outside the
    // band.
    return std::clamp((distance - kHoverGhostNear) / kHoverGhostFadeSpan, 0.0f, 1.0f);
}

void HoverGhostPetRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet)
        return;
    const float fade = GetGhostFade(d);
    DrawGhostPet(*pet, pet->m_pos, fade);
    if (!WearsCompanionTwinHat(*d))
        return;
    // The second ghost follows a smoothed point offset from the pet, and that point is stored on
    // the avatar before drawing. It reuses the first ghost's fade, not one from its own distance.
    const CL_Vec2<float> follow = d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos));
    d->SetPetDrawPosition(follow);
    DrawGhostPet(*pet, follow, fade);
}

void HoverGhostPetRenderObject::DrawGhostPet(PetRenderData& pet, CL_Vec2<float> at, float fade) const
{
    // The record may hold another item's pet, or one whose trail is still empty; neither is drawn.
    if (pet.m_itemId == 0 || pet.m_itemId != m_itemId || pet.m_trailCount == 0)
        return;
    // The cap is written back to the pet record, not just used here.
    pet.m_trailCount = std::min(pet.m_trailCount, kHoverGhostMaxTrail);
    SurfaceAnim* sheet = pet.GetSurface();
    if (!sheet || pet.m_petType != kHoverGhostPetKind)
        return;
    const uint32_t color = CombineColors(ItemColor::WithAlphaShare(ItemColor::kWhite, fade), pet.m_color, 1.0f);
    DrawItemCell(*this, sheet, kHoverGhostPetCell, {at.x, at.y + pet.m_yOffset},
                 {.color = color, .rotation = pet.m_rotation, .mirror = pet.m_facingLeft != 0});
}

void HoverGhostPetRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pPetSurface || d->IsBodyHiddenByFeetItem(true) || !ItemColor::PassShowsEffects(tint))
        return;
    if (m_flags & kGenericFaceRaised)
        y -= m_scale.y * kHoverGhostRaisedBy;
    // GetGhostFade accepts any companion pet, so HasPet must first confirm that it is this ghost;
    // otherwise the ghost on the body keeps its full share. A fade of 0.25 leaves 0.75 here.
    const float alpha = HasPet() ? 1.0f - GetGhostFade(d) : 1.0f;
    const uint32_t color = CombineColors(ItemColor::WithAlphaShare(ItemColor::kWhite, alpha), m_color, 1.0f);
    DrawItemCell(*this, m_pPetSurface, kHoverGhostBodyCell, {x, y},
                 {.size = m_scale, .alignment = 1, .color = color, .mirror = d->m_facingLeft != 0});
}
