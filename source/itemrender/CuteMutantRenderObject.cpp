/*
 * Sets up a pet sheet and one cell list per move, then picks a list on each draw and cycles
 * through it by the item clock. The first pet takes its jump, fall and walk from the oldest kept
 * move of its owner, so it acts with a delay, while the second reads the owner's present state.
 * Both switch to the punch cell as soon as the owner punches, and both share the same sheet, lists
 * and side offset.
 */
#include "itemrender/CuteMutantRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

struct CuteMutantSheet {
    int32_t item;
    std::string_view file;
};
constexpr CuteMutantSheet kCuteMutantSheets[] = {
    {11078, "game/pets/p_gobulb.hxtex"},
    {11080, "game/pets/p_goplurp.hxtex"},
};
// Used for an item id without a row in the table above, such as 11082.
constexpr std::string_view kCuteMutantOtherSheet = "game/pets/p_goelow.hxtex";
constexpr uint32_t kCuteMutantPeriodMs = 100;
constexpr ItemCell kCuteMutantHandCell{7, 23};

}  // namespace

CuteMutantRenderObject::CuteMutantRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHand, itemId)
{
    CuteMutantRenderObject::Init();
}

void CuteMutantRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    std::string_view sheet = kCuteMutantOtherSheet;
    for (const CuteMutantSheet& row : kCuteMutantSheets) {
        if (row.item == m_itemId)
            sheet = row.file;
    }
    m_petTexture = LoadItemSheet(sheet);
    BuildCells();
}

// Safe to repeat, as the idle list is cleared first, the other move lists are assigned whole and
// the hand cell is added only if absent. The idle list has 16 + 1 + 16 + 8 + 1 + 8 + 1 = 51
// entries; repeated cells are how a pose is held, so 16 entries at 100 ms last 1.6 s.
void CuteMutantRenderObject::BuildCells()
{
    m_idleCells.clear();
    m_idleCells.insert(m_idleCells.end(), 16, {0, 0});
    m_idleCells.push_back({1, 0});
    m_idleCells.insert(m_idleCells.end(), 16, {0, 0});
    m_idleCells.insert(m_idleCells.end(), 8, {2, 0});
    m_idleCells.push_back({1, 0});
    m_idleCells.insert(m_idleCells.end(), 8, {0, 0});
    m_idleCells.push_back({1, 0});
    m_walkCells = {{3, 0}, {4, 0}, {5, 0}};
    m_jumpCells = {{6, 0}};
    m_fallCells = {{7, 0}};
    m_punchCells = {{0, 1}};
    // The hand shows the pets' cell of the item sheet (once, however often the object is set up).
    if (std::find(m_frames.begin(), m_frames.end(), kCuteMutantHandCell) == m_frames.end())
        m_frames.push_back(kCuteMutantHandCell);
}

CL_Vec2<float> CuteMutantRenderObject::GetPetOffset(const PetRenderData& pet) const
{
    if (!pet.m_facingLeft)
        return {-8.0f, 0.0f};
    // Only a pet that faces left, stands quite still and has its owner to the right gets -8 here;
    // a left-facing pet that moves gets 8.
    const bool behindOwner = pet.m_velocity.Length() == 0.0f && m_pAvatarRenderData &&
                             m_pAvatarRenderData->m_pos.x > pet.m_pos.x;
    return {behindOwner ? -8.0f : 8.0f, 0.0f};
}

void CuteMutantRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petTexture)
        return;
    // The pet shows the owner's move it replays now.
    const PetTrailPoint& replayed = pet->m_trail[0];
    // While the turn timer runs, the pet's own facing wins over the replayed one. Punching and
    // walking override both below with the owner's present facing.
    bool mirror = pet->m_turnTimer <= 0.0f ? replayed.facing != 0 : pet->m_facingLeft != 0;
    const std::vector<ItemCell>* cells = &m_idleCells;
    if (d->m_animState == kAnimPunch) {
        cells = &m_punchCells;
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    } else if (!replayed.onGround) {
        // Y grows downward, so a negative speed means rising.
        cells = replayed.velocityY < 0.0f ? &m_jumpCells : &m_fallCells;
    } else if (std::abs(replayed.velocityX) >= 0.1f) {
        cells = &m_walkCells;
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    }
    if (const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kCuteMutantPeriodMs)) {
        // The offset is read after the branches above, so it goes by the facing the pet has once
        // any turn is done.
        const CL_Vec2<float> at = pet->m_pos + GetPetOffset(*pet);
        DrawCompanionCell(*this, m_petTexture, *cell, at, {}, mirror);
    }
    if (WearsCompanionTwinHat(*d))
        DrawSecondPet(*pet);
}

// Must be called with m_pAvatarRenderData and m_petTexture set; RenderPet has checked both by the
// time it gets here.
void CuteMutantRenderObject::DrawSecondPet(PetRenderData& pet)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const std::vector<ItemCell>* cells = &m_idleCells;
    if (d.m_animState == kAnimPunch) {
        cells = &m_punchCells;
        TurnCompanionWithOwner(pet, d);
    } else if (!d.m_onGround) {
        cells = d.m_velocity.y < 0.0f ? &m_jumpCells : &m_fallCells;
    } else if (std::abs(d.m_velocity.x) >= 0.1f) {
        cells = &m_walkCells;
        TurnCompanionWithOwner(pet, d);
    }
    const CL_Vec2<float> offset = GetPetOffset(pet);
    // The first pet gives the x and the owner the height. With the pet at x 100 facing right and
    // the owner facing right too, this is 100 - 8 + 16 = 108.
    const CL_Vec2<float> at{pet.m_pos.x + offset.x + (d.m_facingLeft ? -16.0f : 16.0f), d.m_pos.y};
    if (const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kCuteMutantPeriodMs))
        DrawCompanionCell(*this, m_petTexture, *cell, at, {}, d.m_facingLeft != 0);
}
