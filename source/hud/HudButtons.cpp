// The HUD bar's buttons; see HudButtons.h.
#include "source/hud/HudButtons.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityInputState.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ChatInput.h"
#include "source/hud/InventorySearch.h"
#include "source/hud/PauseMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/items/InventoryEntry.h"
#include "source/items/ItemPredicates.h"
#include "source/items/PlayerItems.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"

#include <string>

namespace {

// The game logic's menu state while the pause menu is open.
constexpr int32_t kPauseMenuDialogState = 2;

void PlayHudRefusalSound()
{
    if (AudioManager* audio = GetAudioManager())
        audio->Play("audio/cant_place_tile.wav", false, false, false, false);
}

// The server's menus do not open over the options or pause menu.
bool IsOptionsOrPauseMenuOpen()
{
    const ScreensOverWorld& screens = GetScreensOverWorld();
    return screens.IsOpen(OverWorldScreen::kOptionsMenu) || screens.IsOpen(OverWorldScreen::kPauseMenu);
}

// The options and the menus they give their place to cover the screen whole: a press where a bar's
// button lies beneath them is not the button's.
bool IsAMenuOverTheBar()
{
    const ScreensOverWorld& screens = GetScreensOverWorld();
    return screens.IsOpen(OverWorldScreen::kOptionsMenu) || screens.IsOpen(OverWorldScreen::kResolutionMenu) ||
           screens.IsOpen(OverWorldScreen::kDataSharingMenu);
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
    {"MENU", &OpenPauseMenuFromHud},
    {"BRAMPEDIA", &RequestBrampedia},
    {"DROP", &DropItemInHand},
    {"TRASH", &TrashItemInHand},
    {"INFO", &RequestItemInfo},
    {"STORE", &OpenStoreFromHud},
    {"FRIENDS", [] { RequestFriendsMenu(0); }},
    {"EVENTS", &RequestEventMenu},
    {"DAILYREWARD", &RequestDailyRewardMenu},
    {"WINTERRALLY", &RequestWinterRallyMenu},
    {"SearchSwitcher", &ToggleInventorySearch},
};

// The inventory's entry for the item in hand; null (with the refusal sound) when it holds none.
const InventoryEntry* ItemInHandOrRefuse()
{
    GameLogicComponent* logic = GetGameLogic();
    const InventoryEntry* entry = logic ? logic->GetPlayerItems()->FindItem(logic->m_selectedItem) : nullptr;
    if (!entry)
        PlayHudRefusalSound();
    return entry;
}

}  // namespace

void OnHudButton(VariantList* list)
{
    Entity* pressed = list ? list->Get(1).GetEntity() : nullptr;
    if (!pressed || !GetGameLogic() || GetScreensOverWorld().IsModalOpen() || IsAMenuOverTheBar())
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
    // The chat's entry is the console's: while a screen or the server's hide keeps the console away, it
    // does not open (nor bring the console back).
    if (GetScreensOverWorld().Hides(kConsolePart))
        return;
    // The entry is looked up in the input just built: one closing in this frame still carries the
    // entry's name and stands before it until its deletion.
    Entity* open = CreateConsoleInputBox(false);
    if (Entity* entry = open ? open->GetEntityByName("ConsoleInputBox") : nullptr)
        ActivateKeyboardEntity(entry);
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

void OpenPauseMenuFromHud()
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    const ScreensOverWorld& screens = GetScreensOverWorld();
    if (screens.IsOpen(OverWorldScreen::kPauseMenu)) {
        LogMessage("Pause menu already active..");
        return;
    }
    if (screens.IsOpen(OverWorldScreen::kOptionsMenu)) {
        LogMessage("Options menu already active..");
        return;
    }
    GameLogicComponent* logic = GetGameLogic();
    if (logic && !PauseMenuHasAPlayer(*logic))
        return;
    if (logic)
        logic->m_dialogState = kPauseMenuDialogState;
    // The pause menu takes the panels away as it stands.
    CreatePauseMenu(root->GetEntityByName("GUI"));
}

void DropItemInHand()
{
    GameLogicComponent* logic = GetGameLogic();
    const NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    if (!player)
        return;
    const InventoryEntry* entry = logic->GetPlayerItems()->FindItem(logic->m_selectedItem);
    if (!entry || (player->m_cardBattleID != -1 && IsPowerCardItem(entry->itemID))) {
        PlayHudRefusalSound();
        return;
    }
    SendHudAction("action|drop\n|itemID|" + std::to_string(entry->itemID) + "\n");
}

void TrashItemInHand()
{
    if (const InventoryEntry* entry = ItemInHandOrRefuse())
        SendHudAction("action|trash\n|itemID|" + std::to_string(entry->itemID) + "\n");
}

void RequestItemInfo()
{
    if (const InventoryEntry* entry = ItemInHandOrRefuse())
        SendHudAction("action|info\n|itemID|" + std::to_string(entry->itemID) + "\n|count|" +
                      std::to_string(entry->count) + "\n");
}
