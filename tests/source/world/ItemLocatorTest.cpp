// The item locator: which tiles hold the searched item, the nearest of them or of the dropped
// objects, keeping a found tile, the arrow by the player towards a target off screen, and the ends
// of a search (time, reach, a lost target).
#include "tests/source/world/WorldRenderTest.h"

#include "world/ItemLocator.h"
#include "world/TileExtra.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

namespace {

// The paint item answers for a paint by the digits in its label; the tests look for the green
// paint with the digit 2.
constexpr int32_t kLocatorPaintItem = 3478;
constexpr int32_t kLocatorGreenPaint = 2244;
constexpr int32_t kLocatorBlock = 50;
constexpr int32_t kLocatorBackground = 60;
// A background behind this item is hidden and does not count as found.
constexpr int32_t kLocatorCover = 3760;
// A search for this id is also satisfied by a tile holding kLocatorFamilyPlant, which has a
// different id.
constexpr int32_t kLocatorRoot = 8772;
constexpr int32_t kLocatorFamilyPlant = 8630;
// 40 tiles of 32 pixels make 1280, against a view of 128, so a tile at 30 is well off screen.
constexpr int32_t kLocatorSide = 40;

// A test builds a world with Make, begins a search with Start and advances it with
// UpdateItemLocator, then reads the locator's fields. The player is a plain member that the tests
// move by changing its rectangle.
class ItemLocatorTest : public WorldRenderTest {
protected:
    ItemLocatorTest()
    {
        for (int32_t id : {kLocatorBlock, kLocatorBackground, kLocatorCover, kLocatorFamilyPlant, 8})
            m_items.Place(id, 17);
        m_items.Place(kLocatorPaintItem, 56);
        LoadItems();
        m_player.rect = {0.0f, 0.0f, 20.0f, 30.0f};
        // The link holds the address of m_player, so a later change of its rectangle is what the
        // locator measures from.
        SetLocalPlayerLink(&m_player);
    }

    // Puts the camera back to the origin at zoom 1 with each new world, so that world pixels and
    // screen pixels are the same.
    void Make(const std::function<void(testsupport::WorldBlobBuilder&)>& build)
    {
        testsupport::WorldBlobBuilder blob(kLocatorSide, kLocatorSide);
        build(blob);
        MakeWorld(blob);
        WorldCamera* camera = m_renderer->GetCamera();
        camera->m_pos = {0.0f, 0.0f};
        camera->m_zoom = {1.0f, 1.0f};
        camera->m_screenSize = {128.0f, 128.0f};
    }

