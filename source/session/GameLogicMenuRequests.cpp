// The server's requests that open or restore menus outside the world's own GUI: the captcha dialog,
// the confirmation of an in-app purchase the server has booked, the world chat tab, the world
// select menu's way back after a world could not be entered and its tutorial message, the inventory
// panel and console slid away and back (held by the screens over the world) or placed for the
// tutorial, and the answer to a purchase.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/TabComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/PurchaseMenu.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/store/PendingOrders.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr int32_t kWorldChatTab = 1;

Entity* FindMenuEntity(const std::string& name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

}  // namespace

void GameLogicComponent::OnShowCaptcha(VariantList* list)
{
    if (!list)
        return;
    // The captcha opens over any menu, so a new one closes the one still open rather than stacking
    // on it: a stack of them grows without bound, each dearer to build than the last.
    if (m_captchaDialog && m_captchaDialog->GetName() == "GenericDialog") {
        if (Entity* scrollChild = m_captchaDialog->GetEntityByName("scroll_child"))
            GenericDialogClose(scrollChild, false, false);
    }
    m_captchaDialogWatch.disconnect();
    m_captchaDialog = CreateGenericDialog(FindMenuEntity("GUI"), list->Get(0).GetString());
    if (m_captchaDialog)
        m_captchaDialogWatch = m_captchaDialog->GetDeletionSignal().connect([this](Entity*) { m_captchaDialog = nullptr; });
}

void GameLogicComponent::OnSendIAPConfirmation(VariantList* list)
{
    App* app = GetExistingApp();
    if (!list || !app)
        return;
    Variant& order = list->Get(0);
    const int64_t number = order.GetType() == kVariantUint32 ? static_cast<int64_t>(order.GetUint32()) : order.GetInt32();
    DeletePendingOrder(*app->GetShared(), static_cast<int32_t>(number));
    // A failed write is logged; the next save that can drops the confirmed order from the file too.
    (void)app->SaveVariables();
}

void GameLogicComponent::OnAutoSetChatToWorldRequest(VariantList*)
{
    g_lastChatTabIndex = kWorldChatTab;
    Entity* root = GetEntityRoot();
    if (auto* tabs = root ? dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent")) : nullptr)
        tabs->SelectTab(kWorldChatTab);
}

void GameLogicComponent::OnFailedToEnterWorld(VariantList*) { WorldSelectRestoreStart(); }

void GameLogicComponent::OnWorldMenuFTUEMessageRequest(VariantList* list)
{
    if (list)
        m_worldMenuTutorialMessage = list->Get(0).GetString();
}

// The server's hides and shows of the inventory panel and the console go through the screens over
// the world, which keep them (a new size builds the blocks again, away) and give them back. The show
// of the inventory alone brings the panel back with its drag as the server's hide left it.
void GameLogicComponent::OnHideMenusRequest(VariantList*)
{
    GetScreensOverWorld().Hold(HudHold::kServerHides, kInventoryPart | kConsolePart);
}

void GameLogicComponent::OnHideInventoryRequest(VariantList*)
{
    GetScreensOverWorld().Hold(HudHold::kServerHides, kInventoryPart);
}

void GameLogicComponent::OnHideChatRequest(VariantList*) { GetScreensOverWorld().Hold(HudHold::kServerSlidConsole, kConsolePart); }

void GameLogicComponent::OnActivateMenusRequest(VariantList*)
{
    GetScreensOverWorld().ShowForServer(kInventoryPart | kConsolePart, true);
}

void GameLogicComponent::OnShowInventoryRequest(VariantList*) { GetScreensOverWorld().ShowForServer(kInventoryPart, false); }

void GameLogicComponent::OnShowChatRequest(VariantList*) { GetScreensOverWorld().ShowForServer(kConsolePart, true); }

void GameLogicComponent::OnResetInventoryPosRequest(VariantList*) { MoveInventoryToDefaultHeight(); }

void GameLogicComponent::OnFTUESetInventoryUIHeightPercent(VariantList* list)
{
    if (!list)
        return;
    // A share that is no finite number would put the panel, and the view that keeps clear of it, at
    // no place: the panel stays where it is.
    const float share = list->Get(0).GetFloat();
    if (!std::isfinite(share)) {
        static ServerLogLimiter limiter("Inventory height refused");
        if (limiter.Allow(std::string_view("FTUESetInventoryUIHeightPercent"), GetTick(TIMER_SYSTEM)))
            LogMessage("The inventory's height of %g refused: it is no number", static_cast<double>(share));
        return;
    }
    m_inventoryHeightPercent = share;
    Entity* panel = FindMenuEntity("ItemsParent");
    if (!panel)
        return;
    const float top = GetScreenHeightF() - m_inventoryHeightPercent * GetInventoryLayout().panelMaxHeight;
    // A slide still running (the default height asked for just before) would carry the panel off the
    // place asked for last.
    panel->RemoveComponentByName("ic_pos2d");
    SetPos2DEntity(panel, {GetPos2DEntity(panel).x, top});
}

void GameLogicComponent::OnStorePurchaseResult(VariantList* list)
{
    if (list)
        PurchaseMenuOnResult(list->Get(0).GetString());
}
