// The options a player opens from the pause menu in the demo world, pressed through the shell client's
// window as the player presses them: full screen on and off, a mode chosen in the resolution menu, the
// mode already in use pressed there, then Cancel, the data-sharing menu, a server dialog over the
// options and then a drag, the hotkey and personal settings screens with the player's edits under a new
// window, and the help and club rewards menus' side buttons at every size. After each the player is
// where they were: the session they had (no new logon, no welcome again, the chat's lines still there),
// the screen laid out for the window, in the order it stood, hiding what the options hide, every part
// of it inside the window, and what the player entered in it kept. The options of the main menu opened
// again as the first slide away mark the stored skin colour in themselves.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/ENetClient.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

namespace options_over_the_world {

namespace win = platform::window;

struct WindowSize {
    int32_t width;
    int32_t height;
};

constexpr WindowSize kDesktop{1366, 768};
constexpr WindowSize kWideDesktop{1920, 1080};
constexpr WindowSize kSmallWindow{1024, 768};
// The sizes the side buttons are checked at after the full screen of a wide desktop: its offered modes
// from the largest down (a drag that grows both ways puts the mode back).
constexpr WindowSize kGridSizes[] = {{1600, 900}, {1366, 768}, {1280, 800}, {1024, 768}};
constexpr uint32_t kStepMs = 50;
// Past every slide and fade of a screen opened, closed or laid out anew.
constexpr uint32_t kSettledMs = 800;
constexpr const char* kLineBefore = "A line from before";
constexpr const char* kOverOptionsDialog = "add_label|big|`wA question``|left|\nend_dialog|over_options|Cancel|OK|\n";
constexpr const char* kGridMarkup = "add_button|guide|Guide|interface/large/store_buttons.hxtex|Read me|0|0|\n"
                                    "set_description_text|Welcome|\n";

Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

struct Rect {
    float left;
    float top;
    float right;
    float bottom;
};

Rect OnScreen(Entity* entity)
{
    const CL_Vec2<float> at = GetScreenPositionEntity(entity, {});
    const CL_Vec2<float> size = GetSize2DEntity(entity);
    return {at.x, at.y, at.x + size.x, at.y + size.y};
}

::testing::AssertionResult Within(const Rect& inner, const Rect& outer, const std::string& what)
{
    if (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " (" << inner.left << ", " << inner.top << ")-(" << inner.right
                                         << ", " << inner.bottom << ") reaches out of (" << outer.left << ", "
                                         << outer.top << ")-(" << outer.right << ", " << outer.bottom << ")";
}

Rect Window() { return {0.0f, 0.0f, GetScreenWidthF(), GetScreenHeightF()}; }

std::string ModeLine(const VideoMode* mode)
{
    char text[64];
    std::snprintf(text, sizeof(text), "`5Width %u Height %u``", mode->width, mode->height);
    return text;
}

class OptionsOverTheWorldTest : public testsupport::ShellClientTest {
protected:
    void SetUp() override
    {
        m_system.Desktop().SetSize({m_desktop.width, m_desktop.height});
        m_window.SetDesktop({m_desktop.width, m_desktop.height}, {0, 0, m_desktop.width, m_desktop.height});
        SetDemoClockRunning(false);
        ASSERT_TRUE(StartClientForAPlayer());
        ASSERT_TRUE(EnterTheDemoWorld());
        // A player old enough for the data-sharing menu.
        GetApp()->SetPlayerAge(30);
        ASSERT_TRUE(KeepWindowAt(kSmallWindow));
        VariantList line;
        line.Get(0).SetString("OnConsoleMessage");
        line.Get(1).SetString(kLineBefore);
        m_server.SendCall(line);
        ASSERT_TRUE(RunUntil([this] { return ShowsLineBefore(); }, "the chat's line"));
        m_logonsBefore = Logons();
    }

    ::testing::AssertionResult KeepWindowAt(const WindowSize& size)
    {
        m_window.ResizeClient(size.width, size.height);
        ::testing::AssertionResult laidOut = RunUntil(
            [size] { return GetScreenWidth() == size.width && GetScreenHeight() == size.height; }, "the new size", kStepMs);
        RunFor(kSettledMs, kStepMs);
        return laidOut;
    }
    ::testing::AssertionResult Pressable(const char* screen, const char* name)
    {
        return RunUntil(
            [screen, name] {
                Entity* holder = Find(screen);
                Entity* button = holder ? holder->GetEntityByName(name) : nullptr;
                return button && !IsButtonDisabledEntity(button);
            },
            std::string(name) + " of " + screen + " to take presses", kStepMs);
    }
    // The player's click on a part of a screen once it takes presses, the screen's scroll area wheeled
    // until it shows the part whole, then the screen settles.
    ::testing::AssertionResult ClickOn(const char* screen, const char* name)
    {
        if (::testing::AssertionResult ready = Pressable(screen, name); !ready)
            return ready;
        RunFor(kSettledMs, kStepMs);
        if (::testing::AssertionResult shown = WheelToShow(Find(screen), Find(screen)->GetEntityByName(name)); !shown)
            return shown;
        ::testing::AssertionResult clicked = Click(Find(screen)->GetEntityByName(name));
        RunFor(kSettledMs, kStepMs);
        return clicked;
    }
    // Each letter's key pressed and let go, as the player types them.
    void TypeLetters(const std::string& letters)
    {
        for (const char letter : letters) {
            const auto key = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(letter)));
            m_window.KeyDown(key);
            m_window.KeyUp(key);
            Frame(kStepMs);
        }
    }
    // The screens over the options with the player's edits, through a new window: the hotkey settings
    // with a key the player pressed into a box, and the personal settings with the password typed and a
    // box ticked. Each stands again over the options laid out anew, its boxes as they were, the
    // options under it taking no presses; its own buttons still answer.
    void ExpectSubScreensKeepTheirEdits(const std::function<::testing::AssertionResult()>& newWindow)
    {
        ASSERT_TRUE(ClickOn("OptionsMenu", "HotkeySettings"));
        ASSERT_TRUE(ClickOn("HotkeySettingsMenu", "jump_primary"));
        TypeLetters("k");
        RunFor(kSettledMs, kStepMs);
        ASSERT_EQ(KeyIn("jump_primary"), static_cast<uint32_t>('K')) << "the key box took no key";
        ASSERT_TRUE(newWindow());
        ASSERT_NE(Find("HotkeySettingsMenu"), nullptr) << "the new window dropped the hotkey settings";
        EXPECT_EQ(Find("HotkeySettingsMenu")->GetParent(), Find("OptionsMenu"));
        EXPECT_EQ(KeyIn("jump_primary"), static_cast<uint32_t>('K')) << "the key pressed was lost";
        EXPECT_TRUE(IsButtonDisabledEntity(Find("OptionsMenu")->GetEntityByName("Back")));
        EXPECT_TRUE(Within(OnScreen(Find("HotkeySettingsMenu")->GetEntityByName("Save")), Window(), "Save"));
        // Cancel, and a new window while the screen slides away: it is not built again.
        ASSERT_TRUE(Pressable("HotkeySettingsMenu", "Cancel"));
        ASSERT_TRUE(Click(Find("HotkeySettingsMenu")->GetEntityByName("Cancel")));
        Frame(kStepMs);
        ASSERT_TRUE(newWindow());
        EXPECT_EQ(Find("HotkeySettingsMenu"), nullptr) << "the closed hotkey settings came back";
        ASSERT_TRUE(Pressable("OptionsMenu", "Back"));

        ASSERT_TRUE(ClickOn("OptionsMenu", "Parental"));
        ASSERT_TRUE(ClickOn("ParentalMenu", "pass1"));
        TypeLetters("secret");
        ASSERT_TRUE(ClickOn("ParentalMenu", "pass2"));
        TypeLetters("secret");
        const bool ticked = IsCheckboxChecked(Find("check_friends"));
        ASSERT_TRUE(ClickOn("ParentalMenu", "check_friends"));
        ASSERT_NE(IsCheckboxChecked(Find("check_friends")), ticked);
        ASSERT_EQ(TextIn("pass1"), "secret") << "the password entry took no letters";
        ASSERT_TRUE(newWindow());
        ASSERT_NE(Find("ParentalMenu"), nullptr) << "the new window dropped the personal settings";
        EXPECT_EQ(TextIn("pass1"), "secret");
        EXPECT_EQ(TextIn("pass2"), "secret");
        EXPECT_NE(IsCheckboxChecked(Find("check_friends")), ticked) << "the tick was lost";
        // OK, and a new window while the screen slides away: it is not built again.
        ASSERT_TRUE(Pressable("ParentalMenu", "OK"));
        ASSERT_TRUE(Click(Find("ParentalMenu")->GetEntityByName("OK")));
        Frame(kStepMs);
        ASSERT_TRUE(newWindow());
        EXPECT_EQ(Find("ParentalMenu"), nullptr) << "the closed personal settings came back";
        EXPECT_FALSE(GetApp()->GetVar("parentalpass")->GetString().empty()) << "OK stored no password";
        EXPECT_EQ(GetApp()->GetVar("onlyFriendsChat")->GetUint32() != 0, !ticked);
        ASSERT_TRUE(Pressable("OptionsMenu", "Back"));
    }
    static uint32_t KeyIn(const char* box)
    {
        Entity* entity = Find(box);
        EntityComponent* input = entity ? entity->GetComponentByName("InputTextRender") : nullptr;
        return input ? input->GetVar("lastKeyPressed")->GetUint32() : 0;
    }
    static std::string TextIn(const char* box)
    {
        Entity* entity = Find(box);
        EntityComponent* input = entity ? entity->GetComponentByName("InputTextRender") : nullptr;
        return input ? input->GetVar("text")->GetString() : std::string();
    }
    void PressBackKey()
    {
        m_window.KeyDown(win::kVkEscape);
        m_window.KeyUp(win::kVkEscape);
        RunFor(kSettledMs, kStepMs);
    }
    void OpenOptions()
    {
        ASSERT_TRUE(ClickOn("GameMenu", "MENU"));
        ASSERT_TRUE(ClickOn("PauseMenu", "Options"));
        ASSERT_TRUE(Pressable("OptionsMenu", "Back"));
    }
    // The player is where they were: the same session, in the world with its chat, the welcome not
    // shown again.
    void ExpectTheSameSession()
    {
        EXPECT_EQ(Logons(), m_logonsBefore) << "the session logged on again";
        EXPECT_TRUE(GetApp()->GetENetClient()->IsConnected());
        EXPECT_EQ(Find("GenericDialog"), nullptr) << "the welcome came back";
        EXPECT_TRUE(ShowsLineBefore()) << "the chat's lines are gone";
    }
    // `kind` is the newest screen over the world; the options' panels (the inventory and the console)
    // are away while it stands, and its named parts stand inside the window taking presses.
    void ExpectStanding(OverWorldScreen kind, const char* entity, const std::vector<const char*>& parts)
    {
        const std::vector<std::string> standing = GetScreensOverWorld().StandingNames();
        ASSERT_FALSE(standing.empty());
        EXPECT_EQ(standing.back(), OverWorldScreenName(kind));
        EXPECT_EQ(std::count(standing.begin(), standing.end(), OverWorldScreenName(kind)), 1);
        Entity* console = Find("ConsoleGrab");
        Entity* panel = Find("ItemsParent");
        EXPECT_TRUE(console && GetPos2DEntity(console).y <= 0.0f) << "the console shows over " << entity;
        EXPECT_TRUE(panel && GetPos2DEntity(panel).y >= GetScreenHeightF()) << "the inventory shows over " << entity;
        Entity* screen = Find(entity);
        ASSERT_NE(screen, nullptr) << entity;
        for (const char* name : parts) {
            Entity* part = screen->GetEntityByName(name);
            ASSERT_NE(part, nullptr) << name;
            EXPECT_TRUE(Within(OnScreen(part), Window(), name));
            EXPECT_FALSE(IsButtonDisabledEntity(part)) << name << " takes no presses";
        }
    }
    // The server shows a dialog over `kind` (standing as `entity`, its `parts` taking presses), the window
    // is dragged: both stand, the screen drawn under the dialog, and the back key answers the dialog,
    // which is in front, leaving the screen standing in the same session.
    void ExpectADialogOverItStaysOverThroughADrag(OverWorldScreen kind, const char* entity,
                                                 const std::vector<const char*>& parts)
    {
        VariantList dialog;
        dialog.Get(0).SetString("OnDialogRequest");
        dialog.Get(1).SetString(kOverOptionsDialog);
        m_server.SendCall(dialog);
        ASSERT_TRUE(Pressable("GenericDialog", "button_ok"));
        ASSERT_TRUE(KeepWindowAt(kDesktop));
        EXPECT_EQ(GetScreensOverWorld().StandingNames(),
                  (std::vector<std::string>{OverWorldScreenName(kind), "dialog"}));
        const std::vector<Entity*>& drawn = Find("GUI")->GetChildren();
        const auto screen = std::find(drawn.begin(), drawn.end(), Find(entity));
        const auto question = std::find(drawn.begin(), drawn.end(), Find("GenericDialog"));
        ASSERT_NE(screen, drawn.end());
        ASSERT_NE(question, drawn.end());
        EXPECT_LT(screen - drawn.begin(), question - drawn.begin()) << entity << " is drawn over the dialog";
        PressBackKey();
        EXPECT_EQ(Find("GenericDialog"), nullptr) << "the back key did not answer the dialog";
        ASSERT_NO_FATAL_FAILURE(ExpectStanding(kind, entity, parts));
        ExpectTheSameSession();
    }
    bool ShowsLineBefore()
    {
        for (const std::string& line : ConsoleLines()) {
            if (line.find(kLineBefore) != std::string::npos)
                return true;
        }
        return false;
    }
    size_t Logons() const { return Received("requestedName|"); }
    // How many texts the client sent that start with `prefix`.
    size_t Received(const std::string& prefix) const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text().starts_with(prefix) ? 1 : 0;
        return count;
    }
    // Each of the two side buttons' label inside its button, and the button inside the window.
    void ExpectSideButtonsHoldTheirLabels(const char* container)
    {
        for (const char* name : {"Select", "Back"}) {
            SCOPED_TRACE(name);
            Entity* button = Find(container)->GetEntityByName(name);
            ASSERT_NE(button, nullptr);
            Entity* label = button->GetChildByName(name);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(Within(OnScreen(button), Window(), "the button"));
            EXPECT_TRUE(Within(OnScreen(label), OnScreen(button), "the label"));
        }
    }

    size_t m_logonsBefore = 0;
    WindowSize m_desktop = kDesktop;
};

