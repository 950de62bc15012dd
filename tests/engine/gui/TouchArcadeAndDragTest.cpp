// The arcade touch handler (one finger each, claims, slides on and off, giving a finger up, pinches)
// and the drag handle (relative steps turned as asked, taps, a shifted start), through the
// application's input path.
#include "engine/gui/TouchDragComponent.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"

#include "engine/gui/EntityAccessors.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

class ArcadeTest : public GuiTest {
protected:
    Entity* Control(const std::string& name, CL_Vec2<float> pos, CL_Vec2<float> size)
    {
        Entity* entity = Root()->AddEntity(new Entity(name));
        SetPos2DEntity(entity, pos);
        SetSize2DEntity(entity, size);
        entity->AddComponent(CreateTouchHandlerArcadeComponent());
        SetTouchPaddingEntity(entity, {0.0f, 0.0f, 0.0f, 0.0f});
        for (const char* function : {"OnTouchStart", "OnOverStart", "OnOverMove", "OnOverEnd", "OnTouchEnd", "OnPinchStart",
                                     "OnPinchMod", "OnPinchEnd"}) {
            entity->GetFunction(function)->sig_function.connect([this, name, function](VariantList* list) {
                std::string event = name + "." + function;
                if (list && list->Get(3).GetType() == kVariantUint32)
                    event += list->Get(3).GetUint32() ? "+" : "-";
                m_events.push_back(event);
                if (std::string(function) == "OnPinchMod")
                    m_pinch.push_back(list->Get(0).GetFloat());
            });
        }
        return entity;
    }
    static EntityComponent* Arcade(Entity* entity) { return entity->GetComponentByName("TouchHandlerArcade"); }
    Events Take() { return std::exchange(m_events, {}); }

    Events m_events;
    std::vector<float> m_pinch;
};

TEST_F(ArcadeTest, ClaimedFingerStaysWithItsControlUntilItSlidesOff)
{
    Entity* left = Control("left", {10.0f, 20.0f}, {40.0f, 40.0f});
    Control("right", {60.0f, 20.0f}, {40.0f, 40.0f});
    Press(20.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"left.OnTouchStart+", "left.OnOverStart+"}));
    EXPECT_EQ(m_app->GetTouch(0)->GetEntityThatHandledIt(), left);
    Move(30.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"left.OnOverMove+"}));
    // Onto the right control: the left one lets go; the right one picks the finger up at the next
    // move, as it is asked before the left one.
    Move(70.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"left.OnOverEnd-"}));
    EXPECT_FALSE(m_app->GetTouch(0)->WasHandled());
    Move(75.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"right.OnTouchStart+", "right.OnOverStart+"}));
    Release(75.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"right.OnOverEnd+", "right.OnTouchEnd+"}));
    EXPECT_FALSE(m_app->GetTouch(0)->WasHandled());

    // Without slide-ons a finger from outside counts only once pressed again.
    Arcade(left)->GetVar("allowSlideOns")->SetUint32(0);
    Press(5.0f, 100.0f);
    Move(20.0f, 30.0f);
    EXPECT_TRUE(Take().empty());
    Release(20.0f, 30.0f);
    Press(20.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"left.OnTouchStart+", "left.OnOverStart+"}));

    // Disabled while held: the release is still answered.
    Arcade(left)->GetVar("disabled")->SetUint32(1);
    Move(25.0f, 30.0f);
    Release(25.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"left.OnOverEnd+", "left.OnTouchEnd+"}));
    Press(20.0f, 30.0f);
    EXPECT_TRUE(Take().empty());
    Release(20.0f, 30.0f);

    // The wheel and keys are not touches.
    Arcade(left)->GetVar("disabled")->SetUint32(0);
    Input(MESSAGE_TYPE_GUI_MOUSEWHEEL, 20.0f, 30.0f, 120);
    Key('a');
    EXPECT_TRUE(Take().empty());
}

