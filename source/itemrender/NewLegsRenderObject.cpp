/*
 * Connects the avatar's pants slot to a per-avatar logics object that does the drawing and
 * animation. The constructor loads the sheets, OnLogicsCreated hands them to new logics, and the
 * remaining slots forward to it. Callbacks that receive a record store it before asking for the
 * logics, and GetOffset looks the logics up on the record it was given.
 */
#include "itemrender/NewLegsRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ItemSheets.h"

namespace {

constexpr int32_t kNewLegsItem = 6294;
constexpr CL_Vec2<float> kNewLegsBodyOffset{0.0f, -3.0f};
// A transformation look is drawn without the legs' lift.
constexpr uint32_t kNewLegsTransformedBit = 0x40000;

}  // namespace

NewLegsRenderObject::NewLegsRenderObject() : AvatarRenderObjectWithLogics(kSlotPants, kNewLegsItem)
{
    // Loaded here because Init is empty; OnLogicsCreated passes on both pointers.
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_pLegsSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
}

void NewLegsRenderObject::OnLogicsCreated()
{
    RaptorLegsLogics* logics = GetLogics();
    if (!logics)
        return;
    // The scale and this object go in by address, so they must outlive the logics, while the cell
    // and offsets are copied as they are now.
    logics->Setup({.bodySurface = m_pSurface,
                   .legsSurface = m_pLegsSurface,
                   .scale = &m_scale,
                   .cellX = m_pItemInfo ? m_pItemInfo->textureX : 0,
                   .cellY = m_pItemInfo ? m_pItemInfo->textureY : 0,
                   .bodyOffsetX = kNewLegsBodyOffset.x,
                   .bodyOffsetY = kNewLegsBodyOffset.y,
                   .renderObject = this});
}

void NewLegsRenderObject::Init() {}

void NewLegsRenderObject::Update() {}

void NewLegsRenderObject::RenderPants(float x, float y, int32_t, uint32_t clothes, uint32_t,
                                      bool facingLeft, int32_t mode)
{
    if (RaptorLegsLogics* logics = GetLogics())
        logics->RenderLegs(x, y, clothes, facingLeft, mode);
}

void NewLegsRenderObject::OnDyingFrame(AvatarRenderData* d)
{
    // Stored first, as GetLogics takes no argument that says which avatar is meant.
    m_pAvatarRenderData = d;
    if (RaptorLegsLogics* logics = GetLogics())
        logics->RecordDeathPosition();
}

void NewLegsRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (RaptorLegsLogics* logics = GetLogics())
        logics->Reset();
}

void NewLegsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (RaptorLegsLogics* logics = GetLogics())
        logics->UpdateEffects();
}

CL_Vec2<float> NewLegsRenderObject::GetOffset(AvatarRenderData* d)
{
    // No lift without a record, when a feet item hides the body, or for a transformed look.
    if (!d || d->IsBodyHiddenByFeetItem(false) || (d->m_stateFlags2 & kNewLegsTransformedBit) != 0)
        return {};
    // The lift of the avatar asked about, which need not be the one this object served last.
    const auto* logics = dynamic_cast<const RaptorLegsLogics*>(d->FindLogics(m_itemId));
    // The cast gives null for absent logics or logics of another type, and the fixed lift of 3
    // upwards stands in.
    return logics ? logics->GetBodyOffset(d) : kNewLegsBodyOffset;
}

bool NewLegsRenderObject::ReplacesDefaultLayer(int32_t slot)
{
    const RaptorLegsLogics* logics = GetLogics();
    // Until logics exist, the default layer counts as replaced for whatever slot is asked about.
    return logics ? logics->ReplacesDefaultLayer(slot) : true;
}
