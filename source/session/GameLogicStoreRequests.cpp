// The server's requests that reach the store subsystem: the store, the survey, the help and club
// rewards menus and the community hub (each opened under the world's GUI), closing the store,
// reading the purchase history again and an advertising placement's content.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/store/AdManager.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/HelpMenu.h"
#include "source/store/IAPManager.h"
#include "source/store/StoreMenu.h"
#include "source/store/SurveyMenu.h"

namespace {

Entity* FindUnderRootForStore(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

}  // namespace

void GameLogicComponent::OnStoreRequest(VariantList* list)
{
    if (list)
        HandleStoreRequest(this, list->Get(0).GetString());
}

void GameLogicComponent::OnSurveyRequest(VariantList* list)
{
    if (list)
        HandleSurveyRequest(list->Get(0).GetString());
}

void GameLogicComponent::OnHelpRequest(VariantList* list)
{
    if (!list)
        return;
    // An open help menu is refilled; an open pause menu lets a new one through.
    const ScreensOverWorld& screens = GetScreensOverWorld();
    if (!screens.IsOpen(OverWorldScreen::kHelpMenu) && screens.IsModalOpen() &&
        !screens.IsOpen(OverWorldScreen::kPauseMenu)) {
        LogMessage("Ignoring dialog request");
        return;
    }
    CreateHelpMenu(FindUnderRootForStore("WorldSpecificGUI"), list->Get(0).GetString());
}

void GameLogicComponent::OnCommunityHubRequest(VariantList* list)
{
    if (list)
        OpenCommunityHub(FindUnderRootForStore("WorldSpecificGUI"), list->Get(0).GetString());
}

void GameLogicComponent::OnCorclubRequest(VariantList* list)
{
    if (!list)
        return;
    const ScreensOverWorld& screens = GetScreensOverWorld();
    if (!screens.IsOpen(OverWorldScreen::kClubRewardsMenu) && screens.IsModalOpen()) {
        LogMessage("Ignoring dialog request");
        return;
    }
    CreateClubRewardsMenu(FindUnderRootForStore("WorldSpecificGUI"), list->Get(0).GetString());
}

void GameLogicComponent::OnRestorePurchases(VariantList*)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    app->GetIAPManager()->SyncPurchases();
}

void GameLogicComponent::OnDisableRemoveIAPScreen(VariantList*) { KillStoreMenu(); }

void GameLogicComponent::OnOpenTapjoyTV(VariantList* list)
{
    App* app = GetExistingApp();
    if (list && app)
        app->GetAdManager()->RequestPlacement(list->Get(0).GetString());
}
