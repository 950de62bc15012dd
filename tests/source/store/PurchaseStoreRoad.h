// The platform shell's part of the purchase requests, for tests whose frames the shell does not run:
// the purchase requests waiting in the application's queue go to the store in use, and its answers
// come back as the frame loop delivers them.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "engine/platform/PurchaseRequests.h"
#include "platform/store/IPurchaseStore.h"

#include <deque>
#include <iterator>
#include <memory>

inline void ForwardPurchaseRequests(BaseApp& app)
{
    std::deque<OSMessage>* queue = app.GetOSMessages();
    for (auto request = queue->begin(); request != queue->end();)
        request = ForwardPurchaseRequest(*request) ? queue->erase(request) : std::next(request);
}

inline void ServePurchaseStore(BaseApp& app)
{
    ForwardPurchaseRequests(app);
    DeliverPurchaseAnswers();
}

// As above, each answer holding `unread` until the purchase manager reads it: a restart drops by it,
// and counts, what the process it ends had taken and not read.
inline void ServePurchaseStore(BaseApp& app, const std::shared_ptr<const void>& unread)
{
    ForwardPurchaseRequests(app);
    for (const platform::store::StoreAnswer& answer : platform::store::GetPurchaseStore().TakeAnswers()) {
        Message message(MESSAGE_CLASS_INPUT, TIMER_SYSTEM, answer.type);
        message.SetParm1(answer.first);
        message.SetParm2(answer.second);
        message.SetStringParm(answer.text);
        message.SetDeliveryTime(0);
        message.SetShare(unread);
        GetMessageManager()->Add(message);
    }
}
