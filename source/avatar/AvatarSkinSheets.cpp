// The skin set choice of the body layer and the poses; see AvatarSkinSheets.h.
#include "avatar/AvatarSkinSheets.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderTypes.h"

namespace {

// Picks the sheet and cell for an avatar's body by trying candidates in turn. The snow look comes
// first and bypasses the skin sets; otherwise ChooseSkinSet settles on one set, and a picture
// missing there falls back to the caller's plain sheet, not to another set.
constexpr uint16_t kSkinSet7Hair = 7258;
constexpr uint16_t kSkinSet8Pants = 7302;
constexpr uint16_t kSkinSet8Shirt = 7948;

bool WearsSnowLook(const AvatarRenderData& d, const SurfaceAnim* snow) { return d.m_bodySheetVariant == 1 && snow; }

// The order of the tests is the priority: hair 7258 worn with pants 7302 gives set 7, not set 8.
const SkinTextureSet& ChooseSkinSet(AvatarRenderData& d)
{
    const uint16_t* clothes = d.GetClothes(true);
    if (clothes[kSlotHair] == kSkinSet7Hair)
        return d.m_skinSet7.Get();
    if (clothes[kSlotPants] == kSkinSet8Pants || clothes[kSlotShirt] == kSkinSet8Shirt)
        return d.m_skinSet8.Get();
    if ((d.GetWornObjectFlags() & kWornFlagWornBody) != 0)
        return d.m_skinSet9.Get();
    return d.m_roleSkin.m_set;
}

// A pose's seated body or lying head.
SkinSprite ChoosePoseSprite(AvatarRenderData& d, SurfaceAnim* plain, SurfaceAnim* snow, bool seated)
{
    if (WearsSnowLook(d, snow))
        return {snow, 0, 0};
    const SkinTextureSet& set = ChooseSkinSet(d);
    const SkinSprite own = seated ? SkinSprite{set.m_pSeated, set.m_seatedCellX, set.m_seatedCellY}
                                  : SkinSprite{set.m_pSleeping, set.m_sleepingCellX, set.m_sleepingCellY};
    if (own.sheet)
        return own;
    // The set's cell fits only its own pose sheet, so fallbacks use cell 0, 0: no seated sheet but
    // a head picture gives that picture's first frame.
    return {set.m_pHead ? set.m_pHead : plain, 0, 0};
}

}  // namespace

SurfaceAnim* ChooseBodySheet(AvatarRenderData& d, SurfaceAnim* plain, SurfaceAnim* snow)
{
    if (WearsSnowLook(d, snow))
        return snow;
    SurfaceAnim* head = ChooseSkinSet(d).m_pHead;
    return head ? head : plain;
}

SkinSprite ChooseSeatedBody(AvatarRenderData& d, SurfaceAnim* plain, SurfaceAnim* snow)
{
    return ChoosePoseSprite(d, plain, snow, true);
}

SkinSprite ChooseLyingHead(AvatarRenderData& d, SurfaceAnim* plain, SurfaceAnim* snow)
{
    return ChoosePoseSprite(d, plain, snow, false);
}
