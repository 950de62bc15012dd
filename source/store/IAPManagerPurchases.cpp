// The purchase manager's purchase flow: purchases, the platform's answers, unexpected purchases and
// the purchase history; see IAPManager.h.
#include "source/store/IAPManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/platform/PurchaseRequests.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/store/PendingOrders.h"

#include <algorithm>
#include <cmath>

namespace {

// The platform's answers.
constexpr uint32_t kAnswerPurchaseResult = 28;
constexpr uint32_t kAnswerItemState = 29;
constexpr uint32_t kAnswerHistoryEntry = 45;
constexpr uint32_t kAnswerItemDetails = 54;

constexpr int32_t kOutcomeSuccess = 0;
constexpr int32_t kOutcomeFlagged = 1;
constexpr int32_t kOutcomeAlreadyOwned = 7;
constexpr int32_t kDetailPending = 5;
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
// The answered receipts kept to know a repeat by: a run has a handful of purchases.
constexpr size_t kAnsweredReceiptsKept = 64;
// The saved variable holding the product of the open purchase, so that it outlasts a restart.
constexpr const char* kOpenPurchaseVar = "openPurchase";

// A number parameter as the platform means it: truncated toward zero.
int32_t WholeNumber(float value) { return static_cast<int32_t>(std::trunc(value)); }

bool IsBought(PurchaseResult result)
{
    return result == PurchaseResult::Purchased || result == PurchaseResult::AlreadyOwned;
}

// The product of the purchase left open (in this run or an earlier one), taken out of the saved
// settings and the file at once, so that no restart finds it open after its answer; empty when none
// was. With `onlyOf` given, only when it is that product.
std::string ForgetOpenPurchase(const std::string& onlyOf = {})
{
    App* app = GetExistingApp();
    Variant* open = app ? app->GetShared()->GetVarIfExists(kOpenPurchaseVar) : nullptr;
    if (!open)
        return {};
    const std::string productId = open->GetType() == kVariantString ? open->GetString() : std::string();
    if (!onlyOf.empty() && productId != onlyOf)
        return {};
    app->GetShared()->DeleteVariable(kOpenPurchaseVar);
    app->SaveVariables();
    return productId;
}

}  // namespace

uint32_t IAPManager::BuyItem(const std::string& productId, const std::string& extra)
{
    if (m_purchaseOpen) {
        LogMessage("The purchase of %s still waits for the store's answer; %s is not bought", m_productId.c_str(),
                   productId.c_str());
        return 0;
    }
    Reset();
    m_productId = productId;
    m_purchaseExtra = extra;
    m_resultWatched = true;
    m_purchaseNumber = m_purchaseNumber == UINT32_MAX ? 1 : m_purchaseNumber + 1;
    if (App* app = GetExistingApp()) {
        app->GetVar(kOpenPurchaseVar)->SetString(productId);
        app->SaveVariables();
    }
    if (GetEmulatedPlatformID() == kPurchaseAndroidPlatform)
        LogMessage("Calling GetEmulatedPlatformID()");
    sendPurchaseMessage();
    return m_purchaseNumber;
}

void IAPManager::sendPurchaseMessage()
{
    LogMessage("Calling sendPurchaseMessage()");
    m_sentTime = GetTick(TIMER_SYSTEM);
    m_fakeReplyArmed = true;
    m_awaitingReply = 1;
    m_purchaseOpen = true;
    PostStoreRequest(OS_MESSAGE_IAP_PURCHASE, m_productId, m_purchaseExtra);
    m_purchaseExtra.clear();
}

