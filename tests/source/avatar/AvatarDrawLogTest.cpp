// The avatar renderer's draw sequence as a draw log: which sheet and cell each layer draws, in which
// order, for a bare and a dressed avatar, and how worn render objects take layers over.
#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::LabClothes;
using testsupport::LoggedCell;

class AvatarDrawLogTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarDrawLogTest() : AvatarDrawingLab(64, 64) {}

    std::vector<LoggedCell> DrawLoggedCells(std::array<uint16_t, 9> clothes)
    {
        Dress(m_record, {100.0f, 100.0f}, clothes);
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        return LoggedCells();
    }

    // A strike of the record at a block, with the world's particle manager there to show it.
    static void StrikeABlock(AvatarRenderData& d, void (AvatarRenderData::*strike)(Tile*))
    {
        ParticleManager particles;
        Tile tile;
        tile.m_foreground = 2;
        (d.*strike)(&tile);
    }

    AvatarRenderData m_record;
};

TEST_F(AvatarDrawLogTest, BareAvatarDrawsBackArmBodyLegsHeadFeetAndFrontArm)
{
    const std::vector<LoggedCell> expected = {
        {"arm", 0, 0},   {"body", 0, 0}, {"leg", 0, 0},     {"leg", 1, 0},
        {"eyes", 0, 0},  {"face", 0, 0}, {"iris", 0, 0},    {"face", 0, 4},
        // Bare feet: item 832's cell (4, 2) on item 250's sheet, the far foot's row then the near one's.
        {"clothes", 4, 5}, {"clothes", 4, 4},
        {"arm", 0, 0},
    };
    EXPECT_EQ(DrawLoggedCells({}), expected);
    ASSERT_EQ(m_log.m_frames.size(), expected.size());
    EXPECT_EQ(m_log.m_frames[4].frame.color, m_record.m_eyeColor);
    EXPECT_EQ(m_log.m_frames[6].frame.color, m_record.m_eyeLensColor);
    EXPECT_EQ(m_log.m_frames[1].frame.color, 0xB4C8F0FFu);
    EXPECT_EQ(m_log.m_frames[1].frame.alignment, 2u);
    EXPECT_EQ(m_log.m_frames[1].frame.worldPos, (CL_Vec2<float>{100.0f, 100.0f}));
}

TEST_F(AvatarDrawLogTest, TorsoColumnFollowsTheShirtAndPantsWorn)
{
    struct Case {
        uint16_t shirt;
        uint16_t pants;
        int32_t column;
    };
    const Case cases[] = {{0, 0, 0}, {LabClothes::kShirt, 0, 1}, {0, LabClothes::kPants, 2},
                          {LabClothes::kShirt, LabClothes::kPants, 3}};
    for (const Case& c : cases) {
        std::vector<LoggedCell> cells = DrawLoggedCells({0, c.shirt, c.pants, 0, 0, 0, 0, 0, 0});
        const auto torso = std::find_if(cells.begin(), cells.end(), [](const LoggedCell& cell) { return cell.sheet == "body"; });
        ASSERT_NE(torso, cells.end());
        EXPECT_EQ(torso->cellX, c.column) << c.shirt << " " << c.pants;
    }
}

TEST_F(AvatarDrawLogTest, DressedAvatarDrawsEachItemInItsLayerOrder)
{
    const std::vector<LoggedCell> cells = DrawLoggedCells({LabClothes::kHat, LabClothes::kShirt, LabClothes::kPants,
                                                           LabClothes::kFeet, 0, LabClothes::kHand, LabClothes::kBack,
                                                           LabClothes::kHair, LabClothes::kChest});
    std::vector<LoggedCell> items;
    for (const LoggedCell& cell : cells) {
        if (cell.sheet == "clothes")
            items.push_back(cell);
    }
    // Back, feet (far and near foot), pants, shirt, chest (front pass), hair, hat, hand item.
    const std::vector<LoggedCell> expected = {{"clothes", 7, 0}, {"clothes", 4, 1}, {"clothes", 4, 0},
                                              {"clothes", 3, 0}, {"clothes", 2, 0}, {"clothes", 0, 1},
                                              {"clothes", 6, 0}, {"clothes", 1, 0}, {"clothes", 5, 0}};
    EXPECT_EQ(items, expected);
    // The shirt's sleeve (style 0) goes on the front arm.
    EXPECT_NE(std::find(cells.begin(), cells.end(), LoggedCell{"sleeve", 0, 0}), cells.end());
}

