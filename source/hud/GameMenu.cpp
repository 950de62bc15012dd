// The game menu; see GameMenu.h.
#include "source/hud/GameMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/CustomInputComponent.h"
#include "engine/gui/InputTextRenderComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/HudBar.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventoryPanel.h"
#include "source/hud/LevelTouchComponent.h"
#include "source/hud/LoadingMessage.h"
#include "source/hud/PauseMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TouchControls.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/StoreMenu.h"

#include <algorithm>
#include <array>
#include <string>

bool guiResetRequested = false;

namespace {

constexpr uint32_t kBackKey = 500000;

// A server dialog closes unanswered; the store and the community hub close with it.
void CloseWorldMenus()
{
    GenericDialogClose(nullptr, true, false);
    KillStoreMenu();
    KillCommunityHubMenu();
}
// Dialogs that the back key answers with their cancel button, and the one it answers with OK.
constexpr std::array<const char*, 4> kCancelledByBack = {"crime_edit", "prezgob", "surgery", "mpsuperhero"};
constexpr const char* kConfirmedByBack = "dialog_brampedia";
// This dialog's answer goes out once more after closing.
constexpr const char* kAnsweredTwice = "mpsuperhero";

void ResetPanelHeights()
{
    guiResetRequested = false;
    ConsoleLogAddText("Forcing GUI reset");
    const float resting = 0.7f * GetScreenHeightF();
    if (App* app = GetExistingApp()) {
        app->GetVar("defaultScrollProgress")->SetFloat(0.0f);
        app->GetVar("defaultInventoryHeight")->SetFloat(resting);
        app->GetVar("defaultLogHeight")->SetFloat(resting);
    }
    InventoryLayout& layout = GetInventoryLayout();
    layout.savedInventoryY = resting;
    layout.inventoryTopOnScreen = resting;
}

// Closes the keyboard of the text entry that has the focus as the player's cancel, which the back key
// is (the chat drops its line); false when none has it.
bool CloseFocusedKeyboard()
{
    Entity* focused = GetEntityWithNativeUIFocus();
    if (!focused)
        return false;
    Entity* parent = focused->GetParent();
    const bool note = parent && parent->GetEntityByName("multi_input_string|personal_note");
    if (EntityComponent* render = focused->GetComponentByName(note ? "InputAreaRender" : "InputTextRender")) {
        VariantList cancel = VariantListFromTwo(VariantFromComponent(render), VariantFromUint32(kKeyboardCancelled));
        render->GetFunction("CloseKeyboard")->Call(&cancel);
    }
    return true;
}

void AnswerDialogByBack(Entity* dialog)
{
    Entity* scrollChild = dialog->GetEntityByName("scroll_child");
    // A dialog without its content has nothing to answer: it is only closed.
    if (!scrollChild) {
        GenericDialogClose(nullptr, true, false);
        return;
    }
    const std::string returnName = scrollChild->GetVar("returnName")->GetString();
    const bool cancelled = std::find(kCancelledByBack.begin(), kCancelledByBack.end(), returnName) != kCancelledByBack.end();
    if (cancelled)
        AppendDialogEmbedData(scrollChild, "buttonClicked|button_cancel");
    else if (returnName == kConfirmedByBack)
        AppendDialogEmbedData(scrollChild, "buttonClicked|button_ok");
    GenericDialogClose(scrollChild, true, true);
    if (returnName == kAnsweredTwice)
        GenericDialogSendReturn(scrollChild);
}

// The menus in front stay open: a new screen size builds the HUD again under an open dialog, and the
// screens over the world take away again what they hide of it.
Entity* BuildGameMenu(Entity* parent, bool worldEntered)
{
    if (!parent)
        return nullptr;
    Entity* menu = parent->AddEntity(new Entity("GameMenu"));
    if (!menu)
        return nullptr;
    CreateConsoleInputBox(false);
    LogMessage("Game menu created");
    CustomInputComponent* back = menu->AddComponent(MakeCustomInputComponent());
    back->GetFunction("OnActivated")->sig_function.connect(&OnGameMenuBack);
    back->GetVar("keycode")->SetUint32(kBackKey);
    CreateInventoryPanel(menu);
    if (WantsTouchControls())
        CreateTouchControls(menu);
    GameMenuAddControls(menu);
    GetScreensOverWorld().OnHudBuilt(worldEntered);
    return menu;
}

}  // namespace

std::unique_ptr<CustomInputComponent> MakeCustomInputComponent()
{
    return std::make_unique<CustomInputComponent>();
}

Entity* CreateGameMenu(Entity* parent)
{
    if (GetEntityRoot() && IsBaseAppAlive())
        CloseWorldMenus();
    if (guiResetRequested)
        ResetPanelHeights();
    if (GameLogicComponent* logic = GetGameLogic())
        CreateLevelTouchComponent(logic->GetParent());
    return BuildGameMenu(parent, true);
}

void LayOutWorldHudForScreen()
{
    GameLogicComponent* logic = GetGameLogic();
    Entity* root = GetEntityRoot();
    Entity* worldGui = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    if (!logic || !logic->GetWorld() || !worldGui || !worldGui->GetEntityByName("GameMenu"))
        return;
    logic->HoldZoomToLimits();
    // The line the player is typing is the player's still, with its keyboard, in the chat built anew.
    const ChatLineInProgress line = ReadChatLineInProgress();
    // The console first: the bar beside it is placed by its width. It also gives the world's view the
    // screen's size.
    RecreateConsoleLog();
    for (const char* name : {"ConsoleInputBG", "GameMenu", "ToolSelectMenu"})
        root->RemoveEntitiesByNameNow(name);
    BuildGameMenu(worldGui, false);
    ResumeChatLine(line);
    // The chat's keyboard taken up again brings the console; what the screens and holds keep away goes
    // again.
    GetScreensOverWorld().OnHudBuilt(false);
}

void KillWorldGUI(bool keepGameMenu)
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    if (IsBaseAppAlive())
        CloseWorldMenus();
    if (keepGameMenu)
        return;
    KillLoadingMessage();
    for (const char* name : {"ConsoleInputBG", "GameMenu", "ToolSelectMenu"})
        root->RemoveEntityByName(name, true);
}

void OnGameMenuBack(VariantList*)
{
    GameLogicComponent* logic = GetGameLogic();
    Entity* root = GetEntityRoot();
    if (!logic || !root || logic->IsTutorialRestricted())
        return;
    if (CloseFocusedKeyboard())
        return;
    const ScreensOverWorld& screens = GetScreensOverWorld();
    // One key, one screen: the newest screen's own Back answers it.
    if (screens.NewestAnswersBackKey())
        return;
    if (Entity* dialog = screens.Find(OverWorldScreen::kDialog)) {
        AnswerDialogByBack(dialog);
        return;
    }
    // The pause menu gives the panels back as it closes, and takes them as it opens.
    if (Entity* pause = screens.Find(OverWorldScreen::kPauseMenu)) {
        LogMessage("Pause menu already active..");
        KillPauseMenu(pause);
        ConsoleGrabMoveToTop();
        return;
    }
    if (!PauseMenuHasAPlayer(*logic))
        return;
    CreatePauseMenu(root->GetEntityByName("GUI"));
}

float GetConsoleWidth() { return GetInventoryLayout().consoleWidth; }

float GetInventoryUIScale() { return GetInventoryLayout().uiScale; }
