// The server-callable functions: each is a FunctionObject in the game logic's own VariantDB with
// exactly one slot in group 1, registered in the order of the table below when the component is
// added. A call of a name nobody registered finds an empty function and does nothing. Functions
// read their arguments (elements 0 to 5) through the accessor of the type they expect, so a missing
// argument reads as zero or empty and a wrongly typed one as its raw bits.
#include "source/session/GameLogicComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/GameMenu.h"
#include "source/hud/PauseMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/KeyValueGetters.h"
#include "source/session/LogonFlow.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/SessionConstants.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <vector>

namespace {

// The server-callable functions are slots of group 1.
constexpr int kServerFunctionGroup = 1;

}  // namespace

void GameLogicComponent::ConnectServerFunction(const char* name, ServerFunction function)
{
    using boost::placeholders::_1;
    GetFunction(name)->sig_function.connect(kServerFunctionGroup, boost::bind(function, this, _1),
                                            boost::signals2::at_back);
}

std::span<const GameLogicComponent::ServerFunctionEntry> GameLogicComponent::GetServerFunctionTable()
{
    using G = GameLogicComponent;
    // In registration order.
    static const ServerFunctionEntry kFunctions[] = {
        {"OnReconnect", &G::OnReconnect},
        {"OnSpawn", &G::OnSpawn},
        {"OnRemove", &G::OnRemoveAvatar},
        {"OnRequestWorldSelectMenu", &G::OnRequestWorldSelectMenu},
        {"OnConsoleMessage", &G::OnConsoleMessage},
        {"OnSDBroadcast", &G::OnSDBroadcast},
        {"OnTalkBubble", &G::OnTalkBubble},
        {"OnTextOverlay", &G::OnTextOverlay},
        {"OnPersistentNPCMessage", &G::OnPersistentNPCMessage},
        {"OnPersistentNPCMessageInputDependent", &G::OnPersistentNPCMessageInputDependent},
        {"OnClearNPCMessage", &G::OnClearNPCMessage},
        {"OnFTUECameraLock", &G::OnFTUECameraLock},
        {"OnTutorialArrow", &G::OnTutorialArrow},
        {"OnClearTutorialArrow", &G::OnClearTutorialArrow},
        {"OnClearAllTutorialArrows", &G::OnClearAllTutorialArrows},
        {"OnDialogRequest", &G::OnDialogRequest},
        {"OnDailyRewardRequest", &G::OnDailyRewardRequest},
        {"OnWinterRallyRequest", &G::OnWinterRallyRequest},
        {"OnCardBattleDialogRequest", &G::HandleCardBattleDialogRequest},
        {"OnHideMenusRequest", &G::OnHideMenusRequest},
        {"OnHideInventoryRequest", &G::OnHideInventoryRequest},
        {"OnResetInventoryPosRequest", &G::OnResetInventoryPosRequest},
        {"OnHideChatRequest", &G::OnHideChatRequest},
        {"OnActivateMenusRequest", &G::OnActivateMenusRequest},
        {"OnShowInventoryRequest", &G::OnShowInventoryRequest},
        {"OnShowChatRequest", &G::OnShowChatRequest},
        {"OnAutoSetChatToWorldRequest", &G::OnAutoSetChatToWorldRequest},
        {"OnFTUEWorldSwitchSetActive", &G::OnFTUEWorldSwitchSetActive},
        {"OnWorldMenuFTUEMessageRequest", &G::OnWorldMenuFTUEMessageRequest},
        {"FTUESetBeginingState", &G::OnFTUESetBeginingState},
        {"FTUESetLastState", &G::OnFTUESetLastState},
        {"FTUESetInventoryUIHeightPercent", &G::OnFTUESetInventoryUIHeightPercent},
        {"CloseWorldMenuFTUEMessage", &G::IgnoreCall},
        {"ShowStartFTUEPopup", &G::OnShowStartFTUEPopup},
        {"OnStoreRequest", &G::OnStoreRequest},
        {"OnSurveyRequest", &G::OnSurveyRequest},
        {"OnStorePurchaseResult", &G::OnStorePurchaseResult},
        {"OnZoomCamera", &G::OnZoomCamera},
        // The parent entity's pinch gesture takes this place in the order; the server cannot call it.
        {"OnPinchMod", nullptr},
        {"OnHelpRequest", &G::OnHelpRequest},
        {"OnCommunityHubRequest", &G::OnCommunityHubRequest},
        {"OnCorclubRequest", &G::OnCorclubRequest},
        {"OnFailedToEnterWorld", &G::OnFailedToEnterWorld},
        {"SetHasBramID", &G::OnSetHasBramID},
        {"SetHasAccountSecured", &G::OnSetHasAccountSecured},
        {"BramIDChanged", &G::OnBramIDChanged},
        {"SetShowChatOnlyFromFriends", &G::OnSetShowChatOnlyFromFriends},
        {kLogonAcceptFunctionName, &G::OnLogonAccepted},
        {"OnSetBux", &G::OnSetBux},
        {"OnSetDungeonToken", &G::OnSetDungeonToken},
        {"OnParticleEffect", &G::OnParticleEffect},
        {"OnParticleEffectV2", &G::OnParticleEffectV2},
        {"OnItemEffect", &G::OnItemEffect},
        {"OnAddNotification", &G::OnAddNotification},
        {"OnStartTrade", &G::OnStartTrade},
        {"OnForceTradeEnd", &G::OnForceTradeEnd},
        {"OnTradeStatus", &G::OnTradeStatus},
        {"OnPartyUIUpdate", &G::OnPartyUIUpdate},
        {"OnDisableRemoveIAPScreen", &G::OnDisableRemoveIAPScreen},
        {"OnSendToServer", &G::OnSendToServer},
        {"OnSendToCaptcha", &G::OnSendToServer},
        {"OnToggleBetaMode", &G::OnToggleBetaMode},
        {"OnSetBetaMode", &G::OnSetBetaMode},
        {"OnSetBetaSilent", &G::OnSetBetaSilent},
        {"OnSendIAPConfirmation", &G::OnSendIAPConfirmation},
        {"OnSetBaseWeather", &G::OnSetBaseWeather},
        {"OnSetCurrentWeather", &G::OnSetCurrentWeather},
        {"OnRestorePurchases", &G::OnRestorePurchases},
        {"OnRedirectServer", &G::OnRedirectServer},
        {"OnPlanterActivated", &G::OnPlanterActivated},
        {"OnMagicCompassTrackingItemIDChanged", &G::OnMagicCompassTrackingItemIDChanged},
        {"OnEmoticonDataChanged", &G::OnEmoticonDataChanged},
        {"OnPaw2018SkinColor1Changed", &G::OnPaw2018SkinColor1Changed},
        {"OnPaw2018SkinColor2Changed", &G::OnPaw2018SkinColor2Changed},
        {"OnSetRoleSkinsAndTitles", &G::OnSetRoleSkinsAndTitles},
        {"OnAchievementCompleted", &G::IgnoreCall},
        {"OnAchievementProgress", &G::IgnoreCall},
        {"OnOverrideGDPRFromServer", &G::OnOverrideGDPRFromServer},
        {"onShowCaptcha", &G::OnShowCaptcha},
        {"OnCaptchaFailed", &G::IgnoreCall},
        {"OnClashEventIsActiveChanged", &G::OnClashEventIsActiveChanged},
        {"OnCorClubRewardGiven", &G::IgnoreCall},
        {"InviteEnterFailed", &G::IgnoreCall},
        {"OnWrongDetails", &G::IgnoreCall},
        {"OnFriendOnlineID", &G::IgnoreCall},
        {"OnThrowToStartMenu", &G::IgnoreCall},
        {"OnAchievementListLogon", &G::IgnoreCall},
        {"OnProgressUISet", &G::OnProgressUISet},
        {"OnProgressUIUpdateValue", &G::OnProgressUIUpdateValue},
        // The claim button's animation is an empty hook of the event progress HUD.
        {"OnProgressUIPlayAnim", &G::IgnoreCall},
        {"OnOpenTapjoyTV", &G::OnOpenTapjoyTV},
        {"OnUpdatePVENPC", &G::OnUpdatePVENPC},
        {"OnCorrectNPCPos", &G::IgnoreCall},
        {"OnActivatePVENPCManager", &G::OnActivatePVENPCManager},
        {"NPC_target_update", &G::IgnoreCall},
        {"OnDeactivatePVENPCManager", &G::OnDeactivatePVENPCManager},
        {"OnTodaysDate", &G::OnTodaysDate},
        {"OnReceivedZodiacMode", &G::OnReceivedZodiacMode},
    };
    return kFunctions;
}

