/*
 * Draws a visor in the face layer and a small stone on an orbit around the avatar. The visor's
 * drawing code is shared: RenderFace asks the virtual VisorCell for the cell, so the second visor
 * differs only in that choice. Loading, updating and drawing all wait for OrbitSetsServed, and
 * Update tries the load again on each call. The stone hands its fixed look to the orbit base class
 * and supplies just its sprite.
 */
#include "itemrender/TesseractOfDimensionsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"

namespace {

constexpr int32_t kTesseractFaceItem = 3790;
constexpr int32_t kTesseractStoneItem = 5150;
constexpr const char* kTesseractVisorSheet = "game/player_faceitem5.hxtex";
constexpr const char* kTesseractStoneSheet = "game/particles.hxtex";

constexpr ItemCell kTesseractVisorCell{2, 1};
constexpr ItemCell kTesseractVisorCellA{3, 1};
constexpr ItemCell kTesseractVisorCellB{0, 2};
constexpr uint32_t kTesseractVisorBlinkMs = 300;

constexpr ItemCell kTesseractStoneCell{12, 13};
constexpr float kTesseractStoneTilt = 45.0f;
// The stone starts a little past its value, so it is behind the avatar until its first step.
constexpr float kTesseractStoneFirstPrevOrbit = 0.01f;
constexpr OrbitLook kTesseractStoneOrbit{.periodMs = 2000,
                                         .lift = 32.0f,
                                         .radius = 20.0f,
                                         .depth = 0.25f,
                                         .depthScaled = true,
                                         .sizeFactor = 0.5f,
                                         .alignment = 1};

}  // namespace

TesseractOfDimensionsTechnoVisor_1::TesseractOfDimensionsTechnoVisor_1() { LoadWhenServed(); }

void TesseractOfDimensionsTechnoVisor_1::LoadWhenServed()
{
    if (!OrbitSetsServed())
        return;
    // Update comes through here repeatedly, so the sheet is requested only while the pointer is
    // still null.
    if (!m_pSurface)
        m_pSurface = LoadItemSheet(kTesseractVisorSheet);
    m_itemId = kTesseractFaceItem;
    m_clothingSlot = kSlotFace;
}

void TesseractOfDimensionsTechnoVisor_1::Init() { LoadWhenServed(); }

void TesseractOfDimensionsTechnoVisor_1::Update()
{
    if (!OrbitSetsServed())
        return;
    LoadWhenServed();
    // Reached only after LoadWhenServed, so the item id and slot are already set when the anchor
    // is updated.
    UpdateOrbitAnchor(*this);
}

void TesseractOfDimensionsTechnoVisor_1::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!OrbitSetsServed() || !d)
        return;
    DrawItemCell(*this, m_pSurface, VisorCell(), {x, y},
                 {.size = m_scale, .alignment = 2, .color = ItemColor::Override(*d, clothes), .mirror = facingLeft});
}

ItemCell TesseractOfDimensionsTechnoVisor_1::VisorCell() const { return kTesseractVisorCell; }

ItemCell TesseractOfDimensionsTechnoVisor_2::VisorCell() const
{
    // Whole 300 ms steps of the clock are counted and their parity picks the cell: tick 650 gives
    // step 2 and cell {3, 1}, tick 1000 gives step 3 and cell {0, 2}.
    return (ItemClock::SystemTick() / kTesseractVisorBlinkMs) % 2 == 0 ? kTesseractVisorCellA : kTesseractVisorCellB;
}

TesseractOfDimensionsOrbitTechStone::TesseractOfDimensionsOrbitTechStone()
    : OrbitingPieceRenderObject(kTesseractStoneItem, kTesseractStoneSheet, kTesseractStoneOrbit,
                                kTesseractStoneFirstPrevOrbit)
{
}

OrbitSprite TesseractOfDimensionsOrbitTechStone::Sprite() const
{
    // The tilt follows the orbit value directly and needs no timer: an orbit value of 1 turns the
    // stone by 45, -1 by -45.
    return {.cell = kTesseractStoneCell, .color = m_fixedColor, .rotation = m_orbit * kTesseractStoneTilt};
}
