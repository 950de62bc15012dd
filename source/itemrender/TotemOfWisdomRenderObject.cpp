/*
 * Draws a two-cell robe in the chest layer and a small moon on an orbit around the avatar. Both
 * robes share one class and differ only in the first column passed to its constructor. As long as
 * OrbitSetsServed is false nothing is loaded or drawn, and Update repeats the load so that a robe
 * built too early still gets its sheet. The moon's path comes from the orbit base class and the
 * constants here.
 */
#include "itemrender/TotemOfWisdomRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"

namespace {

constexpr int32_t kTotemChestItem = 3236;
constexpr int32_t kTotemMoonItem = 5132;
constexpr const char* kTotemRobeSheet = "game/player_chestitem2.hxtex";
constexpr const char* kTotemMoonSheet = "game/particles.hxtex";
constexpr int32_t kTotemRobe1Column = 3;
// Each robe uses its column and the one after it, so the first takes 3 and 4 and the second must
// start at 5.
constexpr int32_t kTotemRobe2Column = 5;
constexpr uint32_t kTotemRobeFlipMs = 200;
constexpr ItemCell kTotemMoonCell{9, 13};
constexpr uint32_t kTotemMoonColor = 0xFFFFFFE1;

constexpr OrbitLook kTotemMoonOrbit{.periodMs = 2000,
                                    .lift = 26.0f,
                                    .radius = 24.0f,
                                    .depth = 0.25f,
                                    .depthScaled = true,
                                    .sizeFactor = 0.4f,
                                    .alignment = 2};
// The moon starts behind the avatar until its first update.
constexpr float kTotemMoonFirstPrevOrbit = 0.01f;

}  // namespace

TotemOfWisdomWinterRobe::TotemOfWisdomWinterRobe(int32_t column) : m_column(column) { LoadWhenServed(); }

void TotemOfWisdomWinterRobe::LoadWhenServed()
{
    if (!OrbitSetsServed())
        return;
    // The null check keeps repeated calls from Update from requesting the sheet again.
    if (!m_pSurface)
        m_pSurface = LoadItemSheet(kTotemRobeSheet);
    m_itemId = kTotemChestItem;
    m_clothingSlot = kSlotChest;
}

void TotemOfWisdomWinterRobe::Init() { LoadWhenServed(); }

void TotemOfWisdomWinterRobe::Update()
{
    if (!OrbitSetsServed())
        return;
    LoadWhenServed();
    UpdateOrbitAnchor(*this);
}

void TotemOfWisdomWinterRobe::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !OrbitSetsServed())
        return;
    // The remainder is 0 or 1 and is added to the first column: for the robe starting at 3, tick
    // 500 gives step 2 and column 3, tick 700 gives step 3 and column 4.
    const auto flip = static_cast<int32_t>((ItemClock::SystemTick() / kTotemRobeFlipMs) % 2);
    DrawItemCell(*this, m_pSurface, {m_column + flip, 0}, {x, y},
                 {.size = m_scale, .color = ItemColor::Override(*d, clothes), .mirror = facingLeft});
}

TotemOfWisdomWinterRobe_1::TotemOfWisdomWinterRobe_1() : TotemOfWisdomWinterRobe(kTotemRobe1Column) {}

TotemOfWisdomWinterRobe_2::TotemOfWisdomWinterRobe_2() : TotemOfWisdomWinterRobe(kTotemRobe2Column) {}

TotemOfWisdomMoon::TotemOfWisdomMoon()
    : OrbitingPieceRenderObject(kTotemMoonItem, kTotemMoonSheet, kTotemMoonOrbit, kTotemMoonFirstPrevOrbit)
{
}

OrbitSprite TotemOfWisdomMoon::Sprite() const { return {.cell = kTotemMoonCell, .color = kTotemMoonColor}; }
