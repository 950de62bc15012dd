/*
 * Draws an avatar's companion pet together with a second one that exists only as a position in
 * Flying2PetsLogics. The render object forwards RenderPet and OnRespawned to the logics, which
 * hold the eased position between frames, while the first pet's place and idle time come from the
 * shared PetRenderData. RenderPet picks a target, eases towards it, lets a seat override both
 * places, and then draws the pets back to front. The back item itself is drawn separately by the
 * two RenderBack methods.
 */
#include "itemrender/Flying2PetsRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Log.h"
#include "engine/util/ColorUtils.h"

#include <cmath>

namespace {

constexpr float kPetRestBeforeFrontSeconds = 2.0f;
constexpr uint32_t kPetBusyAction = 1;
constexpr uint16_t kPetTwinHat = 7390;
constexpr uint8_t kSecondPetColumns = 8;
constexpr float kPunchFollowSpeed = 0.1f;
constexpr uint16_t kFlippedTileFlag = 0x20;

// The renderer's complaint is written once, however many frames go without it.
void ReportMissingPetRenderer(const char* where, int line)
{
    // The flag is shared by all avatars, so the message appears once per run and not once per
    // owner.
    static bool reported = false;
    if (!reported) {
        reported = true;
        LogMsgWithLocation("ERROR", where, line, "pAvatarRenderer != nullptr");
    }
}

}  // namespace

void Flying2PetsLogics::OnRespawned()
{
    const AvatarRenderData* owner = m_pAvatarRenderData;
    // If there is no companion pet yet, the old position is kept.
    if (const PetRenderData* pet = owner ? GetCompanionPet(*owner) : nullptr)
        m_currentPos = pet->m_pos;
}

