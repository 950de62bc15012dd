// The whole-avatar forms and poses that replace the layered body, and the extras drawn around an
// avatar, as draw logs: which form a state picks, which cells it draws, and what the glows leave to
// shadow passes.
#include "avatar/AvatarItemLook.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "engine/renderer/SurfaceAnim.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "world/WorldCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::LoggedCell;

class AvatarFormsDrawLogTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarFormsDrawLogTest() : AvatarDrawingLab(64, 64) {}

    // The logged cells of the sheets only whole-avatar forms use.
    std::vector<LoggedCell> FormCells() const
    {
        static const std::string kFormSheets[] = {"creature", "rock",      "punch arm", "alt body",
                                                  "whole face", "lb9 parts", "lb9 back",  "severed"};
        std::vector<LoggedCell> cells;
        for (const LoggedCell& cell : LoggedCells()) {
            if (std::find(std::begin(kFormSheets), std::end(kFormSheets), cell.sheet) != std::end(kFormSheets))
                cells.push_back(cell);
        }
        return cells;
    }

    bool Logged(const std::string& sheet) const
    {
        const std::vector<LoggedCell> cells = LoggedCells();
        return std::any_of(cells.begin(), cells.end(), [&](const LoggedCell& cell) { return cell.sheet == sheet; });
    }

    AvatarRenderData m_record;
};

