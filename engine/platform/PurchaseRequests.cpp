/*
 * Turns purchase messages into calls on the platform's store, and the store's answers into input
 * messages for the application. The store is looked up again on each call, so no reference to it
 * is kept here between frames. Requests and answers are not paired up: an answer is known by its
 * own type and texts.
 */
#include "engine/platform/PurchaseRequests.h"

#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "platform/store/IPurchaseStore.h"

bool ForwardPurchaseRequest(const OSMessage& message)
{
    platform::store::IPurchaseStore& store = platform::store::GetPurchaseStore();
    switch (message.m_type) {
    case OS_MESSAGE_IAP_HISTORY: store.RequestHistory(); return true;
    // What each string means depends on the message type, so the order of the arguments matters.
    case OS_MESSAGE_IAP_PURCHASE: store.Purchase(message.m_string, message.m_string2); return true;
    case OS_MESSAGE_IAP_FINISH_ITEM: store.FinishItem(message.m_string); return true;
    case OS_MESSAGE_IAP_ITEM_DETAILS: store.RequestItemDetails(message.m_string); return true;
    case OS_MESSAGE_IAP_TRACKING:
        store.ReportPurchase(message.m_string, message.m_string2, message.m_string3);
        return true;
    // The store is not called, and false tells the caller that the message is still unhandled.
    default: return false;
    }
}

void DeliverPurchaseAnswers()
{
    // TakeAnswers runs once, before the first message is sent, and the answers go out in the order
    // it gives them.
    for (const platform::store::StoreAnswer& answer : platform::store::GetPurchaseStore().TakeAnswers())
        GetMessageManager()->SendInputEventWithText(answer.type, answer.first, answer.second, 0, answer.text, 0,
                                                    TIMER_SYSTEM);
}

bool PlatformStoreAnswersPurchases() { return platform::store::GetPurchaseStore().AnswersPurchases(); }
