// The purchase manager's purchase flow: purchases, the platform's answers, unexpected purchases and
// the purchase history; see IAPManager.h.
#include "source/store/IAPManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantList.h"
#include "engine/util/ScreenUtils.h"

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

// A number parameter as the platform means it: truncated toward zero.
int32_t WholeNumber(float value) { return static_cast<int32_t>(std::trunc(value)); }

}  // namespace

void IAPManager::BuyItem(const std::string& productId, const std::string& extra)
{
    Reset();
    m_productId = productId;
    m_purchaseExtra = extra;
    m_resultUnwatched = false;
    if (GetEmulatedPlatformID() == kPurchaseAndroidPlatform)
        LogMessage("Calling GetEmulatedPlatformID()");
    sendPurchaseMessage();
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
    // An answer came: the fake reply would only overwrite it.
    m_fakeReplyArmed = false;
    m_purchaseResult = result;
    VariantList list = VariantListFromFour(VariantFromUint32(static_cast<uint32_t>(result)),
                                           VariantFromString(m_replyText), VariantFromString(m_productId),
                                           VariantFromUint32(static_cast<uint32_t>(m_resultFlag)));
    m_onPurchaseResult(&list);
    // The purchase menu that waited for this result has gone (cancelled, closed by the fake
    // failure, or removed with its screen): what was bought is recorded as a purchase that came
    // unasked, with the platform's receipt, so the goods still reach the player.
    if (m_resultUnwatched && (result == PurchaseResult::Purchased || result == PurchaseResult::AlreadyOwned)) {
        m_resultUnwatched = false;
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

void IAPManager::LeaveResultUnwatched() { m_resultUnwatched = true; }

void IAPManager::Update()
{
    if (!m_fakeReplyArmed || GetTick(TIMER_SYSTEM) - m_sentTime <= kFakeReplyDelayMs)
        return;
    LogMessage("Doing fake reply");
    m_fakeReplyArmed = false;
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
    m_replyText = message.GetStringParm();
    const int32_t outcome = WholeNumber(message.GetParm1());
    const int32_t detail = WholeNumber(message.GetParm2());
    PurchaseResult result = PurchaseResult::Failed;
    if (outcome == kOutcomeSuccess) {
        result = detail == kDetailPending ? PurchaseResult::Pending : PurchaseResult::Purchased;
    } else if (outcome == kOutcomeAlreadyOwned) {
        result = PurchaseResult::AlreadyOwned;
    } else if (outcome == kOutcomeFlagged) {
        m_resultFlag = 1;
    }
    EndPurchase(result);
}

void IAPManager::OnItemStateUpdate(Message& message)
{
    const std::string& productId = message.GetStringParm();
    switch (WholeNumber(message.GetParm1())) {
    case kStateEndOfList: LogMessage("END_OF_LIST while getting an item update state?"); return;
    case kStatePurchased:
        if (m_awaitingReply == 1)
            EndPurchase(PurchaseResult::Purchased);
        else
            EmitUnexpectedPurchase(kUnexpectedPurchased, productId, {});
        return;
    case kStateRefunded: LogMessage("Got item refund message. item: %s", productId.c_str()); [[fallthrough]];
    case kStateCancelled:
        if (m_awaitingReply == 1)
            EndPurchase(PurchaseResult::Failed);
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
    EmitUnexpectedPurchase(kUnexpectedHistoryEntry, productId, extra);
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
