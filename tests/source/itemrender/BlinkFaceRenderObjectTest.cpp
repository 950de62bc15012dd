// The blink face, bloom aura, bongo drum, bow, bunny-ear magnifier and burger suit worn by the lab's
// avatar.
#include "itemrender/BlinkFaceRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kBlinkFace = 7106;
constexpr uint16_t kBloom = 10726;
constexpr uint16_t kDrum = 9618;
constexpr uint16_t kBow = 10670;
constexpr uint16_t kMagnifier = 10722;
constexpr uint16_t kBurger = 10284;

class BlinkFaceRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    BlinkFaceRenderObjectTest()
    {
        ItemInfo& face = AddItem(kBlinkFace, kSlotFace, 0, 0, "particles8.hxtex");
        face.frameList = "0,3|1,3|2,3";
        face.animInterval = 100;
        AddItem(kBloom, kSlotBack);
        AddItem(kDrum, kSlotHand, 20, 18, "particles8.hxtex");
        AddItem(kBow, kSlotHand, 0, 3, "particles8.hxtex");
        AddItem(kMagnifier, kSlotHand, 3, 3, "particles8.hxtex");
        AddItem(kBurger, kSlotShirt);
    }

    int32_t FaceColumn()
    {
        const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kBlinkFace));
        for (const ItemDrawRow& row : drawn)
            if (row.cellY == 3)
                return row.cellX;
        return -1;
    }
};

// The open-eyes cell shows between blinks for at least two periods; a blink runs the other cells; a
// sleeping avatar shows the last cell; a record without frames draws nothing.
TEST_F(BlinkFaceRenderObjectTest, FaceBlinksAfterARandomPause)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, kBlinkFace, 0, 0, 0, 0});
    Walk(0.0f);
    std::vector<int32_t> columns;
    for (int frame = 0; frame < 80; ++frame) {
        Frame(100);
        columns.push_back(FaceColumn());
    }
    EXPECT_EQ(std::set<int32_t>(columns.begin(), columns.end()), (std::set<int32_t>{0, 1, 2}));
    int openRun = 0;
    int longest = 0;
    for (const int32_t column : columns) {
        openRun = column == 0 ? openRun + 1 : 0;
        longest = std::max(longest, openRun);
    }
    EXPECT_GE(longest, 2);
    d.m_animState = kAnimSleep;
    Draw();
    EXPECT_EQ(FaceColumn(), 2);
    m_items.Item(kBlinkFace).frameList = "";
    m_items.Item(kBlinkFace).renderFlags = kGenericAnimateFrames;
    Wear({0, 0, 0, 0, kBlinkFace, 0, 0, 0, 0});
    Frame(100);
    EXPECT_EQ(FaceColumn(), -1);
}

// Holding punch opens the flower over 600 ms and swells the glow; letting go closes it at the same
// speed; the trail (726) runs while walking.
TEST_F(BlinkFaceRenderObjectTest, BloomOpensWhilePunchingAndTrailsWhileWalking)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kBloom, 0, 0});
    SurfaceAnim* bloom = LoadItemSheet("game/particles_large2.hxtex");
    const auto flower = [&] {
        for (const ItemDrawRow& row : DrawsOf(bloom))
            if (row.cellY == 7)
                return row.cellX;
        return -1;
    };
    Walk(0.0f);
    Frame();
    EXPECT_EQ(flower(), 1);
    HoldPunch(true);
    std::vector<int32_t> opening;
    for (int frame = 0; frame < 4; ++frame) {
        Frame(200);
        opening.push_back(flower());
    }
    EXPECT_EQ(opening, (std::vector<int32_t>{2, 3, 4, 4}));
    EXPECT_GT(d.m_bloomAuraValue2, 0);
    HoldPunch(false);
    for (int frame = 0; frame < 100 && d.m_animState == kAnimPunch; ++frame)
        Frame(16);
    for (int frame = 0; frame < 5; ++frame)
        Frame(200);
    EXPECT_EQ(flower(), 1);
    EXPECT_EQ(d.m_bloomAuraValue1, 0);
    Walk(60.0f);
    Frame();
    EXPECT_EQ(RunningEmitters(726).size(), 1u);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(726).empty());
}

