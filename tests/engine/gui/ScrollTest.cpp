// Scrolling through the application's input path on the test's own clocks: the scroll position, its
// limits and progress, momentum and friction frame by frame, the wheel, swipes that claim the
// finger from a button in the list, direct scrolling, finger tracking and thumb drags; the scroll
// area entity (its parts, following its parent, the clip entity) and the limits from the content's
// size.
#include "engine/gui/Scroll.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/ScrollComponent.h"

#include "engine/core/EngineColor.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint32_t kWheelNotch = 120;

class ScrollTest : public GuiTest {
protected:
    // A 100 x 60 view at (20, 10); the bar caps are 6 wide and 4 high (8 wide on the horizontal split).
    ScrollTest()
    {
        WriteImage("interface/scroll_bar_caps.hxtex", 6, 8, Solid({255, 255, 255, 255}));
        ScrollParams params;
        params.pos = {20.0f, 10.0f};
        params.size = {100.0f, 60.0f};
        m_scroll = new Scroll(&params);
        Root()->AddEntity(m_scroll);
        m_logic = m_scroll->GetScrollComponent();
    }

    void SetBounds(const CL_Rect<float>& bounds) { m_logic->GetVar("boundsRect")->SetRect(bounds); }
    CL_Vec2<float> Pos() const { return m_logic->GetScrollPosition(); }
    CL_Vec2<float> Progress() { return GetScrollProgressEntity(m_scroll); }
    void Set(const char* name, uint32_t value) { m_logic->GetVar(name)->SetUint32(value); }

