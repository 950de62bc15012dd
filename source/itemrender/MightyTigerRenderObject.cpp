/*
 * Draws a mount as a pair of feet cells plus one overlay cell in front of the avatar. Init takes a
 * ride list and a punch list from the item data, Update chooses the frame within the list that
 * fits the current animation, and RenderFeet looks the cell up in that same list. CurrentList is
 * the one place where the choice between the lists is made, so the index and the lookup follow the
 * same rule.
 */
#include "itemrender/MightyTigerRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr uint32_t kTigerRaisedFront = 0x8;
constexpr ItemCell kTigerFrontCell{0, 1};

}  // namespace

MightyTigerRenderObject::MightyTigerRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
    m_frameCount = 2;
    Init();
}

void MightyTigerRenderObject::Init()
{
    // Without usable item data the lists stay as they were and no overlay is loaded, but the base
    // Init still runs.
    if (InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true})) {
        m_rideFrames = m_frames;
        m_punchFrames = m_secondFrames;
        m_pFrontSurface = LoadItemOverlaySheet(m_pItemInfo, 8, 8);
    }
    GenericAvatarRenderObject::Init();
}

const std::vector<CL_Vec2<int32_t>>& MightyTigerRenderObject::CurrentList() const
{
    return m_pAvatarRenderData && m_pAvatarRenderData->m_animState == kAnimPunch ? m_punchFrames : m_rideFrames;
}

void MightyTigerRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::vector<CL_Vec2<int32_t>>& list = CurrentList();
    m_frameCount = static_cast<uint32_t>(list.size());
    // Being airborne is tested first, so a punch in mid-air holds cell 1 of the punch list. A list
    // with a single cell has no cell 1 and falls through to the other cases.
    if (!d->m_onGround && list.size() > 1)
        m_frame = 1;
    else if (d->m_animState == kAnimPunch || d->m_velocity.x != 0.0f)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, list.size()));
    else
        m_frame = 0;
}

void MightyTigerRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t,
                                         uint32_t clothes, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface || !m_pAvatarRenderer)
        return;
    // A negative frame is raised to 0 before the cast, which would otherwise turn it into a huge
    // index. A null cell means nothing is drawn.
    const CL_Vec2<int32_t>* cell = CellAt(CurrentList(), static_cast<size_t>(std::max(m_frame, 0)));
    if (!cell)
        return;
    // The sign swaps the feet with the facing. At x 100 and scale 1 the first foot is at 84 facing
    // right and at 116 facing left, with the second on the opposite side.
    const float side = 16.0f * m_pAvatarRenderer->m_scale.x * (facingLeft ? 1.0f : -1.0f);
    const float feetY = y - legOffset;
    DrawTwoRowFeetApart(*this, m_pSurface, *cell, {x + side, feetY}, {x - side, feetY},
                        {.size = m_scale, .alignment = 2, .color = ItemColor::Override(*d, clothes),
                         .mirror = facingLeft});
}

void MightyTigerRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pFrontSurface || !ItemColor::PassShowsEffects(tint))
        return;
    // Moves the overlay up by 32 scaled units when the flag is set, without affecting the feet.
    if (m_flags & kTigerRaisedFront)
        y -= 32.0f * m_scale.y;
    DrawItemCell(*this, m_pFrontSurface, kTigerFrontCell, {x, y},
                 {.size = m_scale, .alignment = 1, .color = m_color, .mirror = d->m_facingLeft != 0});
}
