/*
 * Draws a monocle in the face layer and describes a gem for the shared orbiting base class. The
 * monocle does nothing until OrbitSetsServed() is true, so its constructor, Init and Update all
 * retry the load. The second monocle changes only the cell it shows.
 */
#include "itemrender/LensOfRichesRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"

#include "engine/util/ColorUtils.h"

namespace {

constexpr int32_t kLensFaceItem = 310;
constexpr int32_t kLensGemItem = 5186;
constexpr const char* kLensMonocleSheet = "game/player_faceitem5.hxtex";
constexpr const char* kLensGemSheet = "game/tiles_page1.hxtex";

constexpr ItemCell kLensMonocleCell{1, 2};
constexpr ItemCell kLensMonocleCellA{2, 2};
constexpr ItemCell kLensMonocleCellB{3, 2};
constexpr uint32_t kLensMonocleBlinkMs = 200;

constexpr ItemCell kLensGemCell{24, 1};
// The gem starts a little past its value, so it is behind the avatar until its first step.
constexpr float kLensGemFirstPrevOrbit = 0.01f;
constexpr OrbitLook kLensGemOrbit{.periodMs = 2000,
                                  .lift = 24.0f,
                                  .radius = 20.0f,
                                  .depth = 0.25f,
                                  .depthScaled = false,
                                  .sizeFactor = 0.25f,
                                  .alignment = 2};

}  // namespace

LensOfRichesMonocle_1::LensOfRichesMonocle_1() { LoadWhenServed(); }

void LensOfRichesMonocle_1::LoadWhenServed()
{
    if (!OrbitSetsServed())
        return;
    // The sheet is requested only while the pointer is null, so the call from each Update is cheap
    // after the first success and retries after a failed load.
    if (!m_pSurface)
        m_pSurface = LoadItemSheet(kLensMonocleSheet);
    m_itemId = kLensFaceItem;
    m_clothingSlot = kSlotChest;
}

void LensOfRichesMonocle_1::Init() { LoadWhenServed(); }

void LensOfRichesMonocle_1::Update()
{
    if (!OrbitSetsServed())
        return;
    LoadWhenServed();
    UpdateOrbitAnchor(*this);
}

void LensOfRichesMonocle_1::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!OrbitSetsServed() || !d)
        return;
    // The cell comes from a virtual call, so both monoclesshare this placement, scaling and
    // tinting.
    DrawItemCell(*this, m_pSurface, MonocleCell(), {x, y},
                 {.size = m_scale, .alignment = 2, .color = ItemColor::Override(*d, clothes), .mirror = facingLeft});
}

ItemCell LensOfRichesMonocle_1::MonocleCell() const { return kLensMonocleCell; }

ItemCell LensOfRichesMonocle_2::MonocleCell() const
{
    // Whole 200 ms steps are counted and their parity picks the cell: tick 350 gives step 1 and
    // cell B, tick 450 gives step 2 and cell A.
    return (ItemClock::SystemTick() / kLensMonocleBlinkMs) % 2 == 0 ? kLensMonocleCellA : kLensMonocleCellB;
}

LensOfRichesOrbitGem::LensOfRichesOrbitGem()
    : OrbitingPieceRenderObject(kLensGemItem, kLensGemSheet, kLensGemOrbit, kLensGemFirstPrevOrbit)
{
}

OrbitSprite LensOfRichesOrbitGem::Sprite() const { return {.cell = kLensGemCell, .color = m_fixedColor}; }
