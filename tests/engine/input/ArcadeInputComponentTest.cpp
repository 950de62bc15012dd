// The arcade input component: held directions with their automatic release, trackball motion in
// both modes, key bindings with modifiers, echo and the input message, toggling and rebinding, and
// the two output routes.
#include "engine/core/VariantList.h"
#include "engine/input/KeyTranslation.h"
#include "tests/engine/input/ArcadeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using A = ArcadeInputComponent;

// Raises the application's motion signal the way a trackball would: a message number in slot 0 and
// the motion as a vector in slot 1. The tests below read positive x as right and positive y as
// down.
void Trackball(BaseApp* app, float x, float y)
{
    VariantList list;
    list.Get(0).SetInt32(5);
    list.Get(1).SetVector3({x, y, 0.0f});
    app->MotionVectorSignal(&list);
}

}  // namespace

TEST_F(ArcadeTest, AHeldDirectionSendsOnceAndLetsGoAMinuteAfterItsLastPress)
{
    // The first press sends an event; the second, 30 s later, finds the direction held and only
    // extends the hold, so one event is expected for both.
    m_arcade->SetDirectionKey(A::kUp, true, true);
    PassTime(30000);
    m_arcade->SetDirectionKey(A::kUp, true, true);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyUp, 1}}));
    // Letting go of a direction that is not held sends nothing.
    m_arcade->SetDirectionKey(A::kDown, false, true);
    EXPECT_TRUE(TakeEvents().empty());

    // Renewed after 30 s, the hold now ends 60 s after the first press's end: 120 s in all.
    PassTime(89000);
    bool left, right, up, down;
    // At 119 s the key is still down. Counted from the second press the hold would have ended at
    // 90 s, and the release would show up in the events checked below.
    EXPECT_TRUE(m_arcade->GetDirectionStates(left, right, up, down));
    EXPECT_TRUE(up);
    EXPECT_TRUE(TakeEvents().empty());
    PassTime(1200);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyUp, 0}}));
    EXPECT_FALSE(m_arcade->GetDirectionStates(left, right, up, down));

    // The false keeps this press silent, but the direction is held all the same: ReleaseAllKeys
    // sends a release for left too, ahead of the one for right.
    m_arcade->SetDirectionKey(A::kLeft, true, false);
    m_arcade->SetDirectionKey(A::kRight, true, true);
    m_arcade->ReleaseAllKeys(true);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyRight, 1}, {kEngineKeyLeft, 0}, {kEngineKeyRight, 0}}));
}

TEST_F(ArcadeTest, TrackballMotionPressesBrieflyOrTapsOncePerWholeStep)
{
    Trackball(m_app, -0.2f, 0.0f);
    // In the starting mode a motion as small as 0.2 presses the direction at once, and 100 ms
    // without more motion releases it. Both axes can be held together.
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyLeft, 1}}));
    Trackball(m_app, 0.0f, 0.3f);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyDown, 1}}));
    PassTime(100);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyLeft, 0}, {kEngineKeyDown, 0}}));
    Trackball(m_app, 0.5f, 0.0f);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyRight, 1}}));
    PassTime(100);
    TakeEvents();

    m_arcade->GetVar("trackball_mode")->SetUint32(1);
    Trackball(m_app, 0.6f, 0.0f);
    EXPECT_TRUE(TakeEvents().empty());
    Trackball(m_app, 0.6f, 0.0f);
    // In mode 1 motion adds up and each whole step gives a press and release together: 0.6 + 0.6 =
    // 1.2 passes 1 and leaves 0.2.
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyRight, 1}, {kEngineKeyRight, 0}}));
    // 0.2 left over: 0.7 more is not yet a step, 0.2 more is.
    Trackball(m_app, 0.7f, 0.0f);
    EXPECT_TRUE(TakeEvents().empty());
    Trackball(m_app, 0.2f, -1.5f);
    // 0.2 + 0.7 + 0.2 = 1.1 makes the step to the right. The 1.5 upward in the same message sends
    // nothing.
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyRight, 1}, {kEngineKeyRight, 0}}));
    // The step to the side cleared the vertical motion; switching the mode on again clears both.
    Trackball(m_app, 0.0f, -0.9f);
    // Writing the same value again still resets the sums. Without that, the two motions of 0.9
    // would reach 1.8 and send a tap before the final 0.2 brings the new sum to 1.1.
    m_arcade->GetVar("trackball_mode")->SetUint32(1);
    Trackball(m_app, 0.0f, -0.9f);
    EXPECT_TRUE(TakeEvents().empty());
    Trackball(m_app, 0.0f, -0.2f);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyUp, 1}, {kEngineKeyUp, 0}}));
}

