// Gamepads over the scripted gamepad layer: the provider and the manager starting pads (and
// dropping those that do not open), buffered records becoming button events, axes and arcade
// directions, the right-stick choice by name, re-acquiring a lost pad, and the pad's link to its
// arcade component.
#include "engine/core/VariantList.h"
#include "engine/input/GamepadDirectX.h"
#include "engine/input/GamepadManager.h"
#include "engine/input/GamepadProviderDirectX.h"
#include "engine/input/KeyTranslation.h"
#include "platform/input/ScriptedGamepadSystem.h"
#include "tests/engine/input/ArcadeTestSupport.h"
#include "tests/support/engine/VirtualGamepad.h"

#include <SDL2/SDL_gamecontroller.h>

#include <gtest/gtest.h>

#include <memory>

namespace input = platform::input;

namespace {

// Axis data as the gamepad layer reports it (0 to 65535) for a stick position from -1 to 1.
uint32_t AxisData(float value)
{
    // Adding a half before the cast rounds the result: -1 gives 0, 0 gives 32767 (from 32767.5)
    // and 1 gives 65534.
    return static_cast<uint32_t>((value + 1.0f) * 32767.0f + 0.5f);
}

// Pads are scripted through m_system and must be added before StartProvider, which hands the
// scripted system to the provider. The tests then queue records on a pad and call
// m_manager.Update() to have them read.
class GamepadTest : public ArcadeTest {
protected:
    GamepadTest() : m_scripted(std::make_unique<input::ScriptedGamepadSystem>()), m_system(m_scripted.get()) {}

    // Starts a provider over the scripted pads added so far.
    GamepadProvider* StartProvider()
    {
        // The callback moves m_scripted out, so it can supply the system only once per test.
        // m_system still points at the same object afterwards, because moving a unique_ptr does
        // not move what it owns.
        return m_manager.AddProvider(new GamepadProviderDirectX([this](std::unique_ptr<input::IGamepadSystem>* out) {
            *out = std::move(m_scripted);
            return input::kPadOk;
        }));
    }

    // A started pad driving the arcade component, with its button events recorded.
    Gamepad* StartPad(const std::string& name, std::shared_ptr<input::ScriptedPad>* script)
    {
        *script = m_system->AddPad(name);
        // The pad was added just before this, so it is among those the provider finds and becomes
        // gamepad 0.
        StartProvider();
        Gamepad* pad = m_manager.GetGamepad(0);
        // A fatal assertion cannot be used in a function that returns a value, so the caller gets
        // null and asserts on it.
        if (!pad)
            return nullptr;
        pad->ConnectToArcadeComponent(m_arcade, true, true);
        // A button event carries three numbers, kept in order: the engine key code, the state (1
        // pressed, 0 released) and a third value the tests expect to be 0.
        pad->buttonSignal.connect([this](VariantList* list) {
            m_buttons.push_back({list->Get(0).GetUint32(), list->Get(1).GetUint32(), list->Get(2).GetUint32()});
        });
        pad->leftStickSignal.connect([this](VariantList* list) { m_sticks.push_back(list->Get(0).GetVector2()); });
        return pad;
    }

