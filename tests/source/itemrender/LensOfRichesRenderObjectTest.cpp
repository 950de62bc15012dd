// The Lens of Riches set worn by the lab's avatar: the protocol that serves it, the two monocles'
// cells and colours in the face layer, and the gem's size and place on both halves of its orbit.
#include "itemrender/LensOfRichesRenderObject.h"
#include "itemrender/LightningGauntlets.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "tests/support/avatar/OrbitSetLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kLensFace = 310;
constexpr uint16_t kLensGemExtra = 5188;
constexpr uint16_t kLensPlainExtra = 5182;
constexpr const char* kLensMonocleFile = "game/player_faceitem5.hxtex";
constexpr const char* kLensGemFile = "game/tiles_page1.hxtex";

class LensOfRichesRenderObjectTest : public testsupport::OrbitSetLab {
protected:
    LensOfRichesRenderObjectTest()
        : OrbitSetLab(
              {.item = kLensFace, .slot = kSlotFace, .pairedSheet = kLensMonocleFile, .orbitSheet = kLensGemFile})
    {
    }
};

// Up to protocol 32 no piece reports an item or draws; from 33 the monocle stands for face item 310
// in slot 8 and the gem of 5188 for 5186.
TEST_F(LensOfRichesRenderObjectTest, ServedFromProtocol33)
{
    ExpectServedFromProtocol33<LensOfRichesMonocle_2, LensOfRichesOrbitGem>(
        kLensGemExtra, {.pairedEntry = 5184, .pairedItem = 310, .pairedSlot = 8, .orbitEntry = 5188, .orbitItem = 5186},
        [&] { Frame(); }, [&](bool served, LensOfRichesOrbitGem&) { ExpectBothSheetsDrawnWhenServed(served); });
}

// The first monocle shows (1, 2); the second alternates (2, 2) and (3, 2) every 200 ms of the system
// clock. An opaque colour gives way to the avatar's override colour, a translucent one does not.
TEST_F(LensOfRichesRenderObjectTest, MonocleCellsAndColours)
{
    ExpectFaceCellsAndColours<LensOfRichesMonocle_1, LensOfRichesMonocle_2>(
        kLensPlainExtra, kLensFace, 5180, 5184,
        {{false, 0, {1, 2}}, {false, 200, {1, 2}}, {true, 0, {2, 2}},
         {true, 199, {2, 2}}, {true, 200, {3, 2}}, {true, 400, {2, 2}}});
}

// The gem circles 24 pixels above the anchor within 20 to either side, at a quarter size swollen by
// (1 - s^2) / 4 (unscaled) towards the near side, in the object's fixed colour; it starts behind. A
// translucent pass shows no gem.
TEST_F(LensOfRichesRenderObjectTest, GemOrbitSizeAndPlace)
{
    AvatarRenderData& d = WearSet(kLensGemExtra);
    Frame();
    auto* gem = Served<LensOfRichesOrbitGem>(5188);
    ASSERT_NE(gem, nullptr);
    gem->m_scale = {2.0f, 2.0f};
    UpdateOrbitAnchor(*gem);
    const CL_Vec2<float> anchor = OrbitAnchor(*gem);
    EXPECT_EQ(anchor, d.m_pos + d.m_renderOffset * 2.0f);
    ExpectOrbitHalves(*gem, anchor, {.cell = {24, 1}, .alignment = 2, .reach = 40.0f, .lift = 48.0f, .tilt = 0.0f},
                      {
                          {"crossing in front", 0.0f, -0.1f, true, 0.5625f},
                          {"crossing behind", 0.0f, 0.1f, false, 0.4375f},
                          {"turning right", 1.0f, 0.9f, true, 0.5f},
                          {"turning left", -1.0f, -0.9f, false, 0.5f},
                          {"before the first step", 0.0f, 0.01f, false, 0.4375f},
                      });
    gem->m_scale = {1.0f, 1.0f};
    gem->m_orbit = 0.0f;
    gem->m_prevOrbit = 0.1f;
    LogDraws();
    gem->RenderBehind(0.0f, 0.0f, 0);
    ASSERT_EQ(OrbitSprites().size(), 1u);
    EXPECT_FLOAT_EQ(OrbitSprites()[0].size.x, 0.1875f);
    LogDraws();
    gem->RenderBehind(0.0f, 0.0f, 0x808080E0);
    EXPECT_TRUE(OrbitSprites().empty());
}

}  // namespace

namespace {

constexpr uint16_t kLightningGauntlets = 9378;
constexpr uint16_t kGauntletsPlainHand = 4000;
constexpr uint16_t kGauntletsTwoColorHand = 4002;
constexpr uint16_t kGauntletsTwoHanded = 4004;
constexpr uint16_t kGauntletsBlock = 4006;
constexpr const char* kGauntletsFile = "game/player_cosmetics1.hxtex";

class LightningGauntletsTest : public testsupport::ItemRenderLab {
protected:
    LightningGauntletsTest()
    {
        AddItem(kLightningGauntlets, kSlotHand);
        AddItem(kGauntletsPlainHand, kSlotHand).animInterval = 300;
        ItemInfo& twoColor = AddItem(kGauntletsTwoColorHand, kSlotHand);
        twoColor.animInterval = 0;
        twoColor.visualEffect = 20;
        m_items.Item(kGauntletsTwoColorHand + 1).baseColor = 0x112233FF;
        m_items.Item(kGauntletsTwoColorHand + 1).overlayColor = 0x445566FF;
        AddItem(kGauntletsTwoHanded, kSlotHand, 3, 4).visualEffect = 30;
        ItemInfo& block = AddItem(kGauntletsBlock, kSlotHand, 6, 2);
        block.visualEffect = 11;
        block.animInterval = 100;
    }

