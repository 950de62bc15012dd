// Touch handling and buttons through the application's real input path: the padded hit rectangle,
// the over state across fingers and slides, the click styles, the repeat gate, the pressed looks,
// simulated clicks and button-number registrations.
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/TouchHandlerComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FakeInput.h"
#include "engine/input/ButtonCallbackRegistry.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

// The sounds a click asks for; the audio backend itself is not part of these tests.
class RecordingAudio : public AudioManager {
public:
    SoundChannel Play(std::string fileName, bool looping, bool isMusic, bool addProgramFolder,
                      bool forceStream) override
    {
        played.push_back(fileName);
        EXPECT_FALSE(looping);
        EXPECT_FALSE(isMusic);
        EXPECT_TRUE(addProgramFolder);
        EXPECT_FALSE(forceStream);
        return kNoSoundChannel;
    }
    std::vector<std::string> played;
};

class TouchTest : public GuiTest {
protected:
    // A 100 x 40 touch area at (10, 10) with the default padding.
    TouchTest() : m_entity(Root()->AddEntity(new Entity("area")))
    {
        SetPos2DEntity(m_entity, {10.0f, 10.0f});
        SetSize2DEntity(m_entity, {100.0f, 40.0f});
        m_entity->AddComponent(MakeTouchHandlerComponent());
        for (const char* name : {"OnTouchStart", "OnOverStart", "OnOverMove", "OnOverEnd", "OnTouchEnd"}) {
            m_entity->GetFunction(name)->sig_function.connect([this, name](VariantList* list) {
                m_events.push_back(name);
                m_lastList = *list;
            });
        }
    }
    uint32_t Over() { return m_entity->GetVar("touchOver")->GetUint32(); }
    std::vector<std::string> TakeEvents() { return std::exchange(m_events, {}); }

    Entity* m_entity;
    std::vector<std::string> m_events;
    VariantList m_lastList;
};

using Events = std::vector<std::string>;

TEST_F(TouchTest, PaddedRectangleTakesPressesOnItsEdges)
{
    const struct {
        float x;
        float y;
        bool inside;
    } presses[] = {
        {-10.0f, 5.0f, true}, {130.0f, 65.0f, true},  {60.0f, 30.0f, true},   {-10.5f, 5.0f, false},
        {130.0f, 65.5f, false}, {60.0f, 4.5f, false}, {130.5f, 30.0f, false},
    };
    for (const auto& p : presses) {
        Press(p.x, p.y, 3);
        EXPECT_EQ(Over(), p.inside ? 1u : 0u) << p.x << ", " << p.y;
        if (p.inside) {
            EXPECT_EQ(TakeEvents(), (Events{"OnTouchStart", "OnOverStart"}));
            EXPECT_EQ(m_lastList.Get(0).GetVector2(), CL_Vec2<float>(p.x, p.y));
            EXPECT_EQ(m_lastList.Get(1).GetEntity(), m_entity);
            EXPECT_EQ(m_lastList.Get(2).GetUint32(), 3u);
            EXPECT_EQ(m_lastList.Get(3).GetUint32(), 1u);
        }
        Release(p.x, p.y, 3);
        TakeEvents();
    }

    // A new size moves the right and bottom edges at once; a zero size keeps the padding area.
    SetSize2DEntity(m_entity, {0.0f, 0.0f});
    Press(30.0f, 25.0f);
    EXPECT_EQ(Over(), 1u);
    Release(30.0f, 25.0f);
    Press(31.0f, 25.0f);
    EXPECT_EQ(Over(), 0u);
}

