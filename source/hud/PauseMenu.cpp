// The pause menu; see PauseMenu.h.
#include "source/hud/PauseMenu.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/TouchTrackInfo.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ChatInput.h"
#include "source/hud/HudButtons.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/world/World.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds the pause menu from the player's state, lays it out again for a new screen size and
// answers its buttons. CreatePauseMenu enters the dimmed layer in the list of screens over the
// world, and later calls find the menu through that list instead of a kept pointer. The choice of
// buttons is made once: a new layout reads them back from the entities that stand. A press is told
// apart by the button's name in OnPauseMenuButton, and most presses send an action to the server
// and close the menu.
constexpr uint32_t kPauseDimColor = 0x00000096;
constexpr uint32_t kPauseButtonColor = 0xCCB887FF;
constexpr uint32_t kPausePanelColor = 0x9F7D27A0;
constexpr uint32_t kPauseFadeMs = 499;
// One millisecond after the fade's 499, so the fade has ended when the entity goes.
constexpr uint32_t kPauseDeleteMs = 500;
constexpr uint32_t kTutorialStateFlag = 0x8000;
constexpr int32_t kSupportProtocol = 34;
constexpr int32_t kAccountSecurityProtocol = 35;
// A menu fading away is found by no search for the open one.
constexpr const char* kClosingPauseMenuName = "PauseMenuClosing";

// One button of the column. `name` becomes the entity's name and is what OnPauseMenuButton
// compares, so changing it here without changing it there leaves a button that only closes the
// menu.
struct PauseButton {
    std::string name;
    std::string text;
    bool disabled = false;
};

// The buttons in the column's order, as the player's state allows them.
std::vector<PauseButton> PauseMenuButtons(const GameLogicComponent& logic, bool tutorial)
{
    std::vector<PauseButton> buttons;
    // In the tutorial the way out is offered only once m_ftueWorldSwitch is set.
    if (!tutorial || logic.m_ftueWorldSwitch != 0)
        buttons.push_back({"Quit", "Exit World"});
    buttons.push_back({"Respawn", "Respawn"});
    buttons.push_back({"Options", "Options"});
    // An account id of 0 means no account: the player is then offered one in place of the store.
    const bool hasBramID = logic.m_hasAccountID != 0;
    if (hasBramID)
        buttons.push_back({"mainStore", "Store"});
    else
        buttons.push_back({"bramID", "Get BramID (`#It's free!``)"});
    if (GetServerProtocolVersion() >= kSupportProtocol) {
        App* app = GetExistingApp();
        Variant* seen = app ? app->GetShared()->GetVarWithDefault("helpcounter1", VariantFromFloat(0.0f)) : nullptr;
        // The caption is highlighted the first time the button is listed, pressed or not: the
        // counter goes from 0 to 1 here, so the next menu built shows plain "Support". Without an
        // App it is plain too.
        const bool first = seen && seen->GetFloat() == 0.0f;
        if (first)
            seen->SetFloat(1.0f);
        buttons.push_back({"HelpVideo", first ? "`9Support" : "Support"});
    }
    // Needs an account that is not yet secured and a newer protocol than "Support" does: a server
    // at 34 gets that button but not this one.
    if (hasBramID && logic.m_accountSecured == 0 && GetServerProtocolVersion() >= kAccountSecurityProtocol)
        buttons.push_back({"AccountSecurity", "Secure My Account"});
    // The server answers with the club rewards menu's mark-up.
    buttons.push_back({"CorvaneClubRewards", "Club Rewards"});
    buttons.push_back({"Back", "Back"});
    return buttons;
}

// Makes one button centred on x and ties it to OnPauseMenuButton. False when the entity could not
// be made, and LayOutPauseMenu then gives up the column.
bool AddPauseButton(Entity* sub, const PauseButton& button, float x, float y, float fontScale, float moveThreshold)
{
    Entity* entity = CreateTextButtonEntity(sub, button.name, x, y, button.text);
    if (!entity)
        return false;
    entity->GetFunction("OnButtonSelected")->sig_function.connect(&OnPauseMenuButton);
    entity->GetVar("alignment")->SetUint32(kAlignCenter);
    SetupTextEntity(entity, 1, fontScale);
    ClearTouchPaddingEntity(entity);
    SetButtonStyleEntity(entity, 2);
    entity->GetVar("checkMoveDistanceBeforeRelease")->SetFloat(moveThreshold);
    SetTextShadowColorEntity(entity, kPauseDimColor);
    AddBGRectBehindEntity(entity, kPauseButtonColor, kPauseButtonColor, MapXFrom1024(7.0f), true, fontScale, 1);
    if (button.disabled)
        DisableAllButtonsEntity(entity, true);
    return true;
}

