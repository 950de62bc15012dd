// A store for tests: it records every request in order and gives the answers the test queued, so
// a test can play a platform that completes, refuses or reports purchases.
#pragma once

#include "platform/store/IPurchaseStore.h"

#include <string>
#include <vector>

namespace platform::store {

struct StoreRequest {
    enum class Kind { Purchase, History, FinishItem, ItemDetails, Report };
    Kind kind;
    // The request's texts in order: the product id (and the extra text), or the three details.
    std::vector<std::string> texts;

    bool operator==(const StoreRequest&) const = default;
};

class ScriptedPurchaseStore final : public IPurchaseStore {
public:
    void Purchase(const std::string& productId, const std::string& extra) override;
    void RequestHistory() override;
    void FinishItem(const std::string& productId) override;
    void RequestItemDetails(const std::string& productId) override;
    void ReportPurchase(const std::string& detail0, const std::string& detail1, const std::string& detail2) override;
    std::vector<StoreAnswer> TakeAnswers() override;
    bool AnswersPurchases() const override { return true; }

    void QueueAnswer(const StoreAnswer& answer) { m_answers.push_back(answer); }
    const std::vector<StoreRequest>& Requests() const { return m_requests; }

private:
    std::vector<StoreRequest> m_requests;
    std::vector<StoreAnswer> m_answers;
};

}  // namespace platform::store