TEST_F(AvatarDrawLogTest, ItemWithAnObjectIsDrawnByItOnce)
{
    const std::vector<LoggedCell> cells =
        DrawLoggedCells({0, 0, 0, 0, 0, 0, LabClothes::kGenericBack, 0, 0});
    ASSERT_EQ(m_record.m_renderObjects.size(), 1u);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), LoggedCell{"clothes", 1, 1}), 1);
    // The object was set up for this pass.
    const AvatarRenderObject& object = *m_record.m_renderObjects[0];
    EXPECT_EQ(object.m_pAvatarRenderData, &m_record);
    EXPECT_EQ(object.m_pAvatarRenderer, m_renderer);
}

// A fresh item database rebuilds the registry; avatars still alive then must not draw through the
// deleted objects but through the new ones.
TEST_F(AvatarDrawLogTest, RegistryRebuildGivesLiveAvatarsTheNewObjects)
{
    Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, 0, 0, 0, LabClothes::kGenericBack, 0, 0});
    DestroyAvatarRenderObjectRegistry();
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    ASSERT_EQ(m_record.m_renderObjects.size(), 1u);
    EXPECT_EQ(m_record.m_renderObjects[0], GetAvatarRenderObjectRegistry()->Get(LabClothes::kGenericBack));
    const std::vector<LoggedCell> cells = LoggedCells();
    EXPECT_EQ(std::count(cells.begin(), cells.end(), LoggedCell{"clothes", 1, 1}), 1);
}

// Every way into a record's worn objects after a rebuild (the frame's update, a punch, a death, a
// respawn, the owner's removal, a head portrait, and the server's records that come before any frame:
// a tile hit, a tile break, a change of clothes) first takes the new objects; the old ones are freed,
// so under the address sanitizer a stale list would stop the test at once.
TEST_F(AvatarDrawLogTest, RegistryRebuildIsSeenByEveryWayIntoTheWornObjects)
{
    struct Way {
        const char* name;
        void (*enter)(AvatarRenderer& renderer, AvatarRenderData& d);
    };
    const Way ways[] = {
        {"frame update", [](AvatarRenderer&, AvatarRenderData& d) { d.Update(); }},
        {"punch", [](AvatarRenderer&, AvatarRenderData& d) { d.HandlePunch(nullptr); }},
        {"death", [](AvatarRenderer&, AvatarRenderData& d) { d.OnKilled(); }},
        {"respawn", [](AvatarRenderer&, AvatarRenderData& d) { d.OnRespawned(); }},
        {"removal", [](AvatarRenderer&, AvatarRenderData& d) { d.NotifyObjectsOnRemove(); }},
        {"head portrait", [](AvatarRenderer& r, AvatarRenderData& d) { r.DrawHeadPortrait(&d, 0, 0, 0); }},
        {"tile hit", [](AvatarRenderer&, AvatarRenderData& d) { StrikeABlock(d, &AvatarRenderData::ShowTileHit); }},
        {"tile break", [](AvatarRenderer&, AvatarRenderData& d) { StrikeABlock(d, &AvatarRenderData::ShowTileBreak); }},
        {"clothes change", [](AvatarRenderer&, AvatarRenderData& d) {
             NetAvatar owner;
             owner.m_wornClothes[kSlotBack] = LabClothes::kGenericBack;
             d.SetClothes(owner);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        AvatarRenderData d;
        Dress(d, {100.0f, 100.0f}, {0, 0, 0, 0, 0, 0, LabClothes::kGenericBack, 0, 0});
        DestroyAvatarRenderObjectRegistry();
        LogDraws();
        way.enter(*m_renderer, d);
        ASSERT_EQ(d.m_renderObjects.size(), 1u);
        EXPECT_EQ(d.m_renderObjects[0], GetAvatarRenderObjectRegistry()->Get(LabClothes::kGenericBack));
    }
}

TEST_F(AvatarDrawLogTest, OwnerStateMarksAreDrawnOnTheHeadLast)
{
    m_items.Item(708).textureFile = "player_clothes.hxtex";
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    Dress(m_record, {100.0f, 100.0f}, {LabClothes::kHat, 0, 0, 0, 0, 0, 0, 0, 0});
    m_record.m_ownerStateFlags = 0x40 | 0x80;
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    std::vector<LoggedCell> cells;
    std::vector<CL_Vec2<float>> places;
    for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
        if (SheetName(frame.frame.sheet) == "clothes") {
            cells.push_back({"clothes", frame.frame.cellX, frame.frame.cellY});
            places.push_back(frame.frame.worldPos);
        }
    }
    // Bare feet, the hat, then both marks where the hat sits.
    EXPECT_EQ(cells, (std::vector<LoggedCell>{{"clothes", 4, 5}, {"clothes", 4, 4}, {"clothes", 1, 0},
                                              {"clothes", 4, 1}, {"clothes", 5, 1}}));
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[3], places[2]);
    EXPECT_EQ(places[4], (CL_Vec2<float>{100.0f, 84.0f}));
}