// The options of the main menu, the program started with no server.
class OptionsOfTheMainMenuTest : public OptionsOverTheWorldTest {
protected:
    void SetUp() override
    {
        m_system.Desktop().SetSize({m_desktop.width, m_desktop.height});
        ASSERT_TRUE(StartClient(false));
        ASSERT_TRUE(KeepWindowAt(kSmallWindow));
        ASSERT_TRUE(ClickOn("MainMenu", "Options"));
        ASSERT_TRUE(Pressable("OptionsMenu", "Back"));
    }
};

// The same on a desktop of 1920 x 1080.
class OptionsOnAWideDesktopTest : public OptionsOverTheWorldTest {
protected:
    OptionsOnAWideDesktopTest() { m_desktop = kWideDesktop; }
};

// Full screen on and off from the options of a world lays the world and the options out anew in the
// same session, as a drag does: the player stays in the options, ticked as the window is.
TEST_F(OptionsOverTheWorldTest, FullScreenOnAndOffKeepsTheSessionAndTheOptions)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "full screen on" : "full screen off");
        ASSERT_TRUE(ClickOn("OptionsMenu", "check_fullscreen"));
        const WindowSize expected = on ? kDesktop : kSmallWindow;
        ASSERT_TRUE(RunUntil([expected] { return GetScreenWidth() == expected.width; }, "the window's new size", kStepMs));
        RunFor(kSettledMs, kStepMs);
        EXPECT_EQ(GetApp()->IsFullscreen(), on);
        ExpectTheSameSession();
        ASSERT_NO_FATAL_FAILURE(ExpectStanding(OverWorldScreen::kOptionsMenu, "OptionsMenu", {"Back", "check_fullscreen"}));
        EXPECT_EQ(IsCheckboxChecked(Find("check_fullscreen")), on);
    }
}

