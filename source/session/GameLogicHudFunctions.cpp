// The server setting what the HUD and other parts read from the game logic: currencies and the
// server's clock, the event progress bar, the party, the trade window, planter and compass items,
// skin colour and role flags, the event switch, the date, the zodiac mode and the PvE manager. The
// members are written whether or not the HUD parts that show them exist yet.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/EventProgressHud.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/hud/PartyPanel.h"
#include "source/hud/PopUpTitledMenu.h"
#include "source/hud/RewardMenus.h"
#include "source/hud/TradeMenu.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/world/PveNpcManager.h"

#include <memory>

namespace {

// A server's integer argument, sent as a signed or an unsigned 32-bit value.
int32_t HudArgument(VariantList* list, int index)
{
    Variant& value = list->Get(index);
    return value.GetType() == kVariantUint32 ? static_cast<int32_t>(value.GetUint32()) : value.GetInt32();
}

constexpr size_t kRoleFlagCount = 6;

// A wallet holds no fewer than none: a count below 0 (of gems, of the event currency) is taken as 0,
// with a line at a limited rate that names `function`.
int32_t WalletFromServer(int32_t count, ServerLogLimiter& limiter, const char* function)
{
    if (count >= 0)
        return count;
    if (limiter.Allow(static_cast<uint64_t>(static_cast<uint32_t>(count)), GetTick(TIMER_SYSTEM)))
        LogMessage("%s: a count of %d is taken as 0", function, count);
    return 0;
}

}  // namespace

void GameLogicComponent::OnSetBux(VariantList* list)
{
    if (!list)
        return;
    static ServerLogLimiter limiter("Gem count below 0");
    m_gems = WalletFromServer(HudArgument(list, 0), limiter, "OnSetBux");
    // A call without the clock leaves the time of day as it was: the console shows no time rather
    // than a made-up one.
    if (list->Get(3).GetType() == kVariantVector3) {
        const CL_Vec3 clock = list->Get(3).GetVector3();
        m_timeOfDay = TruncateToInt(clock.x);
        m_timeOfDayStamp = GetTick(TIMER_SYSTEM);
        m_timeOfDayKnown = 1;
        m_statusFlag2 = TruncateToInt(clock.y) != 0 ? 1 : 0;
    }
    const uint8_t recycle = HudArgument(list, 2) != 0 ? 1 : 0;
    if (recycle != m_statusFlag1) {
        m_statusFlag1 = recycle;
        Entity* root = GetEntityRoot();
        if (Entity* trash = root ? root->GetEntityByName("TEXT_TRASH") : nullptr)
            SetTextEntity(trash, recycle ? "RECYCLE" : "TRASH");
    }
    // The counter shows the new total at once when asked, else counts to it.
    if (RenderBuxComponent* counter = GetRenderBuxComponent()) {
        if (HudArgument(list, 1) != 0) {
            counter->UpdateText();
            counter->SnapToWallet();
        } else {
            counter->StartCounting();
        }
    }
    UpdateCurrencyDisplay();
}

void GameLogicComponent::OnSetDungeonToken(VariantList* list)
{
    if (!list)
        return;
    if (!IsExtendedServerProtocol()) {
        m_eventCurrency = 0;
        return;
    }
    static ServerLogLimiter limiter("Event currency below 0");
    m_eventCurrency = WalletFromServer(HudArgument(list, 0), limiter, "OnSetDungeonToken");
    UpdateCurrencyDisplay();
}

void GameLogicComponent::OnProgressUISet(VariantList* list)
{
    if (!list)
        return;
    m_progress.current = HudArgument(list, 2);
    m_progress.target = HudArgument(list, 3);
    m_progress.kind = HudArgument(list, 1);
    m_progress.active = 1;
    m_progress.visible = HudArgument(list, 0) != 0 ? 1 : 0;
    m_progress.withoutAnimation = HudArgument(list, 5) == 0 ? 1 : 0;
    SetProgressClaimEnabled(m_progress.visible != 0);
    if (m_progress.visible != 0)
        SetProgressUIValues(m_progress.current, m_progress.target, static_cast<uint32_t>(m_progress.kind),
                            m_progress.withoutAnimation != 0);
    UpdateProgressUI(m_progress.visible != 0, m_progress.current >= m_progress.target, m_progress.withoutAnimation != 0);
}

void GameLogicComponent::OnProgressUIUpdateValue(VariantList* list)
{
    if (!list)
        return;
    m_progress.withoutAnimation = HudArgument(list, 1) != 0 ? 1 : 0;
    m_progress.current = HudArgument(list, 0);
    m_progress.active = 1;
    UpdateProgressUIValue(m_progress.current, m_progress.target, m_progress.withoutAnimation != 0);
}

