// Every control of the options, hotkey and personal-settings menus, pressed through the real menus
// of the whole client and checked where it acts (the sound manager's live volumes, the application's
// graphic detail and full screen, the keys the game takes, the client flags the chat filter and the
// server read, the personal settings' lock): right after the press, after the sub-menus' Cancel or
// Back (which promise "Changes not saved"), after their Save or OK, and in the next run of the client
// on the same folder. Escape answers as the hotkey menu's Cancel. A save that cannot write "save.dat"
// (a folder in its place) is told as not saved, the change holds, and the next save that can writes
// it; a save folder removed while the game runs is made again by the next save; a personal-settings
// password the system gave no random bytes for is told as not set.
#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "platform/system/SystemRandom.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/hud/GameMenu.h"
#include "source/menus/ParentalPassword.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFrameStepMs = 100;
// A menu slides in or out within half a second.
constexpr uint32_t kMenuSettleMs = 700;
// The options menu is built anew a fifth of a second after the press that asks for it.
constexpr uint32_t kRebuildSettleMs = 300;
constexpr const char* kParentalPassword = "kid-lock";
constexpr uint32_t kEscapeKey = 0x1B;
constexpr uint32_t kFirstFreeKey = 0x71;
// The text entries' style that draws every character as "*".
constexpr uint32_t kMaskedStyle = 1;
// The age of the returning player whose consent the client read: over 13, the language filter's box stands.
constexpr int32_t kPlayerAge = 30;

enum class Menu { kOptions, kHotkeys, kPersonal };

struct MenuButtons {
    const char* name;
    // What keeps the changes, and what drops them (none: the menu's controls act at once).
    const char* confirm;
    const char* cancel;
};

MenuButtons ButtonsOf(Menu menu)
{
    switch (menu) {
    case Menu::kOptions: return {"OptionsMenu", "Back", nullptr};
    case Menu::kHotkeys: return {"HotkeySettingsMenu", "Save", "Cancel"};
    case Menu::kPersonal: return {"ParentalMenu", "OK", "Back"};
    }
    return {};
}

Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

App* Application() { return GetApp(); }

// One control: where it stands, the player's use of it, and what it acts on, read where it acts.
struct Control {
    std::string name;
    Menu menu;
    std::function<void()> use;
    std::function<std::string()> acting;
};

void MoveSlider(const std::string& name, float progress)
{
    Entity* slider = Find(name);
    ASSERT_NE(slider, nullptr) << name;
    slider->GetComponentByName("Slider")->GetVar("progress")->SetFloat(progress);
}

void CaptureKey(const std::string& box, uint32_t key)
{
    Entity* entity = Find(box);
    ASSERT_NE(entity, nullptr) << box;
    entity->GetComponentByName("InputTextRender")->GetVar("lastKeyPressed")->SetUint32(key);
}

void TypeInto(const std::string& input, const std::string& text)
{
    Entity* entity = Find(input);
    ASSERT_NE(entity, nullptr) << input;
    entity->GetComponentByName("InputTextRender")->GetVar("text")->SetString(text);
}

std::string Flag(uint32_t flag) { return Application()->HasClientFlag(flag) ? "on" : "off"; }

std::string Setting(const char* name) { return std::to_string(Application()->GetVar(name)->GetUint32()); }

// A function key no hotkey has by default (F2 on), for a box to take without a clash.
uint32_t FreeKey(size_t nth) { return kFirstFreeKey + static_cast<uint32_t>(nth); }