// A mode chosen in the resolution menu of a world lays it out anew for the new window, the new mode
// ticked, in the same session; Cancel goes back to the options.
TEST_F(OptionsOverTheWorldTest, AModeChosenInTheResolutionMenuKeepsTheSession)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ASSERT_TRUE(ClickOn("OptionsMenu", "ResolutionSettings"));
    ASSERT_NO_FATAL_FAILURE(ExpectStanding(OverWorldScreen::kResolutionMenu, "ResolutionMenu", {"Back", "title"}));
    EXPECT_EQ(Find("OptionsMenu"), nullptr) << "the options stay under the resolution menu";
    std::vector<VideoMode*> modes;
    GetVideoModeManager()->GetCustomVideoModes(modes);
    // Another window size than the one in use, not the full screen's (the first line).
    const auto other = std::find_if(modes.begin() + 1, modes.end(), [](const VideoMode* mode) {
        return mode->width != static_cast<uint32_t>(kSmallWindow.width);
    });
    ASSERT_NE(other, modes.end());
    const std::string line = ModeLine(*other);
    const int32_t width = static_cast<int32_t>((*other)->width);
    ASSERT_TRUE(ClickOn("ResolutionMenu", line.c_str()));
    ASSERT_TRUE(RunUntil([width] { return GetScreenWidth() == width; }, "the chosen mode", kStepMs));
    RunFor(kSettledMs, kStepMs);
    ExpectTheSameSession();
    ASSERT_NO_FATAL_FAILURE(ExpectStanding(OverWorldScreen::kResolutionMenu, "ResolutionMenu", {"Back", line.c_str()}));
    EXPECT_TRUE(IsCheckboxChecked(Find(line)));

    ASSERT_TRUE(ClickOn("ResolutionMenu", "Back"));
    ExpectTheSameSession();
    ASSERT_NO_FATAL_FAILURE(ExpectStanding(OverWorldScreen::kOptionsMenu, "OptionsMenu", {"Back"}));
    EXPECT_EQ(Find("ResolutionMenu"), nullptr);
}

