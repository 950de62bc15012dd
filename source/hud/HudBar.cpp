// The HUD bar; see HudBar.h.
#include "source/hud/HudBar.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/RectRenderComponent.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ChatInput.h"
#include "source/hud/EventProgressHud.h"
#include "source/hud/GameMenu.h"
#include "source/hud/HudButtons.h"
#include "source/hud/PartyPanel.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace {

Entity* FindChildNamed(Entity* parent, const char* name) { return parent ? parent->GetChildByName(name) : nullptr; }

constexpr int32_t kPauseMenuHotkey = 5;
constexpr int32_t kOpenChatHotkey = 6;
constexpr uint32_t kHudButtonFadeMs = 1200;
constexpr uint32_t kBuxFadeMs = 600;
constexpr float kFriendsScaleDown = 1.3f;
constexpr int32_t kFirstEventsProtocol = 36;
constexpr int32_t kFirstPortalProtocol = 125;
constexpr int32_t kLastPortalProtocol = 138;
constexpr float kGemBumpHeight = 10.0f;
constexpr uint32_t kGemBumpMs = 100;

// Every item the bar may have under the game menu, in the order of KillHudBarItems's flags.
constexpr const char* kHudBarItems[] = {"MENU",   "CHAT",   "FRIENDS", "GemTouch", "BuxEnt",
                                        "EVENTS", "AddMainMenuControlsBG", "progressUIBackground", "BRAMPEDIA"};

// One button of the bar; `hotkey` 0 binds none.
struct HudBarButtonRow {
    const char* name;
    const char* image;
    int32_t hotkey;
    float scaleDown;
};

float RightUIOffset()
{
    App* app = GetExistingApp();
    return app ? std::fabs(app->GetRightUIOffset()) : 0.0f;
}

float LeftUIOffset()
{
    App* app = GetExistingApp();
    return app ? app->GetLeftUIOffset() : 0.0f;
}

float HudBarX() { return GetConsoleWidth() + GetHudSideGap() + MapXFrom1024(10.0f) + LeftUIOffset(); }

// Puts the game menu's child `part` right behind the inventory panel, when both are there.
void StandBehindThePanel(Entity* gameMenu, Entity* part)
{
    Entity* panel = gameMenu->GetEntityByName("ItemsParent");
    if (part && panel && panel->GetParent() == gameMenu)
        gameMenu->MoveChildBehind(part, panel);
}

float BuxEntX() { return GetScreenWidthF() - 2.0f * MapXFrom1024(10.0f) - RightUIOffset(); }

bool IsLargeHudScreen()
{
    const float w = GetScreenWidthF();
    const float h = GetScreenHeightF();
    return (w == 1920.0f && h == 1080.0f) || (w >= 2000.0f && h >= 1080.0f);
}

// Makes one button at (x, y) scaled into a square of `size`; returns it, or null.
Entity* AddHudBarButton(Entity* menu, const HudBarButtonRow& row, float x, float y, float size, bool ftue)
{
    Entity* button = CreateOverlayButtonEntity(menu, row.name, row.image, x, y);
    if (!button)
        return nullptr;
    if (ftue)
        button->GetVar("visible")->SetUint32(0);
    CL_Vec2<float> square(size, size);
    SetScaleBySizeEntity(button, &square, true, true);
    SetButtonStyleEntity(button, 2);
    SetButtonVisualStyleEntity(button, 2);
    SetAlignmentEntity(button, 1);
    button->GetVar("checkMoveDistanceBeforeRelease")->SetFloat(MapYFrom768(30.0f));
    SetTouchPaddingEntity(button, CL_Rect<float>());
    if (row.scaleDown > 0.0f)
        button->GetVar("scaleDownValue")->SetFloat(row.scaleDown);
    if (row.hotkey != 0) {
        if (const std::shared_ptr<HotkeyWrapper> hotkey = GetHotkey(row.hotkey))
            hotkey->Bind(button);
    }
    return button;
}

// The holiday's event widget, shown as far as the server's progress allows.
void AddEventWidget(Entity* gameMenu, const GameLogicComponent& logic)
{
    CreateProgressUI(gameMenu);
    const ProgressState& progress = logic.m_progress;
    if (progress.active == 0 || progress.visible == 0) {
        UpdateProgressUI(false, false, false);
        return;
    }
    SetProgressUIValues(progress.current, progress.target, static_cast<uint32_t>(progress.kind),
                        progress.withoutAnimation != 0);
    UpdateProgressUI(true, progress.current >= progress.target, progress.withoutAnimation != 0);
}

}  // namespace

