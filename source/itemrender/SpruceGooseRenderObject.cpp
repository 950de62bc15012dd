/*
 * Draws a goose at the avatar's pet, and a second goose when the avatar wears a twin hat.
 * RenderPet hands the motion in the pet's first trail point to ChooseFrames, which picks one of
 * six cell lists and may turn the pet, then places and draws the cell the clock selects. The two
 * geese share the lists and the pet record, but each has its own still deadline in the per-avatar
 * State.
 */
#include "itemrender/SpruceGooseRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kGooseItem = 10506;
constexpr ItemCell kGooseHandCell{14, 30};
constexpr uint32_t kGoosePeriodMs = 100;
constexpr int32_t kGooseStillMs = 3000;
// The goose sits beside the pet's point, on the far side unless the pet rests on the owner's left.
constexpr float kGooseSide = 8.0f;
// The second goose stands this far to the owner's back side, at the owner's height.
constexpr float kGooseTwinSide = 16.0f;

// The pet is turned to the owner's facing, and shows it while turning.
bool PetMirror(const PetRenderData& pet)
{
    return pet.m_turnTimer <= 0.0f ? pet.m_trail[0].facing != 0 : pet.m_facingLeft != 0;
}

}  // namespace

SpruceGooseRenderObject::SpruceGooseRenderObject() { Init(); }

std::shared_ptr<SpruceGooseRenderObject::State> SpruceGooseRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SpruceGooseRenderObject::Init()
{
    m_itemId = kGooseItem;
    m_clothingSlot = kSlotHand;
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    m_pSurface = LoadItemSheet("game/player_cosmetics1.hxtex");
    m_pPetSurface = LoadItemSheet("game/pets/p_spg.hxtex");
    m_stillMs = kGooseStillMs;
    // At one cell per 100 ms the 36 entries last 3.6 seconds: 21 resting cells, a two-cell
    // gesture, 11 resting cells and the gesture again. The assign empties the list first, so a
    // repeated Init does not lengthen it.
    m_idleFrames.assign(21, {0, 0});
    m_idleFrames.insert(m_idleFrames.end(), {{1, 0}, {2, 0}});
    m_idleFrames.insert(m_idleFrames.end(), 11, {0, 0});
    m_idleFrames.insert(m_idleFrames.end(), {{1, 0}, {2, 0}});
    m_stillFrames = {{0, 0}};
    m_walkFrames = {{3, 0}, {4, 0}, {5, 0}};
    m_riseFrames = {{6, 0}};
    m_fallFrames = {{7, 0}};
    m_punchFrames = {{0, 1}};
    m_frames = {kGooseHandCell};
}

const std::vector<ItemCell>& SpruceGooseRenderObject::ChooseFrames(PetRenderData& pet, float mx, float my,
                                                                   uint32_t& stillUntil, bool& mirror)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const uint32_t now = ItemClock::Now();
    // Movement at tick 10000 sets the deadline to 13000, so the still cell shows through 12999 and
    // the idle list follows. A new State holds 0, so a goose that has not moved yet idles at once.
    if (mx != 0.0f || my != 0.0f || d.m_animState != kAnimStand)
        stillUntil = now + static_cast<uint32_t>(m_stillMs);
    const auto turnWithOwner = [&] {
        TurnCompanionWithOwner(pet, d);
        mirror = d.m_facingLeft != 0;
    };
    // The tests run by priority: a punch wins over vertical motion, and vertical motion over
    // walking.
    if (d.m_animState == kAnimPunch) {
        turnWithOwner();
        return m_punchFrames;
    }
    // Screen y grows downwards, so a negative speed is a rise. The two vertical branches leave the
    // pet's facing and `mirror` as they were.
    if (my < 0.0f)
        return m_riseFrames;
    if (my > 0.0f)
        return m_fallFrames;
    if (mx != 0.0f) {
        turnWithOwner();
        return m_walkFrames;
    }
    return now < stillUntil ? m_stillFrames : m_idleFrames;
}

void SpruceGooseRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    const std::shared_ptr<State> state = d ? GetState(d) : nullptr;
    if (!pet || !state || !m_pPetSurface)
        return;
    // Copied before ChooseFrames can turn the pet, so both geese work from the same motion.
    const PetTrailPoint motion = pet->m_trail[0];
    bool mirror = PetMirror(*pet);
    const std::vector<ItemCell>& cells = ChooseFrames(*pet, motion.velocityX, motion.velocityY, state->m_stillUntil,
                                                      mirror);
    // A pet at rest at x 80 with its owner at 100 gets -8 whichever way it faces, so the goose
    // stands at 72.
    const bool restsOnOwnersLeft = pet->m_velocity.Length() == 0.0f && d->m_pos.x > pet->m_pos.x;
    const float side = pet->m_facingLeft && !restsOnOwnersLeft ? kGooseSide : -kGooseSide;
    const CL_Vec2<float> at{pet->m_pos.x + side, pet->m_pos.y};
    if (const ItemCell* cell = CycledCell(cells, ItemClock::Now(), kGoosePeriodMs))
        DrawCompanionCell(*this, m_pPetSurface, *cell, at, at, mirror);
    if (!WearsCompanionTwinHat(*d))
        return;
    bool twinMirror = d->m_facingLeft != 0;
    // The twin is drawn at the owner's height, so its vertical motion is the owner's while the
    // sideways motion stays the pet's.
    const std::vector<ItemCell>& twinCells =
        ChooseFrames(*pet, motion.velocityX, d->m_velocity.y, state->m_stillUntil2, twinMirror);
    const CL_Vec2<float> twinAt{at.x + (d->m_facingLeft ? -kGooseTwinSide : kGooseTwinSide), d->m_pos.y};
    if (const ItemCell* cell = CycledCell(twinCells, ItemClock::Now(), kGoosePeriodMs))
        DrawCompanionCell(*this, m_pPetSurface, *cell, twinAt, at, twinMirror);
}
