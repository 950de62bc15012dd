// Reading inventory elements and transactions.
#include "corservices/services/secondaryStore/InventoryElementPrivate.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/types/DateTimeHelper.h>

#include <cstdint>
#include <strings.h>

namespace corservices {

namespace {

// A detail that cannot be read is dropped, the others kept.
bool readInventoryExpirationDetails(const Json& member, void* content)
{
    Vector<ExpirationDetail>& details = static_cast<InventoryElement*>(content)->m_expirationDetails;
    for (const Json& element : member.getValueArray()) {
        ExpirationDetail detail;
        const char* date = nullptr;
        const JsonFieldBinding fields[] = {
            {&detail.m_quantity, "quantity", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
            {&date, "expirationDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        };
        if (ExtractionHelper::ExtractContent(fields, element.getItems(), &detail) && date) {
            detail.m_expirationDate = DateTimeHelper::parseDateISO8601(String(date));
            if (detail.m_expirationDate.isValid()) {
                details.push_back(detail);
                continue;
            }
        }
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                        "One item had an incorrect expirationDetail. This expirationDetail is removed");
    }
    return true;
}

// The service counts quantities in 64 bits; a quantity the element's 32-bit field cannot hold is refused rather
// than cut to the field's limit.
bool inventoryQuantitiesFit(const Json& json)
{
    for (const Json& member : json.getItems()) {
        const char* key = member.getKeyFast();
        const bool isQuantity = key && (strcasecmp(key, "quantity") == 0 || strcasecmp(key, "quantityBefore") == 0);
        if (!isQuantity || !member.isTypeNumber())
            continue;
        const double value = member.getValueDouble();
        if (value < static_cast<double>(INT32_MIN) || value > static_cast<double>(INT32_MAX)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                            "Inventory " << key << " " << member.renderContent(Json::Unformatted)
                                         << " does not fit a 32-bit quantity; the element is refused");
            return false;
        }
    }
    return true;
}

bool readTransactionElements(const Json& member, void* content)
{
    Vector<InventoryElement>& items = static_cast<TransactionInfo*>(content)->m_items;
    const Vector<Json> elements = member.getValueArray();
    items.reserve(elements.size());
    for (const Json& element : elements) {
        InventoryElement item;
        if (!InventoryElementPrivate::extractData(element, item, true))
            return false;
        items.push_back(item);
    }
    return true;
}

}  // namespace

bool InventoryElementPrivate::extractData(const Json& json, InventoryElement& element, bool withQuantityBefore)
{
    const char* itemId = nullptr;
    const char* expirationDate = nullptr;
    const char* lastModified = nullptr;
    std::int32_t quantityBefore = 0;
    const JsonFieldBinding fields[] = {
        {&itemId, "itemId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&element.m_quantity, "quantity", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&quantityBefore, "quantityBefore", JsonFieldType::NullableInteger,
         withQuantityBefore ? JsonFieldPresence::Mandatory : JsonFieldPresence::Optional},
        {&expirationDate, "expirationDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {fieldTarget(readInventoryExpirationDetails), "expirationDetails", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {&lastModified, "lastModified", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(fields, json.getItems(), &element) || !inventoryQuantitiesFit(json)) {
        element = InventoryElement();
        return false;
    }
    element.m_itemId = StoreItemId(String(itemId));
    if (withQuantityBefore)
        element.m_quantityBefore = quantityBefore;
    if (expirationDate)
        element.m_expirationDate = DateTimeHelper::parseDateISO8601(String(expirationDate));
    element.m_lastModified = lastModified ? DateTimeHelper::parseDateISO8601(String(lastModified)) : DateTime();
    return true;
}

bool TransactionInfoPrivate::extractData(const Json& json, TransactionInfo& transaction)
{
    const char* transactionId = nullptr;
    const JsonFieldBinding fields[] = {
        {&transactionId, "transactionId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {fieldTarget(readTransactionElements), "items", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(fields, json.getItems(), &transaction)) {
        transaction = TransactionInfo();
        return false;
    }
    transaction.m_transactionId = StoreTransactionId(String(transactionId));
    return true;
}

}  // namespace corservices
