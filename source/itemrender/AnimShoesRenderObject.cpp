/*
 * Sets up a pair of shoes from its item record and leaves updating and drawing to the base class.
 */
#include "itemrender/AnimShoesRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

AnimShoesRenderObject::AnimShoesRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
    Init();
}

// The constructor looks up the item record before calling this, and the record's values are loaded
// before the base class's own setup runs.
void AnimShoesRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

// False whatever the slot, so the shoes do not claim any default layer.
bool AnimShoesRenderObject::ReplacesDefaultLayer(int32_t)
{
    return false;
}