TEST_F(ArcadeTest, ControlThatDoesNotClaimGivesItsFingerUpToAClaimer)
{
    Entity* control = Control("pad", {10.0f, 20.0f}, {40.0f, 40.0f});
    Arcade(control)->GetVar("dontClaimOwnerShip")->SetUint32(1);
    Press(20.0f, 30.0f);
    EXPECT_FALSE(m_app->GetTouch(0)->WasHandled());
    Take();
    Entity* scroll = Root()->AddEntity(new Entity("scroll"));
    m_app->GetTouch(0)->SetPreHandled(true, scroll);
    Move(25.0f, 30.0f);
    EXPECT_EQ(Take(), (Events{"pad.OnOverEnd-"}));
    Release(25.0f, 30.0f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ArcadeTest, SecondFingerPinchesOnceTheDistanceChangesEnough)
{
    Entity* area = Control("area", {0.0f, 0.0f}, {200.0f, 120.0f});
    Press(20.0f, 30.0f, 0);
    Press(100.0f, 60.0f, 1);
    Take();
    const float diagonal = std::hypot(200.0f, 120.0f);
    const float start = std::hypot(80.0f, 30.0f);
    // Small steps add up until 5 % of the diagonal.
    Move(105.0f, 60.0f, 1);
    EXPECT_TRUE(Take().empty());
    Move(115.0f, 60.0f, 1);
    EXPECT_EQ(Take(), (Events{"area.OnPinchStart", "area.OnPinchMod"}));
    ASSERT_EQ(m_pinch.size(), 1u);
    EXPECT_NEAR(m_pinch[0], (std::hypot(95.0f, 30.0f) - start) / diagonal, 1e-5);
    Move(116.0f, 60.0f, 1);
    EXPECT_EQ(Take(), (Events{"area.OnPinchMod"}));
    // The first finger alone moves the touch, not the pinch.
    Move(21.0f, 30.0f, 0);
    EXPECT_EQ(Take(), (Events{"area.OnOverMove+"}));
    // A third finger is one too many, wherever it is.
    Press(150.0f, 100.0f, 2);
    EXPECT_TRUE(Logged("Ignoring finger, already tracking two"));
    Release(150.0f, 100.0f, 2);
    Take();
    Release(116.0f, 60.0f, 1);
    EXPECT_EQ(Take(), (Events{"area.OnPinchEnd"}));
    Release(21.0f, 30.0f, 0);
    EXPECT_EQ(Take(), (Events{"area.OnOverEnd+", "area.OnTouchEnd+"}));

    // The component's end lets go of a claimed finger.
    Press(20.0f, 30.0f, 3);
    EXPECT_TRUE(m_app->GetTouch(3)->WasHandled());
    area->RemoveComponentByName("TouchHandlerArcade");
    EXPECT_FALSE(m_app->GetTouch(3)->WasHandled());
}

class DragTest : public GuiTest {
protected:
    // A 40 x 20 handle at (10, 10).
    DragTest() : m_handle(Root()->AddEntity(new Entity("handle")))
    {
        SetPos2DEntity(m_handle, {10.0f, 10.0f});
        SetSize2DEntity(m_handle, {40.0f, 20.0f});
        m_drag = m_handle->AddComponent(MakeTouchDragComponent());
        m_steps = Listen(m_drag->GetFunction("OnTouchDragUpdate"));
        m_taps = Listen(m_drag->GetFunction("OnTapToggleUpdate"));
        m_overStarts = Listen(m_handle->GetFunction("OnOverStart"));
        m_overEnds = Listen(m_handle->GetFunction("OnOverEnd"));
    }
    CL_Vec2<float> LastStep() const { return m_steps->calls.back().Get(1).GetVector2(); }

    Entity* m_handle;
    TouchDragComponent* m_drag;
    std::shared_ptr<CallLog> m_steps;
    std::shared_ptr<CallLog> m_taps;
    std::shared_ptr<CallLog> m_overStarts;
    std::shared_ptr<CallLog> m_overEnds;
};

TEST_F(DragTest, StepsAreTurnedAsAsked)
{
    struct Case {
        uint32_t swap;
        uint32_t reverseX;
        uint32_t reverseY;
        CL_Vec2<float> step;
    };
    const Case cases[] = {
        {0, 0, 0, {10.0f, 4.0f}},
        {1, 0, 0, {4.0f, 10.0f}},
        {1, 1, 0, {-4.0f, 10.0f}},
        {0, 0, 1, {10.0f, -4.0f}},
    };
    for (const Case& c : cases) {
        m_drag->GetVar("swapXAndY")->SetUint32(c.swap);
        m_drag->GetVar("reverseX")->SetUint32(c.reverseX);
        m_drag->GetVar("reverseY")->SetUint32(c.reverseY);
        Press(20.0f, 15.0f);
        Move(30.0f, 19.0f);
        EXPECT_EQ(LastStep(), c.step);
        EXPECT_EQ(m_steps->calls.back().Get(0).GetComponent(), m_drag);
        Release(30.0f, 19.0f);
    }
    EXPECT_EQ(m_overStarts->calls.size(), 4u);
    EXPECT_EQ(m_overEnds->calls.size(), 4u);
    EXPECT_EQ(m_overEnds->calls.back().Get(1).GetEntity(), m_handle);
}

TEST_F(DragTest, OneFingerAtATimeFromItsLastReport)
{
    Press(20.0f, 15.0f, 0);
    EXPECT_TRUE(m_app->GetTouch(0)->WasHandled());
    Press(25.0f, 15.0f, 1);
    Move(45.0f, 25.0f, 1);
    EXPECT_TRUE(m_steps->calls.empty());
    EXPECT_EQ(m_overStarts->calls.size(), 1u);

    // The owner moved the panel: the next step counts from the shifted point.
    m_drag->ShiftLastPos({0.0, -20.0});
    Move(20.0f, 18.0f, 0);
    EXPECT_EQ(LastStep(), CL_Vec2<float>(0.0f, 23.0f));

    // Switched off: the next move ends the drag, presses start none.
    m_drag->GetVar("disabled")->SetUint32(1);
    Move(22.0f, 18.0f, 0);
    EXPECT_EQ(m_overEnds->calls.size(), 1u);
    EXPECT_EQ(m_steps->calls.size(), 1u);
    Release(22.0f, 18.0f, 0);
    Release(45.0f, 25.0f, 1);
    Press(20.0f, 15.0f, 0);
    EXPECT_EQ(m_overStarts->calls.size(), 1u);
    Release(20.0f, 15.0f, 0);

    // Without padding a press just outside the rectangle starts nothing.
    m_drag->GetVar("disabled")->SetUint32(0);
    Press(9.5f, 15.0f, 0);
    Press(20.0f, 30.5f, 1);
    EXPECT_EQ(m_overStarts->calls.size(), 1u);
}

TEST_F(DragTest, QuickReleaseIsATapWhenTapsAreOn)
{
    m_drag->tapToggleEnabled = true;
    Press(20.0f, 15.0f);
    AdvanceMs(149);
    Release(23.0f, 17.0f);
    ASSERT_EQ(m_taps->calls.size(), 1u);
    EXPECT_EQ(m_taps->calls[0].Get(1).GetVector2(), CL_Vec2<float>(3.0f, 2.0f));
    EXPECT_EQ(m_overEnds->calls.size(), 1u);

    Press(20.0f, 15.0f);
    AdvanceMs(150);
    Release(20.0f, 15.0f);
    EXPECT_EQ(m_taps->calls.size(), 1u);

    m_drag->tapToggleEnabled = false;
    Press(20.0f, 15.0f);
    Release(20.0f, 15.0f);
    EXPECT_EQ(m_taps->calls.size(), 1u);
}

}  // namespace