TEST_F(AvatarDrawLogTest, SomeBackItemsAndAHatHideADyingAvatar)
{
    struct Case {
        uint16_t back;
        uint16_t hat;
        int32_t weather;
        bool drawn;
    };
    const Case cases[] = {{1166, 0, 0, false}, {9114, 0, 0, false}, {1166, 0, 9, true},
                          {0, 4820, 9, false}, {0, 0, 0, true},     {LabClothes::kBack, 0, 0, true}};
    for (const Case& c : cases) {
        m_host.weather = c.weather;
        Dress(m_record, {100.0f, 100.0f}, {c.hat, 0, 0, 0, 0, 0, c.back, 0, 0});
        m_record.m_animState = 6;
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        EXPECT_EQ(!m_log.m_frames.empty(), c.drawn) << c.back << " " << c.hat << " " << c.weather;
    }
}

// The seated body sits at the seat point, which some seats move by the facing; their overlay cell
// goes on top in the seat's colour.
TEST_F(AvatarDrawLogTest, SeatsMoveTheSeatedBodyAndAddTheirOverlay)
{
    struct Case {
        int32_t seat;
        bool facingLeft;
        float bodyX;
        int32_t overlayCellX;  // -1: no overlay
        float overlayX;
    };
    // Seat point x = 100 + 10 (half the box) + 10 - 8 f; seat 652 adds 12 f - 6; its overlay
    // sits 2 further out.
    const Case cases[] = {
        {5, false, 120.0f, -1, 0.0f}, {5, true, 112.0f, -1, 0.0f},  {652, false, 114.0f, 3, 116.0f},
        {652, true, 118.0f, 3, 116.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + (c.facingLeft ? " left" : " right"));
        Dress(m_record, {100.0f, 100.0f}, {});
        m_record.m_rect = {90.0f, 70.0f, 110.0f, 100.0f};
        m_record.m_isSeated = 1;
        m_record.m_anchorTileItem = static_cast<uint32_t>(c.seat);
        m_record.m_facingLeft = c.facingLeft ? 1 : 0;
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        std::vector<const testsupport::RecordedFrame*> sit;
        for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
            if (frame.frame.sheet == m_renderer->m_pPlayerSit)
                sit.push_back(&frame);
        }
        ASSERT_EQ(sit.size(), c.overlayCellX < 0 ? 2u : 3u);
        EXPECT_EQ(sit[0]->frame.worldPos, (CL_Vec2<float>{c.bodyX, 100.0f}));
        EXPECT_EQ(sit[1]->frame.cellX, 1);
        if (c.overlayCellX >= 0) {
            EXPECT_EQ(sit[2]->frame.cellX, c.overlayCellX);
            EXPECT_EQ(sit[2]->frame.worldPos.x, c.overlayX);
        }
    }
}

TEST_F(AvatarDrawLogTest, ArmChairPutsIdleArmsOnItsRests)
{
    Dress(m_record, {100.0f, 100.0f}, {});
    m_record.m_isSeated = 1;
    m_record.m_anchorTileItem = 106;
    m_record.m_frontArmAngle = 20.0f;
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_EQ(m_record.m_frontArmAngle, 270.0f);
    EXPECT_EQ(m_record.m_backArmAngle, 270.0f);
}