    // The item and mode are set before Start begins the search. The locator belongs to the
    // renderer, so a second search in the same world reuses the same object and earlier references
    // stay good.
    ItemLocator& Start(int32_t item, int32_t mode)
    {
        ItemLocator& locator = m_renderer->GetItemLocator();
        locator.m_itemId = item;
        locator.m_mode = mode;
        locator.Start(true);
        return locator;
    }
};

// Each case has a world with a single filled tile, so the search finds that tile or nothing. A
// label matches if the digit occurs anywhere in it: "152" contains the 2, "13x" does not.
TEST_F(ItemLocatorTest, ATileHoldsTheItemInItsLayersItsPaintLabelOrItsMannequin)
{
    const struct {
        const char* name;
        int32_t foreground;
        int32_t background;
        const char* label;
        int32_t searched;
        bool found;
    } cases[] = {
        {"foreground", kLocatorBlock, 0, "", kLocatorBlock, true},
        {"background", 0, kLocatorBackground, "", kLocatorBackground, true},
        {"paint digit", kLocatorPaintItem, 0, "2", kLocatorGreenPaint, true},
        {"paint among digits", kLocatorPaintItem, 0, "152", kLocatorGreenPaint, true},
        {"other paint", kLocatorPaintItem, 0, "13x", kLocatorGreenPaint, false},
        {"digit on a plain block", kLocatorBlock, 0, "2", kLocatorGreenPaint, false},
        {"hidden background", kLocatorCover, kLocatorBackground, "", kLocatorBackground, false},
        {"hidden behind item 8", 8, kLocatorBackground, "", kLocatorBackground, false},
        {"shown background", kLocatorBlock, kLocatorBackground, "", kLocatorBackground, true},
    };
    for (const auto& c : cases) {
        Make([&](testsupport::WorldBlobBuilder& blob) {
            // (30, 30) is far from the player at the origin, so a found target is not at once also
            // a reached one, which would end the search.
            blob.Tile(30, 30).foreground = static_cast<uint16_t>(c.foreground);
            blob.Tile(30, 30).background = static_cast<uint16_t>(c.background);
        });
        Tile* tile = TileAt(30, 30);
        if (*c.label) {
            tile->m_extra = std::make_unique<TileExtra>();
            tile->m_extra->m_name = c.label;
        }
        ItemLocator& locator = Start(c.searched, ItemLocator::kFindTile);
        m_renderer->UpdateItemLocator();
        EXPECT_EQ(locator.m_pTargetTile == tile, c.found) << c.name;
        EXPECT_EQ(locator.m_bActive, c.found) << c.name << ": a search without a target stops";
    }
}

TEST_F(ItemLocatorTest, TheNearestTileWinsTheLowerIndexOnATieAndAFamilyTargetIsKept)
{
    Make([](testsupport::WorldBlobBuilder& blob) {
        blob.Tile(20, 10).foreground = kLocatorBlock;
        blob.Tile(10, 20).foreground = kLocatorBlock;  // as near as (20, 10), later in index order
        blob.Tile(30, 30).foreground = kLocatorBlock;
        blob.Tile(25, 25).foreground = kLocatorFamilyPlant;
    });
    // The player covers tile (10, 10), so (20, 10) and (10, 20) are both 320 pixels away, centre
    // to centre. Their indices are 420 and 810, and the lower one wins.
    m_player.rect = {10 * 32.0f, 10 * 32.0f, 10 * 32.0f + 32.0f, 10 * 32.0f + 32.0f};
    ItemLocator& locator = Start(kLocatorBlock, ItemLocator::kFindTile);
    m_renderer->UpdateItemLocator();
    EXPECT_EQ(locator.m_pTargetTile, TileAt(20, 10));

    Start(kLocatorRoot, ItemLocator::kFindTile);
    m_renderer->UpdateItemLocator();
    ASSERT_EQ(locator.m_pTargetTile, TileAt(25, 25));
    // The tile is emptied under a running search. A family target is not checked again, unlike the
    // plain item further down.
    TileAt(25, 25)->SetForegroundRaw(0);
    m_renderer->UpdateItemLocator();
    EXPECT_TRUE(locator.m_bActive) << "a family target stays whatever happens to it";
    EXPECT_EQ(locator.m_pTargetTile, TileAt(25, 25));

    Start(kLocatorBlock, ItemLocator::kFindTile);
    m_renderer->UpdateItemLocator();
    // (10, 20) still holds the item, but the search ends instead of moving on to it.
    TileAt(20, 10)->SetForegroundRaw(0);
    m_renderer->UpdateItemLocator();
    EXPECT_FALSE(locator.m_bActive) << "the found tile no longer holds the item: the target is lost";
}

TEST_F(ItemLocatorTest, ASearchEndsAfterHalfAMinuteOrWhenThePlayerIsThere)
{
    Make([](testsupport::WorldBlobBuilder& blob) { blob.Tile(30, 30).foreground = kLocatorBlock; });
    ItemLocator& locator = Start(kLocatorBlock, ItemLocator::kFindTile);
    // Exactly 30000 ms is still within the limit; one millisecond more ends the search.
    AdvanceMs(30000);
    m_renderer->UpdateItemLocator();
    EXPECT_TRUE(locator.m_bActive);
    AdvanceMs(1);
    m_renderer->UpdateItemLocator();
    EXPECT_FALSE(locator.m_bActive);
    EXPECT_EQ(locator.m_effectSlot, locator.m_noEffect);

    // Starting again also restarts the time, so only the distance can end this search.
    Start(kLocatorBlock, ItemLocator::kFindTile);
    // The player's centre is (970, 1015) and the tile's (976, 976), about 39 pixels apart and well
    // within 96.
    m_player.rect = {30 * 32.0f, 30 * 32.0f + 40.0f, 30 * 32.0f + 20.0f, 30 * 32.0f + 70.0f};
    m_renderer->UpdateItemLocator();
    EXPECT_FALSE(locator.m_bActive) << "within 96 screen pixels the player has reached it";
}

TEST_F(ItemLocatorTest, ADroppedObjectIsChosenOnceAndItsPickUpLosesTheTarget)
{
    // The last number of each object is its id. Object 9 is nearest to the player but is another
    // item, so object 8 is chosen over 7.
    Make([](testsupport::WorldBlobBuilder& blob) {
        blob.AddObject({kLocatorBlock, 900.0f, 900.0f, 1, 0, 7});
        blob.AddObject({kLocatorBlock, 500.0f, 500.0f, 1, 0, 8});
        blob.AddObject({kLocatorBackground, 100.0f, 100.0f, 1, 0, 9});
    });
    ItemLocator& locator = Start(kLocatorBlock, ItemLocator::kFindObject);
    m_renderer->UpdateItemLocator();
    EXPECT_TRUE(locator.m_bActive);
    EXPECT_TRUE(locator.m_bHasObject);
    EXPECT_EQ(locator.m_objectId, 8);

    // Taken straight out of the world's list, as if picked up. Object 7 is still there and would
    // match.
    m_world->GetObjectMap().GetObjects().remove_if([](const WorldObject& object) { return object.objectID == 8; });
    m_renderer->UpdateItemLocator();
    EXPECT_FALSE(locator.m_bActive) << "the chosen object is gone; the other one is not taken";
}

// The centre of tile (3, 3) is (112, 112), inside the 128 x 128 view, yet about 141 pixels from
// the player, so it is marked without counting as reached. Tile 30 has its centre at 976, far
// outside.
TEST_F(ItemLocatorTest, ATargetOnScreenGetsAMarkerAndOneOffScreenDoesNot)
{
    const struct {
        int32_t x;
        int32_t y;
        bool marked;
    } cases[] = {{3, 3, true}, {3, 30, false}, {30, 3, false}};
    for (const auto& c : cases) {
        Make([&](testsupport::WorldBlobBuilder& blob) { blob.Tile(c.x, c.y).foreground = kLocatorBlock; });
        m_player.rect = {0.0f, 0.0f, 20.0f, 30.0f};
        ItemLocator& locator = Start(kLocatorBlock, ItemLocator::kFindTile);
        // Cleared by hand so that a marker left from an earlier case cannot pass for one of this
        // case.
        locator.m_effectSlot = locator.m_noEffect;
        DrawFrame([&] {
            m_renderer->GetCamera()->m_pos = {0.0f, 0.0f};
            m_renderer->UpdateItemLocator();
        });
        EXPECT_EQ(locator.m_effectSlot >= 0, c.marked) << c.x << ", " << c.y;
        // Being off screen only withholds the marker; the search itself goes on.
        EXPECT_TRUE(locator.m_bActive) << c.x << ", " << c.y;
    }
}

TEST_F(ItemLocatorTest, ATargetOffScreenGetsAnArrowInsideTheSquareAroundThePlayerOnTheLineToIt)
{
    // The sheet is cut into 16 x 16 frames; only the arrow's frame (5, 0) is in the arrow's colour.
    constexpr testsupport::PictureColor kArrow = {250, 40, 200, 255};
    WriteProgramFile("game/particles2.hxtex",
                     testsupport::MakePictureTextureFile(256, 256, 256, 256, true, [&](int32_t x, int32_t y) {
                         // The sheet has 16 x 16 frames and all others are nearly black, so a
                         // match in colour also proves that the right frame was drawn.
                         return x / 16 == 5 && y < 16 ? kArrow : testsupport::PictureColor{10, 10, 10, 255};
                     }));
    const platform::render::Pixel arrow{kArrow[0], kArrow[1], kArrow[2], kArrow[3]};
    // The player's centre is (10, 15); the square around it reaches 9.6 pixels each way (15% of half
    // the view). The arrow stands where the line to the target leaves the square, moved 16 pixels
    // back towards the player, and is turned to point along that line.
    const struct {
        int32_t x;
        int32_t y;
        CL_Vec2<int32_t> arrowAt;
        CL_Vec2<int32_t> beyondTheSquare;
    } cases[] = {
        {30, 3, {4, 14}, {35, 17}},  // to the right, a little down: the line leaves at (19.6, 16)
        {3, 30, {9, 9}, {13, 40}},   // below, a little to the right: it leaves at (11, 24.6)
    };
    for (const auto& c : cases) {
        Make([&](testsupport::WorldBlobBuilder& blob) { blob.Tile(c.x, c.y).foreground = kLocatorBlock; });
        // The expected pixels below hold only for this rectangle, whose centre is (10, 15).
        m_player.rect = {0.0f, 0.0f, 20.0f, 30.0f};
        Start(kLocatorBlock, ItemLocator::kFindTile);
        DrawFrame([&] {
            m_renderer->GetCamera()->m_pos = {0.0f, 0.0f};
            m_renderer->UpdateItemLocator();
        });
        // For tile (30, 3) the line runs from (10, 15) to (976, 112) and leaves the square at
        // about (19.6, 16). Going back 16 pixels along it gives about (3.7, 14.4), which is pixel
        // (4, 14).
        EXPECT_EQ(At(c.arrowAt.x, c.arrowAt.y), arrow) << c.x << ", " << c.y;
        // This pixel is on or close to the same line but farther out, so an arrow drawn towards
        // the target instead of back from the square's edge would be noticed.
        EXPECT_NE(At(c.beyondTheSquare.x, c.beyondTheSquare.y), arrow) << c.x << ", " << c.y;
    }
}

}  // namespace