void IAPManager::EndPurchase(PurchaseResult result)
{
    m_awaitingReply = 0;
    // An answer came: the fake reply would only overwrite it.
    m_fakeReplyArmed = false;
    m_purchaseResult = m_resultWatched ? result : PurchaseResult::None;
    VariantList list = VariantListFromFour(VariantFromUint32(static_cast<uint32_t>(result)),
                                           VariantFromString(m_replyText), VariantFromString(m_productId),
                                           VariantFromUint32(static_cast<uint32_t>(m_resultFlag)));
    m_onPurchaseResult(&list);
    // Nobody waits for this result (its screen was cancelled, closed by the fake failure, or
    // removed): what was bought is recorded as a purchase that came unasked, with the platform's
    // receipt, so the goods still reach the player.
    if (!m_resultWatched && IsBought(result)) {
        const std::string receipt = m_replyText;
        Reset();
        EmitUnexpectedPurchase(kUnexpectedPurchased, m_productId, receipt);
    }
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
    if (purchase == 0 || purchase != m_purchaseNumber || !m_resultWatched)
        return;
    m_resultWatched = false;
    // Nobody is left to tell of a failure. A platform store that answers no purchase has nothing
    // still to come for this one either: it waits no more, or no other purchase could start.
    m_fakeReplyArmed = false;
    if (m_purchaseOpen && !PlatformStoreAnswersPurchases())
        ClosePurchase();
    const PurchaseResult unread = m_purchaseResult;
    const std::string receipt = m_replyText;
    m_purchaseResult = PurchaseResult::None;
    m_replyText.clear();
    if (IsBought(unread))
        EmitUnexpectedPurchase(kUnexpectedPurchased, m_productId, receipt);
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
    if (!m_fakeReplyArmed || GetTick(TIMER_SYSTEM) - m_sentTime <= kFakeReplyDelayMs)
        return;
    LogMessage("Doing fake reply");
    m_fakeReplyArmed = false;
    m_fakeReplyPosted = true;
    GetMessageManager()->SendInputEventWithText(kAnswerPurchaseResult, static_cast<float>(kFakeOutcome), 0.0f, 0,
                                                kFakeReplyText, 0, TIMER_SYSTEM);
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
    if (m_fakeReplyPosted && outcome == kFakeOutcome && text == kFakeReplyText) {
        // The failure reply stands in for an answer to tell, not for the answer: the purchase stays
        // open for its real one, unless the platform's store answers no purchase at all (no payment
        // system), when nothing can still come and the player may try again.
        m_fakeReplyPosted = false;
        if (m_purchaseOpen) {
            if (!PlatformStoreAnswersPurchases())
                ClosePurchase();
            m_replyText = text;
            EndPurchase(PurchaseResult::Failed);
        }
        return;
    }
    PurchaseResult result = PurchaseResult::Failed;
    if (outcome == kOutcomeSuccess)
        result = detail == kDetailPending ? PurchaseResult::Pending : PurchaseResult::Purchased;
    else if (outcome == kOutcomeAlreadyOwned)
        result = PurchaseResult::AlreadyOwned;
    if (IsBought(result) && IsRepeatedReceipt(text, m_purchaseOpen)) {
        LogMessage("The store's answer repeats the receipt \"%.40s\" of a purchase already answered; no second order",
                   text.c_str());
        return;
    }
    if (!m_purchaseOpen) {
        AnswerNoPurchase(result, text);
        return;
    }
    if (outcome == kOutcomeFlagged)
        m_resultFlag = 1;
    AnswerOpenPurchase(result, text);
}

void IAPManager::AnswerOpenPurchase(PurchaseResult result, std::string receipt)
{
    m_replyText = receipt;
    if (result != PurchaseResult::Pending)
        ClosePurchase();
    if (IsBought(result))
        RememberAnsweredReceipt(receipt);
    EndPurchase(result);
}

void IAPManager::AnswerNoPurchase(PurchaseResult result, const std::string& receipt)
{
    if (!IsBought(result)) {
        LogMessage("The store's answer (%d) came with no purchase waiting for it; nothing is recorded",
                   static_cast<int32_t>(result));
        // A refusal settles the purchase an earlier run left open: a later answer is not its own.
        if (result != PurchaseResult::Pending)
            ForgetOpenPurchase();
        return;
    }
    // Bought before a restart, or reported by the platform on its own: the product is the one an
    // earlier run left open, if any.
    const std::string productId = ForgetOpenPurchase();
    RememberAnsweredReceipt(receipt);
    EmitUnexpectedPurchase(kUnexpectedPurchased, productId, receipt);
}