void GameLogicComponent::OnPartyUIUpdate(VariantList* list)
{
    if (!list)
        return;
    for (int i = 0; i < static_cast<int>(m_partySlots.size()); ++i) {
        m_partySlots[static_cast<size_t>(i)].id = HudArgument(list, i);
        m_partySlots[static_cast<size_t>(i)].name = list->Get(3 + i).GetString();
    }
    UpdatePartyUI();
}

void GameLogicComponent::OnDailyRewardRequest(VariantList* list)
{
    Entity* root = GetEntityRoot();
    if (list && root)
        CreateDailyRewardMenu(root->GetEntityByName("GUI"), list->Get(0).GetString());
}

void GameLogicComponent::OnWinterRallyRequest(VariantList* list)
{
    Entity* root = GetEntityRoot();
    if (list && root)
        CreateWinterRallyMenu(root->GetEntityByName("GUI"), list->Get(0).GetString());
}

void GameLogicComponent::OnShowStartFTUEPopup(VariantList* list)
{
    if (list)
        CreateStartFTUEPopUp(list->Get(0).GetString(), list->Get(1).GetString());
}

void GameLogicComponent::OnStartTrade(VariantList* list)
{
    if (!list)
        return;
    m_pTradeMenu.reset();
    m_pTradeMenu = std::make_unique<TradeMenu>();
    // A window that could not be built is no trade: one left open would keep the touch controls and
    // the inventory's trade taps waiting for a window that never comes.
    if (!CreateTradeGUI(m_pTradeMenu.get(), list->Get(0).GetString(), HudArgument(list, 1)))
        m_pTradeMenu.reset();
}

void GameLogicComponent::OnTradeStatus(VariantList* list)
{
    if (!m_pTradeMenu) {
        LogMessage("Ignoring trade data, trade window not on");
        return;
    }
    if (list)
        m_pTradeMenu->OnTradeStatus(HudArgument(list, 0), list->Get(1).GetString(), list->Get(2).GetString(),
                                    list->Get(3).GetString());
}

void GameLogicComponent::OnForceTradeEnd(VariantList*)
{
    if (m_pTradeMenu)
        ForceTradeEnd();
}

void GameLogicComponent::OnPlanterActivated(VariantList* list)
{
    if (!list)
        return;
    m_planterSeedID = HudArgument(list, 0);
    m_planterValues = {list->Get(1).GetUint32(), list->Get(2).GetUint32()};
}

void GameLogicComponent::OnMagicCompassTrackingItemIDChanged(VariantList* list)
{
    if (list)
        m_compassItemID = HudArgument(list, 0);
}

void GameLogicComponent::OnPaw2018SkinColor1Changed(VariantList* list)
{
    if (list)
        m_skinColorFlags[0] = HudArgument(list, 0) == 1 ? 1 : 0;
}

void GameLogicComponent::OnPaw2018SkinColor2Changed(VariantList* list)
{
    if (list)
        m_skinColorFlags[1] = HudArgument(list, 0) == 1 ? 1 : 0;
}

void GameLogicComponent::OnSetRoleSkinsAndTitles(VariantList* list)
{
    if (!list)
        return;
    const std::string skins = list->Get(0).GetString();
    const std::string titles = list->Get(1).GetString();
    for (size_t i = 0; i < kRoleFlagCount; ++i) {
        if (i < skins.size())
            m_roleFlags[i] = skins[i] == '1' ? 1 : 0;
        if (i < titles.size())
            m_roleFlags[kRoleFlagCount + i] = titles[i] == '2' ? 1 : 0;
    }
}

void GameLogicComponent::OnClashEventIsActiveChanged(VariantList* list)
{
    if (!list)
        return;
    clashEventActive = HudArgument(list, 0) == 1 ? 1 : 0;
    UpdateEventsButton();
}

void GameLogicComponent::OnTodaysDate(VariantList* list)
{
    if (!list)
        return;
    m_todayMonth = HudArgument(list, 0);
    m_todayDay = HudArgument(list, 1);
}

void GameLogicComponent::OnReceivedZodiacMode(VariantList* list)
{
    if (list)
        m_zodiacMode = HudArgument(list, 0);
}

void GameLogicComponent::OnActivatePVENPCManager(VariantList* list)
{
    if (list && m_pPveNpcManager && IsExtendedServerProtocol())
        m_pPveNpcManager->Activate(static_cast<uint32_t>(HudArgument(list, 0) != 0));
}

void GameLogicComponent::OnDeactivatePVENPCManager(VariantList*)
{
    if (m_pPveNpcManager)
        m_pPveNpcManager->Deactivate();
}

void GameLogicComponent::OnUpdatePVENPC(VariantList* list)
{
    if (m_pPveNpcManager && IsExtendedServerProtocol())
        m_pPveNpcManager->OnUpdatePveNpc(list);
}
