#include "platform/store/ScriptedPurchaseStore.h"

#include <utility>

namespace platform::store {

void ScriptedPurchaseStore::Purchase(const std::string& productId, const std::string& extra)
{
    m_requests.push_back({StoreRequest::Kind::Purchase, {productId, extra}});
}

void ScriptedPurchaseStore::RequestHistory() { m_requests.push_back({StoreRequest::Kind::History, {}}); }

void ScriptedPurchaseStore::FinishItem(const std::string& productId)
{
    m_requests.push_back({StoreRequest::Kind::FinishItem, {productId}});
}

void ScriptedPurchaseStore::RequestItemDetails(const std::string& productId)
{
    m_requests.push_back({StoreRequest::Kind::ItemDetails, {productId}});
}

void ScriptedPurchaseStore::ReportPurchase(const std::string& detail0, const std::string& detail1,
                                           const std::string& detail2)
{
    m_requests.push_back({StoreRequest::Kind::Report, {detail0, detail1, detail2}});
}

std::vector<StoreAnswer> ScriptedPurchaseStore::TakeAnswers() { return std::exchange(m_answers, {}); }

}  // namespace platform::store