    // Must stay declared before m_system, whose initializer reads it; members are initialized in
    // the order of their declaration.
    std::unique_ptr<input::ScriptedGamepadSystem> m_scripted;
    input::ScriptedGamepadSystem* m_system;
    GamepadManager m_manager;
    std::vector<std::array<uint32_t, 3>> m_buttons;
    std::vector<CL_Vec2<float>> m_sticks;
};


// A provider that finds no pads is still a working provider, while one whose layer cannot be
// created is reported as null. Asking for a gamepad out of range, -1 included, gives null as well.
TEST_F(GamepadTest, WithoutPadsTheProviderStillStartsAndWithoutTheLayerItIsDropped)
{
    ASSERT_NE(StartProvider(), nullptr);
    EXPECT_TRUE(Logged("Initting windows gamepad provider"));
    EXPECT_TRUE(Logged("Gamepad provider DirectX initialized."));
    EXPECT_EQ(m_manager.GetGamepad(0), nullptr);
    EXPECT_EQ(m_manager.GetGamepad(-1), nullptr);

    GamepadManager other;
    // The callback leaves its output untouched and returns an error, so the provider has no
    // gamepad layer to work with.
    EXPECT_EQ(other.AddProvider(new GamepadProviderDirectX([](std::unique_ptr<input::IGamepadSystem>*) {
                  return input::kPadErrFailed;
              })),
              nullptr);
    EXPECT_TRUE(Logged("ERROR: Unable to initialize direct input"));
    EXPECT_TRUE(Logged("ERROR: Unable to init gamepad provider DirectX, killing it"));
}

// Each scripted pad fails at exactly one step of being opened. Failures in creating the device,
// its cooperative level or its data format drop the pad; failures in the buffer size, acquiring,
// capabilities or object listing are logged and the pad is kept.
TEST_F(GamepadTest, PadsThatCannotOpenAreDroppedWhileLesserFailuresAreOnlyLogged)
{
    struct Case {
        const char* name;
        // A pointer to member lets each row name the one result that is to fail, leaving the pad's
        // other results as they were.
        input::PadResult input::ScriptedPad::*result;
        const char* logged;
        bool added;
    };
    const Case cases[] = {
        {"NoCreate", &input::ScriptedPad::createResult, "Unable to open directinput device", false},
        {"NoLevel", &input::ScriptedPad::cooperativeLevelResult, "Unable to the set cooperative level", false},
        {"NoFormat", &input::ScriptedPad::dataFormatResult, "Unable to set device dataformat", false},
        {"NoBuffer", &input::ScriptedPad::bufferSizeResult, "Unable to set buffer size attribute on device", true},
        {"NoAcquire", &input::ScriptedPad::acquireResult, "Unable to acquire device", true},
        {"NoCaps", &input::ScriptedPad::capabilitiesResult, "Unable to getcaps of direct input", true},
        {"NoObjects", &input::ScriptedPad::enumObjectsResult, "Unable to enumerate joystick axis", true},
    };
    for (const Case& c : cases)
        (*m_system->AddPad(c.name)).*c.result = input::kPadErrFailed;
    m_system->AddPad("Fine Pad");
    StartProvider();

    // Counts only the pads that were kept. The first three cases are dropped, so NoBuffer is
    // expected at 0, NoAcquire at 1, NoCaps at 2 and NoObjects at 3: dropped pads leave no gap in
    // the indices or ids.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Logged(std::string("ERROR: ") + c.logged));
        if (c.added) {
            ASSERT_NE(m_manager.GetGamepad(index), nullptr);
            EXPECT_EQ(m_manager.GetGamepad(index)->GetName(), c.name);
            EXPECT_EQ(m_manager.GetGamepad(index)->GetID(), index);
            ++index;
        }
    }
    // After the loop the index is 4, the place of the pad without failures, which was added last.
    auto* fine = dynamic_cast<GamepadDirectX*>(m_manager.GetGamepad(index));
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->GetName(), "Fine Pad");
    EXPECT_EQ(fine->GetAxisCount(), 8);
    EXPECT_EQ(fine->GetButtonCount(), 16);
    EXPECT_TRUE(Logged("Located gamepad Fine Pad"));
    // A pad that fails to open has not read its product name yet.
    EXPECT_TRUE(Logged("Unable to add pad Unknown"));
    // Nothing follows the last good pad, so no dropped pad was kept at the end of the list.
    EXPECT_EQ(m_manager.GetGamepad(index + 1), nullptr);
}

// A record at offset 48 + n belongs to button n, with 0x80 for pressed and 0 for released. The pad
// has 16 button slots, so the records for buttons 16, 127 and 128 must vanish without an event.
TEST_F(GamepadTest, ButtonRecordsBecomeButtonEventsAndButtonsPastTheSlotsAreIgnored)
{
    std::shared_ptr<input::ScriptedPad> script;
    Gamepad* pad = StartPad("Pad", &script);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(script->bufferSize, 128u);
    EXPECT_EQ(script->cooperativeFlags, input::kPadNonExclusive | input::kPadBackground);
    script->QueueRecord(48, 0x80);
    script->QueueRecord(48, 0);
    script->QueueRecord(57, 0x80);
    script->QueueRecord(48 + 16, 0x80);
    script->QueueRecord(48 + 127, 0x80);
    script->QueueRecord(48 + 128, 0x80);
    // Ten presses and ten releases of button 1, ending released. With the six records above that
    // makes 26 in the queue, and one update has to drain them all.
    for (int i = 0; i < 20; ++i)
        script->QueueRecord(49, i % 2 ? 0 : 0x80);
    m_manager.Update();

    // Two events from button 0, one from button 9 and twenty from button 1 make 23; the three
    // records past the slots add none.
    ASSERT_EQ(m_buttons.size(), 23u);
    EXPECT_EQ(m_buttons[0], (std::array<uint32_t, 3>{500039, 1, 0}));
    EXPECT_EQ(m_buttons[1], (std::array<uint32_t, 3>{500039, 0, 0}));
    // Key codes do not rise with the button number: button 0 is 500039, button 1 is 500038 and
    // button 9 is 500045, so a code cannot be worked out by adding the number to a base.
    EXPECT_EQ(m_buttons[2], (std::array<uint32_t, 3>{500045, 1, 0}));
    EXPECT_EQ(m_buttons[3], (std::array<uint32_t, 3>{500038, 1, 0}));
    EXPECT_TRUE(script->records.empty());
    EXPECT_EQ(pad->GetButtonKey(7), 500041u);
    EXPECT_EQ(pad->GetButtonKey(8), 500044u);
    // Buttons are connected to the arcade component as raw keys.
    m_arcade->AddKeyBinding("fire", 500039, 900001, false, 0);
    script->QueueRecord(48, 0x80);
    m_manager.Update();
    // This is the first time the events are taken, so it also shows that the presses made before
    // the binding existed caused no arcade event.
    EXPECT_EQ(TakeEvents(), (Events{{900001, 1}}));
}

