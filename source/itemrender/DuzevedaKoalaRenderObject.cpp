/*
 * Draws the avatar's pet as a koala whose pose follows the owner's punch, the pet's first trail
 * point and its idle time. RenderPet picks a pose by letting later tests overwrite earlier ones,
 * then ApplyPerch may replace both pose and place before the cell is drawn. What must last between
 * frames, the rest and the perch, is kept in per-avatar state.
 */
#include "itemrender/DuzevedaKoalaRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kKoalaSheet = "game/pets/p_jbkoa.hxtex";
constexpr int32_t kKoalaCellSize = 32;
constexpr std::array<uint16_t, 2> kKoalaItems{10288, 10778};
constexpr uint8_t kKoalaAnimPunch = 4;
constexpr uint16_t kKoalaTransformingFeet = 7384;
constexpr uint32_t kKoalaTransformedBit = 0x80000;

constexpr std::array<CL_Vec2<int32_t>, 1> kKoalaIdleFrames{{{0, 0}}};
constexpr std::array<CL_Vec2<int32_t>, 3> kKoalaRunFrames{{{0, 0}, {1, 0}, {2, 0}}};
constexpr std::array<CL_Vec2<int32_t>, 1> kKoalaJumpFrames{{{3, 0}}};
constexpr std::array<CL_Vec2<int32_t>, 1> kKoalaFallFrames{{{4, 0}}};
constexpr std::array<CL_Vec2<int32_t>, 1> kKoalaSitFrames{{{5, 0}}};
constexpr std::array<CL_Vec2<int32_t>, 2> kKoalaSleepFrames{{{6, 0}, {7, 0}}};
constexpr std::array<CL_Vec2<int32_t>, 1> kKoalaPunchFrames{{{8, 0}}};

constexpr uint32_t kKoalaPeriodMs = 1000;
constexpr uint32_t kKoalaRunPeriodMs = 200;
constexpr float kKoalaSitSeconds = 2.0f;
constexpr float kKoalaSleepSeconds = 7.0f;
constexpr CL_Vec2<float> kKoalaSitOffset{0.0f, 4.0f};
constexpr float kKoalaTransformedRestLift = 10.0f;
constexpr uint32_t kKoalaPerchMs = 10000;
constexpr CL_Vec2<float> kKoalaPerchOffset{-7.0f, -8.0f};
constexpr CL_Vec2<float> kKoalaTransformedPerchOffset{-7.0f, -18.0f};

using KoalaFrames = std::span<const CL_Vec2<int32_t>>;

// Poses are told apart by their cells, so giving two poses the same cells would make ApplyPerch
// confuse them.
bool SameFrames(KoalaFrames a, KoalaFrames b) { return std::ranges::equal(a, b); }

// The owner stands in the launcher form of feet item 7384.
bool KoalaOwnerTransformed(const AvatarRenderData& d)
{
    return d.GetClothes(true)[kSlotFeet] == kKoalaTransformingFeet && (d.m_stateFlags & kKoalaTransformedBit) != 0;
}

bool WearsKoala(const AvatarRenderData& d)
{
    const uint16_t hand = d.GetClothes(true)[kSlotHand];
    return std::ranges::find(kKoalaItems, hand) != kKoalaItems.end();
}

}  // namespace