float GetHudSideGap() { return MapXFrom1024(IsLargeHudScreen() ? 55.0f : 45.0f); }

float GetHudButtonSize()
{
    return GetScreenWidthF() - (GetConsoleWidth() + GetHudSideGap()) - 2.0f * MapXFrom1024(10.0f) - RightUIOffset() - LeftUIOffset();
}

void GameMenuAddControls(Entity* gameMenu)
{
    GameLogicComponent* logic = GetGameLogic();
    if (!GetEntityRoot() || !logic || !gameMenu)
        return;
    const float size = GetHudButtonSize();
    const float barX = HudBarX();
    const float gap = MapYFrom768(20.0f);
    const bool clash = logic->clashEventActive != 0;
    const bool ftue = logic->ftueBeginningState != 0;
    float y = MapYFrom768(10.0f);

    const float slots = clash ? 4.0f : 3.0f;
    Entity* background = CreateRectEntity(gameMenu, {barX, y}, {size, (size + gap) * slots - 2.0f * gap}, 0, 0);
    // Refused by a full game menu (logged there): no bar is built.
    if (!background)
        return;
    background->SetName("AddMainMenuControlsBG");
    background->AddComponent(CreateTouchHandlerArcadeComponent());
    SetTouchPaddingEntity(background, CL_Rect<float>());

    const int32_t protocol = GetServerProtocolVersion();
    const bool portal = protocol >= kFirstPortalProtocol && protocol <= kLastPortalProtocol;
    const HudBarButtonRow rows[] = {
        {"MENU", "interface/large/menu_button.hxtex", kPauseMenuHotkey, 0.0f},
        {"CHAT", "interface/large/chat_button.hxtex", kOpenChatHotkey, 0.0f},
        {"FRIENDS", portal ? "interface/large/playerportal_button.hxtex" : "interface/large/friend_button.hxtex", 0,
         kFriendsScaleDown},
        {"EVENTS", "interface/large/leaderboard_button.hxtex", 0, kFriendsScaleDown},
    };
    for (const HudBarButtonRow& row : rows) {
        const bool events = std::string(row.name) == "EVENTS";
        if (events && protocol < kFirstEventsProtocol)
            continue;
        Entity* button = AddHudBarButton(gameMenu, row, barX + size / 2.0f, y + size / 2.0f, size, ftue);
        if (!button)
            continue;
        if (std::string(row.name) == "MENU")
            button->GetFunction("OnInput")->sig_function.connect(&OnChatKeyTyped);
        if (events && !clash) {
            DisableAllButtonsEntity(button, false);
            SetAlphaEntity(button, 0.0f);
        } else {
            if (events)
                EnableAllButtonsEntity(button, true, 0, 0);
            button->GetFunction("OnButtonSelected")->sig_function.connect(&OnHudButton);
            // The events button fades under its one named fade, which the server's switch replaces: an
            // unnamed one would run on past a switch to off that comes before it ends.
            if (events)
                FadeInEntityNamed(button, true, kHudButtonFadeMs, 0, 1.0f, 0);
            else
                FadeInEntity(button, true, kHudButtonFadeMs, 0, 1.0f, 0);
        }
        y += gap + GetSize2DEntity(button).y;
    }
    AddEventWidget(gameMenu, *logic);

    // The gem counter and its touch area stand behind the inventory panel: raised, the panel reaches
    // under the counter (its action buttons do at 1280 x 720), and there the panel is drawn over the
    // counter and takes the presses.
    Entity* gemTouch = gameMenu->AddEntity(new Entity("GemTouch"));
    if (gemTouch) {
        gemTouch->AddComponent(MakeButton2DComponent());
        gemTouch->AddComponent(MakeTouchHandlerComponent());
        SetButtonStyleEntity(gemTouch, 1);
        SetTouchPaddingEntity(gemTouch, CL_Rect<float>(10.0f, 10.0f, 10.0f, 10.0f));
        gemTouch->GetFunction("OnButtonSelected")->sig_function.connect(&OnGemTouch);
    }

    if (Entity* bux = gameMenu->AddEntity(new Entity("BuxEnt"))) {
        SetPos2DEntity(bux, {BuxEntX(), y});
        FadeInEntity(bux, true, kBuxFadeMs, 0, 1.0f, 0);
        bux->AddComponent(MakeRenderBuxComponent());
        bux->AddComponent(MakeRectRenderComponent());
        StandBehindThePanel(gameMenu, bux);
    }
    StandBehindThePanel(gameMenu, gemTouch);

    if (ftue) {
        KillHudBarItems(false, false, false, true, true, false, false, false, false);
        if (Entity* daily = GetEntityRoot()->GetEntityByName("dailyreward")) {
            DisableAllButtonsEntity(daily, true);
            SetAlphaEntity(daily, 0.5f);
        }
        ConsoleGrabMoveToTop();
    }
    if (IsExtendedServerProtocol())
        UpdatePartyUI();
}

