// The input menu's hotkeys: Ctrl+F alone toggles the frame-rate display, not while a text field has
// the keyboard; Ctrl+S saves numbered screenshots in the save folder, named after the world only
// when its name is a plain file name, and zero-filled rather than uninitialised; the program's
// gamepads drive the same virtual keys as the keyboard.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/input/ArcadeInputComponent.h"
#include "engine/input/GamepadManager.h"
#include "engine/input/GamepadProviderDirectX.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/InputMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"
#include "platform/input/ScriptedGamepadSystem.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace input = platform::input;

constexpr uint32_t kCtrl = 1;
constexpr uint32_t kAlt = 2;
constexpr uint32_t kShift = 4;

// The program's gamepad manager keeps the pads it found for the life of the process, so the
// scripted pad joins it once, before the first input menu is built, and the tests share it.
input::ScriptedPad& ProgramPad()
{
    static std::shared_ptr<input::ScriptedPad> pad;
    if (!pad) {
        GetGamepadManager()->AddProvider(new GamepadProviderDirectX([](std::unique_ptr<input::IGamepadSystem>* out) {
            auto system = std::make_unique<input::ScriptedGamepadSystem>();
            pad = system->AddPad("Scripted Pad");
            *out = std::move(system);
            return input::kPadOk;
        }));
    }
    return *pad;
}

class InputMenuTest : public testsupport::GameSessionTest {
protected:
    InputMenuTest()
    {
        SetupScreenInfo(64, 48, 0);
        SetEmulatedPlatformID(0);
        ProgramPad();
        StartClient();
    }
    ~InputMenuTest() override { SetupScreenInfo(1024, 768, 0); }

    // A key as the keyboard reports it, pressed and released.
    void PressKey(uint32_t key, uint32_t modifiers)
    {
        ArcadeInputComponent* input = GetArcadeInputComponent();
        ASSERT_NE(input, nullptr);
        for (uint32_t state : {1u, 0u}) {
            VariantList event;
            event.Get(0).SetUint32(key);
            event.Get(1).SetUint32(state);
            event.Get(3).SetUint32(modifiers);
            input->OnRawKeyboard(&event);
        }
    }
};

TEST_F(InputMenuTest, OnlyControlFTogglesTheFrameRateDisplay)
{
    const struct {
        uint32_t modifiers;
        size_t toggles;
    } presses[] = {{kCtrl, 1}, {0, 0}, {kShift, 0}, {kAlt, 0}, {kCtrl | kShift, 0}};
    for (const auto& press : presses) {
        const size_t before = CountLogged("Toggling FPS");
        PressKey('F', press.modifiers);
        EXPECT_EQ(CountLogged("Toggling FPS") - before, press.toggles) << press.modifiers;
    }

    // While a text field has the keyboard the bindings are off.
    VariantList keyboard = VariantListFromOne(VariantFromUint32(1));
    OnKeyboardActive(&keyboard);
    const size_t before = CountLogged("Toggling FPS");
    PressKey('F', kCtrl);
    EXPECT_EQ(CountLogged("Toggling FPS"), before);
    keyboard.Get(0).SetUint32(0);
    OnKeyboardActive(&keyboard);
    PressKey('F', kCtrl);
    EXPECT_EQ(CountLogged("Toggling FPS"), before + 1);
    EXPECT_TRUE(Logged("Keyboard active: 1"));
}

TEST_F(InputMenuTest, ControlSSavesNumberedZeroFilledScreenshots)
{
    PressKey('S', kCtrl);
    PressKey('S', kCtrl);
    const std::string first = GetSavePath() + "BRAMBLIA0.bmp";
    const std::string second = GetSavePath() + "BRAMBLIA1.bmp";
    ASSERT_TRUE(std::filesystem::exists(first));
    ASSERT_TRUE(std::filesystem::exists(second));
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(first);
    const size_t pixels = 64u * 48u * 4u;
    ASSERT_GE(bytes.size(), pixels);
    EXPECT_TRUE(std::all_of(bytes.end() - static_cast<std::ptrdiff_t>(pixels), bytes.end(),
                            [](uint8_t byte) { return byte == 0; }));
}

