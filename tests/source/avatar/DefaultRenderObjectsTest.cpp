// The default render objects drawn into the lab's draw log: the generic object's held items and
// hair that take another place or cell, the vehicle's car train, the replacement sprite's keyword lists and alternative frames, the overlay, the cape's
// front part, the face and hair defaults by server protocol, and the custom animated base's drawing
// primitive.
#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/DefaultVehicleRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/AvatarDrawingLab.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::LoggedCell;

constexpr int32_t kLabVehicle = 210;
constexpr int32_t kLabCar = 212;
constexpr int32_t kLabOverlay = 214;

class DefaultRenderObjectsTest : public testsupport::AvatarDrawingLab {
protected:
    DefaultRenderObjectsTest() : AvatarDrawingLab(64, 64)
    {
        testsupport::AddLabWearable(m_items, kLabVehicle, 3, 3, 1, 0xFFFFFFFF);
        testsupport::AddLabWearable(m_items, kLabCar, 3, 5, 1, 0xFFFFFFFF);
        testsupport::AddLabWearable(m_items, kLabOverlay, 0, 4, 1, 0xFFFFFFFF);
        for (const int32_t hand : {5276, 8944, 9716, 2910, 8960, 2906})
            testsupport::AddLabWearable(m_items, hand, 5, 5, 0, 0xFFFFFFFF);
        m_items.Item(2910).holdFlags = 0x1;
        for (const int32_t hair : {8306, 8814})
            testsupport::AddLabWearable(m_items, hair, 7, 6, 0, 0xFFFFFFFF);
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        Dress(m_record, {100.0f, 100.0f}, {});
    }

    // `object` set up to serve m_record in a pass at the lab's scale.
    void Serve(AvatarRenderObject& object)
    {
        object.m_pAvatarRenderData = &m_record;
        object.m_pAvatarRenderer = m_renderer;
        object.m_scale = {1.0f, 1.0f};
        m_renderer->SetRenderData(&m_record);
        m_renderer->m_scale = {1.0f, 1.0f};
        m_renderer->ComputeLayerColors(0);
    }

    std::vector<float> LoggedX(const SurfaceAnim* sheet, int32_t cellX, int32_t cellY) const
    {
        std::vector<float> xs;
        for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
            if (frame.frame.sheet == sheet && frame.frame.cellX == cellX && frame.frame.cellY == cellY)
                xs.push_back(frame.frame.worldPos.x);
        }
        return xs;
    }

    AvatarRenderData m_record;
};