TEST_F(TouchTest, OneOverStateServesEveryFinger)
{
    Press(20.0f, 20.0f, 0);
    Press(30.0f, 20.0f, 1);
    EXPECT_EQ(TakeEvents(), (Events{"OnTouchStart", "OnOverStart"}));
    Release(30.0f, 20.0f, 1);
    EXPECT_EQ(TakeEvents(), (Events{"OnOverEnd", "OnTouchEnd"}));
    EXPECT_EQ(Over(), 0u);
    Release(20.0f, 20.0f, 0);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TouchTest, SlidingOnOffAndAroundTheRectangle)
{
    Press(150.0f, 100.0f);
    Move(50.0f, 30.0f);
    EXPECT_EQ(TakeEvents(), (Events{"OnOverStart"}));
    Move(60.0f, 30.0f);
    EXPECT_EQ(TakeEvents(), (Events{"OnOverMove"}));
    Release(60.0f, 30.0f);
    EXPECT_EQ(TakeEvents(), (Events{"OnOverEnd", "OnTouchEnd"}));
    EXPECT_EQ(m_lastList.Get(3).GetUint32(), 1u);

    Press(60.0f, 30.0f);
    Move(160.0f, 100.0f);
    EXPECT_EQ(TakeEvents(), (Events{"OnTouchStart", "OnOverStart", "OnOverEnd"}));
    EXPECT_EQ(m_lastList.Get(3).GetUint32(), 0u);
    Release(160.0f, 100.0f);
    EXPECT_TRUE(TakeEvents().empty());

    // Other messages change nothing.
    Input(MESSAGE_TYPE_GUI_CLICK_MOVE_RAW, 60.0f, 30.0f);
    Key('a');
    Input(MESSAGE_TYPE_GUI_MOUSEWHEEL, 60.0f, 30.0f);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Over(), 0u);
}

TEST_F(TouchTest, IgnoringTouchesOutsideKeepsTheOverStateUntilAReleaseInside)
{
    m_entity->GetVar("ignoreTouchesOutsideRect")->SetUint32(1);
    Press(60.0f, 30.0f);
    Move(160.0f, 100.0f);
    Release(160.0f, 100.0f);
    EXPECT_EQ(TakeEvents(), (Events{"OnTouchStart", "OnOverStart"}));
    EXPECT_EQ(Over(), 1u);
    Press(60.0f, 30.0f);
    EXPECT_TRUE(TakeEvents().empty());
    Release(60.0f, 30.0f);
    EXPECT_EQ(TakeEvents(), (Events{"OnOverEnd", "OnTouchEnd"}));
}

class ButtonTest : public GuiTest {
protected:
    ButtonTest()
    {
        SetAudioManager(&m_audio);
        WriteImage("interface/button.hxtex", 100, 40, Solid({255, 255, 255, 255}));
        WriteImage("interface/button_over.hxtex", 100, 40, Solid({255, 0, 0, 255}));
        m_button = CreateOverlayButtonEntity(Root(), "button", "interface/button.hxtex", 20.0f, 20.0f);
        m_selected = Listen(m_button->GetFunction("OnButtonSelected"));
    }
    ~ButtonTest() override { SetAudioManager(nullptr); }

    EntityComponent* Button() { return m_button->GetComponentByName("Button2D"); }
    size_t Clicks()
    {
        Wait(1);
        return m_selected->calls.size();
    }

    RecordingAudio m_audio;
    Entity* m_button;
    std::shared_ptr<CallLog> m_selected;
};

TEST_F(ButtonTest, ClicksComeLaterAndNoCloserThanTheRepeatDelay)
{
    SetDefaultButtonStyle(0);
    Entity* button = CreateOverlayButtonEntity(Root(), "second", "interface/button.hxtex", 20.0f, 70.0f);
    auto selected = Listen(button->GetFunction("OnButtonSelected"));
    SetDefaultButtonStyle(1);
    EXPECT_EQ(button->GetComponentByName("Button2D")->GetVar("buttonStyle")->GetUint32(), 0u);

    Tap(50.0f, 80.0f);
    EXPECT_TRUE(selected->calls.empty());
    Wait(1);
    ASSERT_EQ(selected->calls.size(), 1u);
    EXPECT_EQ(selected->calls[0].Get(1).GetEntity(), button);
    EXPECT_EQ(selected->calls[0].Get(0).GetVector2(), CL_Vec2<float>(50.0f, 80.0f));
    EXPECT_EQ(m_audio.played, (std::vector<std::string>{"audio/click.wav"}));

    Wait(99);
    Tap(50.0f, 80.0f);
    Wait(1);
    EXPECT_EQ(selected->calls.size(), 1u);
    Wait(199);
    Tap(50.0f, 80.0f);
    Wait(1);
    EXPECT_EQ(selected->calls.size(), 2u);

    button->GetComponentByName("Button2D")->GetVar("onClickAudioFile")->SetString("");
    Wait(300);
    Tap(50.0f, 80.0f);
    Wait(1);
    EXPECT_EQ(selected->calls.size(), 3u);
    EXPECT_EQ(m_audio.played.size(), 2u);
}