// Wing items are two halves of a wing sheet, the frame following the avatar's wing animation.
TEST_F(AvatarDrawLogTest, WingBackItemsDrawTwoMirroredHalves)
{
    Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, 0, 0, 0, 1784, 0, 0});
    m_record.m_wingFrame = 3.0f;
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    std::vector<const testsupport::RecordedFrame*> wings;
    for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
        if (frame.frame.sheet == m_renderer->m_pLdWn)
            wings.push_back(&frame);
    }
    ASSERT_EQ(wings.size(), 2u);
    EXPECT_EQ(wings[0]->frame.worldPos, (CL_Vec2<float>{93.0f, 84.0f}));
    EXPECT_EQ(wings[1]->frame.worldPos, (CL_Vec2<float>{107.0f, 84.0f}));
    for (const testsupport::RecordedFrame* wing : wings) {
        EXPECT_EQ(wing->frame.cellX, 1);
        EXPECT_EQ(wing->frame.cellY, 1);
    }
    EXPECT_EQ(wings[0]->frame.alignment, 8u);
    EXPECT_EQ(wings[1]->frame.alignment, 6u);
    EXPECT_FALSE(wings[0]->frame.flipX);
    EXPECT_TRUE(wings[1]->frame.flipX);
    // Drawn behind the body.
    EXPECT_EQ(wings[1], &m_log.m_frames[1]);
}

// Back items with drawings of their own that the item database does not have draw nothing.
TEST_F(AvatarDrawLogTest, SpecialBackItemsMissingFromTheDatabaseDrawNothing)
{
    for (uint16_t back : {1934, 7670, 3512}) {
        Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, 0, 0, 0, back, 0, 0});
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        for (const testsupport::RecordedFrame& frame : m_log.m_frames)
            EXPECT_NE(SheetName(frame.frame.sheet), "none") << back;
    }
}

// Shoes whose sheet is missing draw nothing and say so, but not once per avatar and frame: once
// per pair of shoes and ten seconds.
TEST_F(AvatarDrawLogTest, MissingShoeSheetIsReportedOncePerItem)
{
    constexpr int32_t kLostShoes = 155;
    ItemInfo& shoes = m_items.Item(kLostShoes);
    shoes.bodyPart = 3;
    shoes.textureFile = "no_such_shoes.hxtex";
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, kLostShoes, 0, 0, 0, 0, 0});
    auto shoeErrors = [this] { return ConsoleLinesWith("Error with shoes!"); };
    const int before = shoeErrors();
    LogDraws();
    for (int frame = 0; frame < 10; ++frame) {
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        m_host.Advance(99);
    }
    EXPECT_EQ(shoeErrors() - before, 1);
    m_host.Advance(ServerLogLimiter::kDefaultIntervalMs);
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_EQ(shoeErrors() - before, 2);
    for (const testsupport::RecordedFrame& frame : m_log.m_frames)
        EXPECT_NE(SheetName(frame.frame.sheet), "none");
}

// One generic object serves every avatar that wears its item: each pass draws it at its own avatar.
TEST_F(AvatarDrawLogTest, SharedObjectDrawsEachAvatarWithItsOwnData)
{
    AvatarRenderData other;
    Dress(other, {300.0f, 40.0f}, {0, 0, 0, 0, 0, 0, LabClothes::kGenericBack, 0, 0});
    DrawLoggedCells({0, 0, 0, 0, 0, 0, LabClothes::kGenericBack, 0, 0});
    m_renderer->Render(&other, 0.0f, 0.0f, 0, nullptr, true);
    std::vector<CL_Vec2<float>> backs;
    for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
        if (frame.frame.cellX == 1 && frame.frame.cellY == 1 && SheetName(frame.frame.sheet) == "clothes")
            backs.push_back(frame.frame.worldPos);
    }
    EXPECT_EQ(backs, (std::vector<CL_Vec2<float>>{{100.0f, 100.0f}, {300.0f, 40.0f}}));
}