// A screenshot that cannot be written is never announced as saved: here the first free name is a link
// into a missing folder, so the file cannot be made. (A full disk that refuses the picture's tail at its
// close is SoftSurfaceTest's.)
TEST_F(InputMenuTest, AScreenshotThatCannotBeWrittenIsToldAsNotSaved)
{
    const std::string first = GetSavePath() + "BRAMBLIA0.bmp";
    std::filesystem::create_symlink("missing/shot.bmp", first);
    PressKey('S', kCtrl);
    Frame();
    EXPECT_TRUE(Logged("Message shown: `4The screenshot was not saved``"));
    EXPECT_FALSE(Logged("Message shown: Saved " + first));
    EXPECT_FALSE(std::filesystem::exists(first)) << "nothing was written behind the link";
    std::filesystem::remove(first);
}

TEST_F(InputMenuTest, AWorldNameIsUsedOnlyWhenItIsAPlainFileName)
{
    const struct {
        const char* world;
        const char* file;
    } cases[] = {
        {"START", "START0.bmp"},
        {"../UP", "BRAMBLIA0.bmp"},
        {"A/B", "BRAMBLIA0.bmp"},
    };
    for (const auto& c : cases) {
        GameLogic()->CreateWorld();
        GameLogic()->GetWorld()->m_name = c.world;
        const std::string path = SaveScreenshot();
        EXPECT_EQ(path, GetSavePath() + c.file) << c.world;
        std::filesystem::remove(path);
    }
    EXPECT_EQ(MakeUniqueFileName(GetSavePath() + "x.bmp"), GetSavePath() + "x0.bmp");
}

TEST_F(InputMenuTest, ThePlayersMovementKeysDriveTheArcadeInput)
{
    std::vector<uint32_t> pressed;
    boost::signals2::scoped_connection listen = GetBaseApp()->VirtualKeySignal.connect([&](VariantList* list) {
        if (list->Get(1).GetUint32() != 0)
            pressed.push_back(list->Get(0).GetUint32());
    });
    // The jump's and the walks' second keys: W, A and D.
    PressKey('W', 0);
    PressKey('A', 0);
    PressKey('D', 0);
    EXPECT_EQ(pressed, (std::vector<uint32_t>{500056, 500006, 500007}));
}

// The pad's hat walks as A and D do, and its tenth button gives the back key through the input
// menu's "Back" row.
TEST_F(InputMenuTest, AGamepadDrivesTheSameVirtualKeysAsTheKeyboard)
{
    using Events = std::vector<std::pair<uint32_t, uint32_t>>;
    Events events;
    boost::signals2::scoped_connection listen = GetBaseApp()->VirtualKeySignal.connect(
        [&](VariantList* list) { events.emplace_back(list->Get(0).GetUint32(), list->Get(1).GetUint32()); });
    PressKey('A', 0);
    PressKey('D', 0);
    EXPECT_EQ(events, (Events{{500006, 1}, {500006, 0}, {500007, 1}, {500007, 0}}));

    const struct {
        const char* what;
        uint32_t offset;
        uint32_t data;
        Events events;
    } cases[] = {
        {"hat left", 32, 27000, {{500006, 1}}},
        {"hat centred", 32, 0xFFFF, {{500006, 0}}},
        {"hat right", 32, 9000, {{500007, 1}}},
        {"hat centred again", 32, 0xFFFF, {{500007, 0}}},
        {"tenth button down", 48 + 9, 0x80, {{500000, 1}}},
        {"tenth button up", 48 + 9, 0, {{500000, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        ProgramPad().QueueRecord(c.offset, c.data);
        Frame();
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(InputMenuTest, HideModeHidesTheHudButtonsAndTurnsBackOnTheNextPress)
{
    Entity* root = GetEntityRoot();
    Entity* chat = root->AddEntity(new Entity("CHAT"));
    Entity* friends = root->AddEntity(new Entity("FRIENDS"));
    VariantList hide = VariantListFromTwo(VariantFromUint32(510001), VariantFromUint32(1));
    OnArcadeInputHotkeys(&hide);
    EXPECT_EQ(chat->GetVar("visible")->GetUint32(), 0u);
    EXPECT_EQ(friends->GetVar("alpha")->GetFloat(), 0.0f);
    // The release changes nothing; the next press shows them again.
    hide.Get(1).SetUint32(0);
    OnArcadeInputHotkeys(&hide);
    EXPECT_EQ(chat->GetVar("visible")->GetUint32(), 0u);
    hide.Get(1).SetUint32(1);
    OnArcadeInputHotkeys(&hide);
    EXPECT_EQ(chat->GetVar("visible")->GetUint32(), 1u);
    EXPECT_EQ(friends->GetVar("alpha")->GetFloat(), 1.0f);
}

}  // namespace