// The mode already in use, pressed, changes nothing and keeps its tick; Cancel then asks nothing and
// returns to the options.
TEST_F(OptionsOverTheWorldTest, TheModeInUsePressedThenCancelAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ASSERT_TRUE(ClickOn("OptionsMenu", "ResolutionSettings"));
    const std::string line = ModeLine(GetVideoModeManager()->GetCurrentMode());
    ASSERT_TRUE(IsCheckboxChecked(Find(line)));
    ASSERT_TRUE(ClickOn("ResolutionMenu", line.c_str()));
    EXPECT_TRUE(IsCheckboxChecked(Find(line))) << "the tick of the mode in use was cleared";
    EXPECT_EQ(GetScreenWidth(), kSmallWindow.width);
    ASSERT_TRUE(ClickOn("ResolutionMenu", "Back"));
    RunFor(kSettledMs, kStepMs);
    ExpectTheSameSession();
    ASSERT_NO_FATAL_FAILURE(ExpectStanding(OverWorldScreen::kOptionsMenu, "OptionsMenu", {"Back"}));
}

// A skin colour chosen in the options goes to the server even when the player passes through the
// resolution menu (or the data-sharing menu) before leaving: the options built again on the way back
// are a new menu that never saw the choice.
TEST_F(OptionsOverTheWorldTest, ASkinChosenBeforeTheResolutionMenuReachesTheServer)
{
    for (const char* detour : {"ResolutionSettings", "dataSharing"}) {
        SCOPED_TRACE(detour);
        ASSERT_NO_FATAL_FAILURE(OpenOptions());
        const size_t sent = Received("action|setSkin");
        ASSERT_TRUE(ClickOn("OptionsMenu", "0"));
        ASSERT_TRUE(ClickOn("OptionsMenu", detour));
        const char* screen = std::string(detour) == "dataSharing" ? "LegalSummaryMenu" : "ResolutionMenu";
        ASSERT_TRUE(ClickOn(screen, std::string(detour) == "dataSharing" ? "BackGame" : "Back"));
        ASSERT_TRUE(ClickOn("OptionsMenu", "Back"));
        ASSERT_TRUE(RunUntil([this, sent] { return Received("action|setSkin") > sent; }, "the skin sent", kStepMs));
        ExpectTheSameSession();
    }
}