// The controls, one row each. The check boxes whose settings the game reads where it uses them (the
// touch controls, the dialogs' ENTER, the chat's time stamps, the zoom through doors) act through the
// setting itself; those of the personal settings act through the client's flags.
std::vector<Control> Controls()
{
    AudioManager* audio = GetAudioManager();
    std::vector<Control> controls = {
        {"SfxVolSlider", Menu::kOptions, [] { MoveSlider("SfxVolSlider", 0.3f); },
         [audio] { return Number(audio->effectsVolume); }},
        {"MusicVolSlider", Menu::kOptions, [] { MoveSlider("MusicVolSlider", 0.4f); },
         [audio] { return Number(audio->GetMusicVolume()); }},
        {"StartVolSlider", Menu::kOptions, [] { MoveSlider("StartVolSlider", 0.6f); },
         [audio] { return Number(audio->startMusicFactor); }},
        {"GraphicDetailSlider", Menu::kOptions, [] { MoveSlider("GraphicDetailSlider", 0.25f); },
         [] { return Number(Application()->GetGraphicDetail()); }},
        {"check_touch", Menu::kOptions, [] {}, [] { return Setting("touch"); }},
        {"check_enter", Menu::kOptions, [] {}, [] { return Setting("enter"); }},
        {"check_addJump", Menu::kOptions, [] {}, [] { return Setting("addJump"); }},
        {"check_rememberZoom", Menu::kOptions, [] {}, [] { return Setting("rememberZoom"); }},
        {"check_fullscreen", Menu::kOptions, [] {}, [] { return Application()->IsFullscreen() ? "full" : "window"; }},
        {"pass1", Menu::kPersonal,
         [] {
             TypeInto("pass1", kParentalPassword);
             TypeInto("pass2", kParentalPassword);
         },
         [] {
             const bool locked =
                 VerifyParentalPassword(Application()->GetVar("parentalpass")->GetString(), kParentalPassword);
             return locked ? "locked" : "open";
         }},
        {"check_swear", Menu::kPersonal, [] {}, [] { return Setting("swearFilter"); }},
        {"check_broadcasts", Menu::kPersonal, [] {}, [] { return Flag(0x20); }},
        {"check_friends", Menu::kPersonal, [] {}, [] { return Setting("onlyFriendsChat"); }},
        {"check_no_friend_add", Menu::kPersonal, [] {}, [] { return Flag(0x2); }},
        {"check_no_guild_add", Menu::kPersonal, [] {}, [] { return Flag(0x40); }},
        {"check_no_guild_flag", Menu::kPersonal, [] {}, [] { return Flag(0x80); }},
        {"check_hide_signs", Menu::kPersonal, [] {}, [] { return Flag(0x4); }},
        {"disable_billboard", Menu::kPersonal, [] {}, [] { return Flag(0x100); }},
        {"use_store_classic", Menu::kPersonal, [] {}, [] { return Flag(0x200); }},
        {"check_hide_iap", Menu::kPersonal, [] {}, [] { return Flag(0x8); }},
    };
    size_t nth = 0;
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        const HotkeyWrapper* wrapper = hotkey.get();
        // Move Down has its row only for a player the server flagged, in a world.
        if (wrapper->GetPrimaryName() == "move_down_primary")
            continue;
        const uint32_t key = FreeKey(nth++);
        controls.push_back({wrapper->GetPrimaryName(), Menu::kHotkeys,
                            [wrapper, key] { CaptureKey(wrapper->GetPrimaryName(), key); },
                            [wrapper] { return std::to_string(wrapper->GetPrimaryKey()); }});
    }
    return controls;
}

Control ControlNamed(const std::string& name)
{
    const std::vector<Control> all = Controls();
    for (const Control& row : all) {
        if (row.name == name)
            return row;
    }
    ADD_FAILURE() << name;
    return all.front();
}

class MenuControlsTest : public testsupport::ShellClientTest {
protected:
    // The touch controls' box asks the next game menu, which no world here builds, to lay its panels
    // out afresh; the ask is the process's and would reach the next test's game menu.
    ~MenuControlsTest() override { guiResetRequested = false; }

