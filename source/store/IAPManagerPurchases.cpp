// The purchase manager's purchase flow: purchases, the platform's answers, unexpected purchases and
// the purchase history; see IAPManager.h.
#include "source/store/IAPManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/platform/PurchaseRequests.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/store/PendingOrders.h"

#include <algorithm>

namespace {

// The platform's answers.
constexpr uint32_t kAnswerPurchaseResult = 28;
constexpr uint32_t kAnswerItemState = 29;
constexpr uint32_t kAnswerHistoryEntry = 45;
constexpr uint32_t kAnswerItemDetails = 54;

constexpr int32_t kOutcomeFlagged = 1;
constexpr int32_t kFakeOutcome = 6;
constexpr const char* kFakeReplyText = "Faked order for testing: error";

constexpr int32_t kStateEndOfList = -1;
constexpr int32_t kStatePurchased = 0;
constexpr int32_t kStateCancelled = 1;
constexpr int32_t kStateRefunded = 2;

constexpr uint32_t kUnexpectedPurchased = 2;
constexpr uint32_t kUnexpectedHistoryEntry = 3;
constexpr uint32_t kUnexpectedCancelled = 4;

constexpr int32_t kPurchaseAndroidPlatform = 4;
constexpr size_t kProductIdMaxLength = 100;

// A number parameter as the platform means it: truncated toward zero, taken wide (a value beyond the
// int holds at its ends, and one that is no number is 0).
int32_t WholeNumber(float value) { return TruncateToInt(value); }

bool HasOrderWithReceipt(const std::string& receipt)
{
    App* app = GetExistingApp();
    return app && HasPendingOrderWithReceipt(*app->GetShared(), receipt);
}

uint32_t Now() { return GetTick(TIMER_SYSTEM); }

// A decision that tells the watching screen its purchase was bought: the screen records the order.
bool LeavesOrderToScreen(const PurchaseDecision& decision)
{
    return decision.toScreen &&
           (decision.told == PurchaseResult::Purchased || decision.told == PurchaseResult::AlreadyOwned);
}

}  // namespace

uint32_t IAPManager::BuyItem(const std::string& productId, const std::string& extra)
{
    // A new purchase ends the watch of the last one, whose unread bought result is ordered.
    if (!IsPurchaseOpen())
        StopWatching(m_ledger.Watched());
    const uint32_t purchase = m_ledger.Ask(productId, Now());
    if (purchase == 0)
        return 0;
    Reset();
    m_productId = productId;
    m_purchaseExtra = extra;
    KeepLedger(true);
    if (GetEmulatedPlatformID() == kPurchaseAndroidPlatform)
        LogMessage("Calling GetEmulatedPlatformID()");
    sendPurchaseMessage();
    return purchase;
}

void IAPManager::sendPurchaseMessage()
{
    LogMessage("Calling sendPurchaseMessage()");
    m_sentTime = GetTick(TIMER_SYSTEM);
    m_fakeReplyArmed = true;
    m_awaitingReply = 1;
    PostStoreRequest(OS_MESSAGE_IAP_PURCHASE, m_productId, m_purchaseExtra);
    m_purchaseExtra.clear();
}

void IAPManager::EndPurchase(PurchaseResult result)
{
    m_awaitingReply = 0;
    m_purchaseResult = result;
    VariantList list = VariantListFromFour(VariantFromUint32(static_cast<uint32_t>(result)),
                                           VariantFromString(m_replyText), VariantFromString(m_productId),
                                           VariantFromUint32(static_cast<uint32_t>(m_resultFlag)));
    m_onPurchaseResult(&list);
}

void IAPManager::Reset()
{
    m_awaitingReply = 0;
    m_purchaseResult = PurchaseResult::None;
    m_resultFlag = 0;
    m_sentTime = 0;
    m_replyText.clear();
}

void IAPManager::StopWatching(uint32_t purchase)
{
    if (purchase == 0 || purchase != m_ledger.Watched())
        return;
    // Nobody is left to tell of a failure.
    m_fakeReplyArmed = false;
    m_purchaseResult = PurchaseResult::None;
    m_replyText.clear();
    CarryOut(m_ledger.OnScreenGone(purchase, PlatformStoreAnswersPurchases(), Now()));
    FinishOnceOrdered();
}