// The data-sharing menu of a world is a screen over the world: the console and the inventory stay
// away while it stands, and its Back and Accept stand inside the window at every size, on the full
// screen of a large desktop too.
TEST_F(OptionsOnAWideDesktopTest, TheDataSharingMenuHidesWhatTheOptionsHideAndStandsInsideTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ASSERT_TRUE(ClickOn("OptionsMenu", "dataSharing"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectStanding(OverWorldScreen::kDataSharingMenu, "LegalSummaryMenu", {"BackGame", "ApplyGame", "BGRectApplyGame"}));
    EXPECT_EQ(Find("OptionsMenu"), nullptr);
    GetApp()->SetFullscreen(true);
    ASSERT_TRUE(RunUntil([] { return GetScreenWidth() == kWideDesktop.width; }, "the full screen", kStepMs));
    RunFor(kSettledMs, kStepMs);
    ASSERT_NO_FATAL_FAILURE(
        ExpectStanding(OverWorldScreen::kDataSharingMenu, "LegalSummaryMenu", {"BackGame", "ApplyGame", "BGRectApplyGame"}));
    GetApp()->SetFullscreen(false);
    ASSERT_TRUE(KeepWindowAt(kSmallWindow));
    ASSERT_NO_FATAL_FAILURE(
        ExpectStanding(OverWorldScreen::kDataSharingMenu, "LegalSummaryMenu", {"BackGame", "ApplyGame", "BGRectApplyGame"}));
    ASSERT_TRUE(ClickOn("LegalSummaryMenu", "BackGame"));
    ExpectTheSameSession();
    ASSERT_NO_FATAL_FAILURE(ExpectStanding(OverWorldScreen::kOptionsMenu, "OptionsMenu", {"Back"}));
}

// A server dialog over the options, then a drag: the options laid out anew stay under the dialog, in
// the drawing order and in the owner's list, and the back key answers the dialog, which was in front,
// and leaves the options standing.
TEST_F(OptionsOverTheWorldTest, ADialogOverTheOptionsStaysOverThemThroughADrag)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ExpectADialogOverItStaysOverThroughADrag(OverWorldScreen::kOptionsMenu, "OptionsMenu", {"Back"});
}

