// The screens a player has open over the world while the window takes a new size, in the demo world
// as the player plays it: the server's dialog, the store, the pause menu, the store's purchase question,
// the pause menu's pop-up, the waiting screen of a real-money purchase, the help, club rewards and
// world select menus, the community hub, the chat filter, the item picker over its dialog and the
// options opened in the world, each opened on a full screen of 1920 x 1080 (or a window of 1366 x 768)
// as the player opens it, then the window kept at a smaller offered mode and at a larger one. After
// each size every part the player needs stands inside the window, takes presses and the screen is
// laid out for the size; what the player entered or chose in it is still there, the session is the
// one the player had, and it closes as it should. The server's hide of the inventory panel and the
// console, and the tutorial pop-up's hide of the bar's buttons, outlast a new size. And the zoom: its
// limits follow the screen's size.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/hud/CustomLogFilterMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct KeptSize {
    int32_t width;
    int32_t height;
};

// Each kept by the window: both offered modes, the first smaller than the one a screen opens on, the
// second wider than the first and as high.
constexpr KeptSize kOpeningSize{1366, 768};
constexpr KeptSize kKeptSizes[] = {{1024, 768}, {1366, 768}};
constexpr const char* kFullScreenMode = "FullscreenMode";
constexpr uint32_t kResizeStepMs = 50;
// The HUD settles after a new window (and the view's zoom after entering the world), and a screen
// closes.
constexpr uint32_t kScreenClosedMs = 600;
// From any zoom the view starts at to the farthest out (a tenth a notch).
constexpr int kNotchesToTheLimit = 10;
// A part centred on the screen is centred to within this, in pixels.
constexpr float kCentredWithin = 1.5f;

constexpr const char* kSignDialog = "set_default_color|`o\nadd_label|big|`wA sign``|left|\nadd_quick_exit\n"
                                    "add_text_input|words|Text:|Hello|100\nadd_checkbox|agree|Agree|1\n"
                                    "add_button|go|Go|noflags|0|0|\nend_dialog|sign_edit|Cancel|OK|\n";
constexpr const char* kSignDialogParts[] = {"button_quick_exit", "input_string|words", "input_checkbox|agree",
                                            "_button_go", "button_cancel", "button_ok"};
constexpr const char* kStoreParts[] = {"Back", "main_menu", "items_menu", "locks_menu", "gemInfo", "demo_seed_pack"};
constexpr const char* kPauseMenuParts[] = {"Quit", "Respawn", "Options", "bramID", "HelpVideo", "CorvaneClubRewards",
                                           "Back"};
constexpr const char* kGridMarkup = "add_button|guide|Guide|interface/large/store_buttons.hxtex|Read me|0|0|\n"
                                    "add_button|rules|Rules|interface/large/store_buttons.hxtex|The rules|0|0|\n"
                                    "set_description_text|Welcome|\n";
constexpr const char* kWorldSelectMarkup = "default|HOME\nadd_floater|START|0|0.5|3529161471\n";
constexpr const char* kPickerDialog = "add_label|big|`wA gift``|left|\nadd_item_picker|gift|Give|Pick an item to give|\n"
                                      "end_dialog|gift_dialog|Cancel|OK|\n";

struct PartRect {
    float left;
    float top;
    float right;
    float bottom;
};

PartRect PartOnScreen(Entity* entity)
{
    const CL_Vec2<float> at = GetScreenPositionEntity(entity, {});
    const CL_Vec2<float> size = GetSize2DEntity(entity);
    return {at.x, at.y, at.x + size.x, at.y + size.y};
}