bool IAPManager::BeginOrder(uint32_t purchase)
{
    const bool toOrder = m_ledger.OnScreenOrders(purchase, Now());
    // The order's own saving writes the ledger with it (before the platform hears of the finish).
    KeepLedger(false);
    FinishOnceOrdered();
    return toOrder;
}

void IAPManager::FinishOnceOrdered()
{
    if (const std::string productId = m_finishes.TakeOnceOrdered(); !productId.empty())
        PostStoreRequest(OS_MESSAGE_IAP_FINISH_ITEM, productId);
}

void IAPManager::ReadPurchases(VariantDB& settings)
{
    m_ledger.ReadBack(settings, Now());
    Reset();
    m_fakeReplyArmed = false;
    m_productId.clear();
    m_finishes.Clear(m_ledger.MayHoldUntakenEntries());
    m_syncingHistory = false;
    m_historyAwaited = false;
    m_historyWaitMs = kHistoryWaitMs;
    KeepLedger(false);
    AskHistoryIfWanted();
}

bool IAPManager::IsProductId(const std::string& text)
{
    return !text.empty() && text.size() <= kProductIdMaxLength &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-';
           });
}

void IAPManager::Update()
{
    const uint32_t now = Now();
    if (m_ledger.OnClock(now)) {
        KeepLedger(true);
        // A purchase being checked that lapsed unsettled: its screen closes, and the outcome is told later.
        const PurchaseLedger::Record* watched = m_ledger.Find(m_ledger.Watched());
        if (watched && watched->state == PurchaseState::Lapsed && watched->checking)
            EndPurchase(PurchaseResult::Checking);
    }
    AskHistoryIfWanted();
    FinishListed();
    if (!m_fakeReplyArmed || now - m_sentTime <= kFakeReplyDelayMs)
        return;
    LogMessage("Doing fake reply");
    m_fakeReplyArmed = false;
    // The reply names the purchase it stands in for, so that it is never taken for the platform's word.
    GetMessageManager()->SendInputEventWithText(kAnswerPurchaseResult, static_cast<float>(kFakeOutcome), 0.0f,
                                                m_ledger.Watched(), kFakeReplyText, 0, TIMER_SYSTEM);
}

void IAPManager::OnMessage(Message& message)
{
    switch (message.GetType()) {
    case kAnswerPurchaseResult: OnPurchaseResult(message); break;
    case kAnswerItemState: OnItemStateUpdate(message); break;
    case kAnswerHistoryEntry: OnPurchasedListItem(message); break;
    case kAnswerItemDetails: OnItemDetails(message); break;
    default: break;
    }
}

void IAPManager::OnPurchaseResult(Message& message)
{
    const std::string& text = message.GetStringParm();
    const int32_t outcome = WholeNumber(message.GetParm1());
    const int32_t detail = WholeNumber(message.GetParm2());
    if (outcome == kFakeOutcome && text == kFakeReplyText && message.GetParm3() != 0) {
        CarryOut(m_ledger.OnFailureReply(message.GetParm3(), text, Now()));
        return;
    }
    const PurchaseResult result = PurchaseResultOf(outcome, detail);
    const PurchaseDecisions decisions = m_ledger.OnResult(result, text, HasOrderWithReceipt(text), Now());
    if (outcome == kOutcomeFlagged &&
        std::any_of(decisions.begin(), decisions.end(), [](const PurchaseDecision& d) { return d.toScreen; }))
        m_resultFlag = 1;
    CarryOut(decisions);
}

void IAPManager::OnItemStateUpdate(Message& message)
{
    const std::string& productId = message.GetStringParm();
    const int32_t state = WholeNumber(message.GetParm1());
    if (state == kStateEndOfList) {
        LogMessage("END_OF_LIST while getting an item update state?");
        return;
    }
    if (state == kStateRefunded)
        LogMessage("Got item refund message. item: %s", productId.c_str());
    CarryOut(m_ledger.OnItemState(state, productId, Now()));
}

