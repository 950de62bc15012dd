// The store of a platform without a payment system: it takes every request and answers none.
#pragma once

#include "platform/store/IPurchaseStore.h"

namespace platform::store {

class NoPaymentStore final : public IPurchaseStore {
public:
    void Purchase(const std::string&, const std::string&) override {}
    void RequestHistory() override {}
    void FinishItem(const std::string&) override {}
    void RequestItemDetails(const std::string&) override {}
    void ReportPurchase(const std::string&, const std::string&, const std::string&) override {}
    std::vector<StoreAnswer> TakeAnswers() override { return {}; }
    bool AnswersPurchases() const override { return false; }
};

}  // namespace platform::store