std::vector<std::string> GameLogicComponent::GetServerFunctionNames()
{
    std::vector<std::string> names;
    for (const ServerFunctionEntry& entry : GetServerFunctionTable()) {
        if (entry.function)
            names.emplace_back(entry.name);
    }
    return names;
}

void GameLogicComponent::RegisterServerFunctions()
{
    using G = GameLogicComponent;
    for (const ServerFunctionEntry& entry : GetServerFunctionTable()) {
        if (entry.function) {
            ConnectServerFunction(entry.name, entry.function);
            continue;
        }
        using boost::placeholders::_1;
        GetParent()->GetFunction(entry.name)->sig_function.connect(boost::bind(&G::OnPinchMod, this, _1));
    }
}

void GameLogicComponent::IgnoreCall(VariantList*) {}

void GameLogicComponent::OnPinchMod(VariantList* list)
{
    // The pinch handler reports the change of the finger distance, a share of the screen diagonal,
    // in item 0 (positive apart) and its entity in item 1.
    const float factor = GetListItemOrUnset(list, 0).GetFloat();
    if (!std::isfinite(factor))
        return;
    const float zoom = m_pScale2d ? m_pScale2d->GetVector2().x : 1.0f;
    AdjustZoom(factor * 3.0f * zoom, true);
}