void IAPManager::OnPurchasedListItem(Message& message)
{
    const int32_t state = WholeNumber(message.GetParm1());
    if (state == kStateEndOfList) {
        const bool wasSyncing = m_syncingHistory;
        const PurchaseDecisions decisions = m_ledger.OnHistoryEnd(wasSyncing, Now());
        // The end of a list that was being read when the history was asked is not the asked list's,
        // which is still awaited (and asked again past its deadline).
        m_syncingHistory = wasSyncing && m_ledger.AwaitsList();
        if (!m_syncingHistory) {
            m_historyAwaited = false;
            m_historyWaitMs = kHistoryWaitMs;
        }
        VariantList empty;
        m_onHistoryComplete(&empty);
        if (!m_itemToFinish.empty())
            SendFinishItem();
        FinishListed();
        m_finishes.OnListEnd(wasSyncing && !m_syncingHistory);
        CarryOut(decisions);
        return;
    }
    if (state == kStateCancelled || state == kStateRefunded) {
        LogMessage("Got canceled or refunded (%d) when asking about previous purchases.  That's weird.", state);
        return;
    }
    // An entry names a payment the platform has not finished, whichever list brings it (one asked for
    // earlier may come after another's end): the ledger decides.
    if (state != kStatePurchased)
        return;
    const std::string& entry = message.GetStringParm();
    const size_t bar = entry.find('|');
    std::string productId = entry;
    std::string extra;
    if (bar != std::string::npos) {
        productId = entry.substr(0, bar);
        extra = entry;
        const std::string marker = productId + "|";
        for (size_t at = extra.find(marker); at != std::string::npos; at = extra.find(marker, at))
            extra.erase(at, marker.size());
    }
    const HistoryEntryDecision decided = m_ledger.OnHistoryEntry(productId, extra, HasOrderWithReceipt(extra), Now());
    // A payment the ledger did not take is left for the platform to list again, as is one its screen
    // is still to order until it has.
    const bool leftToScreen =
        decided.taken && std::any_of(decided.decisions.begin(), decided.decisions.end(), LeavesOrderToScreen);
    // The platform finishes every payment of the product it listed, so the finish waits for the frame's
    // last entry (PurchaseFinishes.h).
    m_finishes.OnEntry(productId, extra, decided.taken, leftToScreen);
    CarryOut(decided.decisions);
    if (!decided.taken)
        LogMessage("The purchase history's %s is not taken; it is left unfinished for the store to list again",
                   productId.c_str());
}

void IAPManager::FinishListed()
{
    for (const std::string& productId : m_finishes.TakeListed())
        PostStoreRequest(OS_MESSAGE_IAP_FINISH_ITEM, productId);
}

void IAPManager::CarryOut(const PurchaseDecisions& decisions)
{
    const auto orders = [](const PurchaseDecision& d) { return !d.toScreen && OrdersWithoutScreen(d.action); };
    // An order's own saving writes the ledger with it, so the ledger is written first.
    KeepLedger(std::none_of(decisions.begin(), decisions.end(), orders));
    for (const PurchaseDecision& decision : decisions) {
        if (decision.toScreen) {
            // A word came: the fake reply would only overwrite it.
            m_fakeReplyArmed = false;
            m_replyText = decision.reply;
            EndPurchase(decision.told);
        }
        if (orders(decision))
            EmitUnexpectedPurchase(decision.byHistory ? kUnexpectedHistoryEntry : kUnexpectedPurchased,
                                   decision.productId, decision.receipt);
        else if (decision.action == PurchaseAction::ReportCancel)
            EmitUnexpectedPurchase(kUnexpectedCancelled, decision.productId, {});
    }
    TellScreenIfChecking(decisions);
    TellCheckedOutcomes();
    AskHistoryIfWanted();
}

void IAPManager::TellScreenIfChecking(const PurchaseDecisions& decisions)
{
    const uint32_t watched = m_ledger.Watched();
    const bool kept = std::any_of(decisions.begin(), decisions.end(),
                                  [](const PurchaseDecision& d) { return d.action == PurchaseAction::KeepWord; });
    if (!kept || watched == 0 || m_purchaseResult != PurchaseResult::None || !m_ledger.WatchedMayTakeKeptWord())
        return;
    // Its word may be the one kept: no failure is faked over it, and the player is told the outcome.
    m_fakeReplyArmed = false;
    m_replyText.clear();
    m_ledger.TellsChecking(watched);
    EndPurchase(PurchaseResult::Checking);
}