bool AddWorldNameLabel(Entity* menu, World* world, float fontScale)
{
    App* app = GetExistingApp();
    const float scale = 0.5f * fontScale;
    // Measured up from the bottom edge by one line at the halved scale and a margin: on a screen
    // 768 high with a line of 20, y is 768 - 20 - 24 = 724. Needs an App with its fonts and a
    // world that is not null.
    const float y = GetScreenHeightF() - app->GetFont(1)->GetLineHeight(scale) - MapYFrom768(24.0f);
    Entity* label =
        CreateTextLabelEntity(menu, "worldNameLabel", 0.5f * GetScreenWidthF(), y, "`bCurrent World: " + world->GetName());
    if (!label)
        return false;
    label->GetVar("alignment")->SetUint32(kAlignTopCenter);
    SetupTextEntity(label, 1, scale);
    AddBGRectBehindEntity(label, kPauseButtonColor, kPauseButtonColor, 8.0f, true, scale, 1);
    return true;
}

// Null as soon as KillPauseMenu has run, even though the old menu is still fading on the screen.
Entity* FindPauseMenu() { return GetScreensOverWorld().Find(OverWorldScreen::kPauseMenu); }

// The dimmed layer keeps each press over it as its own from the press to the release, so that no
// screen beneath (the store, when the back key opened the menu over it) takes it for one of its
// own. The menu's buttons stand above the layer and get every event before it. A closing menu,
// fading out, takes no press.
void HoldPressOnPauseLayer(Entity* menu, VariantList* list)
{
    if (!GetScreensOverWorld().IsStanding(menu))
        return;
    const uint32_t type = list ? GetInputMessageType(list) : 0;
    // Besides the click type, argument 2 has to be an unsigned integer, as it is used as the
    // touch's index below. Without a list the type is 0, which must match none of the three, since
    // the list is read right after.
    if ((type != MESSAGE_TYPE_GUI_CLICK_START && type != MESSAGE_TYPE_GUI_CLICK_MOVE &&
         type != MESSAGE_TYPE_GUI_CLICK_END) ||
        list->Get(2).GetType() != kVariantUint32)
        return;
    BaseApp* app = GetBaseApp();
    // Marks the touch as handled with the menu as its owner; a touch that is no longer tracked is
    // left alone.
    if (TouchTrackInfo* touch = app ? app->GetTouch(static_cast<int>(list->Get(2).GetUint32())) : nullptr)
        touch->MarkHandled(true, menu);
}

void SendPauseAction(uint32_t type, const std::string& text)
{
    App* app = GetExistingApp();
    // Without an App or a connection the action is dropped silently.
    if (ENetClient* connection = app ? app->GetENetClient() : nullptr)
        SendPacket(type, text, connection->peer);
}

// "Exit World": the world's name is remembered for the world select menu, which replaces this one.
void ExitWorldFromPauseMenu(Entity* menu)
{
    KillPauseMenu(menu);
    GameLogicComponent* logic = GetGameLogic();
    App* app = GetExistingApp();
    // The name has to be read before DestroyWorld below, after which this world can no longer be
    // asked for it.
    if (World* world = logic ? logic->GetWorld() : nullptr; world && app)
        app->GetVar("lastworld")->SetString(world->GetName());
    if (logic) {
        logic->DestroyWorld(false);
        logic->RemoveTouchHandler();
    }
    Entity* root = GetEntityRoot();
    // The parent is null when there is no root; the quit message is sent either way.
    CreateWorldSelectMenu(root ? root->GetEntityByName("GUI") : nullptr, "");
    SendPauseAction(NET_MESSAGE_GAME_TEXT, "action|quit_to_exit");
}