    ::testing::AssertionResult Settle(const std::function<bool()>& done, const std::string& what)
    {
        if (::testing::AssertionResult reached = RunUntil(done, what, kFrameStepMs); !reached)
            return reached;
        RunFor(kMenuSettleMs, kFrameStepMs);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult StartAtTheMainMenu() { return AtTheMainMenu(StartClient(false)); }
    ::testing::AssertionResult Restart() { return AtTheMainMenu(RestartClient(false)); }

    ::testing::AssertionResult AtTheMainMenu(::testing::AssertionResult started)
    {
        if (!started)
            return started;
        Application()->SetPlayerAge(kPlayerAge);
        return Settle([] { return Find("MainMenu") != nullptr; }, "the main menu");
    }

    ::testing::AssertionResult Open(Menu menu)
    {
        if (::testing::AssertionResult pressed = Press("MainMenu", "Options"); !pressed)
            return pressed;
        if (::testing::AssertionResult shown = Settle([] { return Find("OptionsMenu") != nullptr; }, "the options");
            !shown)
            return shown;
        if (menu == Menu::kOptions)
            return ::testing::AssertionSuccess();
        const char* button = menu == Menu::kHotkeys ? "HotkeySettings" : "Parental";
        if (::testing::AssertionResult pressed = Press("OptionsMenu", button); !pressed)
            return pressed;
        const std::string name = ButtonsOf(menu).name;
        if (::testing::AssertionResult shown =
                Settle([name] { return Find(name) || Find("ParentalVerifyMenu"); }, name);
            !shown || Find(name))
            return shown;
        // A lock set earlier asks its password first.
        TypeInto("pass1", kParentalPassword);
        if (::testing::AssertionResult pressed = Press("ParentalVerifyMenu", "OK"); !pressed)
            return pressed;
        return Settle([name] { return Find(name) != nullptr; }, name + " behind its lock");
    }

    // Presses one of the menu's buttons and waits until the menu has gone (the options back to the
    // main menu, a sub-menu back to the options, which are then left too).
    ::testing::AssertionResult Leave(Menu menu, const char* button)
    {
        const std::string name = ButtonsOf(menu).name;
        if (::testing::AssertionResult pressed = Press(name, button); !pressed)
            return pressed;
        if (::testing::AssertionResult gone = Settle([name] { return Find(name) == nullptr; }, name + " to go"); !gone)
            return gone;
        if (menu == Menu::kOptions)
            return ::testing::AssertionSuccess();
        return Leave(Menu::kOptions, "Back");
    }

    // The control used as the player uses it: a check box is pressed, the others do their own.
    void Use(const Control& control)
    {
        control.use();
        if (control.name.starts_with("check_") || control.name == "disable_billboard" ||
            control.name == "use_store_classic") {
            ASSERT_TRUE(Press(ButtonsOf(control.menu).name, control.name));
        }
        // Some presses build the menu anew (full screen, the touch controls) a moment later.
        RunFor(kRebuildSettleMs, kFrameStepMs);
    }

    std::string SaveFile() const { return m_save.File("save.dat"); }
};

// The controls of one menu are used together, and each is checked on its own row.
TEST_F(MenuControlsTest, EachControlActsWhereItActsKeptByItsSaveDroppedByItsCancelAndAfterARestart)
{
    ASSERT_TRUE(StartAtTheMainMenu());
    const std::vector<Control> controls = Controls();
    for (const Menu menu : {Menu::kOptions, Menu::kHotkeys, Menu::kPersonal}) {
        const MenuButtons buttons = ButtonsOf(menu);
        SCOPED_TRACE(buttons.name);
        std::vector<const Control*> rows;
        std::vector<std::string> before;
        for (const Control& control : controls) {
            if (control.menu == menu) {
                rows.push_back(&control);
                before.push_back(control.acting());
            }
        }
        const auto expectEach = [&](const char* when, const std::function<void(const Control&, const std::string&)>& check) {
            SCOPED_TRACE(when);
            for (size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(rows[i]->name);
                check(*rows[i], before[i]);
            }
        };
        const auto useEach = [&] {
            ASSERT_TRUE(Open(menu));
            for (const Control* control : rows)
                Use(*control);
        };
        useEach();
        if (buttons.cancel) {
            expectEach("before its confirm", [](const Control& c, const std::string& was) { EXPECT_EQ(c.acting(), was); });
            const size_t told = CountLogged("Message shown: Changes `4not saved``");
            ASSERT_TRUE(Leave(menu, buttons.cancel));
            EXPECT_EQ(CountLogged("Message shown: Changes `4not saved``"), told + 1);
            expectEach("after its cancel", [](const Control& c, const std::string& was) { EXPECT_EQ(c.acting(), was); });
            ASSERT_TRUE(Restart());
            expectEach("in the run after its cancel",
                       [](const Control& c, const std::string& was) { EXPECT_EQ(c.acting(), was); });
            useEach();
        } else {
            expectEach("at once", [](const Control& c, const std::string& was) { EXPECT_NE(c.acting(), was); });
        }
        std::vector<std::string> changed;
        for (const Control* control : rows)
            changed.push_back(control->acting());
        const size_t saved = CountLogged("Message shown: Changes saved");
        ASSERT_TRUE(Leave(menu, buttons.confirm));
        if (buttons.cancel) {
            EXPECT_EQ(CountLogged("Message shown: Changes saved"), saved + 1);
        }
        std::vector<std::string> kept;
        for (const Control* control : rows)
            kept.push_back(control->acting());
        expectEach("after its confirm", [](const Control& c, const std::string& was) { EXPECT_NE(c.acting(), was); });
        ASSERT_TRUE(Restart());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i]->name);
            EXPECT_EQ(rows[i]->acting(), kept[i]) << "in the next run";
            if (!buttons.cancel) {
                EXPECT_EQ(kept[i], changed[i]) << "the options' Back keeps what acted";
            }
        }
    }
}