TEST_F(ButtonTest, ReleaseStylesAcceptOnlyTheFingersTheyShould)
{
    Button()->GetVar("buttonStyle")->SetUint32(0);
    // Dragged off before the release: no click.
    Press(50.0f, 30.0f);
    Move(50.0f, 110.0f);
    Release(50.0f, 110.0f);
    EXPECT_EQ(Clicks(), 0u);
    // Slid on from elsewhere and released there: a click with style 0...
    Press(150.0f, 110.0f);
    Move(50.0f, 30.0f);
    Release(50.0f, 30.0f);
    EXPECT_EQ(Clicks(), 1u);
    // ...but not with style 2, which wants the press on this button.
    Button()->GetVar("buttonStyle")->SetUint32(2);
    Wait(300);
    Press(150.0f, 110.0f);
    Move(50.0f, 30.0f);
    Release(50.0f, 30.0f);
    EXPECT_EQ(Clicks(), 1u);
    Tap(50.0f, 30.0f);
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(ButtonTest, AFingerClaimedByAnotherEntityReleasesTheButton)
{
    Button()->GetVar("buttonStyle")->SetUint32(0);
    Entity* scroller = Root()->AddEntity(new Entity("scroller"));
    Press(50.0f, 30.0f);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 0.5f);
    m_app->GetTouch(0)->MarkHandled(true, scroller);
    Move(52.0f, 30.0f);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 1.0f);
    Release(52.0f, 30.0f);
    EXPECT_EQ(Clicks(), 0u);

    // With a travel allowance the button holds on until the finger has moved that far.
    m_button->GetVar("checkMoveDistanceBeforeRelease")->SetFloat(10.0f);
    Press(50.0f, 30.0f);
    m_app->GetTouch(0)->MarkHandled(true, scroller);
    Move(55.0f, 30.0f);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 0.5f);
    Move(61.0f, 30.0f);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 1.0f);
}

TEST_F(ButtonTest, PressStylesClickAtOnceAndStyleOneLetsGoByItself)
{
    Button()->GetVar("buttonStyle")->SetUint32(1);
    Press(50.0f, 30.0f);
    EXPECT_EQ(m_button->GetVar("touchOver")->GetUint32(), 0u);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 1.0f);
    EXPECT_TRUE(m_app->GetTouch(0)->WasHandled());
    Release(50.0f, 30.0f);
    EXPECT_EQ(Clicks(), 1u);

    Button()->GetVar("buttonStyle")->SetUint32(3);
    Wait(300);
    Press(50.0f, 30.0f);
    EXPECT_EQ(m_button->GetVar("touchOver")->GetUint32(), 1u);
    EXPECT_EQ(Clicks(), 2u);
    Release(50.0f, 30.0f);
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(ButtonTest, DisabledButtonsSwapImagesButNeverClick)
{
    Button()->GetVar("buttonStyle")->SetUint32(0);
    Button()->GetVar("fileName")->SetString("interface/button.hxtex");
    Button()->GetVar("overFileName")->SetString("interface/button_over.hxtex");
    Button()->GetVar("disabled")->SetUint32(1);
    EntityComponent* overlay = m_button->GetComponentByName("OverlayRender");
    Press(50.0f, 30.0f);
    EXPECT_EQ(overlay->GetVar("fileName")->GetString(), "interface/button_over.hxtex");
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 1.0f);
    Release(50.0f, 30.0f);
    EXPECT_EQ(overlay->GetVar("fileName")->GetString(), "interface/button.hxtex");
    EXPECT_EQ(Clicks(), 0u);

    // A click from code still gives the look, but no sound and no selection.
    std::vector<float> alphas;
    m_button->GetVar("alpha")->GetChangedSignal()->connect([&alphas](Variant* alpha) { alphas.push_back(alpha->GetFloat()); });
    m_button->GetFunction("PerformClick")->Call(nullptr);
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_TRUE(m_audio.played.empty());
}