// The column of buttons on its panel and the world's name, laid out for the screen in the menu; the
// column, or null when the build stops early.
Entity* LayOutPauseMenu(Entity* menu, const std::vector<PauseButton>& buttons)
{
    // The column gets an entity of its own, so CreatePauseMenu can fade it in apart from the
    // dimmed layer, and LayOutPauseMenuForScreen can tell by its name whether there is a column to
    // rebuild.
    Entity* sub = menu->AddEntity(new Entity("PauseMenuSub"));
    if (!sub)
        return nullptr;
    // Legend input reaches the menu and goes no further.
    sub->GetFunction("OnLegendInput")->sig_function.connect([](VariantList*) {});
    // The step is given for a height of 320 and the start for 768. On a screen 768 high the step
    // is 72, and the buttons stand at 130, 202, 274 and so on.
    const float step = MapYFrom320(30.0f);
    const float fontScale = ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 15.0f);
    const float moveThreshold = MapYFrom768(30.0f);
    float y = MapYFrom768(130.0f);
    for (const PauseButton& button : buttons) {
        // An early return leaves the buttons made so far in the menu; the caller learns of it only
        // by the null.
        if (!AddPauseButton(sub, button, 0.5f * GetScreenWidthF(), y, fontScale, moveThreshold))
            return nullptr;
        y += step;
    }
    const float P = MapXFrom1024(40.0f);
    // The panel is fitted around the children, so it comes after the last button; one added later
    // would stand outside it.
    AddBGRectAroundChildrenScaled(sub, kPausePanelColor, kPauseButtonColor, {P, 0.6f * P}, {2.4f, 1.9f}, {1.2f, 1.0f},
                                  "game/gui_box_white.hxtex");
    GameLogicComponent* logic = GetGameLogic();
    // Having no world is no failure: the column is then returned without a label. Only a label
    // that could not be made gives null.
    if (World* world = logic ? logic->GetWorld() : nullptr; world && !AddWorldNameLabel(menu, world, fontScale))
        return nullptr;
    return sub;
}

// The buttons of the column as they stand, with their captions and whether they are off.
std::vector<PauseButton> ShownPauseButtons(Entity* sub)
{
    std::vector<PauseButton> buttons;
    for (Entity* child : sub->GetChildren()) {
        EntityComponent* caption = child->GetComponentByName("TextRender");
        // A button is known by having both a caption and a Button2D component, which leaves out
        // other children such as plain rectangles. Reading the captions back also keeps a
        // highlighted "Support", which PauseMenuButtons would now give as plain, its counter being
        // 1 already.
        if (caption && child->GetComponentByName("Button2D"))
            buttons.push_back({child->GetName(), caption->GetVar("text")->GetString(), IsButtonDisabledEntity(child)});
    }
    return buttons;
}

}  // namespace

// Returns the column, not the dimmed layer. Null does not mean that nothing was made: once the
// layer stands it stays open in the list, even without a player or a whole column.
// PauseMenuHasAPlayer tests for the player without building anything.
Entity* CreatePauseMenu(Entity* parent)
{
    if (!parent)
        return nullptr;
    Entity* menu = CreateRectEntity(parent, {0.0f, 0.0f}, GetScreenSize(), kPauseDimColor);
    if (!menu)
        return nullptr;
    menu->SetName("PauseMenu");
    // The dimmed layer stands and takes every press over the whole screen, with its buttons or without.
    menu->GetFunction("OnInput")->sig_function.connect([menu](VariantList* list) { HoldPressOnPauseLayer(menu, list); });
    GetScreensOverWorld().Open(OverWorldScreen::kPauseMenu, menu);
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    if (!player)
        return nullptr;
    const bool tutorial = (player->m_stateFlags & kTutorialStateFlag) != 0;
    std::vector<PauseButton> buttons = PauseMenuButtons(*logic, tutorial);
    // In the tutorial each button except "Quit" is shown but disabled, "Back" included.
    for (PauseButton& button : buttons)
        button.disabled = tutorial && button.name != "Quit";
    Entity* sub = LayOutPauseMenu(menu, buttons);
    if (sub)
        FadeInEntity(sub, true, kPauseFadeMs, 0, 1.0f, TIMER_SYSTEM);
    return sub;
}

bool PauseMenuHasAPlayer(const GameLogicComponent& logic)
{
    if (logic.GetLocalPlayer())
        return true;
    LogMessage("No pause menu without a local player");
    return false;
}