// Each state that replaces the body picks its form, draws its own cells and no torso.
TEST_F(AvatarFormsDrawLogTest, StatesPickTheirWholeAvatarForm)
{
    struct Case {
        const char* name;
        uint16_t shirt;
        uint16_t face;
        void (*prepare)(AvatarRenderData&);
        uint32_t nowTick;
        std::vector<LoggedCell> cells;
    };
    const Case cases[] = {
        {"walking creature", 0, 0, [](AvatarRenderData& d) { d.m_stateFlags = 0x800000; }, 1400, {{"creature", 7, 0}}},
        {"third creature rising", 0, 0,
         [](AvatarRenderData& d) {
             d.m_stateFlags = 0x1000000;
             d.m_onGround = 0;
             d.m_velocity.y = -40.0f;
         },
         0, {{"creature", 0, 5}}},
        {"second creature punching", 0, 0,
         [](AvatarRenderData& d) {
             d.m_stateFlags = 0x400000;
             d.m_animState = 4;
         },
         0, {{"creature", 2, 3}}},
        {"rock at rest", 0, 0, [](AvatarRenderData& d) { d.m_stateFlags2 = 0x80; }, 200, {{"rock", 0, 0}}},
        {"rolling rock", 0, 0,
         [](AvatarRenderData& d) {
             d.m_stateFlags2 = 0x80;
             d.m_velocity.x = 60.0f;
         },
         200, {{"rock", 2, 0}}},
        {"punching rock", 0, 0,
         [](AvatarRenderData& d) {
             d.m_stateFlags2 = 0x80;
             d.m_animState = 4;
         },
         0, {{"punch arm", 9, 0}, {"rock", 5, 0}}},
        {"alternative body", 0, 0, [](AvatarRenderData& d) { d.m_ownerStateFlags = 0x600000; }, 0,
         {{"alt body", 0, 0}, {"severed", 0, 0}}},
        {"whole face standing", 0, 4288, [](AvatarRenderData&) {}, 0, {{"whole face", 0, 1}}},
        {"whole face jumping up", 0, 4260,
         [](AvatarRenderData& d) {
             d.m_onGround = 0;
             d.m_velocity.y = -40.0f;
         },
         0, {{"whole face", 2, 0}}},
        {"creature shirt", 1780, 0, [](AvatarRenderData&) {}, 0,
         {{"lb9 parts", 1, 0},
          {"lb9 parts", 1, 1},
          {"lb9 parts", 1, 1},
          {"lb9 parts", 0, 1},
          {"lb9 back", 0, 0},
          {"severed", 0, 0},
          {"lb9 parts", 1, 0},
          {"lb9 parts", 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData record;
        Dress(record, {100.0f, 100.0f}, {0, c.shirt, 0, 0, c.face, 0, 0, 0, 0});
        c.prepare(record);
        m_host.nowTick = c.nowTick;
        LogDraws();
        m_renderer->Render(&record, 0.0f, 0.0f, 0, nullptr, true);
        EXPECT_EQ(FormCells(), c.cells);
        EXPECT_FALSE(Logged("body"));
    }
}

// An invisible creature or rock shows nothing of its form but its head.
TEST_F(AvatarFormsDrawLogTest, InvisibleCreatureOrRockShowsOnlyItsHead)
{
    for (const bool rock : {false, true}) {
        AvatarRenderData record;
        Dress(record, {100.0f, 100.0f}, {});
        record.m_ownerStateFlags = 0x4;
        if (rock)
            record.m_stateFlags2 = 0x80;
        else
            record.m_stateFlags = 0x800000;
        LogDraws();
        m_renderer->Render(&record, 0.0f, 0.0f, 0, nullptr, true);
        EXPECT_TRUE(FormCells().empty()) << rock;
        EXPECT_TRUE(Logged("eyes")) << rock;
        ASSERT_FALSE(m_log.m_frames.empty()) << rock;
        EXPECT_EQ(m_log.m_frames.front().frame.worldPos, (CL_Vec2<float>{102.0f, 99.0f})) << rock;
    }
}

// A sleeper's blanket is the bed's: its cell follows the bed item and it keeps its own size
// whatever the avatar's.
TEST_F(AvatarFormsDrawLogTest, BlanketCellFollowsTheBedAndIsNeverScaled)
{
    struct Case {
        int32_t bed;
        LoggedCell blanket;
    };
    const Case cases[] = {{6160, {"severed", 3, 0}}, {9756, {"severed", 2, 1}}, {6426, {"severed", 0, 1}},
                          {1234, {"severed", 1, 0}}};
    for (const Case& c : cases) {
        Dress(m_record, {100.0f, 100.0f}, {});
        m_record.m_animState = 9;
        m_renderer->SetRenderData(&m_record);
        m_renderer->m_scale = {2.0f, 2.0f};
        LogDraws();
        m_renderer->DrawSleepingPose(0.0f, 0.0f, 0, c.bed);
        const std::vector<LoggedCell> cells = FormCells();
        ASSERT_EQ(cells.size(), 2u) << c.bed;
        EXPECT_EQ(cells.front(), (LoggedCell{"severed", 0, 0})) << c.bed;
        EXPECT_EQ(cells.back(), c.blanket) << c.bed;
        const SurfaceFrame& blanket = m_log.m_frames.back().frame;
        EXPECT_EQ(blanket.scale, (CL_Vec2<float>{1.0f, 1.0f})) << c.bed;
        // Outside a world the bed cell is the avatar's own position.
        EXPECT_EQ(blanket.worldPos, (CL_Vec2<float>{100.0f, 95.0f})) << c.bed;
    }
}

// An avatar without an owner in the detached shirt form is drawn by item 10413's object alone, and
// keeps only that object: later passes find the list done and leave it alone.
TEST_F(AvatarFormsDrawLogTest, DetachedShirtFormKeepsOnlyItsObject)
{
    Dress(m_record, {100.0f, 100.0f}, {0, 10412, 0, 0, 0, 0, testsupport::LabClothes::kGenericBack, 0, 0});
    m_record.m_stateFlags2 = 0x400;
    AvatarRenderObject* detached = m_host.GetRenderObject(10413);
    ASSERT_NE(detached, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        ASSERT_EQ(m_record.m_renderObjects.size(), 1u);
        EXPECT_EQ(m_record.m_renderObjects[0], detached);
        EXPECT_EQ(detached->m_pAvatarRenderData, &m_record);
        EXPECT_FALSE(Logged("body"));
    }
}

// Glowing back items are drawn as a glow behind the avatar, a few others as a glow sprite of their
// own sheet in front: never by the back layer, and only in the avatar's own pass.
TEST_F(AvatarFormsDrawLogTest, BackItemGlowsAreDrawnOnlyInTheAvatarsOwnPass)
{
    SurfaceAnim* particles = LoadAvatarSheet("game/particles.hxtex", 32, 32, false);
    ASSERT_NE(particles, nullptr);
    m_host.particleSheet = particles;
    for (const int32_t back : {4970, 3134}) {
        ItemInfo& item = m_items.Item(back);
        item.bodyPart = 6;
        item.textureFile = "player_clothes.hxtex";
        item.textureX = 6;
        item.textureY = 3;
    }
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    struct Case {
        uint16_t back;
        SurfaceAnim* sheet;
        int32_t row;
    };
    const Case cases[] = {{4970, particles, 12}, {3134, GetAvatarItemSheet(FindAvatarItem(3134)), 1}};
    for (const Case& c : cases) {
        Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, 0, 0, 0, c.back, 0, 0});
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        std::vector<const testsupport::RecordedFrame*> glows;
        for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
            EXPECT_FALSE(frame.frame.cellX == 6 && frame.frame.cellY == 3) << c.back << ": drawn by the back layer";
            if (frame.frame.sheet == c.sheet && frame.blendMode == 1)
                glows.push_back(&frame);
        }
        ASSERT_EQ(glows.size(), 1u) << c.back;
        EXPECT_EQ(glows[0]->frame.cellY, c.row) << c.back;
        EXPECT_EQ(glows[0]->frame.alignment, 1u) << c.back;
        EXPECT_EQ(c.sheet->GetBlendingMode(), 2) << c.back << ": blend mode left additive";
        LogDraws();
        m_renderer->Render(&m_record, -4.0f, 4.0f, 0x00000040, nullptr, false);
        for (const testsupport::RecordedFrame& frame : m_log.m_frames)
            EXPECT_FALSE(frame.frame.sheet == c.sheet && frame.blendMode == 1) << c.back << ": glow in a shadow pass";
    }
}