// An object that draws the whole avatar (a replacement sprite) ends the pass after its behind layer.
TEST_F(AvatarDrawLogTest, WholeAvatarObjectLeavesNoBodyToDraw)
{
    GenericAvatarRenderObject sprite(6, LabClothes::kGenericBack);
    sprite.m_wornObjectFlags = kWornFlagReplacesAvatar;
    Dress(m_record, {100.0f, 100.0f}, {});
    m_record.m_renderObjects = {&sprite};
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_TRUE(m_log.m_frames.empty());
}

TEST_F(AvatarDrawLogTest, FadingAvatarCastsNoShadow)
{
    Dress(m_record, {100.0f, 100.0f}, {});
    m_record.m_fading = 1;
    LogDraws();
    m_renderer->Render(&m_record, -4.0f, 4.0f, 0x00000040, nullptr, false);
    EXPECT_TRUE(m_log.m_frames.empty());
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_FALSE(m_log.m_frames.empty());
}

// A shadow pass paints everything in the tint and leaves the head out.
TEST_F(AvatarDrawLogTest, ShadowPassPaintsTheBodyInTheTintWithoutAHead)
{
    Dress(m_record, {100.0f, 100.0f}, {0, LabClothes::kShirt, 0, 0, 0, 0, 0, 0, 0});
    LogDraws();
    m_renderer->Render(&m_record, -4.0f, 4.0f, 0x00000040, nullptr, false);
    ASSERT_FALSE(m_log.m_frames.empty());
    for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
        EXPECT_NE(SheetName(frame.frame.sheet), "eyes");
        EXPECT_EQ(frame.frame.color, 0x00000040u) << SheetName(frame.frame.sheet);
    }
    EXPECT_EQ(m_log.m_frames[1].frame.worldPos, (CL_Vec2<float>{96.0f, 104.0f}));
}

// An avatar held inside a tile shows only its head, at the tile (16 right of its left edge, 24 below
// its centre) and untinted even in a shadow pass; with no owner, no tile or the head switched off
// nothing of it shows.
TEST_F(AvatarDrawLogTest, AvatarHeldInATileShowsOnlyItsHeadThere)
{
    const std::array<uint16_t, 9> dressed = {LabClothes::kHat, LabClothes::kShirt, LabClothes::kPants, 0, 0, 0, 0,
                                             LabClothes::kHair, 0};
    const std::vector<testsupport::RecordedFrame> free = [&] {
        DrawLoggedCells(dressed);
        return m_log.m_frames;
    }();
    std::vector<testsupport::RecordedFrame> head;
    for (const testsupport::RecordedFrame& frame : free)
        if (SheetName(frame.frame.sheet) == "eyes" || SheetName(frame.frame.sheet) == "face" ||
            SheetName(frame.frame.sheet) == "iris")
            head.push_back(frame);
    ASSERT_EQ(head.size(), 4u);

    NetAvatar owner;
    Tile tile;
    tile.m_x = 3;
    tile.m_y = 2;
    m_record.m_pNetAvatar = &owner;
    m_record.m_trappedInTile = 1;
    owner.m_pTrappingTile = &tile;
    for (const uint32_t tint : {0u, 0x00000040u}) {
        SCOPED_TRACE(tint);
        LogDraws();
        m_renderer->Render(&m_record, tint ? -4.0f : 0.0f, tint ? 4.0f : 0.0f, tint, nullptr, tint == 0);
        ASSERT_EQ(m_log.m_frames.size(), head.size());
        for (size_t i = 0; i < head.size(); ++i) {
            EXPECT_EQ(SheetName(m_log.m_frames[i].frame.sheet), SheetName(head[i].frame.sheet));
            EXPECT_EQ(m_log.m_frames[i].frame.worldPos, head[i].frame.worldPos + CL_Vec2<float>(112 - 100, 104 - 100));
        }
    }

    m_record.m_showHeadWhenTrapped = 0;
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_TRUE(m_log.m_frames.empty());
    m_record.m_showHeadWhenTrapped = 1;
    owner.m_pTrappingTile = nullptr;
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_TRUE(m_log.m_frames.empty());
    m_record.m_pNetAvatar = nullptr;
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_TRUE(m_log.m_frames.empty());
}

}  // namespace
