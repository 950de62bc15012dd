/*
 * Draws a companion at the pet's position, choosing its pose from the owner's animation and speed
 * and the pet's rest time. Init, run by the constructor, fills one cell list per pose and loads
 * the sheet. RenderPet then selects a list, takes the current cell from the shared clock and draws
 * it once, or twice with the twin hat.
 */
#include "itemrender/CapuchinLeashRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr ItemCell kCapuchinIdle[] = {{0, 0}};
constexpr ItemCell kCapuchinWait[] = {{0, 0}, {1, 0}, {2, 0}};
constexpr ItemCell kCapuchinWalk[] = {{3, 0}, {4, 0}, {5, 0}};
constexpr ItemCell kCapuchinFall[] = {{6, 0}};
constexpr ItemCell kCapuchinJump[] = {{7, 0}};
constexpr ItemCell kCapuchinPunch[] = {{0, 0}, {0, 1}};
constexpr ItemCell kCapuchinLongWait[] = {{1, 1}, {2, 1}};
constexpr float kCapuchinWaitSeconds = 5.0f;
constexpr float kCapuchinLongWaitSeconds = 7.0f;
constexpr uint32_t kCapuchinPeriodMs = 200;

}  // namespace

CapuchinLeashRenderObject::CapuchinLeashRenderObject(int32_t clothingSlot, int32_t itemId)
    : GenericAvatarRenderObject(clothingSlot, itemId)
{
    Init();
}

void CapuchinLeashRenderObject::Init()
{
    // Without item info the sheet's first cell stands in.
    m_frames.push_back(m_pItemInfo ? ItemCell{m_pItemInfo->textureX, m_pItemInfo->textureY} : ItemCell{0, 0});
    m_idleCells = CellList(kCapuchinIdle);
    m_waitCells = CellList(kCapuchinWait);
    m_walkCells = CellList(kCapuchinWalk);
    m_fallCells = CellList(kCapuchinFall);
    m_jumpCells = CellList(kCapuchinJump);
    m_punchCells = CellList(kCapuchinPunch);
    m_longWaitCells = CellList(kCapuchinLongWait);
    if (!m_pSurface)
        m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_petTexture = LoadItemSheet("game/pets/p_mynke.hxtex");
}

void CapuchinLeashRenderObject::RenderPet()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petTexture)
        return;
    bool mirror = pet->m_facingLeft != 0;
    const std::vector<ItemCell>* cells = &m_idleCells;
    // Captures mirror by reference, so calling it replaces the pet's own facing with the owner's
    // for this draw. Poses that don't call it keep the way the pet faced.
    const auto turnWithOwner = [&] {
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    };
    // The order sets the priority. The longer rest is tested before the shorter, since 8 s passes
    // both tests and would otherwise show the shorter wait. Rest poses also come before the speed
    // tests, so an owner's fall shows only while the pet's idle time is 5 s or less.
    if (d->m_animState == kAnimPunch) {
        cells = &m_punchCells;
        turnWithOwner();
    } else if (pet->m_idleTime > kCapuchinLongWaitSeconds) {
        cells = &m_longWaitCells;
    } else if (pet->m_idleTime > kCapuchinWaitSeconds) {
        cells = &m_waitCells;
    } else if (d->m_velocity.y > 0.0f) {
        cells = &m_fallCells;
    } else if (d->m_velocity.y < 0.0f) {
        cells = &m_jumpCells;
    } else if (d->m_velocity.x != 0.0f) {
        cells = &m_walkCells;
        turnWithOwner();
    }
    const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kCapuchinPeriodMs);
    if (!cell)
        return;
    DrawCompanionCell(*this, m_petTexture, *cell, pet->m_pos, pet->m_pos, mirror);
    // The twin stands 16 units to the pet's left when the owner faces left and to its right
    // otherwise, but at the owner's height: a pet at x 100 gets its twin at 84 or 116.
    if (WearsCompanionTwinHat(*d))
        DrawCompanionCell(*this, m_petTexture, *cell,
                          {pet->m_pos.x - 16.0f * (d->m_facingLeft ? 1.0f : -1.0f), d->m_pos.y}, pet->m_pos, mirror);
}