// Hat and stick positions become presses and releases of the arcade directions. The cases run in
// order on one pad and build on each other: only changes are reported, so each expected list
// depends on the directions the previous case left held.
TEST_F(GamepadTest, HatsAndTheLeftStickDriveTheArcadeDirections)
{
    std::shared_ptr<input::ScriptedPad> script;
    ASSERT_NE(StartPad("Pad", &script), nullptr);
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, uint32_t>> records;
        Events events;
    };
    // Hat data is in hundredths of a degree clockwise from up, so 4500 is up-right; 0xFFFF and
    // 0xFFFFFFFF both mean centred. Offsets 32, 36 and 44 are different hats sharing one set of
    // directions: after hat 44 holds left and down, hat 32 at 31500 presses up, releases down and
    // keeps left without a new event. For the stick, negative y is up, and 0.2 is too small to
    // hold a direction.
    const Case cases[] = {
        {"hat up-right", {{32, 4500}}, {{kEngineKeyUp, 1}, {kEngineKeyRight, 1}}},
        {"hat centred", {{32, 0xFFFF}}, {{kEngineKeyRight, 0}, {kEngineKeyUp, 0}}},
        {"hat at 22.5 degrees", {{36, 2250}}, {}},
        {"hat down-left", {{44, 22500}}, {{kEngineKeyLeft, 1}, {kEngineKeyDown, 1}}},
        {"hat up-left", {{32, 31500}}, {{kEngineKeyUp, 1}, {kEngineKeyDown, 0}}},
        {"hat centred again", {{32, 0xFFFFFFFF}}, {{kEngineKeyLeft, 0}, {kEngineKeyUp, 0}}},
        {"stick right", {{0, AxisData(0.9f)}, {4, AxisData(0.0f)}}, {{kEngineKeyRight, 1}}},
        {"stick slightly right", {{0, AxisData(0.2f)}}, {{kEngineKeyRight, 0}}},
        {"stick a little up", {{4, AxisData(-0.1f)}}, {}},
        {"stick up", {{4, AxisData(-0.95f)}}, {{kEngineKeyUp, 1}}},
        {"stick down-left", {{0, AxisData(-0.7f)}, {4, AxisData(0.7f)}}, {{kEngineKeyLeft, 1}, {kEngineKeyDown, 1}, {kEngineKeyUp, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All records of a case are queued before the single update, so a diagonal stick move is
        // seen as a whole.
        for (const auto& [offset, data] : c.records)
            script->QueueRecord(offset, data);
        m_manager.Update();
        EXPECT_EQ(TakeEvents(), c.events);
    }
    // The hat position of 2250 is none of the eight directions. It changes nothing and is logged
    // in whole degrees, 22.5 becoming 22.
    EXPECT_TRUE(Logged("Unhandled direction ( 22), you should preprocess to be one we accept before sending here"));

    // Writing the value the axis already has must not send the stick signal again.
    const size_t sticks = m_sticks.size();
    script->QueueRecord(0, AxisData(-0.7f));
    m_manager.Update();
    EXPECT_EQ(m_sticks.size(), sticks);
}

// The first two names select axes 5 and 6 for the right stick, the others 7 and 2. "Xbox 360
// Controller" shares its beginning with a listed name and still gets the default pair, so a
// partial match does not count.
TEST_F(GamepadTest, TheRightStickIsChosenByTheExactProductName)
{
    struct Case {
        const char* name;
        int x;
        int y;
    };
    const Case cases[] = {
        {"XBOX 360 For Windows", 5, 6},
        {"Xbox 360 Wireless Receiver", 5, 6},
        {"Xbox 360 Controller", 7, 2},
        {"Generic Pad", 7, 2},
    };
    // Pads keep the order in which they were added, so the index of a case is also the index of
    // its gamepad.
    for (const Case& c : cases)
        m_system->AddPad(c.name);
    StartProvider();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].name);
        Gamepad* pad = m_manager.GetGamepad(i);
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->GetRightStickXAxis(), cases[i].x);
        EXPECT_EQ(pad->GetRightStickYAxis(), cases[i].y);
    }
    std::vector<CL_Vec2<float>> right;
    Gamepad* xbox = m_manager.GetGamepad(0);
    xbox->rightStickSignal.connect([&](VariantList* list) { right.push_back(list->Get(0).GetVector2()); });
    xbox->SetAxis(5, 0.5f);
    // The signal is sent by Update and not by SetAxis, and only after a change: two updates
    // following one SetAxis give a single event.
    xbox->Update();
    xbox->Update();
    ASSERT_EQ(right.size(), 1u);
    EXPECT_FLOAT_EQ(right[0].x, 0.5f);
}