TEST_F(ButtonTest, ScaleDownLookKeepsTheTouchAreaOfTheUnscaledButton)
{
    Button()->GetVar("buttonStyle")->SetUint32(0);
    Button()->GetVar("visualStyle")->SetUint32(2);
    const CL_Rect<float> padding = m_button->GetVar("touchPadding")->GetRect();
    Press(50.0f, 30.0f);
    EXPECT_EQ(GetSize2DEntity(m_button), CL_Vec2<float>(90.0f, 36.0f));
    const CL_Rect<float> grown = m_button->GetVar("touchPadding")->GetRect();
    EXPECT_EQ(grown, CL_Rect<float>(padding.left + 5.0f, padding.top + 2.0f, padding.right + 5.0f, padding.bottom + 2.0f));
    Release(50.0f, 30.0f);
    EXPECT_EQ(GetSize2DEntity(m_button), CL_Vec2<float>(100.0f, 40.0f));
    EXPECT_EQ(m_button->GetVar("touchPadding")->GetRect(), padding);
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(ButtonTest, HiddenStyleShowsTheButtonOnlyAfterAClick)
{
    std::vector<float> alphas;
    m_button->GetVar("alpha")->GetChangedSignal()->connect([&alphas](Variant* alpha) { alphas.push_back(alpha->GetFloat()); });
    Button()->GetVar("visualStyle")->SetUint32(3);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 0.0f);
    EXPECT_TRUE(alphas.empty());
    m_button->GetFunction("PerformClick")->Call(nullptr);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 1.0f);
    Wait(249);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 1.0f);
    Wait(1);
    EXPECT_EQ(m_button->GetVar("alpha")->GetFloat(), 0.0f);
}

TEST_F(ButtonTest, SimulatedClicksTakeTheTouchPathOrWaitForTheirDelay)
{
    Button()->GetVar("buttonStyle")->SetUint32(0);
    Entity* child = m_button->AddEntity(new Entity("child"));
    auto childInput = Listen(child->GetFunction("OnInput"));
    FakeClickEntity(m_button, 0);
    EXPECT_EQ(childInput->calls.size(), 2u);
    EXPECT_EQ(childInput->calls[0].Get(2).GetUint32(), kSimulatedFinger);
    EXPECT_EQ(Clicks(), 1u);

    Wait(300);
    FakeClickEntity(m_button, 100);
    Wait(99);
    EXPECT_EQ(m_selected->calls.size(), 1u);
    Wait(1);
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(childInput->calls.size(), 2u);
}

TEST_F(ButtonTest, ButtonNumbersRegisterAndHandTheirRegistrationBack)
{
    ButtonCallbackRegistry& registry = GetButtonCallbackRegistry();
    const size_t registered = registry.GetRegistrations().size();
    const size_t released = registry.GetReleasedHandles().size();
    Entity* numbered = CreateTextButtonEntity(Root(), "numbered", 20.0f, 80.0f, "OK", false, 7);
    Entity* plain = CreateTextButtonEntity(Root(), "plain", 80.0f, 80.0f, "No", false, 0);
    auto selected = Listen(numbered->GetFunction("OnButtonSelected"));
    ASSERT_EQ(registry.GetRegistrations().size(), registered + 1);
    const ButtonCallbackRegistry::Registration& registration = registry.GetRegistrations().back();
    EXPECT_EQ(registration.buttonNumber, 7);
    if (registered > 0) {
        EXPECT_EQ(registration.id, registry.GetRegistrations()[registered - 1].id + 1);
    }

    registration.callback({7, 0});
    Wait(1);
    EXPECT_TRUE(selected->calls.empty());
    registration.callback({7, 1});
    Wait(1);
    ASSERT_EQ(selected->calls.size(), 1u);
    EXPECT_EQ(selected->calls[0].Get(0).GetVector2(), CL_Vec2<float>(20.0f, 80.0f));

    const uint64_t handle = static_cast<uint64_t>(7) | static_cast<uint64_t>(registration.id) << 32;
    Root()->RemoveEntityByAddress(numbered);
    Root()->RemoveEntityByAddress(plain);
    ASSERT_EQ(registry.GetReleasedHandles().size(), released + 1);
    EXPECT_EQ(registry.GetReleasedHandles().back(), handle);
}

}  // namespace