Entity* FindShown(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

class OpenScreensResizeTest : public testsupport::ShellClientTest {
protected:
    void SetUp() override
    {
        SetDemoClockRunning(false);
        ASSERT_TRUE(StartClientForAPlayer());
        ASSERT_TRUE(EnterTheDemoWorld());
    }

    // The player's choice of the full screen: the window made anew at the desktop's size.
    ::testing::AssertionResult ToFullScreen()
    {
        GetVideoModeManager()->SetVideoModeByName(kFullScreenMode);
        return RunUntil([] { return GetScreenWidth() == 1920; }, "the full screen", kResizeStepMs);
    }

    ::testing::AssertionResult KeepWindowAt(const KeptSize& size)
    {
        m_window.ResizeClient(size.width, size.height);
        const auto laidOut = [size] { return GetScreenWidth() == size.width && GetScreenHeight() == size.height; };
        ::testing::AssertionResult taken = RunUntil(laidOut, "the window's new size", kResizeStepMs);
        Frame(kResizeStepMs);
        return taken;
    }
    // Runs until the named button stands and takes presses.
    ::testing::AssertionResult Pressable(const char* name)
    {
        const auto pressable = [name] {
            Entity* button = FindShown(name);
            return button && !IsButtonDisabledEntity(button);
        };
        return RunUntil(pressable, std::string(name) + " to take presses", kResizeStepMs);
    }
    // Each named part of `screen` stands inside the window and takes presses (a part that moves into
    // place after a new layout is waited for).
    void ExpectPressableInside(const char* screen, std::initializer_list<const char*> parts)
    {
        RunFor(kScreenClosedMs, kResizeStepMs);
        Entity* holder = FindShown(screen);
        ASSERT_NE(holder, nullptr) << screen;
        for (const char* name : parts) {
            SCOPED_TRACE(name);
            Entity* part = holder->GetEntityByName(name);
            ASSERT_NE(part, nullptr);
            const PartRect at = PartOnScreen(part);
            EXPECT_GE(at.left, 0.0f);
            EXPECT_GE(at.top, 0.0f);
            EXPECT_LE(at.right, GetScreenWidthF());
            EXPECT_LE(at.bottom, GetScreenHeightF());
            EXPECT_FALSE(IsButtonDisabledEntity(part)) << "takes no presses";
        }
    }
    void SendServerCall(const char* function, const std::string& text)
    {
        VariantList call;
        call.Get(0).SetString(function);
        call.Get(1).SetString(text);
        m_server.SendCall(call);
    }
    // The session the player started: no new logon, the connection up, no reconnect's console line.
    size_t Logons() const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text().find("requestedName|") != std::string::npos ? 1 : 0;
        return count;
    }
    static void ExpectInsideTheWindow(const char* name)
    {
        SCOPED_TRACE(name);
        Entity* part = FindShown(name);
        ASSERT_NE(part, nullptr);
        const PartRect at = PartOnScreen(part);
        EXPECT_GE(at.left, 0.0f);
        EXPECT_GE(at.top, 0.0f);
        EXPECT_LE(at.right, GetScreenWidthF());
        EXPECT_LE(at.bottom, GetScreenHeightF());
    }
    static void ExpectCentredAcross(Entity* entity)
    {
        ASSERT_NE(entity, nullptr);
        const PartRect at = PartOnScreen(entity);
        EXPECT_NEAR(at.left + at.right, GetScreenWidthF(), 2.0f * kCentredWithin) << entity->GetName();
    }
    static void ExpectCoversTheScreen(const char* name)
    {
        Entity* cover = FindShown(name);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(GetSize2DEntity(cover), GetScreenSize()) << name;
    }
    size_t Answers(const std::string& prefix) const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text().starts_with(prefix) ? 1 : 0;
        return count;
    }
    std::string LastAnswer(const std::string& prefix) const
    {
        std::string last;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.Text().starts_with(prefix))
                last = message.Text();
        }
        return last;
    }
    float Zoom() const { return GetGameLogic()->GetParent()->GetVar("scale2d")->GetVector2().x; }
    // A notch of the wheel a frame, each zooming out by a tenth.
    void WheelOut(int notches)
    {
        for (int notch = 0; notch < notches; ++notch) {
            m_window.MouseWheel(-120, 500, 400);
            Frame(kResizeStepMs);
        }
    }

    // Each screen: opened and changed as the player does, laid out for the window at every kept size,
    // and closed with what the player chose in it.
    struct ResizedScreen {
        const char* name;
        // Opened on the full screen, or on a window kept at 1366 x 768.
        bool onFullScreen;
        void (OpenScreensResizeTest::*open)();
        void (OpenScreensResizeTest::*expectLaidOut)();
        void (OpenScreensResizeTest::*closeKeepingWhatWasChosen)();
    };

    // The sign dialog, its text changed and its box cleared by a click.
    void OpenSignDialog()
    {
        VariantList call;
        call.Get(0).SetString("OnDialogRequest");
        call.Get(1).SetString(kSignDialog);
        m_server.SendCall(call);
        ASSERT_TRUE(Pressable("input_checkbox|agree"));
        FindShown("input_string|words")->GetComponentByName("InputTextRender")->GetVar("text")->SetString("Bye");
        ASSERT_TRUE(Click(FindShown("input_checkbox|agree")));
        ASSERT_TRUE(
            RunUntil([] { return !IsCheckboxChecked(FindShown("input_checkbox|agree")); }, "the box cleared", kResizeStepMs));
    }
    void ExpectSignDialogLaidOut()
    {
        for (const char* part : kSignDialogParts)
            ExpectInsideTheWindow(part);
        ExpectCentredAcross(FindShown("GenericDialog"));
    }
    void AnswerSignDialog()
    {
        const std::string answer = "action|dialog_return\ndialog_name|sign_edit";
        ASSERT_TRUE(Click(FindShown("button_ok")));
        ASSERT_TRUE(RunUntil([&] { return Answers(answer) == 1; }, "the dialog's answer", kResizeStepMs));
        const std::string sent = LastAnswer(answer);
        EXPECT_NE(sent.find("words|Bye\n"), std::string::npos) << sent;
        EXPECT_NE(sent.find("agree|0\n"), std::string::npos) << sent;
    }

    // The store from the HUD, on its items page by a click of its tab.
    void OpenStoreOnItems()
    {
        ASSERT_TRUE(Click(FindShown("GemTouch")));
        ASSERT_TRUE(Pressable("items_menu"));
        ASSERT_TRUE(Click(FindShown("items_menu")));
        ASSERT_TRUE(RunUntil([] { return FindShown("demo_seed_pack") != nullptr; }, "the items page", kResizeStepMs));
    }
    void ExpectStoreLaidOut()
    {
        for (const char* part : kStoreParts)
            ExpectInsideTheWindow(part);
        ExpectCoversTheScreen("Darken");
    }
    void CloseStore()
    {
        ASSERT_TRUE(Click(FindShown("StoreMenuHeader")->GetEntityByName("Back")));
        ASSERT_TRUE(RunUntil([] { return FindShown("StoreContainer") == nullptr; }, "the store to close", kResizeStepMs));
    }

    // The store's question over its items page, as an item's button asks it.
    void OpenStoreQuestion()
    {
        ASSERT_NO_FATAL_FAILURE(OpenStoreOnItems());
        ASSERT_TRUE(Pressable("demo_seed_pack"));
        ASSERT_TRUE(Click(FindShown("demo_seed_pack")));
        ASSERT_TRUE(Pressable("OnStoreBuyConfirm"));
    }
    void ExpectStoreQuestionLaidOut()
    {
        for (const char* part : {"button1", "OnStoreBuyConfirm", "cancel", "pop_up_title"})
            ExpectInsideTheWindow(part);
        ExpectCentredAcross(FindShown("PopUpMenu"));
        ExpectCoversTheScreen("black_overlay");
    }
    void CancelStoreQuestion()
    {
        ASSERT_TRUE(Click(FindShown("PopUpMenu")->GetEntityByName("cancel")));
        RunFor(kScreenClosedMs, kResizeStepMs);
        ASSERT_NO_FATAL_FAILURE(CloseStore());
    }

    // The pause menu's question of the support page.
    void OpenPauseMenuPopUp()
    {
        ASSERT_NO_FATAL_FAILURE(OpenPauseMenu());
        ASSERT_TRUE(Click(FindShown("HelpVideo")));
        ASSERT_TRUE(Pressable("url"));
    }
    void ExpectPauseMenuPopUpLaidOut()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectPauseMenuLaidOut());
        for (const char* part : {"button1", "button2", "cancel", "url", "pop_up_text"})
            ExpectInsideTheWindow(part);
        ExpectCentredAcross(FindShown("PopUpMenu"));
        ExpectCoversTheScreen("black_overlay");
    }
    // The waiting screen of the store's item sold for money, as its question's buy button opens it.
    void OpenPurchaseScreen()
    {
        ASSERT_TRUE(Click(FindShown("GemTouch")));
        ASSERT_TRUE(Pressable("gems_rain"));
        // The store's opening page takes its items' presses once it has settled.
        RunFor(kScreenClosedMs, kResizeStepMs);
        ASSERT_TRUE(Click(FindShown("gems_rain")));
        ASSERT_TRUE(Pressable("OnStoreBuyConfirm"));
        ASSERT_TRUE(Click(FindShown("OnStoreBuyConfirm")));
        const auto watching = [] {
            Entity* screen = FindShown("IAPPurchaseMenu");
            return screen && screen->GetVar("purchase")->GetUint32() != 0;
        };
        ASSERT_TRUE(RunUntil(watching, "the purchase to start", kResizeStepMs));
        m_watchedPurchase = FindShown("IAPPurchaseMenu")->GetVar("purchase")->GetUint32();
    }
    void ExpectPurchaseScreenLaidOut()
    {
        ExpectCoversTheScreen("IAPPurchaseMenu");
        ExpectInsideTheWindow("back");
        // "Please wait" with all its dots stands in the middle of any screen.
        const PartRect wait = PartOnScreen(FindShown("statusMsg"));
        const CL_Vec2<float> line = GetApp()->GetFont(0)->MeasureText("Please wait...");
        EXPECT_NEAR(wait.left + line.x / 2.0f, GetScreenWidthF() / 2.0f, 1.0f);
        EXPECT_NEAR(wait.top + line.y / 2.0f, GetScreenHeightF() / 2.0f, 1.0f);
        // Still the screen of the purchase the player started, waiting for its answer.
        EXPECT_EQ(FindShown("IAPPurchaseMenu")->GetVar("purchase")->GetUint32(), m_watchedPurchase);
        EXPECT_EQ(FindShown("IAPPurchaseMenu")->GetVar("itemName")->GetString(), "gems_rain");
        EXPECT_EQ(FindShown("PopUpMenu"), nullptr) << "the purchase ended while the window changed";
    }
    // Without a payment system the purchase fails after its wait: its outcome is told over the store
    // laid out for the window, and Continue leaves the store.
    void ContinueAfterThePurchase()
    {
        ASSERT_TRUE(RunUntil([] { return FindShown("IAPPurchaseMenu") == nullptr; }, "the purchase's outcome",
                             kResizeStepMs));
        ASSERT_TRUE(Pressable("cancel"));
        ExpectInsideTheWindow("cancel");
        ExpectCentredAcross(FindShown("PopUpMenu"));
        ASSERT_TRUE(Click(FindShown("PopUpMenu")->GetEntityByName("cancel")));
        RunFor(kScreenClosedMs, kResizeStepMs);
        ASSERT_NO_FATAL_FAILURE(CloseStore());
    }
    uint32_t m_watchedPurchase = 0;

    void CancelPopUpAndClosePauseMenu()
    {
        ASSERT_TRUE(Click(FindShown("PopUpMenu")->GetEntityByName("cancel")));
        RunFor(kScreenClosedMs, kResizeStepMs);
        ASSERT_NO_FATAL_FAILURE(ClosePauseMenu());
    }

    void OpenPauseMenu()
    {
        ASSERT_TRUE(Click(FindShown("MENU")));
        ASSERT_TRUE(Pressable("CorvaneClubRewards"));
    }
    void ExpectPauseMenuLaidOut()
    {
        for (const char* part : kPauseMenuParts) {
            ExpectInsideTheWindow(part);
            ExpectCentredAcross(FindShown(part));
        }
        ExpectCoversTheScreen("PauseMenu");
    }
    void ClosePauseMenu()
    {
        ASSERT_TRUE(Click(FindShown("PauseMenu")->GetEntityByName("Back")));
        ASSERT_TRUE(RunUntil([] { return FindShown("PauseMenu") == nullptr; }, "the pause menu to close", kResizeStepMs));
    }

    void OpenHelpMenu()
    {
        SendServerCall("OnHelpRequest", kGridMarkup);
        ASSERT_TRUE(Pressable("rules"));
    }
    void ExpectHelpMenuLaidOut()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectPressableInside("HelpMenuContainer", {"Select", "Back", "guide", "rules"}));
        ExpectCoversTheScreen("Darken");
    }
    void CloseHelpMenu()
    {
        ASSERT_TRUE(Click(FindShown("HelpMenuContainer")->GetEntityByName("Back")));
        ASSERT_TRUE(RunUntil([] { return FindShown("HelpMenuContainer") == nullptr; }, "the help menu to close",
                             kResizeStepMs));
    }

    void OpenClubRewardsMenu()
    {
        SendServerCall("OnCorclubRequest", kGridMarkup);
        ASSERT_TRUE(Pressable("guide1"));
    }
    void ExpectClubRewardsLaidOut()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectPressableInside("CorclubMenuContainer", {"Select", "Back", "guide1"}));
    }
    void CloseClubRewardsMenu()
    {
        ASSERT_TRUE(Click(FindShown("CorclubMenuContainer")->GetEntityByName("Back")));
        ASSERT_TRUE(RunUntil([] { return FindShown("CorclubMenuContainer") == nullptr; }, "the club rewards to close",
                             kResizeStepMs));
    }

    void OpenCommunityHub()
    {
        SendServerCall("OnCommunityHubRequest", "community_hub_type|x\n");
        ASSERT_TRUE(RunUntil([] { return FindShown("CommunityHubContainer") != nullptr; }, "the community hub",
                             kResizeStepMs));
    }
    void ExpectCommunityHubLaidOut() { ASSERT_NO_FATAL_FAILURE(ExpectPressableInside("CommunityHubContainer", {"Back"})); }
    void CloseCommunityHub()
    {
        ASSERT_TRUE(Click(FindShown("CommunityHubContainer")->GetEntityByName("Back")));
        ASSERT_TRUE(RunUntil([] { return FindShown("CommunityHubContainer") == nullptr; }, "the community hub to close",
                             kResizeStepMs));
        // Its Back asks the server for the friends menu, which the player closes too.
        ASSERT_TRUE(RunUntil([] { return FindShown("GenericDialog") != nullptr; }, "the friends menu", kResizeStepMs));
        m_window.KeyDown(platform::window::kVkEscape);
        m_window.KeyUp(platform::window::kVkEscape);
        ASSERT_TRUE(RunUntil([] { return FindShown("GenericDialog") == nullptr; }, "the friends menu to close",
                             kResizeStepMs));
    }

    // The world select menu from the server, a name typed in its box.
    void OpenWorldSelect()
    {
        SendServerCall("OnRequestWorldSelectMenu", kWorldSelectMarkup);
        ASSERT_TRUE(Pressable("Start"));
        FindShown("name_input_box")->GetComponentByName("InputTextRender")->GetVar("text")->SetString("MYWORLD");
    }
    void ExpectWorldSelectLaidOut()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectPressableInside("WorldSelectMenu", {"Start", "BGRectStart", "Back", "name_input_box"}));
        EXPECT_EQ(FindShown("name_input_box")->GetComponentByName("InputTextRender")->GetVar("text")->GetString(),
                  "MYWORLD");
    }
    // Start takes the player into the world typed.
    void CloseWorldSelect()
    {
        ASSERT_TRUE(Click(FindShown("WorldSelectMenu")->GetEntityByName("Start")));
        const auto inTheWorldTyped = [] {
            const World* world = GetGameLogic()->GetWorld();
            return world && world->GetName() == "MYWORLD";
        };
        ASSERT_TRUE(RunUntil(inTheWorldTyped, "the world typed", kResizeStepMs));
        ASSERT_TRUE(RunUntil([] { return FindShown("WorldSelectMenu") == nullptr; }, "the world select to close",
                             kResizeStepMs));
    }

    // The chat filter, its first box cleared by a click.
    void OpenChatFilter()
    {
        ASSERT_NE(OpenCustomLogFilterMenu(), nullptr);
        ASSERT_TRUE(Pressable("OK"));
        RunFor(kScreenClosedMs, kResizeStepMs);
        m_filterBox = FindShown("CustomLogFilterMenu")->GetChildren().size() > 0 ? FirstCheckbox() : std::string();
        ASSERT_FALSE(m_filterBox.empty());
        ASSERT_TRUE(Click(FindShown(m_filterBox)));
        ASSERT_TRUE(RunUntil([this] { return !IsCheckboxChecked(FindShown(m_filterBox)); }, "the box cleared",
                             kResizeStepMs));
    }
    static std::string FirstCheckbox()
    {
        for (Entity* child : FindShown("CustomLogFilterMenu")->GetChildren()) {
            if (child->GetName().starts_with("check"))
                return child->GetName();
        }
        return {};
    }
    void ExpectChatFilterLaidOut()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectPressableInside("CustomLogFilterMenu", {"Cancel", "OK", m_filterBox.c_str()}));
        EXPECT_FALSE(IsCheckboxChecked(FindShown(m_filterBox))) << "the player's choice was lost";
    }
    // Cancel goes back to the boxes the menu opened with.
    void CancelChatFilter()
    {
        ASSERT_TRUE(Click(FindShown("CustomLogFilterMenu")->GetEntityByName("Cancel")));
        RunFor(kScreenClosedMs, kResizeStepMs);
        ASSERT_NE(OpenCustomLogFilterMenu(), nullptr);
        Frame(kResizeStepMs);
        EXPECT_TRUE(IsCheckboxChecked(FindShown(m_filterBox))) << "Cancel kept a choice made before the new size";
        CloseCustomLogFilterMenu();
    }
    std::string m_filterBox;

    // The item picker over its dialog, as the dialog's picker button opens it.
    void OpenItemPicker()
    {
        SendServerCall("OnDialogRequest", kPickerDialog);
        ASSERT_TRUE(Pressable("item_picker_gift"));
        ASSERT_TRUE(Click(FindShown("item_picker_gift")));
        ASSERT_TRUE(RunUntil([] { return FindShown("ItemPick") != nullptr; }, "the item picker", kResizeStepMs));
    }
    void ExpectItemPickerLaidOut()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectPressableInside("ItemPick", {"cancel", "label"}));
        ExpectCentredAcross(FindShown("ItemPick")->GetEntityByName("cancel"));
        EXPECT_TRUE(GetScreensOverWorld().IsOpen(OverWorldScreen::kItemPick));
    }
    void CancelItemPicker()
    {
        ASSERT_TRUE(Click(FindShown("ItemPick")->GetEntityByName("cancel")));
        RunFor(kScreenClosedMs, kResizeStepMs);
        if (Entity* cancel = FindShown("button_cancel")) {
            ASSERT_TRUE(Click(cancel));
        }
        ASSERT_TRUE(RunUntil([] { return FindShown("GenericDialog") == nullptr; }, "the dialog to close", kResizeStepMs));
    }

    // The options from the pause menu in the world, scrolled down a little: a new size lays them out
    // anew where the player was, in the same session.
    void OpenOptionsInTheWorld()
    {
        ASSERT_NO_FATAL_FAILURE(OpenPauseMenu());
        ASSERT_TRUE(Click(FindShown("Options")));
        ASSERT_TRUE(RunUntil([] { return FindShown("OptionsMenu") != nullptr; }, "the options", kResizeStepMs));
        RunFor(kScreenClosedMs, kResizeStepMs);
        m_logonsBefore = Logons();
    }
    void ExpectOptionsLaidOut()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectPressableInside("OptionsMenu", {"Back"}));
        EXPECT_TRUE(GetScreensOverWorld().IsOpen(OverWorldScreen::kOptionsMenu));
        EXPECT_EQ(Logons(), m_logonsBefore) << "the session logged on again";
        EXPECT_TRUE(GetExistingApp()->GetENetClient()->IsConnected()) << "the session was left";
        EXPECT_EQ(FindShown("GenericDialog"), nullptr) << "the welcome dialog came back";
    }
    void CloseOptions()
    {
        ASSERT_TRUE(Click(FindShown("OptionsMenu")->GetEntityByName("Back")));
        ASSERT_TRUE(RunUntil([] { return FindShown("OptionsMenu") == nullptr; }, "the options to close", kResizeStepMs));
        EXPECT_EQ(Logons(), m_logonsBefore);
    }
    size_t m_logonsBefore = 0;

    static constexpr ResizedScreen kResizedScreens[] = {
        {"the sign dialog", false, &OpenScreensResizeTest::OpenSignDialog, &OpenScreensResizeTest::ExpectSignDialogLaidOut,
         &OpenScreensResizeTest::AnswerSignDialog},
        {"the store", false, &OpenScreensResizeTest::OpenStoreOnItems, &OpenScreensResizeTest::ExpectStoreLaidOut,
         &OpenScreensResizeTest::CloseStore},
        {"the pause menu", true, &OpenScreensResizeTest::OpenPauseMenu, &OpenScreensResizeTest::ExpectPauseMenuLaidOut,
         &OpenScreensResizeTest::ClosePauseMenu},
        {"the store's purchase question", true, &OpenScreensResizeTest::OpenStoreQuestion,
         &OpenScreensResizeTest::ExpectStoreQuestionLaidOut, &OpenScreensResizeTest::CancelStoreQuestion},
        {"the pause menu's pop-up", true, &OpenScreensResizeTest::OpenPauseMenuPopUp,
         &OpenScreensResizeTest::ExpectPauseMenuPopUpLaidOut, &OpenScreensResizeTest::CancelPopUpAndClosePauseMenu},
        {"the purchase screen", true, &OpenScreensResizeTest::OpenPurchaseScreen,
         &OpenScreensResizeTest::ExpectPurchaseScreenLaidOut, &OpenScreensResizeTest::ContinueAfterThePurchase},
        {"the help menu", true, &OpenScreensResizeTest::OpenHelpMenu, &OpenScreensResizeTest::ExpectHelpMenuLaidOut,
         &OpenScreensResizeTest::CloseHelpMenu},
        {"the club rewards menu", true, &OpenScreensResizeTest::OpenClubRewardsMenu,
         &OpenScreensResizeTest::ExpectClubRewardsLaidOut, &OpenScreensResizeTest::CloseClubRewardsMenu},
        {"the community hub", true, &OpenScreensResizeTest::OpenCommunityHub,
         &OpenScreensResizeTest::ExpectCommunityHubLaidOut, &OpenScreensResizeTest::CloseCommunityHub},
        {"the world select menu", true, &OpenScreensResizeTest::OpenWorldSelect,
         &OpenScreensResizeTest::ExpectWorldSelectLaidOut, &OpenScreensResizeTest::CloseWorldSelect},
        {"the chat filter", true, &OpenScreensResizeTest::OpenChatFilter, &OpenScreensResizeTest::ExpectChatFilterLaidOut,
         &OpenScreensResizeTest::CancelChatFilter},
        {"the item picker", true, &OpenScreensResizeTest::OpenItemPicker, &OpenScreensResizeTest::ExpectItemPickerLaidOut,
         &OpenScreensResizeTest::CancelItemPicker},
        {"the options in the world", false, &OpenScreensResizeTest::OpenOptionsInTheWorld,
         &OpenScreensResizeTest::ExpectOptionsLaidOut, &OpenScreensResizeTest::CloseOptions},
    };
};

