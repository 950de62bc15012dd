// The main menu; see MainMenu.h.
#include "source/menus/MainMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CustomInputComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/MapBGComponent.h"
#include "source/menus/AboutMenu.h"
#include "source/menus/AgeSelectMenu.h"
#include "source/menus/OnlineMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/session/HeadlessPlay.h"
#include "source/session/LogonFlow.h"

#include <memory>

namespace {

constexpr uint32_t kMainMenuButtonColor = 0xfbe3a5ff;
constexpr uint32_t kMainMenuShadowAlpha = 150;
constexpr uint32_t kBackKey = 500000;
constexpr uint32_t kEnterInputType = 55;
constexpr uint32_t kMenuSlideMs = 500;

struct MainMenuButtonRow {
    const char* name;
    const char* caption;
    bool desktopOnly;
};

constexpr MainMenuButtonRow kMainMenuButtons[] = {
    {"Online", "Play Online", false},
    {"Options", "Options", false},
    {"About", "About", false},
    {"Quit", "Quit", true},
};

void MainMenuLogoStartBob(VariantList* list)
{
    Entity* logo = list ? list->Get(0).GetEntity() : nullptr;
    if (logo)
        BobEntity(logo, MapYFrom768(3.0f), 0, 1000);
}

void MainMenuQuit(VariantList*)
{
    if (App* app = GetExistingApp())
        app->RequestExit();
}

// Enter on `menu` presses its Online: a main menu leaving beside it has the same name.
void MainMenuOnInput(Entity* menu, VariantList* list)
{
    // The type is stored as an integer: read as a float it is never 55, and Enter led nowhere.
    if (list && GetInputMessageType(list) == kEnterInputType)
        OnMainMenuUgcChecked(menu->GetEntityByName("Online"));
}

// The second slot of "RecreateSelf": the first (the entity's own) has queued the old menu's deletion.
void MainMenuRecreateSelf(VariantList*)
{
    Entity* root = GetEntityRoot();
    if (Entity* gui = root ? root->GetEntityByName("GUI") : nullptr)
        CreateMainMenu(gui, false);
}

void AddMainMenuButton(Entity* menu, float x, float* y, const MainMenuButtonRow& row, uint32_t index)
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 11.0f);
    BaseApp* app = GetBaseApp();
    const float step = (app ? app->GetFont(static_cast<int>(font))->GetLineHeight(scale) : 0.0f) + MapYFrom768(15.0f);
    Entity* button = CreateTextButtonEntity(menu, row.name, x, *y, row.caption, false, 0);
    *y += step;
    if (!button)
        return;
    button->GetFunction("OnButtonSelected")->sig_function.connect(1, &MainMenuOnButton);
    SetTextShadowColorEntity(button, kMainMenuShadowAlpha);
    SetupTextEntity(button, font, scale);
    ClearTouchPaddingEntity(button);
    SetAlignmentEntity(button, 5);
    Entity* background = AddBGRectBehindEntity(button, kMainMenuButtonColor, kMainMenuButtonColor,
                                               MapXFrom1024(5.0f), true, scale, font);
    const uint32_t delay = 300 * index;
    SetAlphaEntity(button, 0.0f);
    FadeInEntity(button, true, 400, 400 + delay, 1.0f, TIMER_SYSTEM);
    if (background) {
        const CL_Vec2<float> place = GetPos2DEntity(background);
        MoveFromPositionEntity(background, {place.x - GetScreenWidthF(), place.y}, 500, 1, 100 + delay);
    }
    GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_SOUND, "audio/tile_created.wav", 400 + delay, TIMER_SYSTEM);
}

void AddMainMenuLogo(Entity* menu)
{
    const float width = GetScreenWidthF();
    const float height = GetScreenHeightF();
    Entity* logo = CreateOverlayEntity(menu, "MainLogo", "interface/large/game_title.hxtex", 0.5f * width,
                                       MapYFrom768(20.0f));
    if (!logo)
        return;
    SetAlignmentEntity(logo, 5);
    CL_Vec2<float> fit{0.7f * width, 0.4f * height};
    SetScaleBySizeEntity(logo, &fit, true, false);
    // Dropped in from above the screen.
    MoveToPositionEntity(logo, {0.0f, -MapYFrom768(20.0f) - GetSize2DEntity(logo).y}, 1000, 2, 500);
    logo->GetFunction("StartBob")->sig_function.connect(1, &MainMenuLogoStartBob);
    VariantList self = VariantListFromOne(VariantFromEntity(logo));
    GetMessageManager()->CallEntityFunction(logo, 1700, "StartBob", &self, TIMER_SYSTEM);
}

void AddMainMenuVersion(Entity* menu)
{
    BaseApp* app = GetBaseApp();
    const std::string version = app ? app->GetVersionString() : std::string();
    Entity* label = CreateTextLabelEntity(menu, "version", GetScreenWidthF() - MapXFrom480(5.0f),
                                          GetScreenHeightF() - MapYFrom320(5.0f), version);
    if (!label)
        return;
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 20.0f);
    SetupTextEntity(label, font, scale);
    SetAlignmentEntity(label, 7);
    SetAlphaEntity(label, 0.0f);
    FadeInEntity(label, false, 500, 500, 1.0f, TIMER_SYSTEM);
}

}  // namespace