    // One application update 20 ms after the last on both clocks: a frame factor of exactly 1.
    void Frame()
    {
        m_system.Clock().AdvanceMs(20);
        AdvanceMs(20);
        m_app->Update();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Wheel(float x, float y, int32_t delta) { Input(MESSAGE_TYPE_GUI_MOUSEWHEEL, x, y, static_cast<uint32_t>(delta)); }

    Scroll* m_scroll;
    ScrollComponent* m_logic;
};

TEST_F(ScrollTest, PositionStaysInItsBoundsAndIsPublishedAsProgress)
{
    // New: no progress written, no limits, nothing moves.
    EXPECT_EQ(m_logic->GetVar("progress2d")->GetType(), kVariantUnset);
    EXPECT_EQ(m_scroll->GetBoundsRect(), CL_Rect<float>());

    SetBounds({-100.0f, -300.0f, 0.0f, 0.0f});
    SetScrollProgressEntity(m_scroll, {0.0f, 0.5f});
    EXPECT_EQ(Pos(), CL_Vec2<float>(0.0f, -150.0f));
    EXPECT_EQ(Progress(), CL_Vec2<float>(0.0f, 0.5f));
    SetScrollProgressEntity(m_scroll, {1.0f, 1.0f});
    EXPECT_EQ(Pos(), CL_Vec2<float>(-100.0f, -300.0f));
    // Every child of the area follows: the content and the bars.
    for (Entity* child : m_scroll->GetChildren())
        EXPECT_EQ(GetPos2DEntity(child), CL_Vec2<float>(-100.0f, -300.0f)) << child->GetName();

    // A zero step changes and writes nothing unless forced.
    int writes = 0;
    VariantSignalConnect(*m_logic->GetVar("progress2d")->GetChangedSignal(), [&](Variant*) { ++writes; });
    m_logic->ScrollBy({0.0f, 0.0f}, false);
    EXPECT_EQ(writes, 0);
    m_logic->ScrollBy({0.0f, 0.0f}, true);
    EXPECT_EQ(writes, 1);

    struct Case {
        CL_Rect<float> bounds;
        CL_Vec2<float> step;
        CL_Vec2<float> pos;
        CL_Vec2<float> progress;
        CL_Rect<float> boundsAfter;
    };
    const Case cases[] = {
        // Content shorter than the view: the top is brought down to the bottom, quietly.
        {{0.0f, 300.0f, 0.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        // Left above right: the low bound wins.
        {{50.0f, 0.0f, 0.0f, 0.0f}, {-10.0f, 0.0f}, {50.0f, 0.0f}, {1.0f, 0.0f}, {50.0f, 0.0f, 0.0f, 0.0f}},
        // Zero-size limits give progress 0.
        {{0.0f, 0.0f, 0.0f, 0.0f}, {30.0f, -30.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {{-200.0f, -100.0f, 0.0f, 0.0f}, {-50.0f, -400.0f}, {-50.0f, -100.0f}, {0.25f, 1.0f}, {-200.0f, -100.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SetScrollProgressEntity(m_scroll, {0.0f, 0.0f});
        SetBounds(c.bounds);
        SetScrollProgressEntity(m_scroll, {0.0f, 0.0f});
        int announced = 0;
        VariantSignalConnect(*m_logic->GetVar("boundsRect")->GetChangedSignal(), [&](Variant*) { ++announced; });
        m_logic->ScrollBy(c.step, false);
        EXPECT_EQ(Pos(), c.pos);
        EXPECT_EQ(Progress(), c.progress);
        EXPECT_EQ(m_scroll->GetBoundsRect(), c.boundsAfter);
        EXPECT_EQ(announced, 0);
        m_logic->GetVar("boundsRect")->Reset();
    }
}

TEST_F(ScrollTest, MomentumDecaysByFrictionFrameByFrame)
{
    SetBounds({0.0f, -300.0f, 0.0f, 0.0f});
    SetScrollProgressEntity(m_scroll, {0.0f, 0.5f});
    Press(50.0f, 30.0f);
    Move(50.0f, 40.0f);
    Release(50.0f, 40.0f);
    // The step of 10 gave a velocity of 0.15 x 10, nothing has moved yet.
    EXPECT_EQ(Pos().y, -150.0f);
    Frame();
    EXPECT_NEAR(Pos().y, -148.5f, 1e-4);
    Frame();
    EXPECT_NEAR(Pos().y, -148.5f + 1.35f, 1e-4);
    // In all, velocity / friction.
    Frames(400);
    EXPECT_NEAR(Pos().y, -135.0f, 1e-3);
    const float rest = Pos().y;
    Frames(5);
    EXPECT_EQ(Pos().y, rest);

    // One wheel notch forward adds 10: 100 units towards the start; any negative delta goes back.
    Wheel(50.0f, 30.0f, static_cast<int32_t>(kWheelNotch));
    Frames(400);
    EXPECT_NEAR(Pos().y, -35.0f, 1e-2);
    for (const int32_t delta : {-120, -1}) {
        const float before = Pos().y;
        Wheel(50.0f, 30.0f, delta);
        Frames(400);
        EXPECT_NEAR(Pos().y, before - 100.0f, 1e-2) << delta;
    }
    const float before = Pos().y;
    Wheel(50.0f, 30.0f, 0);
    Frames(10);
    EXPECT_EQ(Pos().y, before);
}

TEST_F(ScrollTest, WheelCountsOnlyOverTheViewAndIsMarkedAsTaken)
{
    SetBounds({0.0f, -300.0f, 0.0f, 0.0f});
    Wheel(150.0f, 30.0f, -120);
    Frames(50);
    EXPECT_EQ(Pos().y, 0.0f);
    EXPECT_FALSE(m_app->IsMouseHandled(0));
    Wheel(50.0f, 30.0f, -120);
    EXPECT_TRUE(m_app->IsMouseHandled(0));
    EXPECT_EQ(m_app->GetMouseInputTrackInfo(0)->m_pEntityThatHandledIt, m_scroll);
    Frames(50);
    EXPECT_LT(Pos().y, -90.0f);
}

TEST_F(ScrollTest, SwipeClaimsTheFingerFromAButtonInTheList)
{
    SetBounds({0.0f, -300.0f, 0.0f, 0.0f});
    Entity* button = CreateTextButtonEntity(m_scroll->GetScrollChild(), "item", 0.0f, 0.0f, "item");
    SetSize2DEntity(button, {100.0f, 60.0f});
    SetButtonStyleEntity(button, 0);
    auto clicks = Listen(button->GetFunction("OnButtonSelected"));
    const auto drag = [&](float from, float to) {
        Press(50.0f, from);
        Move(50.0f, to);
        Release(50.0f, to);
        Wait(1);
    };

    // 26 claims (the content has not moved: time stands still).
    drag(30.0f, 56.0f);
    EXPECT_TRUE(clicks->calls.empty());
    EXPECT_EQ(m_app->GetTouch(0)->GetEntityThatHandledIt(), m_scroll);

    // 24 does not claim; the travel stays across touches, so 24 more in the same direction does.
    drag(14.0f, 38.0f);
    EXPECT_EQ(clicks->calls.size(), 1u);
    drag(40.0f, 64.0f);
    EXPECT_EQ(clicks->calls.size(), 1u);
    EXPECT_EQ(Pos(), CL_Vec2<float>(0.0f, 0.0f));
}

TEST_F(ScrollTest, DirectStyleFollowsEachStepAndCanWaitForASwipe)
{
    SetBounds({0.0f, -300.0f, 0.0f, 0.0f});
    SetScrollProgressEntity(m_scroll, {0.0f, 0.5f});
    Set("scrollStyle", 1);
    Press(50.0f, 30.0f);
    Move(50.0f, 20.0f);
    EXPECT_EQ(Pos().y, -160.0f);
    // No momentum: the wheel's velocity waits for the next step.
    Wheel(50.0f, 30.0f, 120);
    Frames(20);
    EXPECT_EQ(Pos().y, -160.0f);
    Move(50.0f, 15.0f);
    EXPECT_EQ(Pos().y, -155.0f);
    Release(50.0f, 15.0f);

    // Waiting for a swipe that can never be seen holds the content; with a distance it does not.
    Set("dontScrollUntilSwipeDetected", 1);
    m_logic->GetVar("swipeDetectDistance")->SetFloat(0.0f);
    Press(50.0f, 30.0f);
    Move(50.0f, 50.0f);
    EXPECT_EQ(Pos().y, -155.0f);
    Release(50.0f, 50.0f);
    m_logic->GetVar("swipeDetectDistance")->SetFloat(25.0f);
    Press(50.0f, 30.0f);
    Move(50.0f, 35.0f);
    EXPECT_EQ(Pos().y, -130.0f);
    Release(50.0f, 35.0f);
}

TEST_F(ScrollTest, MomentumWaitsForTheSwipeWhileAFingerIsDown)
{
    SetBounds({0.0f, -300.0f, 0.0f, 0.0f});
    SetScrollProgressEntity(m_scroll, {0.0f, 0.5f});
    Set("dontScrollUntilSwipeDetected", 1);
    Press(50.0f, 30.0f);
    Move(50.0f, 40.0f);
    Frames(10);
    EXPECT_EQ(Pos().y, -150.0f);
    Release(50.0f, 40.0f);
    Frames(400);
    EXPECT_NEAR(Pos().y, -135.0f, 1e-3);
}

TEST_F(ScrollTest, FingerTrackingFollowsOneFingerAtATime)
{
    SetBounds({0.0f, -300.0f, 0.0f, 0.0f});
    SetScrollProgressEntity(m_scroll, {0.0f, 0.5f});
    Set("scrollStyle", 1);
    Set("fingerTracking", 1);
    Press(50.0f, 30.0f, 0);
    Move(50.0f, 35.0f, 0);
    EXPECT_EQ(Pos().y, -145.0f);
    Press(60.0f, 30.0f, 1);
    Move(60.0f, 50.0f, 1);
    EXPECT_EQ(Pos().y, -145.0f);
    Release(50.0f, 35.0f, 0);
    Release(60.0f, 50.0f, 1);

    // Eating all input claims the finger at once.
    Set("eatAllInput", 1);
    Press(50.0f, 30.0f, 0);
    EXPECT_EQ(m_app->GetTouch(0)->GetEntityThatHandledIt(), m_scroll);
    EXPECT_EQ(m_app->GetTouch(0)->GetEntityThatPreHandledIt(), m_scroll);
    Release(50.0f, 30.0f, 0);
    EXPECT_FALSE(m_app->GetTouch(0)->WasPreHandled());

    // Destroying the component while it holds a finger lets the finger go.
    Press(50.0f, 30.0f, 2);
    EXPECT_TRUE(m_app->GetTouch(2)->WasHandled());
    m_scroll->RemoveComponentByName("Scroll");
    EXPECT_FALSE(m_app->GetTouch(2)->WasHandled());
}

TEST_F(ScrollTest, ThumbDragMovesTheContentThroughItsRangeOverTheFreeTrack)
{
    SetBounds({0.0f, -120.0f, 0.0f, 0.0f});
    RunFrame();
    ScrollBar* bar = m_scroll->GetVerticalBar();
    // View 60, content 180: a thumb of 20 plus a cap's height at each end, at the view's right edge.
    EXPECT_EQ(bar->GetVar("clipRect")->GetRect(), CL_Rect<float>(120.0f, 6.0f, 126.0f, 34.0f));
    EXPECT_EQ(bar->GetBarSize(), CL_Vec2<float>(6.0f, 28.0f));

    Press(122.0f, 15.0f);
    // The free track is 60 - 28: 20 pixels of it are 20/32 of the range.
    Move(122.0f, 35.0f);
    EXPECT_NEAR(Pos().y, -75.0f, 1e-4);
    Move(122.0f, 27.0f);
    EXPECT_NEAR(Pos().y, -45.0f, 1e-4);
    // Past the free track the content stops at its end.
    Move(122.0f, 69.0f);
    EXPECT_EQ(Pos().y, -120.0f);
    Release(122.0f, 69.0f);
    // Released: moves drag the content again, not the thumb.
    Press(60.0f, 30.0f);
    Move(60.0f, 31.0f);
    EXPECT_EQ(Pos().y, -120.0f);
    Release(60.0f, 31.0f);

    // A press beside the thumb is not a thumb drag.
    SetScrollProgressEntity(m_scroll, {0.0f, 0.0f});
    RunFrame();
    Press(122.0f, 60.0f);
    Move(122.0f, 65.0f);
    EXPECT_EQ(Pos().y, 0.0f);
    Release(122.0f, 65.0f);
}

TEST_F(ScrollTest, FakeScrollMovesByTheStepAtOnce)
{
    SetBounds({0.0f, -300.0f, 0.0f, 0.0f});
    VariantList fake = VariantListFromTwo(VariantFromVector2({0.0f, 100.0f}), VariantFromVector2({0.0f, 60.0f}));
    m_scroll->GetFunction("OnFakeScrollToEntity")->Call(&fake);
    EXPECT_EQ(Pos().y, -40.0f);
}

TEST_F(ScrollTest, AreaIsBuiltFromItsPartsAndCanFollowItsParent)
{
    EXPECT_EQ(m_scroll->GetName(), "scroll");
    EXPECT_EQ(m_scroll->GetVar("color")->GetUint32(), 0xFFE1A4FFu);
    EXPECT_NE(m_scroll->GetComponentByName("FilterInput"), nullptr);
    EXPECT_NE(m_scroll->GetComponentByName("TouchHandler"), nullptr);
    EXPECT_NE(m_scroll->GetComponentByName("RenderScissor"), nullptr);
    ASSERT_EQ(m_scroll->GetChildren().size(), 3u);
    EXPECT_EQ(m_scroll->GetChildren()[0]->GetName(), "scroll_child");
    EXPECT_EQ(m_scroll->GetChildren()[1]->GetName(), "ScrollBar");
    EXPECT_EQ(m_scroll->GetChildren()[2]->GetName(), "HorizontalScrollBar");
    EXPECT_EQ(m_scroll->GetShared()->GetVarIfExists("useScrollWidth"), nullptr);

    Entity* panel = Root()->AddEntity(new Entity("panel"));
    SetPos2DEntity(panel, {10.0f, 20.0f});
    SetSize2DEntity(panel, {300.0f, 200.0f});
    Entity* clipped = Root()->AddEntity(new Entity("clipped"));
    ScrollParams params;
    params.followParent = true;
    params.clipEntity = clipped;
    params.useScrollWidth = true;
    params.fingerTracking = true;
    auto* follower = new Scroll("ChatTextScroll", &params);
    panel->AddEntity(follower);
    EXPECT_EQ(GetPos2DEntity(follower), CL_Vec2<float>(10.0f, 28.0f));
    EXPECT_EQ(GetSize2DEntity(follower), CL_Vec2<float>(300.0f, 184.0f));
    SetSize2DEntity(panel, {300.0f, 100.0f});
    EXPECT_EQ(GetSize2DEntity(follower), CL_Vec2<float>(300.0f, 84.0f));
    EXPECT_NE(clipped->GetComponentByName("RenderScissor"), nullptr);
    EXPECT_EQ(follower->GetComponentByName("RenderScissor"), nullptr);
    EXPECT_EQ(follower->GetVar("useScrollWidth")->GetUint32(), 1u);
    EXPECT_EQ(follower->GetScrollComponent()->GetVar("fingerTracking")->GetUint32(), 1u);
}

TEST_F(ScrollTest, LimitsFollowTheContentsSize)
{
    struct Case {
        CL_Vec2<float> view;
        CL_Vec2<float> content;
        CL_Rect<float> bounds;
    };
    const Case cases[] = {
        {{200.0f, 400.0f}, {300.0f, 500.0f}, {-100.0f, -100.0f, 0.0f, 0.0f}},
        {{200.0f, 400.0f}, {100.0f, 100.0f}, {0.0f, 300.0f, 0.0f, 0.0f}},
    };
    Entity* item = CreateRectEntity(m_scroll->GetScrollChild(), CL_Vec2<float>(0.0f, 0.0f), CL_Vec2<float>(1.0f, 1.0f), 0);
    for (const Case& c : cases) {
        SetSize2DEntity(m_scroll, c.view);
        SetSize2DEntity(item, c.content);
        VariantList area = VariantListFromOne(VariantFromEntity(Root()));
        ResizeScrollBounds(&area);
        EXPECT_EQ(m_scroll->GetBoundsRect(), c.bounds);
    }
    VariantList nothing;
    ResizeScrollBounds(&nothing);
    EXPECT_TRUE(Logged("ERROR: This is sort of hardcoded to need the entity sent in to have an entity named scroll.."));
    m_scroll->GetScrollChild()->SetName("content");
    VariantList area = VariantListFromOne(VariantFromEntity(m_scroll));
    ResizeScrollBounds(&area);
    EXPECT_TRUE(Logged("ERROR: huh"));
}

}  // namespace