// Five seconds of standing start the dance and the drumming: the stick arm's angles 225, 270, 345,
// 270 every 100 ms and a hit spark on beat 2 only; walking resets the idle clock.
TEST_F(BlinkFaceRenderObjectTest, DrumStartsAfterFiveIdleSeconds)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kDrum, 0, 0, 0});
    Walk(0.0f);
    Frame();
    Frame(4900);
    EXPECT_EQ(d.m_instrumentAnimActive, 0);
    // The frame that passes 5 s counts it; the next one drums.
    Frame(200);
    EXPECT_EQ(d.m_instrumentAnimActive, 0);
    Frame();
    EXPECT_EQ(d.m_instrumentAnimActive, 1);
    EXPECT_EQ(d.m_animState, kAnimDance);
    std::set<float> angles;
    int sparks = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Frame(100);
        angles.insert(d.m_backArmAngle);
        const std::vector<ItemDrawRow> hits = DrawsOf("game/particles2.hxtex");
        EXPECT_EQ(!hits.empty(), d.m_performBeat == 2);
        sparks += hits.empty() ? 0 : 1;
    }
    EXPECT_EQ(angles, (std::set<float>{225.0f, 270.0f, 345.0f}));
    EXPECT_EQ(sparks, 2);
    Walk(60.0f);
    Frame();
    EXPECT_EQ(d.m_instrumentCounter, 0u);
}

// The bow shoots its one-shot emitter (648) at the target on the first frame of aiming and every
// 0.25 s after; another punch effect shoots nothing.
TEST_F(BlinkFaceRenderObjectTest, BowShootsEveryQuarterSecondWhileDrawn)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kBow, 0, 0, 0});
    Frame();
    HoldPunch(true);
    Frame();
    EXPECT_TRUE(RunningEmitters(648).empty());
    d.m_punchEffectId = 111;
    int shots = 0;
    for (int frame = 0; frame < 10; ++frame) {
        const size_t before = RunningEmitters(648).size();
        Update(100);
        if (RunningEmitters(648).size() > before) {
            ++shots;
            EXPECT_EQ(RunningEmitters(648).back()->m_vars.m_targetPos, d.m_targetPos);
        }
        Draw();
    }
    // The first frame, then every fourth frame of 100 ms (the timer passes 0.25 s at 0.3 s).
    EXPECT_EQ(shots, 3);
}

// In use (punching with argument 196) the beam stretches from the hand to the target with a pulsing
// lens, upside down toward a target on the left; released, the beam fades over 500 ms without the
// lens.
TEST_F(BlinkFaceRenderObjectTest, MagnifierBeamFadesAfterUse)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kMagnifier, 0, 0, 0});
    SurfaceAnim* sheet = LoadItemSheet("game/particles7.hxtex");
    d.m_punchEffectArg = 196;
    HoldPunch(true);
    Frame();
    Frame();
    std::vector<ItemDrawRow> drawn = DrawsOf(sheet);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].cellX == 14 || drawn[0].cellX == 15);
    EXPECT_EQ(drawn[0].color & 0xFF, 255u);
    EXPECT_FALSE(drawn[0].flipY) << "aimed to the right";
    EXPECT_EQ(drawn[1].cellX, 10);
    // Aimed to the left of the hand the turned beam is drawn upside down, its lit side up.
    const CL_Vec2<float> right = d.m_targetPos;
    d.m_targetPos = d.m_pos - CL_Vec2<float>{64.0f, 16.0f};
    Draw();
    EXPECT_TRUE(DrawsOf(sheet).at(0).flipY) << "aimed to the left";
    d.m_targetPos = right;
    HoldPunch(false);
    for (int frame = 0; frame < 100 && d.m_animState == kAnimPunch; ++frame)
        Frame(16);
    Frame(250);
    drawn = DrawsOf(sheet);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_LT(drawn[0].color & 0xFF, 200u);
    Frame(300);
    EXPECT_EQ(DrawsOf(sheet).at(0).color & 0xFF, 0u);
}

// One landing puff (535) per jump, crumbs (534) while walking.
TEST_F(BlinkFaceRenderObjectTest, BurgerPuffsOnLandingAndCrumbsWhileWalking)
{
    AvatarRenderData& d = Wear({0, kBurger, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    d.m_jumpSeen = 0;
    Update();
    EXPECT_EQ(RunningEmitters(535).size(), 1u);
    EXPECT_EQ(d.m_jumpSeen, 1);
    Draw();
    Update();
    EXPECT_EQ(RunningEmitters(535).size(), 1u);
    Walk(80.0f);
    int crumbs = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const size_t before = RunningEmitters(534).size();
        Update();
        crumbs += RunningEmitters(534).size() > before ? 1 : 0;
        Draw();
    }
    EXPECT_GT(crumbs, 5);
    EXPECT_LT(crumbs, 45);
}

}  // namespace