void GameLogicComponent::OnTutorialArrow(VariantList* list)
{
    const int32_t targetKind = GetListItemOrUnset(list, 3).GetInt32();
    Variant& target = GetListItemOrUnset(list, 4);
    m_hudIndicatorManager.AddIndicator(GetListItemOrUnset(list, 0).GetString(), GetListItemOrUnset(list, 1).GetInt32(),
                                       GetListItemOrUnset(list, 2).GetUint32() != 0, targetKind, target);
    // An arrow at the menu button shows the button, which the tutorial may have hidden.
    if (targetKind == 1 && target.GetType() == kVariantString && target.GetString() == "MENU")
        ShowWorldGUIChild("MENU");
}

void GameLogicComponent::OnClearTutorialArrow(VariantList* list)
{
    m_hudIndicatorManager.RemoveIndicator(GetListItemOrUnset(list, 0).GetString());
}

void GameLogicComponent::OnClearAllTutorialArrows(VariantList*) { m_hudIndicatorManager.Clear(); }

void GameLogicComponent::OnReconnect(VariantList*)
{
    // A purchase still to be reported goes to the server while it hears the session, before the
    // connection goes.
    if (m_sessionPlace.Takes(SessionInput::kReconnect))
        ReportPendingPurchase();
    // Refused while a flow asks for its server: that flow is the one this would start, so a storm of
    // requests runs one flow.
    if (!m_sessionPlace.Take(SessionInput::kReconnect))
        return;
    KillPauseMenu(GetEntityRoot() ? GetEntityRoot()->GetEntityByName("PauseMenu") : nullptr);
    // The connection the client leaves ends here: a world or a call it sends behind this one is of a
    // session the flow replaces, and must neither close the flow's screen nor start another flow.
    if (App* app = GetExistingApp(); app && app->GetENetClient())
        app->GetENetClient()->Abandon();
    // So must what it asked for later.
    m_serverCalls.DropWaiting();
    // The dialog, store and hub close and the world's menus go: the connect flow builds anew.
    KillWorldGUI(false);
    BeginConnection();
}