// The generic object's held item goes at the shoulder, except where its item says otherwise: held
// up while punching (5276, 8944), lower on a long pivot (8944, 9716), at the arm's end for items held
// there, its next cell while punching (9716), or its second cell for 8960's punch effect 134.
TEST_F(DefaultRenderObjectsTest, GenericHeldItemsTakeTheirItemsPlaceAndCell)
{
    struct Case {
        int32_t hand;
        uint8_t state;
        uint32_t effect;
        CL_Vec2<float> at;
        uint32_t alignment;
        LoggedCell cell;
    };
    const CL_Vec2<float> handPoint = ComputeRotatedArmOffsetDefault({100, 100}, {}, false, 0, {1, 1});
    const Case cases[] = {
        {2906, 0, 0, {93, 86}, 5, {"clothes", 5, 0}},
        {5276, 4, 0, {89, 74}, 5, {"clothes", 5, 0}},
        {8944, 0, 0, {93, 78}, 5, {"clothes", 5, 0}},
        {8944, 4, 0, {89, 66}, 5, {"clothes", 5, 0}},
        {2910, 0, 0, handPoint, 1, {"clothes", 5, 0}},
        {9716, 4, 0, {93, 78}, 5, {"clothes", 6, 0}},
        {8960, 4, 134, {93, 86}, 5, {"clothes", 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hand << " state " << int(c.state));
        GenericAvatarRenderObject object(5, c.hand);
        Serve(object);
        object.Init();
        object.SetSecondaryFrames("3,2");
        m_record.m_animState = c.state;
        m_record.m_punchEffectId = c.effect;
        LogDraws();
        object.DrawArmForItem(100, 100, 0, c.hand, false, 0, 5);
        ASSERT_FALSE(m_log.m_frames.empty());
        const SurfaceFrame& held = m_log.m_frames.back().frame;
        EXPECT_EQ(LoggedCells().back(), c.cell);
        EXPECT_EQ(held.worldPos, c.at);
        EXPECT_EQ(held.alignment, c.alignment);
    }
    m_record.m_animState = 0;
    m_record.m_punchEffectId = 0;
}

// Generic hair 8306 sits a tile back and lower; 8814 shows its second cell while punching.
TEST_F(DefaultRenderObjectsTest, GenericHairTakesItsItemsPlaceAndCell)
{
    GenericAvatarRenderObject shifted(7, 8306);
    Serve(shifted);
    shifted.Init();
    LogDraws();
    shifted.RenderHair(100, 100, 8306, 0xFFFFFFFF, false);
    ASSERT_FALSE(m_log.m_frames.empty());
    EXPECT_EQ(m_log.m_frames.back().frame.worldPos, (CL_Vec2<float>{84, 100}));

    GenericAvatarRenderObject punching(7, 8814);
    Serve(punching);
    punching.Init();
    punching.SetSecondaryFrames("3,2");
    for (const uint8_t state : {0, 4}) {
        m_record.m_animState = state;
        LogDraws();
        punching.RenderHair(100, 100, 8814, 0xFFFFFFFF, false);
        ASSERT_FALSE(m_log.m_frames.empty());
        EXPECT_EQ(LoggedCells().back(), (state == 4 ? LoggedCell{"clothes", 3, 2} : LoggedCell{"clothes", 6, 0}));
    }
    m_record.m_animState = 0;
}

// Six cars 24 pixels apart, every other one 6 further out, behind the avatar on either side; a
// translucent pass shows the vehicle without its train.
TEST_F(DefaultRenderObjectsTest, VehicleTrainTrailsBehindTheFacingAndOnlyInOpaquePasses)
{
    DefaultVehicleRenderObject vehicle(kLabVehicle, true, kLabCar, 6, 24.0f, true, 0x400AB4FF, 0, false, true);
    Serve(vehicle);
    vehicle.Init();
    SurfaceAnim* sheet = GetAvatarItemSheet(FindAvatarItem(kLabVehicle));
    ASSERT_NE(sheet, nullptr);
    struct Case {
        bool facingLeft;
        uint32_t clothes;
        std::vector<float> carXs;
    };
    const Case cases[] = {
        {false, 0xFFFFFFFF, {124.0f, 130.0f, 148.0f, 154.0f, 172.0f, 178.0f}},
        {true, 0xFFFFFFFF, {76.0f, 70.0f, 52.0f, 46.0f, 28.0f, 22.0f}},
        {false, 0x00000040, {}},
    };
    for (const Case& c : cases) {
        LogDraws();
        vehicle.RenderFeet(100.0f, 100.0f, kLabVehicle, 0.0f, 0xFFFFFFFF, c.clothes, c.facingLeft, false);
        // The car item's cell (5, 2 x 1) on the shared clothing sheet.
        EXPECT_EQ(LoggedX(sheet, 5, 2), c.carXs) << c.facingLeft << " " << c.clothes;
        // The vehicle's own two rows (2 ty and 2 ty + 1) at the feet.
        EXPECT_EQ(LoggedX(sheet, 3, 2), std::vector<float>{100.0f});
        EXPECT_EQ(LoggedX(sheet, 3, 3), std::vector<float>{100.0f});
    }
}

TEST_F(DefaultRenderObjectsTest, ReplacementSpriteKeywordsChooseTheListCellsGoTo)
{
    using Cells = std::vector<CL_Vec2<int32_t>>;
    struct Case {
        const char* text;
        Cells idle;
        Cells walk;
        Cells punch;
    };
    const Case cases[] = {
        {"idle_frames|0,0|1,0|walk_frames|2,0|3,0", {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {}},
        {"idle_frames|0,0|5|1,0", {{0, 0}, {1, 0}}, {}, {}},
        {"4,4|punch_frames||6,1|", {}, {}, {{6, 1}}},
        {"Idle_frames|1,1", {}, {}, {}},
    };
    for (const Case& c : cases) {
        DefaultReplacementSpriteRenderObject sprite;
        sprite.SetFrames(c.text);
        EXPECT_EQ(sprite.m_idleFrames, c.idle) << c.text;
        EXPECT_EQ(sprite.m_walkFrames, c.walk) << c.text;
        EXPECT_EQ(sprite.m_punchFrames, c.punch) << c.text;
        EXPECT_TRUE(sprite.m_frames.empty()) << c.text;
        EXPECT_NE(sprite.m_wornObjectFlags & kWornFlagReplacesAvatar, 0u);
    }
}

// Reaching a frame with an alternative locks the avatar on it, one time in four on the
// alternative, until the frame moves on; in the air the lock is always let go.
TEST_F(DefaultRenderObjectsTest, ReplacementSpriteTakesTheAlternativeAboutOneTimeInFour)
{
    DefaultReplacementSpriteRenderObject sprite;
    sprite.SetFrames("idle_frames|0,0|1,0");
    sprite.m_idleBranches = {{0, 4}};
    Serve(sprite);
    int alternatives = 0;
    constexpr int kVisits = 400;
    for (int visit = 0; visit < kVisits; ++visit) {
        sprite.m_frame = 0;
        sprite.PickAlternativeFrame(sprite.m_idleBranches);
        ASSERT_TRUE(m_record.m_spriteFrameLocked);
        const int32_t chosen = m_record.m_spriteFrame;
        ASSERT_TRUE(chosen == 0 || chosen == 4);
        // Still on frame 0: the choice holds.
        sprite.PickAlternativeFrame(sprite.m_idleBranches);
        EXPECT_EQ(m_record.m_spriteFrame, chosen);
        alternatives += chosen == 4 ? 1 : 0;
        sprite.m_frame = 1;
        sprite.PickAlternativeFrame(sprite.m_idleBranches);
        ASSERT_FALSE(m_record.m_spriteFrameLocked);
    }
    EXPECT_GT(alternatives, kVisits / 8);
    EXPECT_LT(alternatives, kVisits / 2);

    m_record.m_spriteFrameLocked = 1;
    m_record.m_onGround = 0;
    sprite.Update();
    EXPECT_FALSE(m_record.m_spriteFrameLocked);
}

TEST_F(DefaultRenderObjectsTest, ReplacementSpriteWithoutASheetSaysSoAndDrawsNothing)
{
    DefaultReplacementSpriteRenderObject sprite(0, 999);
    sprite.SetFrames("idle_frames|0,0");
    Serve(sprite);
    sprite.Update();
    const Console& console = *m_app->GetConsole();
    const size_t before = console.GetLineCount();
    LogDraws();
    sprite.RenderBehind(100.0f, 76.0f, 0);
    EXPECT_TRUE(m_log.m_frames.empty());
    ASSERT_GT(console.GetLineCount(), before);
    EXPECT_NE(console.GetLine(console.GetLineCount() - 1).find("nullptr==m_pSurface"), std::string::npos);
}

// Item 5262's colour follows its owner's state bits, the highest set bit winning.
TEST_F(DefaultRenderObjectsTest, StateOverlayTakesTheColourOfItsHighestStateBit)
{
    testsupport::AddLabWearable(m_items, 5262, 0, 4, 1, 0xFFFFFFFF);
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    struct Case {
        uint32_t bits;
        uint32_t color;
    };
    const Case cases[] = {{0, 0xFFFFFFFF},          {1u << 28, 0xFF40FFFF}, {(1u << 28) | (1u << 30), 0x7FFFFFFF},
                          {1u << 29, 0xFF407FFF},   {0xF0000000, 0x7FFF40FF}};
    for (const Case& c : cases) {
        DefaultOverlayRenderObject overlay("player_clothes.hxtex", 5262);
        Serve(overlay);
        m_record.m_ownerStateFlags = c.bits;
        overlay.Update();
        EXPECT_EQ(overlay.m_color, c.color) << std::hex << c.bits;
    }
}

// The record's own overlay file wins over the texture name the registry passes; an overlay draws
// in front, centred, and not at all in a translucent pass.
TEST_F(DefaultRenderObjectsTest, OverlayDrawsTheRecordsOverlayFileOnlyInOpaquePasses)
{
    m_items.Item(kLabOverlay).overlayTexture = "game/player_sleeve.hxtex";
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    DefaultOverlayRenderObject overlay("player_clothes.hxtex", kLabOverlay);
    Serve(overlay);
    overlay.Init();
    ASSERT_NE(overlay.m_pSurface, nullptr);
    EXPECT_EQ(overlay.m_pSurface, m_renderer->m_pPlayerSleeve);
    LogDraws();
    overlay.RenderFront(100.0f, 100.0f, 0);
    ASSERT_EQ(m_log.m_frames.size(), 1u);
    EXPECT_EQ(m_log.m_frames[0].frame.alignment, 1u);
    LogDraws();
    overlay.RenderFront(100.0f, 100.0f, 0x00000040);
    EXPECT_TRUE(m_log.m_frames.empty());

    // A name that leaves the game folder is refused.
    m_items.Item(kLabOverlay).overlayTexture = "../outside.hxtex";
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    DefaultOverlayRenderObject refused("player_clothes.hxtex", kLabOverlay);
    refused.Init();
    EXPECT_EQ(refused.m_pSurface, nullptr);
}

// A face-raised overlay rises above the head, and the tall ones (5406 to 5412, 7314 to 7318 and
// 8070 to 8074) a whole head more.
TEST_F(DefaultRenderObjectsTest, FaceRaisedOverlaysRiseAndTheTallOnesRiseTwiceAsHigh)
{
    struct Case {
        int32_t item;
        float rise;
    };
    const Case cases[] = {{kLabOverlay, 16.0f}, {5406, 32.0f}, {7313, 16.0f}, {7314, 32.0f},
                          {7318, 32.0f},        {8070, 32.0f}, {8074, 32.0f}, {8076, 16.0f}};
    for (const Case& c : cases)
        testsupport::AddLabWearable(m_items, c.item, 0, 4, 1, 0xFFFFFFFF);
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        DefaultOverlayRenderObject overlay("player_clothes.hxtex", c.item);
        Serve(overlay);
        overlay.Init();
        overlay.m_flags |= kGenericFaceRaised;
        LogDraws();
        overlay.RenderFront(100.0f, 100.0f, 0);
        ASSERT_FALSE(m_log.m_frames.empty());
        EXPECT_FLOAT_EQ(m_log.m_frames.back().frame.worldPos.y, 100.0f - c.rise);
    }
}

// The cape's front part is its second frame list, drawn in front of the body.
TEST_F(DefaultRenderObjectsTest, CapeDrawsItsSecondListInFront)
{
    m_items.Item(kLabOverlay).frameList = "1,0";
    m_items.Item(kLabOverlay).secondaryFrameList = "6,1";
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    FrontBackCapeRenderObject cape(6, kLabOverlay);
    Serve(cape);
    cape.Init();
    LogDraws();
    cape.RenderBackBehind(100.0f, 100.0f, kLabOverlay, 0xFFFFFFFF, false);
    cape.RenderBackFront(100.0f, 100.0f, kLabOverlay, 0xFFFFFFFF, false);
    EXPECT_EQ(LoggedCells(), (std::vector<LoggedCell>{{"clothes", 1, 0}, {"clothes", 6, 1}}));
}

// The face and hair defaults draw the item's own cell, and only for servers above protocol 32.
TEST_F(DefaultRenderObjectsTest, FaceAndHairDefaultsDrawOnlyForNewerServers)
{
    const int32_t savedProtocol = GetServerProtocolVersion();
    struct Case {
        int32_t protocol;
        size_t draws;
    };
    for (const Case c : {Case{32, 0}, Case{33, 1}}) {
        SetServerProtocolVersion(c.protocol);
        DefaultFaceRenderObject face(kSlotFromItemRecord, kLabOverlay);
        DefaultHairRenderObject hair(kSlotFromItemRecord, kLabOverlay);
        Serve(face);
        Serve(hair);
        LogDraws();
        face.RenderFace(100.0f, 100.0f, kLabOverlay, 0xFFFFFFFF, false);
        EXPECT_EQ(m_log.m_frames.size(), c.draws) << c.protocol;
        LogDraws();
        hair.RenderHair(100.0f, 100.0f, kLabOverlay, 0xFFFFFFFF, false);
        ASSERT_EQ(m_log.m_frames.size(), c.draws) << c.protocol;
        if (c.draws == 1) {
            EXPECT_EQ(LoggedCells().front(), (LoggedCell{"clothes", 4, 1}));
            EXPECT_EQ(m_log.m_frames[0].frame.worldPos.y, 84.0f);
        }
    }
    SetServerProtocolVersion(savedProtocol);
}

// The custom animated primitive: the flip follows the facing and the scale factor's sign, clothing
// specials turned off take red and blue away unless the call keeps colours, and the animated form
// picks its frame by the active tick.
TEST_F(DefaultRenderObjectsTest, CustomAnimatedFramesFollowFacingScaleAndSpecials)
{
    CustomAnimatedRenderObject custom(6, kLabOverlay);
    Serve(custom);
    SurfaceAnim* sheet = GetAvatarItemSheet(FindAvatarItem(kLabOverlay));
    struct Case {
        uint8_t facingLeft;
        float scaleX;
        uint32_t ownerState;
        bool keepColors;
        bool flip;
        float x;
        uint32_t color;
    };
    const Case cases[] = {
        {0, 1.0f, 0, false, false, 110.0f, 0x804020FF},     {1, 1.0f, 0, false, true, 90.0f, 0x804020FF},
        {0, -1.0f, 0, false, true, 90.0f, 0x804020FF},      {1, -1.0f, 0, false, false, 110.0f, 0x804020FF},
        {0, 1.0f, 0x10000, false, false, 110.0f, 0x004000FF}, {0, 1.0f, 0x10000, true, false, 110.0f, 0x804020FF},
    };
    for (const Case& c : cases) {
        m_record.m_facingLeft = c.facingLeft;
        m_record.m_ownerStateFlags = c.ownerState;
        LogDraws();
        custom.DrawFrame(sheet, {100.0f, 100.0f}, {1, 1}, {10.0f, 0.0f}, 1.0f, 0x804020FF, 0.0f, {c.scaleX, 1.0f}, 2,
                         c.keepColors, false);
        ASSERT_EQ(m_log.m_frames.size(), 1u);
        const SurfaceFrame& frame = m_log.m_frames[0].frame;
        EXPECT_EQ(frame.flipX, c.flip) << int(c.facingLeft) << " " << c.scaleX;
        EXPECT_EQ(frame.worldPos.x, c.x) << int(c.facingLeft) << " " << c.scaleX;
        EXPECT_EQ(frame.color, c.color) << std::hex << c.ownerState << " " << c.keepColors;
        EXPECT_EQ(frame.scale, (CL_Vec2<float>{1.0f, 1.0f}));
    }
    m_record.m_ownerStateFlags = 0;
    m_host.nowTick = 1450;
    LogDraws();
    custom.DrawAnimatedFrames(sheet, {100.0f, 100.0f}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}, 100, 1.0f, 0xFFFFFFFF,
                              0.0f, {1.0f, 1.0f}, 2, true, false);
    EXPECT_EQ(LoggedCells(), (std::vector<LoggedCell>{{"clothes", 2, 0}}));
}

}  // namespace