// The second look of pants 10914 forbids additive sprites for its wearer's pass: a glowing back
// item is drawn premultiplied then, and the next avatar's glow additive again, as is the camera.
TEST_F(AvatarFormsDrawLogTest, PureBeingPantsDrawTheirWearersGlowWithoutAdding)
{
    SurfaceAnim* particles = LoadAvatarSheet("game/particles.hxtex", 32, 32, false);
    ASSERT_NE(particles, nullptr);
    m_host.particleSheet = particles;
    WorldCamera camera;
    m_host.camera = &camera;
    m_items.Item(10914).bodyPart = 2;
    m_items.Item(4970).bodyPart = 6;
    ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    struct Case {
        uint16_t pants;
        uint8_t look;
        int32_t glowBlend;
    };
    const Case cases[] = {{10914, 1, 2}, {10914, 0, 1}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pants << " look " << int(c.look));
        Dress(m_record, {100.0f, 100.0f}, {0, 0, c.pants, 0, 0, 0, 4970, 0, 0});
        m_record.m_itemVariantIndex = c.look;
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        const auto glow = std::find_if(m_log.m_frames.begin(), m_log.m_frames.end(), [&](const auto& f) {
            return f.frame.sheet == particles && f.frame.cellY == 12;
        });
        ASSERT_NE(glow, m_log.m_frames.end());
        EXPECT_EQ(glow->blendMode, c.glowBlend);
        EXPECT_EQ(particles->GetBlendingMode(), 2);
        EXPECT_TRUE(camera.m_bAdditive);
    }
    m_host.camera = nullptr;
}

// A costume shirt that shows its own animation draws the avatar itself: bare feet, its shirt, the
// front arm and the front layers, and no torso.
TEST_F(AvatarFormsDrawLogTest, CostumeShirtDrawsTheWholeAvatar)
{
    class ShowingCostume : public CustomAnimatedRenderObject {
    public:
        ShowingCostume() : CustomAnimatedRenderObject(1, 10048) {}
        bool IsCustomAnimationVisible() override { return true; }
        void RenderShirt(float x, float y, int32_t item, uint32_t, uint32_t, bool) override
        {
            shirtCalls.push_back({x, y, item});
        }
        void RenderFront(float, float, uint32_t tint) override { frontTints.push_back(tint); }

        struct ShirtCall {
            float x;
            float y;
            int32_t item;
        };
        std::vector<ShirtCall> shirtCalls;
        std::vector<uint32_t> frontTints;
    } costume;
    Dress(m_record, {100.5f, 100.0f}, {0, 10048, 0, 0, 0, 0, 0, 0, 0});
    m_record.m_renderObjects = {&costume};
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_EQ(LoggedCells(), (std::vector<LoggedCell>{{"clothes", 4, 5}, {"clothes", 4, 4}, {"arm", 0, 0}}));
    ASSERT_EQ(costume.shirtCalls.size(), 1u);
    EXPECT_EQ(costume.shirtCalls[0].item, 10048);
    EXPECT_EQ(costume.frontTints, (std::vector<uint32_t>{0}));
    EXPECT_EQ(m_log.m_frames[2].frame.worldPos.x, 93.0f);

    // The same shirt without its animation leaves the layered body.
    class QuietCostume : public CustomAnimatedRenderObject {
    public:
        QuietCostume() : CustomAnimatedRenderObject(1, 10048) {}
    } quiet;
    m_record.m_renderObjects = {&quiet};
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_TRUE(Logged("body"));
}