    LightningGauntlets& Gauntlets()
    {
        Wear({0, 0, 0, 0, 0, kLightningGauntlets, 0, 0, 0});
        Frame();
        auto* gauntlets = RegistryObject<LightningGauntlets>(kLightningGauntlets);
        EXPECT_NE(gauntlets, nullptr);
        gauntlets->m_pAvatarRenderData = &Record();
        gauntlets->m_pAvatarRenderer = m_renderer;
        gauntlets->m_scale = {1.0f, 1.0f};
        gauntlets->Update();
        LogDraws();
        return *gauntlets;
    }
    std::vector<ItemSpriteRow> Sheet() { return SpritesOf(LoadItemSheet(kGauntletsFile)); }
};

// The aura loops (17..20, 17) one cell per 200 ms of the system clock at the avatar's anchor; a
// translucent pass draws it in the pass colour 4 pixels left and lower.
TEST_F(LightningGauntletsTest, AuraLoopsBehindTheAvatar)
{
    LightningGauntlets& gauntlets = Gauntlets();
    const CL_Vec2<float> anchor = Record().m_pos + Record().m_renderOffset;
    struct Case {
        uint32_t tick;
        uint32_t tint;
        int32_t cellX;
        CL_Vec2<float> at;
        uint32_t color;
    };
    const Case cases[] = {{0, 0, 17, anchor, 0xFFFFFFFF},
                          {199, 0, 17, anchor, 0xFFFFFFFF},
                          {600, 0, 20, anchor, 0xFFFFFFFF},
                          {800, 0, 17, anchor, 0xFFFFFFFF},
                          {200, 0x808080C8, 18, anchor + CL_Vec2<float>{-4.0f, 4.0f}, 0x808080C8},
                          {200, 0x808080FF, 18, anchor, 0x808080FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        m_host.systemTick = 800000 + c.tick;
        LogDraws();
        gauntlets.RenderBehind(0.0f, 0.0f, c.tint);
        testsupport::ExpectSprites(Sheet(), {{c.cellX, 17, c.at, {1, 1}, 2, c.color, 0.0f, {}, false}});
    }
}

// The gauntlet on the front hand: (14 + f, 17) at the front arm's point, f the hand item's frame of
// three; a two-colour hand item adds its overlay (15 + f, 17) in the seed record's colours, and a
// record without a period shows frame 0.
TEST_F(LightningGauntletsTest, GauntletOnTheFrontHand)
{
    LightningGauntlets& gauntlets = Gauntlets();
    Record().m_frontArmAngle = 30.0f;
    m_host.systemTick = 900000 + 600;
    gauntlets.RenderHandItem(50.0f, 80.0f, 0.0f, kGauntletsPlainHand, 0xFFFFFFFF, 0xFFFFFFFF, false, 0);
    testsupport::ExpectSprites(Sheet(), {{16, 17, {43.0f, 66.0f}, {1, 1}, 5, 0xFFFFFFFF, 30.0f, {0, 1}, false}});
    LogDraws();
    gauntlets.RenderHandItem(50.0f, 80.0f, 0.0f, kGauntletsTwoColorHand, 0xFFFFFFFF, 0xFFFFFFFF, true, 0);
    testsupport::ExpectSprites(Sheet(), {{14, 17, {57.0f, 66.0f}, {1, 1}, 5, 0x112233FF, -30.0f, {0, 1}, true},
                                         {15, 17, {57.0f, 66.0f}, {1, 1}, 5, 0x445566FF, -30.0f, {0, 1}, true}});
}

// A two-handed item shows its second cell on the back hand unless the avatar punches bare-handed;
// a block in hand is drawn on the back arm, animated over three cells.
TEST_F(LightningGauntletsTest, BackHandParts)
{
    LightningGauntlets& gauntlets = Gauntlets();
    gauntlets.RenderHandItemBack(50.0f, 80.0f, 0xFFFFFFFF, 0xFFFFFFFF, kGauntletsTwoHanded, 10.0f, false);
    testsupport::ExpectSprites(Sheet(), {{4, 4, {57.0f, 60.0f}, {1, 1}, 5, 0xFFFFFFFF, 10.0f, {0, 7}, false}});
    Record().m_animState = 4;
    Record().m_punchEffectId = 0;
    LogDraws();
    gauntlets.RenderHandItemBack(50.0f, 80.0f, 0xFFFFFFFF, 0xFFFFFFFF, kGauntletsTwoHanded, 10.0f, false);
    EXPECT_TRUE(Sheet().empty());
    Record().m_animState = 0;
    m_host.systemTick = 900000 + 100;
    LogDraws();
    gauntlets.RenderHandItemBack(50.0f, 80.0f, 0xFFFFFFFF, 0xFFFFFFFF, kGauntletsBlock, 10.0f, true);
    const auto blocks = SpritesOf(ItemSheet(kGauntletsBlock));
    ASSERT_FALSE(blocks.empty());
    const ItemSpriteRow& block = blocks.back();
    EXPECT_EQ(block.cellX, 7);
    EXPECT_EQ(block.cellY, 2);
    EXPECT_EQ(block.at, (CL_Vec2<float>{42.0f, 66.0f}));
    EXPECT_EQ(block.rotation, -10.0f);
    EXPECT_TRUE(block.mirror);
}

}  // namespace
