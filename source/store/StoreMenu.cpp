// The store menu as the session drives it; see StoreMenu.h.
#include "source/store/StoreMenu.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "source/backgrounds/Background.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/ChatInput.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/PendingOrders.h"
#include "source/store/ServerPanelClosing.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/world/WorldRenderer.h"

void HandleStoreRequest(GameLogicComponent* logic, const std::string& markup)
{
    if (markup.find("enable_tabs") != std::string::npos)
        SetStoreTabsEnabled(markup.find("enable_tabs|1") != std::string::npos);
    Entity* root = GetEntityRoot();
    if (!logic || !root || IsStoreMenuOpen())
        return;
    const bool pauseMenuLetsThrough = UseNewStoreButtons() && root->GetEntityByName("PauseMenu");
    if (IsModalMenuOpen() && !pauseMenuLetsThrough) {
        LogMessage("Ignoring dialog request");
        return;
    }
    LogMessage("Store request accepted; this client has no store pages to show");
}

void UpdateStoreMenuCurrencies(int32_t, int32_t, int32_t) {}

void KillStoreMenu()
{
    Entity* root = GetEntityRoot();
    Entity* menu = root ? root->GetEntityByName("StoreMenu") : nullptr;
    if (!menu || !menu->GetEntityByName("scroll_child"))
        return;
    RestoreStoreSound();
    if (!CloseServerPanel(menu, "StoreMenuClosing", {"ButtonBG", "TextBG", "Darken"}))
        return;
    if (UseNewStoreButtons())
        RestoreHudBarAfterMenu();
    ConsoleGrabMoveToTop();
}

void RestoreStoreSound()
{
    AudioManager* audio = GetAudioManager();
    if (!audio || audio->IsSoundEnabled())
        return;
    audio->SetSoundEnabled(true);
    WorldRenderer* renderer = GetWorldRenderer();
    if (auto* background = renderer ? dynamic_cast<Background*>(renderer->GetBackground()) : nullptr)
        background->OnEnterForeground(nullptr);
}