// Rebuilds the content inside the same dimmed layer, so the menu keeps its place in the list and
// its input handler. Does nothing when the menu is closed or stands without a column.
void LayOutPauseMenuForScreen()
{
    Entity* menu = FindPauseMenu();
    Entity* sub = menu ? menu->GetEntityByName("PauseMenuSub") : nullptr;
    if (!sub)
        return;
    // Has to come before the removal below, as the entities are the only record of the captions
    // and of what is disabled.
    const std::vector<PauseButton> buttons = ShownPauseButtons(sub);
    // A question asked over it (the support page's) stays, above the new column.
    std::vector<Entity*> over;
    for (Entity* child : menu->GetChildren()) {
        const std::string name = child->GetName();
        if (name == "PopUpMenu" || name == "pop_up_darken")
            over.push_back(child);
    }
    // A copy, because the loop removes children from the menu's own list while it runs.
    const std::vector<Entity*> before = menu->GetChildren();
    for (Entity* child : before) {
        if (std::find(over.begin(), over.end(), child) == over.end())
            menu->RemoveEntityByAddress(child, true);
    }
    SetSize2DEntity(menu, GetScreenSize());
    if (!LayOutPauseMenu(menu, buttons))
        LogMessage("The pause menu could not be laid out whole for the new screen size");
    // The new column was added after the pop-ups that were kept, so they are moved behind it in
    // the list. Going through them in their old order keeps the darkening and its pop-up in the
    // same order to each other.
    for (Entity* kept : over)
        menu->MoveChildToBack(kept);
}

// Closes the menu in two stages: it leaves the list at once, so it counts as closed and another
// can be opened, while the entity fades and is deleted 500 ms later. Null is accepted, so the
// result of FindPauseMenu can be passed straight in.
void KillPauseMenu(Entity* menu)
{
    if (!menu)
        return;
    GetScreensOverWorld().Close(menu);
    menu->SetName(kClosingPauseMenuName);
    // The buttons stay visible during the fade and must not send an action a second time.
    DisableAllButtonsEntity(menu, true);
    FadeOutEntity(menu, true, kPauseFadeMs, 0, TIMER_SYSTEM);
    GetMessageManager()->CallEntityFunction(menu, kPauseDeleteMs, "OnDelete", nullptr, TIMER_SYSTEM);
}

// The close for going back to the game, which also moves the console grab to the top. Where
// another screen takes the menu's place, as with the options and the world select menu,
// KillPauseMenu is called alone.
void ClosePauseMenu()
{
    KillPauseMenu(FindPauseMenu());
    ConsoleGrabMoveToTop();
}

bool IsPauseMenuOpen() { return FindPauseMenu() != nullptr; }

bool IsPauseMenuClosed() { return FindPauseMenu() == nullptr; }

// Handles a press on any button of the column, with the button in argument 1. The first three
// names return on their own; the others send at most one action and then share the close at the
// end.
void OnPauseMenuButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button)
        return;
    const std::string name = button->GetName();
    LogMessage("Clicked %s entity", name.c_str());
    GameLogicComponent* logic = GetGameLogic();
    if (logic)
        logic->m_dialogState = 0;
    Entity* menu = FindPauseMenu();
    if (name == "Options") {
        // Made under the menu's parent, not the menu, so the options do not fade and go with it.
        // The parent is read while the menu still stands.
        CreateOptionsMenu(menu ? menu->GetParent() : nullptr, false);
        KillPauseMenu(menu);
        return;
    }
    if (name == "Quit") {
        ExitWorldFromPauseMenu(menu);
        return;
    }
    if (name == "HelpVideo") {
        // The question is a child of the menu, which therefore stays open beneath it;
        // LayOutPauseMenuForScreen keeps it through a change of size.
        CreatePopUpMenu(menu, "Open Bramblia FAQ page in your browser?", GetSupportPageAddress(), "cancel", "`wCancel",
                        "url", "`wLaunch", false, "", "", 3, "");
        return;
    }
    if (name == "Respawn") {
        NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
        // Without a player, or with one whose m_freezeState is not 0, no respawn is asked for, but
        // the menu still closes.
        if (player && player->m_freezeState == 0)
            SendPauseAction(NET_MESSAGE_TEXT, "action|respawn\n");
    } else if (name == "bramID") {
        SendPauseAction(NET_MESSAGE_TEXT, "action|bramid\n");
    } else if (name == "mainStore") {
        SendPauseAction(NET_MESSAGE_TEXT, "action|store\nlocation|pausemenu\n");
    } else if (name == "AccountSecurity") {
        SendPauseAction(NET_MESSAGE_TEXT, "action|AccountSecurity\nlocation|pausemenu\n");
    } else if (name == "CorvaneClubRewards") {
        SendPauseAction(NET_MESSAGE_TEXT, "action|CorclubMenu\nlocation|pausemenu\n");
    }
    // "Back" has no branch of its own: it matches none of the names above and simply ends here.
    ClosePauseMenu();
}