TEST_F(OpenScreensResizeTest, EachScreenIsLaidOutForTheWindowAndKeepsWhatThePlayerChose)
{
    for (const ResizedScreen& screen : kResizedScreens) {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(screen.onFullScreen ? ToFullScreen() : KeepWindowAt(kOpeningSize));
        RunFor(kScreenClosedMs, kResizeStepMs);
        ASSERT_NO_FATAL_FAILURE((this->*screen.open)());
        for (const KeptSize& size : kKeptSizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            ASSERT_TRUE(KeepWindowAt(size));
            ASSERT_NO_FATAL_FAILURE((this->*screen.expectLaidOut)());
        }
        ASSERT_NO_FATAL_FAILURE((this->*screen.closeKeepingWhatWasChosen)());
        RunFor(kScreenClosedMs, kResizeStepMs);
        EXPECT_TRUE(GetScreensOverWorld().StandingNames().empty()) << GetScreensOverWorld().StandingNames().front();
        EXPECT_NE(FindShown("MENU"), nullptr) << "the HUD bar is not back";
    }
}

// The server hides the inventory panel and the console, and the tutorial's start pop-up (answered)
// hides the bar's buttons: at every kept size they stay away, read from the drawn tree, until the
// server shows the blocks again; the tutorial's hold lasts until a world is entered.
TEST_F(OpenScreensResizeTest, TheServersAndTheTutorialsHidesOutlastANewSize)
{
    const auto blocksAway = [] {
        Entity* panel = FindShown("ItemsParent");
        Entity* console = FindShown("ConsoleGrab");
        return panel && console && GetPos2DEntity(panel).y >= GetScreenHeightF() && GetPos2DEntity(console).y <= 0.0f;
    };
    const auto blocksBack = [] {
        Entity* panel = FindShown("ItemsParent");
        Entity* console = FindShown("ConsoleGrab");
        return panel && console && GetPos2DEntity(panel).y < GetScreenHeightF() && GetPos2DEntity(console).y > 0.0f;
    };
    const auto barButtonsAway = [] {
        Entity* menu = FindShown("MENU");
        return menu && menu->GetVar("visible")->GetUint32() == 0 && FindShown("GemTouch") == nullptr;
    };
    ASSERT_TRUE(ToFullScreen());
    RunFor(kScreenClosedMs, kResizeStepMs);
    SendServerCall("OnHideMenusRequest", "");
    VariantList popUp;
    popUp.Get(0).SetString("ShowStartFTUEPopup");
    popUp.Get(1).SetString("Welcome");
    popUp.Get(2).SetString("Start here");
    m_server.SendCall(popUp);
    ASSERT_TRUE(Pressable("cancel"));
    ASSERT_TRUE(Click(FindShown("PopUpMenu")->GetEntityByName("cancel")));
    RunFor(kScreenClosedMs, kResizeStepMs);
    ASSERT_EQ(FindShown("PopUpMenu"), nullptr);
    ASSERT_TRUE(blocksAway());
    ASSERT_TRUE(barButtonsAway());
    for (const KeptSize& size : kKeptSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        ASSERT_TRUE(KeepWindowAt(size));
        RunFor(kScreenClosedMs, kResizeStepMs);
        EXPECT_TRUE(blocksAway()) << "the new size brought the server's hidden blocks back";
        EXPECT_TRUE(barButtonsAway()) << "the new size brought the bar's buttons back over the tutorial";
    }
    SendServerCall("OnActivateMenusRequest", "");
    EXPECT_TRUE(RunUntil(blocksBack, "the blocks shown again", kResizeStepMs));
    EXPECT_TRUE(barButtonsAway());
}