void Flying2PetsLogics::RenderPet(const Flying2PetsRenderObject& object)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    AvatarRenderer* renderer = object.m_pAvatarRenderer;
    if (!renderer) {
        ReportMissingPetRenderer("Flying2PetsLogics::RenderPet", 56);
        return;
    }
    PetRenderData* pet = GetCompanionPet(*d);
    if (!pet)
        return;
    const CL_Vec2<float> s = d->m_scale;
    CL_Vec2<float> first = pet->m_pos;
    const float sway =
        ItemClock::Pulse(static_cast<uint32_t>(d->m_animPhaseSeed) + 3000, ItemClock::GameTick()) * m_swayAmplitude;
    // The same sway is taken from x and added to y, so the target swings along a diagonal through
    // the first pet: a sway of 30 gives 30 left and 30 along +y.
    m_targetPos = {first.x - sway, first.y + sway};
    const bool still = d->m_animState == kAnimStand || d->m_animState == kAnimSleep;
    const bool busyTime = pet->m_idleTime < kPetRestBeforeFrontSeconds;
    // The pet counts as busy until it has idled for two seconds, and also while its mode is above
    // 1, however long it has idled.
    const bool busy = busyTime || pet->m_mode > kPetBusyAction;
    if (still && !busy) {
        const float side = d->m_facingLeft ? -15.0f : 15.0f;
        m_targetPos = d->m_pos + CL_Vec2<float>{(d->m_renderOffset.x + side) * s.x, (d->m_renderOffset.y - 10.0f) * s.y};
        if (d->GetClothes(true)[kSlotHat] == 0)
            m_targetPos.y += 2.0f;
        // The pet is turned to match its owner here, and besideFirst below reads that direction,
        // so this has to come first.
        pet->m_facingLeft = d->m_facingLeft;
    }
    const float dx = m_targetPos.x - m_currentPos.x;
    // Height jumps straight to the target and only x is eased. The step is a share of the gap:
    // with a 0.016 s frame and speed 7.6 it is about 0.12, so a gap of 10 closes by about 1.2.
    m_currentPos.y = m_targetPos.y;
    m_currentPos.x += ItemClock::DeltaSeconds() * dx * m_followSpeed;
    // The gap measured before the step is tested, and below half a unit the position snaps to the
    // target, ending the slow tail of the easing.
    if (std::abs(dx) < 0.5f)
        m_currentPos = m_targetPos;
    const Tile* seat = still && !busy && d->m_isSeated ? d->GetTileAtCenter() : nullptr;
    if (seat) {
        const bool flipped = (seat->m_flags & kFlippedTileFlag) != 0;
        const CL_Vec2<float> at = ComputeSeatPosition(seat->m_rect, flipped, seat->GetVisibleForeground());
        const CL_Vec2<float> o = d->m_renderOffset;
        const float y = at.y - 12.0f * s.y + o.y;
        // On an unflipped seat the first pet is 20 to the left of the seat point and the second 7
        // to the right, whichever way the owner faces. On a flipped seat the owner's facing
        // decides: facing left puts the first at +7 and the second at -20, facing right at -7 and
        // +20.
        if (!flipped) {
            first = {at.x - 20.0f * s.x + o.x, y};
            // Writing the eased position itself makes the second pet land at once, and it eases
            // away from here when the owner gets up.
            m_currentPos = {at.x + 7.0f * s.x + o.x, y};
        } else {
            first = {at.x + (d->m_facingLeft ? 7.0f : -7.0f) * s.x + o.x, y};
            m_currentPos = {at.x + (d->m_facingLeft ? -20.0f : 20.0f) * s.x + o.x, y};
        }
    }
    const bool twins = d->GetClothes(false)[kSlotHat] == kPetTwinHat;
    if (d->m_animState == kAnimPunch)
        pet->SetFollowSpeed(kPunchFollowSpeed);
    PetRenderer* pets = &renderer->m_petRenderer;
    const float besideFirst = pet->m_facingLeft ? 5.0f : -5.0f;
    // Both pets are drawn from the same record, so this offset is what selects the second pet's
    // columns. It must go back to 0 before the first pet is drawn, or both would look alike.
    pet->m_frameOffset = kSecondPetColumns;
    renderer->DrawPetAt(pets, pet, d, m_currentPos, false, 1.0f);
    if (twins)
        renderer->DrawPetAt(pets, pet, d,
                            busyTime ? pet->m_pos * 2.0f - m_currentPos
                                     : CL_Vec2<float>{m_currentPos.x + besideFirst, m_currentPos.y},
                            false, 1.0f);
    pet->m_frameOffset = 0;
    renderer->DrawPetAt(pets, pet, d, first, false, 1.0f);
    if (twins)
        renderer->DrawPetAt(pets, pet, d,
                            busyTime ? pet->m_pos * 2.0f - d->m_pos : CL_Vec2<float>{first.x + besideFirst, first.y},
                            false, 1.0f);
}

Flying2PetsRenderObject::Flying2PetsRenderObject() : AvatarRenderObjectWithLogics(kSlotChest, 7648)
{
    if (!m_pItemInfo)
        return;
    m_flags = m_pItemInfo->renderFlags;
    GenericAvatarRenderObject::Init();
    SetFrames(m_pItemInfo->frameList);
}

AvatarRenderObjectLogics* Flying2PetsRenderObject::CreateLogics(AvatarRenderData* owner)
{
    auto* logics = new Flying2PetsLogics(owner, m_itemId);
    // Starting on the first pet keeps the second from easing in from its default position.
    logics->OnRespawned();
    return logics;
}

void Flying2PetsRenderObject::RenderPet()
{
    if (Flying2PetsLogics* logics = GetLogics())
        logics->RenderPet(*this);
}

void Flying2PetsRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (Flying2PetsLogics* logics = GetLogics())
        logics->OnRespawned();
}

void Flying2PetsRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (const ItemCell* cell = CurrentCell())
        DrawFrame(x, y, item, clothes, facingLeft, *cell);
}

void Flying2PetsRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    // The front layer uses a fixed cell four columns right of the item's base cell; the current
    // frame only decides whether it is drawn.
    if (m_pItemInfo && CurrentCell())
        DrawBodyLayerItem(x, y, item, clothes, facingLeft, {m_pItemInfo->textureX + 4, m_pItemInfo->textureY});
}