// State bit 0x4000: a sparkle beside the head on the side the avatar faces, pulsing in alpha.
TEST_F(AvatarFormsDrawLogTest, StateSparkleSitsOnTheFacingSide)
{
    for (const uint8_t facingLeft : {0, 1}) {
        Dress(m_record, {100.0f, 100.0f}, {});
        m_record.m_stateFlags = 0x4000;
        m_record.m_facingLeft = facingLeft;
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        const SurfaceFrame& sparkle = m_log.m_frames.back().frame;
        EXPECT_EQ(sparkle.cellX, 12);
        EXPECT_EQ(sparkle.cellY, 1);
        EXPECT_EQ(sparkle.worldPos, (CL_Vec2<float>{facingLeft ? 80.0f : 120.0f, 87.0f}));
        EXPECT_EQ(sparkle.color, 0xFFFFFF7Fu);
        EXPECT_EQ(sparkle.flipX, facingLeft != 0);
    }
}

// Seat 1604 shows a black silhouette and no face; a shadow pass there draws nothing at all.
TEST_F(AvatarFormsDrawLogTest, SeatItem1604ShowsABlackSilhouette)
{
    Dress(m_record, {100.0f, 100.0f}, {});
    m_record.m_isSeated = 1;
    m_record.m_anchorTileItem = 1604;
    LogDraws();
    m_renderer->Render(&m_record, -4.0f, 4.0f, 0x00000040, nullptr, false);
    EXPECT_TRUE(m_log.m_frames.empty());
    LogDraws();
    m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_FALSE(Logged("eyes"));
    std::vector<const testsupport::RecordedFrame*> seated;
    for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
        if (frame.frame.sheet == m_renderer->m_pPlayerSit)
            seated.push_back(&frame);
    }
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_EQ(seated[0]->frame.color, 0x000000FFu);
}

// Seat 9614 rocks an idle avatar through 0, 0.75, 1.5, 2, 1.5 and 0.75 pixels every 100 ms, its
// front arm following.
TEST_F(AvatarFormsDrawLogTest, RockingSeatRocksAnIdleAvatar)
{
    struct Case {
        uint32_t nowTick;
        float rock;
        float frontArm;
    };
    const Case cases[] = {{0, 0.0f, 135.0f},   {100, 0.75f, 150.0f}, {200, 1.5f, 165.0f},
                          {300, 2.0f, 180.0f}, {400, 1.5f, 165.0f},  {500, 0.75f, 150.0f}};
    for (const Case& c : cases) {
        Dress(m_record, {100.0f, 100.0f}, {});
        m_record.m_isSeated = 1;
        m_record.m_anchorTileItem = 9614;
        m_host.nowTick = c.nowTick;
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        EXPECT_EQ(m_record.m_frontArmAngle, c.frontArm) << c.nowTick;
        EXPECT_EQ(m_record.m_backArmAngle, -45.0f) << c.nowTick;
        const auto seated = std::find_if(m_log.m_frames.begin(), m_log.m_frames.end(), [this](const auto& frame) {
            return frame.frame.sheet == m_renderer->m_pPlayerSit;
        });
        ASSERT_NE(seated, m_log.m_frames.end());
        // Seat point x = 100 (outside a world) + 10 - 9, rocked to the right.
        EXPECT_EQ(seated->frame.worldPos.x, 101.0f + c.rock) << c.nowTick;
    }
}

// A tile shows an avatar's head alone, at 0.6 of its size (half for hat 7216's wearer), and a
// whole-face item (whose own face layer draws nothing for 4288) without any head.
TEST_F(AvatarFormsDrawLogTest, HeadPortraitShowsOnlyTheHead)
{
    struct Case {
        uint16_t hat;
        float scale;
    };
    for (const Case c : {Case{0, 0.6f}, Case{7216, 0.5f}}) {
        Dress(m_record, {100.0f, 100.0f}, {c.hat, 0, 0, 0, 0, 0, 0, 0, 0});
        LogDraws();
        m_renderer->DrawHeadPortrait(&m_record, 0.0f, 0.0f, 0);
        ASSERT_FALSE(m_log.m_frames.empty()) << c.hat;
        EXPECT_EQ(LoggedCells().front(), (LoggedCell{"severed", 0, 0})) << c.hat;
        EXPECT_EQ(m_log.m_frames.front().frame.scale, (CL_Vec2<float>{c.scale, c.scale})) << c.hat;
        EXPECT_TRUE(Logged("eyes")) << c.hat;
        EXPECT_FALSE(Logged("body")) << c.hat;
        EXPECT_FALSE(Logged("arm")) << c.hat;
    }
    Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, 0, 4288, 0, 0, 0, 0});
    LogDraws();
    m_renderer->DrawHeadPortrait(&m_record, 0.0f, 0.0f, 0);
    EXPECT_TRUE(m_log.m_frames.empty());
}

}  // namespace