DuzevedaKoalaRenderObject::DuzevedaKoalaRenderObject(int32_t itemId) : CustomAnimatedRenderObject(kSlotHand, itemId)
{
    // Without item info the surface stays null and RenderPet draws nothing.
    if (m_pItemInfo) {
        m_pPetSurface = m_pItemInfo->textureFile.empty()
                            ? LoadItemSheet(kKoalaSheet)
                            : LoadItemTextureSheet(m_pItemInfo, kKoalaCellSize, kKoalaCellSize);
    }
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<DuzevedaKoalaRenderObject::State> DuzevedaKoalaRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

bool DuzevedaKoalaRenderObject::IsCustomAnimationVisible()
{
    return !(m_pAvatarRenderData && IsPlainForm(*m_pAvatarRenderData));
}

void DuzevedaKoalaRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_pPetSurface)
        return;
    State& state = *GetState(d);
    // A koala put on afresh starts rested and off its owner.
    if (!state.m_koalaWorn) {
        state = {};
        state.m_koalaWorn = true;
        pet->m_idleTime = 0.0f;
    }
    KoalaFrames frames = kKoalaIdleFrames;
    uint32_t period = kKoalaPeriodMs;
    CL_Vec2<float> offset{};
    CL_Vec2<float> position = pet->m_pos;
    const PetTrailPoint& first = pet->m_trail[0];
    // A punch outranks rest and movement, so neither idle time nor the trail is looked at.
    if (d->m_animState == kKoalaAnimPunch) {
        frames = kKoalaPunchFrames;
        TurnCompanionWithOwner(*pet, *d);
    } else {
        pet->m_facingLeft = d->m_facingLeft;
        if (pet->m_idleTime >= kKoalaSitSeconds) {
            frames = kKoalaSitFrames;
            offset = kKoalaSitOffset;
        }
        // The sitting test has already passed by now, so a sleeping koala keeps the sitting offset
        // of 4 units down.
        if (pet->m_idleTime >= kKoalaSleepSeconds)
            frames = kKoalaSleepFrames;
        // Y grows downwards, so a negative speed is a rise. Either movement replaces a resting
        // pose.
        if (first.velocityY < 0.0f)
            frames = kKoalaJumpFrames;
        else if (first.velocityY > 0.0f)
            frames = kKoalaFallFrames;
        if (first.onGround) {
            // A koala that stands still for two seconds or more matches neither branch and keeps
            // the pose chosen above: at 3 seconds it sits, at 8 it sleeps.
            if (first.velocityX == 0.0f && pet->m_idleTime < kKoalaSitSeconds) {
                frames = kKoalaIdleFrames;
                if (d->m_velocity.y == 0.0f)
                    position.y = d->m_pos.y;
            } else if (first.velocityX != 0.0f) {
                frames = kKoalaRunFrames;
                period = kKoalaRunPeriodMs;
            }
        }
        // The koala's own movement outweighs the owner's facing set earlier.
        if (first.velocityX != 0.0f)
            pet->m_facingLeft = first.velocityX < 0.0f ? 1 : 0;
    }
    // The flag still describes the previous frame, because ApplyPerch updates it only afterwards.
    // The lift therefore begins on the second resting frame, where a sitting offset of 4 becomes
    // -6.
    if (KoalaOwnerTransformed(*d) && state.m_koalaWasResting)
        offset.y -= kKoalaTransformedRestLift;
    ApplyPerch(*d, state, frames, position, offset);
    const CL_Vec2<int32_t>* frame = CycledCell(frames, ItemClock::Now(), period);
    if (!frame)
        return;
    const bool left = pet->m_facingLeft != 0;
    // Only the horizontal offset is mirrored: the perch's -7 becomes 7 when the koala faces left,
    // so it stays on the same side relative to its facing.
    DrawItemCell(*this, m_pPetSurface, *frame,
                 {position.x + (left ? -offset.x : offset.x) * m_scale.x, position.y + offset.y * m_scale.y},
                 {.size = m_scale, .alignment = 2, .mirror = left});
}

// Works on the change from resting to not resting between two calls. Getting up starts the perch
// unless the new pose is a punch, and a later punch ends it. Resting again does not end a running
// perch, but getting up once more restarts its time.
void DuzevedaKoalaRenderObject::ApplyPerch(AvatarRenderData& d, State& state, KoalaFrames& frames,
                                           CL_Vec2<float>& position, CL_Vec2<float>& offset) const
{
    const bool resting = SameFrames(frames, kKoalaSitFrames) || SameFrames(frames, kKoalaSleepFrames);
    const bool punching = SameFrames(frames, kKoalaPunchFrames);
    if (!resting && state.m_koalaWasResting) {
        state.m_koalaPerching = !punching;
        if (!punching)
            state.m_koalaPerchStartMS = ItemClock::Now();
    } else if (punching) {
        state.m_koalaPerching = false;
    }
    // Taken from the pose RenderPet chose, before the sitting frames below replace it; otherwise
    // the perch itself would count as rest. It is stored ahead of the return so that each call
    // leaves it current.
    state.m_koalaWasResting = resting;
    // A perch begun at tick 5000 still shows at 15000 and is gone at 15001.
    if (!state.m_koalaPerching || ItemClock::Now() - state.m_koalaPerchStartMS > kKoalaPerchMs)
        return;
    frames = kKoalaSitFrames;
    offset = KoalaOwnerTransformed(d) ? kKoalaTransformedPerchOffset : kKoalaPerchOffset;
    position = d.m_pos + d.m_renderOffset;
    if (PetRenderData* pet = GetCompanionPet(d))
        pet->m_facingLeft = d.m_facingLeft;
}

void DuzevedaKoalaRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // The hand is checked because either koala item may still be held when this is called. The
    // mark then stays, and the rest and perch carry on; once cleared, it makes the next RenderPet
    // reset them.
    if (d && !WearsKoala(*d))
        GetState(d)->m_koalaWorn = false;
}