// The online menu's fields, typed by a returning player and kept by Back: each is in its box at the next
// run, and the password box draws its text masked, as typed and as read back, the password sealed.
TEST_F(MenuControlsTest, TheOnlineMenuKeepsItsFieldsAndDrawsThePasswordMasked)
{
    struct Field {
        const char* box;
        const char* typed;
    };
    const Field fields[] = {{"tankid_name", "returning.id"}, {"tankid_password", "sealed-Qz8"}};
    const auto masked = [] {
        Entity* box = Find("tankid_password");
        return box && box->GetComponentByName("InputTextRender")->GetVar("visualStyle")->GetUint32() == kMaskedStyle;
    };
    const auto openOnline = [this] {
        Application()->GetVar("GDPR")->SetInt32(1);
        ASSERT_TRUE(Press("MainMenu", "Online"));
        ASSERT_TRUE(Settle([] { return Find("OnlineMenu") != nullptr; }, "the online menu"));
    };
    ASSERT_TRUE(StartAtTheMainMenu());
    openOnline();
    ASSERT_TRUE(Press("OnlineMenu", "check_tankid"));
    for (const Field& field : fields)
        TypeInto(field.box, field.typed);
    EXPECT_TRUE(masked()) << "as typed";
    ASSERT_TRUE(Press("OnlineMenu", "Back"));
    ASSERT_TRUE(Settle([] { return Find("OnlineMenu") == nullptr; }, "the online menu to go"));
    ASSERT_TRUE(Restart());
    openOnline();
    for (const Field& field : fields) {
        SCOPED_TRACE(field.box);
        EXPECT_EQ(Find(field.box)->GetComponentByName("InputTextRender")->GetVar("text")->GetString(), field.typed);
    }
    EXPECT_TRUE(masked()) << "as read back";
    EXPECT_EQ(testsupport::ReadText(SaveFile()).find("sealed-Qz8"), std::string::npos);
}

// Escape over the hotkey menu is its Cancel: the menu goes with "Changes not saved", the keys stay
// as they were, and the options under it stay open.
TEST_F(MenuControlsTest, EscapeLeavesTheHotkeyMenuAsItsCancelDoes)
{
    ASSERT_TRUE(StartAtTheMainMenu());
    const HotkeyWrapper* jump = nullptr;
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        if (hotkey->GetPrimaryName() == "jump_primary")
            jump = hotkey.get();
    }
    ASSERT_NE(jump, nullptr);
    const uint32_t before = jump->GetPrimaryKey();
    ASSERT_TRUE(Open(Menu::kHotkeys));
    CaptureKey("jump_primary", FreeKey(0));
    m_window.KeyDown(kEscapeKey);
    Frame(kFrameStepMs);
    m_window.KeyUp(kEscapeKey);
    ASSERT_TRUE(Settle([] { return Find("HotkeySettingsMenu") == nullptr; }, "the hotkey menu to go"));
    EXPECT_TRUE(Logged("Message shown: Changes `4not saved``"));
    EXPECT_EQ(jump->GetPrimaryKey(), before);
    EXPECT_NE(Find("OptionsMenu"), nullptr);
}

