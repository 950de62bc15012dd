// The HUD bar's buttons; see HudButtons.h.
#include "source/hud/HudButtons.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityInputState.h"
#include "source/App.h"
#include "source/hud/ChatInput.h"
#include "source/hud/InventorySearch.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"

#include <string>

namespace {

// The server's menus do not open over the options or pause menu.
bool IsOptionsOrPauseMenuOpen()
{
    Entity* root = GetEntityRoot();
    return root && (root->GetEntityByName("OptionsMenu") || root->GetEntityByName("PauseMenu"));
}

void RequestEventsStyleMenu(const char* text)
{
    if (IsOptionsOrPauseMenuOpen()) {
        LogMessage("Options menu already active, not showing events menu");
        return;
    }
    SendHudAction(text);
}

struct HudButtonAction {
    const char* name;
    void (*run)();
};

// Searched in this order; the first name that matches runs.
const HudButtonAction kHudButtonActions[] = {
    {"CHAT", &ToggleChatInput},
    {"BRAMPEDIA", &RequestBrampedia},
    {"STORE", &OpenStoreFromHud},
    {"FRIENDS", [] { RequestFriendsMenu(0); }},
    {"EVENTS", &RequestEventMenu},
    {"DAILYREWARD", &RequestDailyRewardMenu},
    {"WINTERRALLY", &RequestWinterRallyMenu},
    {"SearchSwitcher", &ToggleInventorySearch},
};

}  // namespace

void OnHudButton(VariantList* list)
{
    Entity* pressed = list ? list->Get(1).GetEntity() : nullptr;
    if (!pressed || !GetGameLogic() || IsModalMenuOpen())
        return;
    for (const HudButtonAction& action : kHudButtonActions) {
        if (pressed->GetName() == action.name) {
            action.run();
            return;
        }
    }
    LogError("button not valid");
}

void SendHudAction(const std::string& text)
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (connection)
        SendPacket(NET_MESSAGE_TEXT, text, connection->peer);
}

void ToggleChatInput()
{
    Entity* root = GetEntityRoot();
    if (root && root->GetEntityByName("ConsoleInputBG")) {
        KillConsoleInput(false);
        return;
    }
    CreateConsoleInputBox(false);
    if (Entity* box = root ? root->GetEntityByName("ConsoleInputBox") : nullptr)
        ActivateKeyboardEntity(box);
}

void RequestFriendsMenu(int32_t delayMs)
{
    if (IsOptionsOrPauseMenuOpen()) {
        LogMessage("Options menu already active, not showing friends menu");
        return;
    }
    SendHudAction("action|friends\ndelay|" + std::to_string(delayMs) + "\n");
}

void RequestEventMenu() { RequestEventsStyleMenu("action|eventmenu\n"); }

void RequestDailyRewardMenu() { RequestEventsStyleMenu("action|dailyrewardmenu\n"); }

void RequestWinterRallyMenu() { RequestEventsStyleMenu("action|winterrallymenu\n"); }

void RequestBrampedia()
{
    SendHudAction("action|brampedia\n");
    if (GameLogicComponent* logic = GetGameLogic())
        logic->ftueLastState = 0;
    Entity* root = GetEntityRoot();
    Entity* gui = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    if (Entity* friends = gui ? gui->GetEntityByName("FRIENDS") : nullptr)
        friends->GetVar("visible")->SetUint32(1);
}

void OpenStoreFromHud() { SendHudAction("action|store\nlocation|bottommenu\n"); }