void IAPManager::TellCheckedOutcomes()
{
    // The ledger keeps each purchase told it is being checked until it is settled and told here.
    for (const PurchaseLedger::CheckedOutcome& checked : m_ledger.TakeCheckedOutcomes()) {
        if (checked.toldOnScreen)
            continue;
        ConsoleLogAddText(checked.paid ? "`oThe store confirmed your purchase of " + checked.productId +
                                             ": its gems are on their way.``"
                                       : "`oThe store says your purchase of " + checked.productId + " was not paid.``");
    }
}

void IAPManager::AskHistoryIfWanted()
{
    if (m_syncingHistory) {
        if (m_ledger.WantsHistory())
            AskHistoryAgain("something new waits for it");
        else if (Now() - m_historyAskedAt > m_historyWaitMs)
            AskHistoryAgain("its list did not come in time");
        return;
    }
    if (!m_ledger.WantsHistory())
        return;
    m_syncingHistory = true;
    SyncPurchases();
}

void IAPManager::AskHistoryAgain(const char* why)
{
    LogMessage("The purchase history is asked again: %s (waited %u ms)", why, Now() - m_historyAskedAt);
    m_historyWaitMs = std::min(2 * m_historyWaitMs, kMaxHistoryWaitMs);
    SyncPurchases();
}

void IAPManager::OnWorldEntered()
{
    if (m_syncingHistory)
        AskHistoryAgain("a world was entered");
}

void IAPManager::KeepLedger(bool toFile)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    const std::string text = m_ledger.Serialize();
    const std::string digests = m_ledger.SerializeDigests();
    const auto holds = [&](const char* name, const std::string& value) {
        Variant* saved = app->GetShared()->GetVarIfExists(name);
        return saved ? saved->GetType() == kVariantString && saved->GetString() == value : value.empty();
    };
    // A client that never bought anything keeps no ledger.
    if (holds(PurchaseLedger::kSavedLedgerVar, text) && holds(PurchaseLedger::kSavedDigestsVar, digests))
        return;
    m_ledger.Save(*app->GetShared());
    if (toFile)
        app->SaveVariables();
}

void IAPManager::OnItemDetails(Message& message)
{
    const std::string& text = message.GetStringParm();
    LogMessage("%s", text.c_str());
    m_itemDetails.clear();
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        m_itemDetails.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void IAPManager::EmitUnexpectedPurchase(uint32_t code, const std::string& productId, const std::string& extra)
{
    VariantList list =
        VariantListFromThree(VariantFromUint32(code), VariantFromString(extra), VariantFromString(productId));
    m_onUnexpectedPurchase(&list);
}

void IAPManager::SyncPurchases()
{
    LogMessage("Syncing purchases...");
    if (m_syncingHistory) {
        m_ledger.OnHistoryAsked(!m_historyAwaited);
        m_finishes.OnHistoryAsked(!m_historyAwaited);
        m_historyAwaited = true;
        m_historyAskedAt = Now();
        // The list now owed goes into save.dat before the request goes out: after a restart its end may
        // still come, and must not be taken for the end of a list asked then.
        KeepLedger(true);
    }
    PostStoreRequest(OS_MESSAGE_IAP_HISTORY);
}

void IAPManager::SyncAndFinishItem(const std::string& productId)
{
    m_itemToFinish = productId;
    SyncPurchases();
}

void IAPManager::SendFinishItem()
{
    PostStoreRequest(OS_MESSAGE_IAP_FINISH_ITEM, m_itemToFinish);
    m_itemToFinish.clear();
}

void IAPManager::getItemDetailsForTracking(const std::string& productId)
{
    PostStoreRequest(OS_MESSAGE_IAP_ITEM_DETAILS, productId);
}

void IAPManager::SendPurchaseTracking(const std::string& detail0, const std::string& detail1,
                                      const std::string& detail2)
{
    PostStoreRequest(OS_MESSAGE_IAP_TRACKING, detail0, detail1, detail2);
}

void IAPManager::PostStoreRequest(int32_t type, const std::string& text1, const std::string& text2,
                                  const std::string& text3)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    OSMessage request;
    request.m_type = type;
    request.m_string = text1;
    request.m_string2 = text2;
    request.m_string3 = text3;
    app->AddOSMessage(request);
}
