// The platform shell's part of the purchase requests, for tests whose frames the shell does not run:
// the purchase requests waiting in the application's queue go to the store in use, and its answers
// come back as the frame loop delivers them.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/OSMessage.h"
#include "engine/platform/PurchaseRequests.h"

#include <deque>
#include <iterator>

inline void ServePurchaseStore(BaseApp& app)
{
    std::deque<OSMessage>* queue = app.GetOSMessages();
    for (auto request = queue->begin(); request != queue->end();)
        request = ForwardPurchaseRequest(*request) ? queue->erase(request) : std::next(request);
    DeliverPurchaseAnswers();
}
