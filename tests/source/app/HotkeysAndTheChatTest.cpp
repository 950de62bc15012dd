// The hotkeys and the keys that open the chat, on the window of the whole client: the hotkey menu
// marks a box given a key that types what opens the chat (";", "/", "." for ">", the keypad's "/")
// as it marks a clash, and Save then stores nothing and keeps the menu open with the player's keys,
// to be mended and saved, while a free key is saved and read back from "save.dat"; a binding to such a key in a hand-edited "save.dat" takes its default at start, with a
// log line naming it.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantDB.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Named: the area's tests are built as one unit, whose other files have helpers of these names.
namespace hotkeysandthechat {
namespace {

namespace win = platform::window;

constexpr uint32_t kStepMs = 50;
// Past the slides of the menus.
constexpr uint32_t kSlidMs = 700;
constexpr uint32_t kMessageGoneMs = 3000;
constexpr uint32_t kClashColour = 0x2814ffff;
constexpr uint32_t kMoveRightDefault = 39;
constexpr const char* kBox = "move_right_primary";
constexpr const char* kOtherBox = "punch_secondary";

Entity* Shown(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

class HotkeysAndTheChatTest : public testsupport::ShellClientTest {
protected:
    ::testing::AssertionResult OpenTheHotkeyMenu()
    {
        if (::testing::AssertionResult pressed = Press("OptionsMenu", "HotkeySettings"); !pressed)
            return pressed;
        RunFor(kSlidMs, kStepMs);
        if (!Shown("HotkeySettingsMenu"))
            return ::testing::AssertionFailure() << "no hotkey menu";
        return ::testing::AssertionSuccess();
    }
    // A click on the box, then the key pressed and let go, as the player sets a key.
    void SetKey(const std::string& box, uint32_t key)
    {
        PressAsAMouseDoes(Shown(box), kStepMs);
        Frame();
        m_window.KeyDown(key);
        m_window.KeyUp(key);
        Frame();
        Frame();
    }
    static EntityComponent* Box(const std::string& name) { return Shown(name)->GetComponentByName("InputTextRender"); }
    // The key `name` has in "save.dat", 0 when the file does not name it.
    uint32_t SavedKey(const std::string& name) const
    {
        VariantDB saved;
        if (!saved.LoadFile(m_save.File("save.dat")))
            return 0;
        Variant* key = saved.GetVarIfExists(name);
        return key ? key->GetUint32() : 0;
    }
};

TEST_F(HotkeysAndTheChatTest, AKeyTheChatTakesIsMarkedAndNeverSaved)
{
    ASSERT_TRUE(StartClient(false));
    ASSERT_TRUE(RunUntil([] { return Shown("Options") != nullptr; }, "the main menu"));
    RunFor(2 * kSlidMs, kStepMs);
    ASSERT_TRUE(Press("MainMenu", "Options"));
    RunFor(kSlidMs, kStepMs);
    ASSERT_TRUE(OpenTheHotkeyMenu());

    const struct {
        uint32_t key;
        const char* what;
        bool marked;
    } keys[] = {
        {win::kVkOem1, "; and :", true},
        {win::kVkOem2, "/", true},
        {win::kVkOemPeriod, ". and >", true},
        {win::kVkDivide, "the keypad's /", true},
        {'K', "K", false},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.what);
        SetKey(kBox, key.key);
        ASSERT_EQ(Box(kBox)->GetVar("lastKeyPressed")->GetUint32(), key.key);
        EXPECT_EQ(Shown(kBox)->GetVar("color")->GetUint32() == kClashColour, key.marked);
    }

    // The clash refuses the Save, which leaves the menu open with every key the player set.
    SetKey(kOtherBox, 'J');
    SetKey(kBox, win::kVkOem1);
    ASSERT_TRUE(Press("HotkeySettingsMenu", "Save"));
    RunFor(kSlidMs, kStepMs);
    EXPECT_TRUE(Logged("Message shown: Changes `4not saved``: a key in red is taken twice or opens the chat"));
    EXPECT_NE(SavedKey(kBox), win::kVkOem1);
    EXPECT_EQ(GetApp()->GetVar(kBox)->GetUint32(), kMoveRightDefault);
    ASSERT_NE(Shown("HotkeySettingsMenu"), nullptr) << "the refused Save closed the menu";
    EXPECT_EQ(Box(kBox)->GetVar("lastKeyPressed")->GetUint32(), win::kVkOem1);
    EXPECT_EQ(Shown(kBox)->GetVar("color")->GetUint32(), kClashColour);
    EXPECT_EQ(Box(kOtherBox)->GetVar("lastKeyPressed")->GetUint32(), static_cast<uint32_t>('J'));

    // Mended there, the Save stores both.
    SetKey(kBox, 'K');
    ASSERT_TRUE(Press("HotkeySettingsMenu", "Save"));
    RunFor(kSlidMs, kStepMs);
    EXPECT_EQ(Shown("HotkeySettingsMenu"), nullptr);
    EXPECT_EQ(SavedKey(kBox), static_cast<uint32_t>('K'));
    EXPECT_EQ(SavedKey(kOtherBox), static_cast<uint32_t>('J'));
    // The "Changes saved" message runs out before the client goes, as its fade's record would
    // outlive the application.
    RunFor(kMessageGoneMs, kStepMs);
}

TEST_F(HotkeysAndTheChatTest, ASavedBindingToAKeyTheChatTakesTakesItsDefault)
{
    VariantDB saved;
    saved.GetVar(kBox)->SetUint32(win::kVkOem1);
    saved.GetVar("jump_secondary")->SetUint32(win::kVkDivide);
    saved.GetVar("move_left_secondary")->SetUint32('J');
    ASSERT_TRUE(saved.Save(m_save.File("save.dat"), false));
    ASSERT_TRUE(StartClient(false));
    Frame();
    EXPECT_EQ(GetApp()->GetVar(kBox)->GetUint32(), kMoveRightDefault);
    EXPECT_EQ(GetApp()->GetVar("jump_secondary")->GetUint32(), 87u);
    EXPECT_EQ(GetApp()->GetVar("move_left_secondary")->GetUint32(), static_cast<uint32_t>('J'));
    EXPECT_TRUE(Logged("The setting move_right_primary in save.dat is 186, a key the chat takes; it takes its default 39"));
    EXPECT_TRUE(Logged("The setting jump_secondary in save.dat is 111, a key the chat takes"));
}

}  // namespace
}  // namespace hotkeysandthechat
