// The purchase manager's side of the purchase flow: the purchase screen's and the session's calls and
// the platform's messages, handed to the flow (PurchaseFlow.h), and the flow's port over the
// application: OS messages to the platform, the failure reply as an engine message, the ledger in
// save.dat, the console; see IAPManager.h.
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
#include "platform/system/ISystemClock.h"
#include "platform/system/SystemServices.h"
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

constexpr int32_t kStateEndOfList = -1;

constexpr int32_t kPurchaseAndroidPlatform = 4;
constexpr size_t kProductIdMaxLength = 100;

}  // namespace

uint32_t IAPManager::BuyItem(const std::string& productId, const std::string& extra)
{
    // A new purchase ends the watch of the last one, whose unread bought result is ordered.
    if (!IsPurchaseOpen())
        StopWatching(GetLedger().Watched());
    const uint32_t purchase = m_flow.Ask(productId);
    if (purchase == 0)
        return 0;
    Reset();
    m_productId = productId;
    m_purchaseExtra = extra;
    if (GetEmulatedPlatformID() == kPurchaseAndroidPlatform)
        LogMessage("Calling GetEmulatedPlatformID()");
    sendPurchaseMessage();
    return purchase;
}

void IAPManager::sendPurchaseMessage()
{
    LogMessage("Calling sendPurchaseMessage()");
    m_sentTime = GetTick(TIMER_SYSTEM);
    m_awaitingReply = 1;
    m_flow.SendPurchase(m_purchaseExtra);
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
    if (!m_flow.Watches(purchase))
        return;
    // The word it left unread is nobody's now.
    m_purchaseResult = PurchaseResult::None;
    m_replyText.clear();
    m_flow.OnScreenGone(purchase, PlatformStoreAnswersPurchases());
}

bool IAPManager::BeginOrder(uint32_t purchase) { return m_flow.BeginOrder(purchase); }

void IAPManager::ReadPurchases(VariantDB& settings)
{
    m_flow.ReadBack(settings, PlatformStoreAnswersPurchases());
    Reset();
    m_productId.clear();
    m_flow.AskHistoryIfWanted();
}

bool IAPManager::IsProductId(const std::string& text)
{
    return !text.empty() && text.size() <= kProductIdMaxLength &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-';
           });
}

void IAPManager::Update() { m_flow.OnClock(); }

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
    m_flow.OnPurchaseResult(message.GetParm1(), message.GetParm2(), message.GetStringParm(), message.GetParm3());
}

void IAPManager::OnItemStateUpdate(Message& message)
{
    m_flow.OnItemState(message.GetParm1(), message.GetStringParm());
}

void IAPManager::OnPurchasedListItem(Message& message)
{
    m_flow.OnHistoryAnswer(message.GetParm1(), message.GetStringParm());
    if (TruncateToInt(message.GetParm1()) == kStateEndOfList) {
        VariantList empty;
        m_onHistoryComplete(&empty);
    }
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

void IAPManager::SyncPurchases() { m_flow.AskHistory(); }

void IAPManager::OnWorldEntered() { m_flow.OnWorldEntered(); }

void IAPManager::SyncAndFinishItem(const std::string& productId) { m_flow.AskHistoryAndFinish(productId); }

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

void IAPManager::RequestPurchase(const std::string& productId, const std::string& extra)
{
    PostStoreRequest(OS_MESSAGE_IAP_PURCHASE, productId, extra);
}

void IAPManager::RequestHistory() { PostStoreRequest(OS_MESSAGE_IAP_HISTORY); }

void IAPManager::RequestFinish(const std::string& productId)
{
    PostStoreRequest(OS_MESSAGE_IAP_FINISH_ITEM, productId);
}

void IAPManager::PostFailureReply(uint32_t purchase)
{
    // As the platform's result comes: a message for the next frame.
    const float outcome = static_cast<float>(PurchaseFlow::kFakeReplyOutcome);
    GetMessageManager()->SendInputEventWithText(kAnswerPurchaseResult, outcome, 0.0f, purchase,
                                                PurchaseFlow::kFakeReplyText, 0, TIMER_SYSTEM);
}

void IAPManager::TellScreen(uint32_t, PurchaseResult result, const std::string& reply, bool flagged)
{
    if (flagged)
        m_resultFlag = 1;
    m_replyText = reply;
    EndPurchase(result);
}

bool IAPManager::KeepLedger(const std::string& savedForm, bool toFile)
{
    App* app = GetExistingApp();
    if (!app)
        return false;
    // A client that never bought anything keeps no ledger.
    if (!savedForm.empty() || app->GetShared()->GetVarIfExists(PurchaseLedger::kSavedLedgerVar))
        app->GetShared()->GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(savedForm);
    // A failed write is logged there; the flow owes it again.
    return toFile && app->SaveVariables();
}

void IAPManager::TellPlayer(const std::string& line)
{
    // The log keeps what the player was told, as the console may not be shown.
    LogMessage("Told the player: %s", line.c_str());
    ConsoleLogAddText(line);
}

bool IAPManager::OrderHasReceipt(const std::string& receipt) const
{
    App* app = GetExistingApp();
    return app && HasPendingOrderWithReceipt(*app->GetShared(), receipt);
}

uint32_t IAPManager::Now() const { return GetTick(TIMER_SYSTEM); }

int64_t IAPManager::WallClockMs() const { return platform::GetSystemServices().clock->WallClockMs(); }