// "save.dat" a folder: each menu's save says the changes were not saved, and why; the change holds
// for the run, and once the folder is gone the next save (the options' Back) writes it, as the next
// run shows.
TEST_F(MenuControlsTest, ASaveThatCannotWriteIsToldAndTheChangeIsWrittenByTheNextSaveThatCan)
{
    ASSERT_TRUE(StartAtTheMainMenu());
    for (const char* name : {"SfxVolSlider", "jump_primary", "pass1"}) {
        const Control row = ControlNamed(name);
        SCOPED_TRACE(name);
        const std::string before = row.acting();
        std::filesystem::remove(SaveFile());
        std::filesystem::create_directories(SaveFile() + "/in-the-way");
        const size_t told = CountLogged("Message shown: Changes `4not saved``: Is a directory");
        const size_t saved = CountLogged("Message shown: Changes saved");
        ASSERT_TRUE(Open(row.menu));
        Use(row);
        ASSERT_TRUE(Leave(row.menu, ButtonsOf(row.menu).confirm));
        EXPECT_EQ(CountLogged("Message shown: Changes `4not saved``: Is a directory"),
                  told + (row.menu == Menu::kOptions ? 1 : 2)) << "the sub-menu's save and the options' Back";
        EXPECT_EQ(CountLogged("Message shown: Changes saved"), saved);
        const std::string changed = row.acting();
        EXPECT_NE(changed, before) << "the change holds for the run";

        std::filesystem::remove_all(SaveFile());
        ASSERT_TRUE(Open(Menu::kOptions));
        ASSERT_TRUE(Leave(Menu::kOptions, "Back"));
        EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile()));
        ASSERT_TRUE(Restart());
        EXPECT_EQ(row.acting(), changed) << "in the next run";
    }
}

// The save folder removed while the game runs (a clean-up of the player's files): the next save makes
// it again, so the change is written rather than told as not saved, and the next run finds it.
TEST_F(MenuControlsTest, ASaveFolderRemovedWhileTheGameRunsIsMadeAgainByTheNextSave)
{
    const Control row = ControlNamed("SfxVolSlider");
    ASSERT_TRUE(StartAtTheMainMenu());
    const std::string before = row.acting();
    std::filesystem::remove_all(m_save.Path());
    ASSERT_TRUE(Open(row.menu));
    Use(row);
    ASSERT_TRUE(Leave(row.menu, ButtonsOf(row.menu).confirm));
    EXPECT_FALSE(Logged("Message shown: Changes `4not saved``"));
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile()));
    const std::string changed = row.acting();
    EXPECT_NE(changed, before);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(row.acting(), changed) << "in the next run";
}

// Without the system's random bytes no personal-settings password can be kept: the player reads it
// was not set, and the lock stays as it was.
TEST_F(MenuControlsTest, APasswordWithoutRandomBytesIsToldAsNotSet)
{
    struct NoRandomBytes : platform::SystemRandomSource {
        NoRandomBytes() { platform::SetSystemRandomSource(this); }
        ~NoRandomBytes() override { platform::SetSystemRandomSource(nullptr); }
        bool Fill(void*, size_t) override { return false; }
    };
    ASSERT_TRUE(StartAtTheMainMenu());
    ASSERT_TRUE(Open(Menu::kPersonal));
    TypeInto("pass1", kParentalPassword);
    TypeInto("pass2", kParentalPassword);
    {
        const NoRandomBytes none;
        ASSERT_TRUE(Leave(Menu::kPersonal, "OK"));
    }
    EXPECT_TRUE(Logged("Message shown: Changes saved, but the password was `4not set``"));
    EXPECT_FALSE(Logged("password active"));
    EXPECT_EQ(Application()->GetVar("parentalpass")->GetString(), "");
    ASSERT_TRUE(Open(Menu::kOptions));
    ASSERT_TRUE(Press("OptionsMenu", "Parental"));
    EXPECT_TRUE(Settle([] { return Find("ParentalMenu") != nullptr; }, "the personal settings, unguarded as they were"));
}

}  // namespace