// Zoomed out as far as a screen of 1366 x 768 lets the player, then on the full screen, whose limit is
// closer: the view is at that limit, and the wheel takes it no further out. Back at 1366 x 768 the
// view keeps its zoom, and the wheel takes it out to that size's limit again.
TEST_F(OpenScreensResizeTest, TheZoomLimitsFollowTheScreensSize)
{
    ASSERT_TRUE(KeepWindowAt(kOpeningSize));
    RunFor(kScreenClosedMs, kResizeStepMs);
    const float smallLimit = GetGameLogic()->GetMinZoom();
    WheelOut(kNotchesToTheLimit);
    ASSERT_FLOAT_EQ(Zoom(), smallLimit);

    ASSERT_TRUE(ToFullScreen());
    RunFor(kScreenClosedMs, kResizeStepMs);
    const float fullLimit = GetGameLogic()->GetMinZoom();
    ASSERT_GT(fullLimit, smallLimit);
    EXPECT_FLOAT_EQ(Zoom(), fullLimit);
    WheelOut(2);
    EXPECT_FLOAT_EQ(Zoom(), fullLimit);

    ASSERT_TRUE(KeepWindowAt(kOpeningSize));
    RunFor(kScreenClosedMs, kResizeStepMs);
    EXPECT_FLOAT_EQ(Zoom(), fullLimit);
    WheelOut(kNotchesToTheLimit);
    EXPECT_FLOAT_EQ(Zoom(), smallLimit);
}

}  // namespace