Entity* CreateMainMenu(Entity* parent, bool skipSlideIn)
{
    if (!parent)
        return nullptr;
    GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_MUSIC_STREAMED, "audio/mp3/theme.mp3", 200, TIMER_SYSTEM);
    Entity* menu = parent->AddEntity(new Entity("MainMenu"));
    if (!menu)
        return nullptr;
    // The default world sky drifts behind the whole menu.
    menu->AddComponent(MakeMapBGComponent());
    // Built again at the new size when the video mode changes.
    menu->EnableRecreate();
    menu->GetFunction("RecreateSelf")->sig_function.connect(1, &MainMenuRecreateSelf);

    const float x = MapXFrom1024(512.0f);
    float y = MapYFrom768(420.0f);
    uint32_t index = 0;
    for (const MainMenuButtonRow& row : kMainMenuButtons) {
        if (row.desktopOnly && !IsDesktop())
            continue;
        AddMainMenuButton(menu, x, &y, row, index++);
    }
    if (IsDesktop())
        menu->GetFunction("OnInput")->sig_function.connect(
            1, [menu](VariantList* list) { MainMenuOnInput(menu, list); });
    AddMainMenuLogo(menu);
    AddMainMenuVersion(menu);

    auto escape = std::make_unique<CustomInputComponent>();
    CustomInputComponent* input = menu->AddComponent(std::move(escape));
    input->GetVar("keycode")->SetUint32(kBackKey);
    input->GetFunction("OnActivated")->sig_function.connect(1, &MainMenuQuit);

    parent->MoveChildToFront(menu);
    if (!skipSlideIn)
        SlideScreenEntity(menu, true, kMenuSlideMs, 0);

    // The program's own start (the first update is still running) connects at once to a server
    // named on the command line, and so does a headless run that plays by itself. Either leaves the
    // menu as the player's "Play Online" and "Connect" would: nothing else takes it away once the
    // world comes, and it would stand over the world and its dialogs.
    App* app = GetExistingApp();
    const bool starting = app && !app->IsFirstUpdateDone();
    if (starting && (!app->GetServerOverride().empty() || IsHeadlessPlay())) {
        LeaveFrontEndMenu(menu);
        BeginConnection();
    }
    return menu;
}

void LeaveFrontEndMenu(Entity* menu)
{
    if (!menu)
        return;
    DisableAllButtonsEntity(menu, true);
    // A leaving menu takes no keys: the main menu's back key would quit the game over the screen that
    // follows it.
    menu->RemoveComponentByName("FocusInput");
    menu->RemoveComponentByName("CustomInput");
    // Nor its own key handler (Enter's): the root hands every key to the whole tree, and the menu
    // that follows it, under the same name, is the one the player presses on.
    menu->GetFunction("OnInput")->sig_function.disconnect_all_slots();
    // A new window while it slides away must not build it again over the screen that follows.
    menu->DisableRecreate();
    SlideScreenEntity(menu, false, kMenuSlideMs, 0);
    GetMessageManager()->CallEntityFunction(menu, kMenuSlideMs, "OnDelete", nullptr, TIMER_SYSTEM);
}

void MainMenuOnButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button)
        return;
    LogMessage("Clicked %s entity at %s", button->GetName().c_str(), list->Get(1).Print().c_str());
    if (IsButtonDisabledEntity(button))
        return;
    const std::string name = button->GetName();
    Entity* menu = button->GetParent();
    if (name == "Online") {
        OnMainMenuUgcChecked(button);
        if (App* app = GetExistingApp())
            app->GetIAPManager()->RequestPackList();
    } else if (name == "Quit") {
        LeaveFrontEndMenu(menu);
        MainMenuQuit(nullptr);
    } else if (name == "Options") {
        LeaveFrontEndMenu(menu);
        CreateOptionsMenu(menu ? menu->GetParent() : nullptr, true);
    } else if (name == "About") {
        LeaveFrontEndMenu(menu);
        CreateAboutMenu(menu ? menu->GetParent() : nullptr);
    }
}

void OnMainMenuUgcChecked(Entity* button)
{
    Entity* menu = button ? button->GetParent() : nullptr;
    if (!menu) {
        LogMsgWithLocation("ERROR", "OnMainMenuUgcChecked", __LINE__, "pEntClicked != nullptr");
        return;
    }
    if (IsButtonDisabledEntity(button))
        return;
    LeaveFrontEndMenu(menu);
    App* app = GetExistingApp();
    if (!app)
        return;
    VariantDB* settings = app->GetShared();
    int32_t consent = static_cast<int32_t>(app->GetConsentState());
    if (consent == 0 || consent == -1)
        consent = settings->GetVarWithDefault("GDPR", VariantFromInt32(0))->GetInt32();
    const bool undecided = consent == 0 || consent == -1;
    Variant* classicStore = settings->GetVarWithDefault("classic_store", VariantFromInt32(0));
    if (!undecided && classicStore->GetInt32() == 0)
        app->SetClientFlag(0x200, true);
    classicStore->SetInt32(1);
    Variant* offsetSet = settings->GetVarWithDefault("offset_set", VariantFromInt32(0));
    if (!undecided && offsetSet->GetInt32() == 0) {
        settings->GetVar("left_uis_offset")->SetUint32(0);
        app->SetLeftUIOffset(0);
        settings->GetVar("right_uis_offset")->SetUint32(0);
        app->SetRightUIOffset(0);
    }
    offsetSet->SetInt32(1);
    settings->GetVarWithDefault("swearFilter", VariantFromUint32(1));
    if (undecided) {
        CreateAgeSelectMenu(menu->GetParent());
        return;
    }
    app->SetPlayerAge(settings->GetVarWithDefault("player_age", VariantFromInt32(0))->GetInt32());
    CreateOnlineMenu(menu->GetParent());
}
