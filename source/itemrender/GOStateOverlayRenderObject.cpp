/*
 * Draws four overlays on top of the avatar, each through a different layer routine of the shared
 * base: hair, face, shirt and hand item. A constructor hands texture and id to the base and then
 * fills the object from its item record, which gives the later draws their frames and flags.
 * RenderFront drops out without a surface or an avatar record, and otherwise passes m_itemId, a
 * colour made from the pass tint and the facing flag to the base.
 */
#include "itemrender/GOStateOverlayRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemRecordSetup.h"

namespace {

// The record's frame lists and render flags, as every overlay of this kind takes them.
void SetUpOverlayFromRecord(DefaultOverlayRenderObject& overlay)
{
    // Without an item manager the record pointer becomes null; InitFromItemData runs in either
    // case.
    const ItemInfoManager* items = GetItemInfoManager();
    overlay.m_pItemInfo = items ? items->GetItem(overlay.m_itemId) : nullptr;
    InitFromItemData(overlay, {.frames = true, .secondFrames = true, .flags = true});
}

// A solid-colour pass draws the overlay in its colour, every other pass in white.
uint32_t OverlayColor(uint32_t tint) { return ItemColor::OrWhite(tint); }

// The hair and face overlays have no head to sit on while a feet item hides the body.
bool HasHead(const AvatarRenderData& d) { return !d.IsBodyHiddenByFeetItem(true); }

}  // namespace

GODirtGrossBeanHairOverlayRenderObject::GODirtGrossBeanHairOverlayRenderObject(const std::string& textureFile,
                                                                               int32_t itemId)
    : DefaultOverlayRenderObject(textureFile, itemId)
{
    // The helper looks the record up by m_itemId, so it has to run after the base part is
    // constructed.
    SetUpOverlayFromRecord(*this);
}

void GODirtGrossBeanHairOverlayRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The null test on d must stay ahead of HasHead, which takes the record by reference.
    if (!m_pSurface || !d || !HasHead(*d))
        return;
    RenderHair(x, y, m_itemId, OverlayColor(tint), d->m_facingLeft != 0);
}

GOSickLickedOverlayRenderObject::GOSickLickedOverlayRenderObject(const std::string& textureFile, int32_t itemId)
    : DefaultOverlayRenderObject(textureFile, itemId)
{
    SetUpOverlayFromRecord(*this);
}

void GOSickLickedOverlayRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !d || !HasHead(*d))
        return;
    RenderFace(x, y, m_itemId, OverlayColor(tint), d->m_facingLeft != 0);
}

GOSpaceFacedOverlayRenderObject::GOSpaceFacedOverlayRenderObject(const std::string& textureFile, int32_t itemId)
    : DefaultOverlayRenderObject(textureFile, itemId)
{
    SetUpOverlayFromRecord(*this);
}

void GOSpaceFacedOverlayRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // There is no HasHead test here, so this layer is still drawn while a feet item hides the
    // body.
    if (!m_pSurface || !d)
        return;
    RenderShirt(x, y, m_itemId, d->m_skinColor, OverlayColor(tint), d->m_facingLeft != 0);
}

GOWebbedHandOverlayRenderObject::GOWebbedHandOverlayRenderObject(const std::string& textureFile, int32_t itemId)
    : DefaultOverlayRenderObject(textureFile, itemId)
{
    SetUpOverlayFromRecord(*this);
}

void GOWebbedHandOverlayRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !d)
        return;
    // The tint goes in twice, resolved to a draw colour and raw, because the resolved white no
    // longer shows that the pass brought no colour of its own.
    RenderHandItem(x, y, d->m_frontArmAngle, m_itemId, d->m_skinColor, OverlayColor(tint), d->m_facingLeft != 0,
                   tint);
}