TEST_F(ArcadeTest, BindingsFireByKeyAndModifiersWithTheirInputMessageAndEcho)
{
    // Arguments are name, key, output code, echo and modifiers. Modifiers of 0 match whatever is
    // held, while 1 needs that modifier, so key 65 can fire both of its bindings in the order they
    // were added.
    m_arcade->AddKeyBinding("any", 65, 900001, false, 0);
    m_arcade->AddKeyBinding("ctrl", 65, 900002, false, 1);
    m_arcade->AddKeyBinding("echo", 66, 900003, true, 0);
    m_arcade->AddKeyBinding("walk", 68, kEngineKeyRight, false, 0);
    std::vector<uint32_t> echoed;
    // Raw keys sent by the test travel on this same signal, hence the filter on the echoed code.
    // The connection is declared after the vector it fills, so it is cut first.
    boost::signals2::scoped_connection echoConnection = m_app->RawKeySignal.connect([&](VariantList* list) {
        if (list->Get(0).GetUint32() == 900003)
            echoed.push_back(list->Get(1).GetUint32());
    });

    struct Case {
        uint32_t key;
        uint32_t state;
        uint32_t modifiers;
        Events events;
        std::vector<uint32_t> inputCodes;
    };
    // State 2 is passed on as a release, 0. Input messages accompany presses alone, and the
    // binding to a direction key sends none.
    const Case cases[] = {
        {65, 1, 0, {{900001, 1}}, {900001}},
        {65, 1, 1, {{900001, 1}, {900002, 1}}, {900001, 900002}},
        {65, 1, 4, {{900001, 1}}, {900001}},
        {65, 2, 1, {{900001, 0}, {900002, 0}}, {}},
        {0, 1, 0, {}, {}},
        {68, 1, 0, {{kEngineKeyRight, 1}}, {}},
        {68, 0, 0, {{kEngineKeyRight, 0}}, {}},
        {66, 1, 0, {{900003, 1}}, {900003}},
        {66, 0, 0, {{900003, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " state " << c.state << " modifiers " << c.modifiers);
        m_inputCodes.clear();
        RawKey(c.key, c.state, c.modifiers);
        EXPECT_EQ(TakeEvents(), c.events);
        EXPECT_EQ(m_inputCodes, c.inputCodes);
    }
    EXPECT_EQ(echoed, (std::vector<uint32_t>{1, 0}));
}

TEST_F(ArcadeTest, ToggleAndUpdateReachBindingsByOutputAndByName)
{
    m_arcade->AddKeyBinding("first", 65, 900001, false, 0);
    m_arcade->AddKeyBinding("second", 66, 900001, false, 0);
    m_arcade->AddKeyBinding("first", 67, 900002, false, 0);

    // Slot 0 is the new on or off state and slot 1 the output code, so one call reaches both
    // bindings that send 900001.
    VariantList toggle = VariantListFromTwo(VariantFromUint32(0), VariantFromUint32(900001));
    m_arcade->GetFunction("ToggleKeyBinding")->Call(&toggle);
    RawKey(65, 1);
    RawKey(66, 1);
    EXPECT_TRUE(TakeEvents().empty());
    toggle.Get(0).SetUint32(1);
    m_arcade->GetFunction("ToggleKeyBinding")->Call(&toggle);
    RawKey(66, 1);
    EXPECT_EQ(TakeEvents(), (Events{{900001, 1}}));

    // Only the first binding of a name is moved; a name nobody has changes nothing.
    VariantList update = VariantListFromTwo(VariantFromString("first"), VariantFromUint32(70));
    m_arcade->GetFunction("UpdateKeyBinding")->Call(&update);
    VariantList unknown = VariantListFromTwo(VariantFromString("third"), VariantFromUint32(71));
    m_arcade->GetFunction("UpdateKeyBinding")->Call(&unknown);
    RawKey(65, 1);
    RawKey(70, 1);
    RawKey(67, 1);
    // Key 65 is silent since its binding moved to 70, while the second "first" still answers to
    // 67.
    EXPECT_EQ(TakeEvents(), (Events{{900001, 1}, {900002, 1}}));
    EXPECT_EQ(m_arcade->GetBindings().size(), 3u);
}

TEST_F(ArcadeTest, AnOutputEntityTakesTheEventsUntilItIsDeleted)
{
    Entity* output = m_app->GetEntityRoot()->AddEntity(new Entity("Output"));
    Events routed;
    output->GetFunction("OnArcadeInput")->sig_function.connect([&](VariantList* list) {
        routed.emplace_back(list->Get(0).GetUint32(), list->Get(1).GetUint32());
    });
    // The target is handed over as an entity inside a variant list; from then on events go to its
    // "OnArcadeInput" function instead of the application's signal.
    VariantList target = VariantListFromOne(VariantFromEntity(output));
    m_arcade->GetFunction("SetOutputEntity")->Call(&target);
    m_arcade->SetDirectionKey(A::kDown, true, true);
    EXPECT_EQ(routed, (Events{{kEngineKeyDown, 1}}));
    EXPECT_TRUE(TakeEvents().empty());

    m_app->GetEntityRoot()->RemoveEntityByAddress(output);
    m_arcade->SetDirectionKey(A::kDown, false, true);
    // Deleting the target sends events back to the signal, and the direction pressed before the
    // deletion can still be released.
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyDown, 0}}));
    EXPECT_EQ(m_entity->GetVar("pos2d")->GetType(), kVariantVector2);
}