// A lost pad stays in the manager, and each update makes one attempt to acquire it again. The
// counts are relative to the attempts made while starting.
TEST_F(GamepadTest, ALostPadIsAcquiredAgainOnEveryUpdateUntilItAnswers)
{
    std::shared_ptr<input::ScriptedPad> script;
    ASSERT_NE(StartPad("Pad", &script), nullptr);
    const int acquiredAtStart = script->acquireCalls;
    // Only the next read reports the loss, so a single new attempt is enough to get the pad back.
    script->dataResults.push_back(input::kPadErrInputLost);
    m_manager.Update();
    EXPECT_EQ(script->acquireCalls, acquiredAtStart + 1);
    EXPECT_TRUE(script->acquired);

    script->attached = false;
    m_manager.Update();
    m_manager.Update();
    // One attempt from the lost read and one from each of the two updates while detached make
    // three.
    EXPECT_EQ(script->acquireCalls, acquiredAtStart + 3);
    EXPECT_FALSE(script->acquired);
    EXPECT_NE(m_manager.GetGamepad(0), nullptr);

    script->attached = true;
    script->QueueRecord(48, 0x80);
    m_manager.Update();
    // The update that gets the pad back does not read from it, so the queued press arrives one
    // update later.
    EXPECT_TRUE(m_buttons.empty());
    m_manager.Update();
    ASSERT_EQ(m_buttons.size(), 1u);
    EXPECT_EQ(m_buttons[0][0], 500039u);
}

// Connecting a pad to a second component cuts its link to the first, and removing the connected
// component clears the pad's pointer, so later input does not reach a deleted object.
TEST_F(GamepadTest, APadDrivesOneComponentAndForgetsItWhenItIsDeleted)
{
    std::shared_ptr<input::ScriptedPad> script;
    Gamepad* pad = StartPad("Pad", &script);
    ASSERT_NE(pad, nullptr);
    Entity* other = m_app->GetEntityRoot()->AddEntity(new Entity("Other"));
    auto* second = other->AddComponent(std::make_unique<ArcadeInputComponent>());
    pad->ConnectToArcadeComponent(second, false, true);
    EXPECT_TRUE(Logged("Gamepad Pad disconnecting itself from old arcade component so we can connect to the new one"));
    EXPECT_EQ(pad->GetArcadeComponent(), second);

    other->RemoveComponentByAddress(second);
    EXPECT_EQ(pad->GetArcadeComponent(), nullptr);
    script->QueueRecord(0, AxisData(1.0f));
    script->QueueRecord(32, 9000);
    m_manager.Update();
    // The stick signal is still sent without a component. Only the axis record causes it; the hat
    // record at 9000 (right) would have shown up as an arcade direction.
    EXPECT_EQ(m_sticks.size(), 1u);
    EXPECT_TRUE(TakeEvents().empty());
}

// The default provider is used here, with a virtual SDL controller as its device, so button, hat
// and axis translation are tested together with unplugging.
TEST_F(GamepadTest, ThroughSdlAControllerPlugsInDrivesTheArcadeInputAndComesBackAfterBeingPulledOut)
{
    testsupport::VirtualGamepad controller("Virtual Controller");
    GamepadManager manager;
    ASSERT_NE(manager.AddProvider(new GamepadProviderDirectX), nullptr);
    Gamepad* pad = nullptr;
    // Other controllers may be present on the machine, so the pad is looked up by name. The loop
    // ends with null in pad when no gamepad is left, which the assertion below catches.
    for (int i = 0; (pad = manager.GetGamepad(i)) && pad->GetName() != "Virtual Controller"; ++i) {
    }
    ASSERT_NE(pad, nullptr);
    pad->ConnectToArcadeComponent(m_arcade, true, true);
    m_arcade->AddKeyBinding("a", 500039, 900001, false, 0);

    controller.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    controller.SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    manager.Update();
    // The direction comes before the button although the button was set first: the order follows
    // the reading of the pad, not the calls above.
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyDown, 1}, {900001, 1}}));

    controller.Unplug();
    manager.Update();
    controller.PlugIn();
    manager.Update();
    controller.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    manager.Update();
    // Down was held when the controller was pulled out. Its release is reported after the left
    // press, so no direction stays stuck after the reconnection.
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyLeft, 1}, {kEngineKeyDown, 0}}));
}

}  // namespace
