/*
 * Draws the avatar's pet as a pair of guards and keeps the first one's position from frame to
 * frame. The render object only forwards: it fetches the logics of the avatar being served and
 * calls it when there is one. OnRespawned puts the stored position on the pet, and RenderPet then
 * moves it towards a target worked out from the pet and the avatar before drawing.
 */
#include "itemrender/ScepterAvatarRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "avatar/PetRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/PetCompanion.h"

#include "engine/core/Log.h"

#include <cmath>
#include <set>
#include <string_view>

namespace {

constexpr int32_t kScepter = 6756;
constexpr float kSnapDistance = 0.5f;

// Each missing piece is reported once, however many frames go without it.
void ReportMissing(const char* function, int line, std::string_view what)
{
    // The set keeps views, not copies, so the text passed in must live as long as the program; the
    // callers pass literals. The text alone is the key, so a missing pet is logged by whichever
    // method meets it first and not again by the other.
    static std::set<std::string_view> reported;
    if (reported.insert(what).second)
        LogMsgWithLocation("ERROR", function, line, "%s", std::string(what).c_str());
}

}  // namespace

ScepterOfTheHonorGuardLogics::ScepterOfTheHonorGuardLogics(AvatarRenderData* owner, int32_t itemId)
    : AvatarRenderObjectLogics(owner, itemId)
{
    // Starts the first guard on the pet; otherwise it would slide in from the default position.
    OnRespawned();
}

void ScepterOfTheHonorGuardLogics::OnRespawned()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const PetRenderData* pet = GetCompanionPet(*d);
    if (!pet) {
        ReportMissing("ScepterOfTheHonorGuardLogics::OnRespawned", __LINE__, "pFirstGuardRenderData != nullptr");
        return;
    }
    m_guardPos = pet->m_pos;
}

void ScepterOfTheHonorGuardLogics::RenderPet(AvatarRenderer* renderer)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!renderer) {
        ReportMissing("ScepterOfTheHonorGuardLogics::RenderPet", __LINE__, "pAvatarRenderer != nullptr");
        return;
    }
    PetRenderData* pet = GetCompanionPet(*d);
    if (!pet) {
        ReportMissing("ScepterOfTheHonorGuardLogics::RenderPet", __LINE__, "pFirstGuardRenderData != nullptr");
        return;
    }
    PetRenderer* guards = &renderer->m_petRenderer;
    const CL_Vec2<float> p = pet->m_pos;
    const float sign = d->m_facingLeft ? 1.0f : -1.0f;
    const bool nearAvatar = d->m_animState == kAnimStand || d->m_animState == kAnimPunch;
    // Standing or punching, the target hangs on the avatar's x, otherwise on the pet's; the height
    // is the pet's in both cases. With the avatar standing at x 100 and an offset of 34, it is 66
    // facing left and 134 facing right.
    m_target = {(nearAvatar ? d->m_pos.x : p.x) - sign * m_guardOffset, p.y};
    const float dx = m_target.x - m_guardPos.x;
    m_guardPos.y = m_target.y;
    // The step scales with frame time: at 60 frames per second and a rate of 7.6 about an eighth
    // of the distance is closed, so 30 pixels shrink by about 3.8.
    m_guardPos.x += ItemClock::DeltaSeconds() * dx * m_followRate;
    // A pure share of the distance would never quite arrive, so the last half pixel is jumped.
    if (std::fabs(dx) < kSnapDistance)
        m_guardPos = m_target;
    if (pet->m_itemId != kScepter) {
        DrawPetWithAttachments(guards, pet, d, &p, false, 1.0f);
        return;
    }
    pet->m_showsPunch = d->m_animState == kAnimPunch ? 1 : 0;
    DrawPetWithAttachments(guards, pet, d, &m_guardPos, false, 1.0f);
    const CL_Vec2<float> unscaled{1.0f, 1.0f};
    // The order of the calls is the layering: the avatar goes over the first guard, and the second
    // guard over the avatar.
    renderer->Render(d, 0.0f, 0.0f, 0, &unscaled, true);
    const CL_Vec2<float> second{p.x + sign * m_secondGuardOffset, p.y};
    DrawPetWithAttachments(guards, pet, d, &second, false, 1.0f);
}

ScepterAvatarRenderObject::ScepterAvatarRenderObject() : AvatarRenderObjectWithLogics(kSlotHand, kScepter)
{
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
}

void ScepterAvatarRenderObject::RenderPet()
{
    if (ScepterOfTheHonorGuardLogics* logics = GetLogics())
        logics->RenderPet(m_pAvatarRenderer);
}

void ScepterAvatarRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (ScepterOfTheHonorGuardLogics* logics = GetLogics())
        logics->OnRespawned();
}