void IAPManager::ClosePurchase()
{
    m_purchaseOpen = false;
    m_fakeReplyArmed = false;
    ForgetOpenPurchase();
}

bool IAPManager::IsRepeatedReceipt(const std::string& receipt, bool purchaseOpen)
{
    App* app = GetExistingApp();
    if (app && HasPendingOrderWithReceipt(*app->GetShared(), receipt))
        return true;
    // An open purchase's answer is its own even without a receipt; with none open, an answer like
    // one already given is that one again.
    return !purchaseOpen &&
           std::find(m_answeredReceipts.begin(), m_answeredReceipts.end(), receipt) != m_answeredReceipts.end();
}

void IAPManager::RememberAnsweredReceipt(const std::string& receipt)
{
    if (m_answeredReceipts.size() >= kAnsweredReceiptsKept)
        m_answeredReceipts.erase(m_answeredReceipts.begin());
    m_answeredReceipts.push_back(receipt);
}

void IAPManager::OnItemStateUpdate(Message& message)
{
    const std::string& productId = message.GetStringParm();
    // The state names its product: it answers the open purchase only when it is that one's.
    const bool ofOpenPurchase = m_purchaseOpen && productId == m_productId;
    // With none open in this run, a final state of the product an earlier run left open settles it.
    const int32_t state = WholeNumber(message.GetParm1());
    if (!m_purchaseOpen && !productId.empty() && (state == kStatePurchased || state == kStateCancelled || state == kStateRefunded))
        ForgetOpenPurchase(productId);
    switch (state) {
    case kStateEndOfList: LogMessage("END_OF_LIST while getting an item update state?"); return;
    case kStatePurchased:
        if (ofOpenPurchase)
            AnswerOpenPurchase(PurchaseResult::Purchased, m_replyText);
        else
            EmitUnexpectedPurchase(kUnexpectedPurchased, productId, {});
        return;
    case kStateRefunded: LogMessage("Got item refund message. item: %s", productId.c_str()); [[fallthrough]];
    case kStateCancelled:
        if (ofOpenPurchase)
            AnswerOpenPurchase(PurchaseResult::Failed, m_replyText);
        else
            EmitUnexpectedPurchase(kUnexpectedCancelled, productId, {});
        return;
    default: return;
    }
}

void IAPManager::OnPurchasedListItem(Message& message)
{
    const int32_t state = WholeNumber(message.GetParm1());
    if (state == kStateEndOfList) {
        m_syncingHistory = false;
        VariantList empty;
        m_onHistoryComplete(&empty);
        if (!m_itemToFinish.empty())
            SendFinishItem();
        return;
    }
    if (state == kStateCancelled || state == kStateRefunded) {
        LogMessage("Got canceled or refunded (%d) when asking about previous purchases.  That's weird.", state);
        return;
    }
    if (state != kStatePurchased || !m_syncingHistory)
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
    m_replyText = extra;
    if (App* app = GetExistingApp(); app && HasPendingOrderWithReceipt(*app->GetShared(), extra)) {
        LogMessage("The purchase history's %s has its order already; no second order", productId.c_str());
    } else if (m_purchaseOpen && productId == m_productId) {
        // The platform's word on the open purchase's product, as its item state would be: a pending
        // purchase that the platform never answers otherwise ends here, and buying is free again.
        AnswerOpenPurchase(PurchaseResult::Purchased, extra);
    } else {
        // Bought in an earlier run: the product it left open is settled too.
        if (!m_purchaseOpen)
            ForgetOpenPurchase(productId);
        EmitUnexpectedPurchase(kUnexpectedHistoryEntry, productId, extra);
    }
    m_itemToFinish = productId;
    SendFinishItem();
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