// The resolution menu, built anew for a drag, may take the freed old one's address; it still goes back
// under the dialog the server showed over it.
TEST_F(OptionsOverTheWorldTest, ADialogOverTheResolutionMenuStaysOverItThroughADrag)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ASSERT_TRUE(ClickOn("OptionsMenu", "ResolutionSettings"));
    ASSERT_NO_FATAL_FAILURE(ExpectStanding(OverWorldScreen::kResolutionMenu, "ResolutionMenu", {"Back", "title"}));
    ExpectADialogOverItStaysOverThroughADrag(OverWorldScreen::kResolutionMenu, "ResolutionMenu", {"Back", "title"});
}

// The hotkey and personal settings over the options of a world keep the player's edits through drags.
TEST_F(OptionsOverTheWorldTest, TheScreensOverTheOptionsKeepThePlayersEditsThroughANewWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    // A drag one way, then the other.
    ASSERT_NO_FATAL_FAILURE(ExpectSubScreensKeepTheirEdits(
        [this] { return KeepWindowAt(GetScreenWidth() == kDesktop.width ? kSmallWindow : kDesktop); }));
    ExpectTheSameSession();
}

// So do they over the options of the main menu, through full screen on.
TEST_F(OptionsOfTheMainMenuTest, TheScreensOverTheOptionsKeepThePlayersEditsThroughANewWindow)
{
    ASSERT_NO_FATAL_FAILURE(ExpectSubScreensKeepTheirEdits([this] {
        GetApp()->ToggleFullscreen();
        const int32_t width = GetApp()->IsFullscreen() ? kDesktop.width : kSmallWindow.width;
        ::testing::AssertionResult taken =
            RunUntil([width] { return GetScreenWidth() == width; }, "full screen on or off", kStepMs);
        RunFor(kSettledMs, kStepMs);
        return taken;
    }));
}