void KillHudBarItems(bool menu, bool chat, bool friends, bool gemTouch, bool buxEnt, bool events, bool barBackground,
                     bool progressWidget, bool brampedia)
{
    // The bar's items live under the game menu ("GUI", "WorldSpecificGUI", "GameMenu"): they are
    // looked for there, not in the whole tree, which every dialog and menu open makes larger.
    Entity* menuRoot = FindChildNamed(FindChildNamed(FindChildNamed(GetEntityRoot(), "GUI"), "WorldSpecificGUI"), "GameMenu");
    if (!menuRoot)
        return;
    const bool kill[std::size(kHudBarItems)] = {menu,   chat,          friends,        gemTouch, buxEnt,
                                                events, barBackground, progressWidget, brampedia};
    for (size_t i = 0; i < std::size(kHudBarItems); ++i) {
        if (!kill[i])
            continue;
        if (Entity* entity = menuRoot->GetEntityByName(kHudBarItems[i]))
            KillEntity(entity, 0, 0);
    }
}

void RebuildHudBar(Entity* gameMenu)
{
    if (!gameMenu)
        return;
    // A dialog that replaced another took the bar away by tagging it for deletion, which lookups by
    // name no longer see: without this, each replacement would add a whole bar beside the doomed one.
    for (const char* item : kHudBarItems)
        gameMenu->RemoveEntitiesByNameNow(item, false);
    GameMenuAddControls(gameMenu);
}

void HideBarButtonsForTutorial()
{
    Entity* gui = FindChildNamed(FindChildNamed(GetEntityRoot(), "GUI"), "WorldSpecificGUI");
    if (!gui)
        return;
    for (const char* name : {"MENU", "CHAT", "FRIENDS", "BRAMPEDIA"}) {
        if (Entity* entity = gui->GetEntityByName(name))
            entity->GetVar("visible")->SetUint32(0);
    }
    for (const char* name : {"progressUIBackground", "BuxEnt", "GemTouch"}) {
        if (Entity* entity = gui->GetEntityByName(name))
            KillEntity(entity, 0, TIMER_SYSTEM);
    }
}

void OnGemTouch(VariantList*)
{
    if (!GetGameLogic() || !GetEntityRoot())
        return;
    LogMessage("Opening store");
    if (GetScreensOverWorld().IsModalOpen())
        return;
    // A bump already running is left to finish.
    if (Entity* bux = GetEntityRoot()->GetEntityByName("BuxEnt"))
        BobOnceEntity(bux, -kGemBumpHeight, 0, kGemBumpMs);
    // The store takes the panels away once it stands: a request the server leaves unanswered leaves
    // the HUD as it is.
    SendHudAction("action|store\nlocation|gem\n");
}

void MoveHudBarToUIOffsets()
{
    Entity* root = GetEntityRoot();
    Entity* worldGui = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    Entity* menu = worldGui ? worldGui->GetEntityByName("GameMenu") : nullptr;
    if (!menu)
        return;
    const float barX = HudBarX();
    const auto moveX = [menu](const char* name, float x) {
        Entity* entity = menu->GetEntityByName(name);
        if (entity)
            SetPos2DEntity(entity, {x, GetPos2DEntity(entity).y});
        return entity;
    };
    moveX("AddMainMenuControlsBG", barX);
    moveX("progressUIBackground", LeftUIOffset() + MapXFrom1024(10.0f));
    for (const char* name : {"MENU", "CHAT", "FRIENDS", "EVENTS", "BRAMPEDIA"})
        moveX(name, barX + GetHudButtonSize() / 2.0f);
    if (Entity* bux = moveX("BuxEnt", BuxEntX())) {
        if (auto* counter = dynamic_cast<RenderBuxComponent*>(bux->GetComponentByName("RenderBux")))
            counter->RequestTouchLayout();
    }
}