// The options left by Back and opened again from the main menu while the first still slides out: once
// the first has gone, the menu opened shows the stored skin colour marked, and a colour the player
// picks in it is marked there and stored.
TEST_F(OptionsOfTheMainMenuTest, OptionsOpenedAgainAsTheyLeaveMarkTheSkinColourInTheOpenMenu)
{
    const auto menus = [] {
        std::vector<Entity*> found;
        for (Entity* child : Find("GUI")->GetChildren()) {
            if (child->GetName() == "OptionsMenu")
                found.push_back(child);
        }
        return found;
    };
    const auto colour = [](Entity* swatch) -> Variant* { return swatch->GetShared()->GetVarIfExists("skinColor"); };
    Variant* stored = GetApp()->GetVar("skinColor");
    ASSERT_TRUE(Pressable("OptionsMenu", "Back"));
    ASSERT_TRUE(Click(Find("OptionsMenu")->GetEntityByName("Back")));
    ASSERT_TRUE(RunUntil([] { return Find("MainMenu") && Find("MainMenu")->GetEntityByName("Options"); }, "the main menu"));
    ASSERT_TRUE(Click(Find("MainMenu")->GetEntityByName("Options")));
    ASSERT_TRUE(RunUntil([&menus] { return menus().size() == 2; }, "the options opened again beside the first"));
    Entity* menu = menus().back();
    RunFor(kSettledMs, kStepMs);
    ASSERT_EQ(menus(), std::vector<Entity*>{menu});
    Entity* content = menu->GetEntityByName("scroll_child");
    // The swatch the menu's mark stands on, as the player sees it.
    const auto marked = [content, &colour]() -> std::string {
        Entity* marker = content->GetEntityByName("SkinSelected");
        if (!marker)
            return "(no mark)";
        for (Entity* swatch : content->GetChildren()) {
            if (colour(swatch) && GetPos2DEntity(marker) == GetPos2DEntity(swatch) + GetSize2DEntity(swatch) * 0.5f)
                return swatch->GetName();
        }
        return "(a mark on no swatch)";
    };
    std::string storedSwatch = "(no swatch of the stored colour)";
    Entity* picked = nullptr;
    for (Entity* swatch : content->GetChildren()) {
        if (!colour(swatch))
            continue;
        if (colour(swatch)->GetUint32() == stored->GetUint32())
            storedSwatch = swatch->GetName();
        else if (!picked)
            picked = swatch;
    }
    EXPECT_EQ(marked(), storedSwatch) << "the stored colour is not marked";
    ASSERT_NE(picked, nullptr) << "no other colour offered";
    ASSERT_TRUE(WheelToShow(menu, picked));
    ASSERT_TRUE(Click(picked));
    RunFor(kSettledMs, kStepMs);
    EXPECT_EQ(marked(), picked->GetName());
    EXPECT_EQ(stored->GetUint32(), colour(picked)->GetUint32());
}

// The help and club rewards menus' side buttons hold their labels inside them, and stand inside the
// window, at every offered size.
TEST_F(OptionsOnAWideDesktopTest, TheSideButtonsOfTheHelpAndClubRewardsMenusHoldTheirLabelsAtEverySize)
{
    struct Grid {
        const char* request;
        const char* container;
    };
    for (const Grid& grid : {Grid{"OnHelpRequest", "HelpMenuContainer"}, Grid{"OnCorclubRequest", "CorclubMenuContainer"}}) {
        SCOPED_TRACE(grid.container);
        VariantList call;
        call.Get(0).SetString(grid.request);
        call.Get(1).SetString(kGridMarkup);
        m_server.SendCall(call);
        ASSERT_TRUE(Pressable(grid.container, "Back"));
        GetApp()->SetFullscreen(true);
        ASSERT_TRUE(RunUntil([] { return GetScreenWidth() == kWideDesktop.width; }, "the full screen", kStepMs));
        RunFor(kSettledMs, kStepMs);
        ExpectSideButtonsHoldTheirLabels(grid.container);
        for (const WindowSize& size : kGridSizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            ASSERT_TRUE(KeepWindowAt(size));
            ExpectSideButtonsHoldTheirLabels(grid.container);
        }
        ASSERT_TRUE(ClickOn(grid.container, "Back"));
        ASSERT_TRUE(RunUntil([&grid] { return Find(grid.container) == nullptr; }, "the menu to close", kStepMs));
    }
}

}  // namespace options_over_the_world
