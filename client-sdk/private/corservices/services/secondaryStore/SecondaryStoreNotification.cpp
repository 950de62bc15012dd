// The store notification record, copied memberwise, and the reading of its first-party purchases update.
#include <corservices/services/secondaryStore/SecondaryStoreNotification.h>

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/primaryStore/PrimaryStoreUpdateErrorPrivate.h"
#include "corservices/services/secondaryStore/InventoryElementPrivate.h"

namespace corservices {

namespace {

// Keeps a store notification as a type and its raw JSON text, which is parsed only when
// getInventoryUpdatePrimaryStore is called. That method binds "results" and "errors" to the two
// callbacks here and passes the update as their untyped content, so both casts rely on it being an
// InventoryUpdatePrimaryStore. A callback stops at its first unreadable element and returns false.
bool readUpdateTransactions(const Json& member, void* content)
{
    Vector<TransactionInfo>& results = static_cast<InventoryUpdatePrimaryStore*>(content)->results;
    for (const Json& element : member.getValueArray()) {
        TransactionInfo transaction;
        if (!TransactionInfoPrivate::extractData(element, transaction))
            return false;
        results.push_back(transaction);
    }
    return true;
}

bool readUpdateErrors(const Json& member, void* content)
{
    Vector<PrimaryStoreUpdateError>& errors = static_cast<InventoryUpdatePrimaryStore*>(content)->errors;
    for (const Json& element : member.getValueArray()) {
        PrimaryStoreUpdateError error;
        if (!PrimaryStoreUpdateErrorPrivate::extractData(element, error))
            return false;
        errors.push_back(error);
    }
    return true;
}

}  // namespace

// Without arguments the type is Invalid and the content is empty.
SecondaryStoreNotification::SecondaryStoreNotification() : m_type(SecondaryStoreNotificationType::Invalid) {}

SecondaryStoreNotification::SecondaryStoreNotification(SecondaryStoreNotificationType::Enum type, const String& content)
    : m_type(type), m_content(content)
{
}

// The base is default-constructed, not copied, so the new object starts with its own base state.
SecondaryStoreNotification::SecondaryStoreNotification(const SecondaryStoreNotification& other)
    : RefCountedObject(), m_type(other.m_type), m_content(other.m_content)
{
}

SecondaryStoreNotification& SecondaryStoreNotification::operator=(const SecondaryStoreNotification& other)
{
    RefCountedObject::operator=(other);
    m_type = other.m_type;
    m_content = other.m_content;
    return *this;
}

SecondaryStoreNotification::~SecondaryStoreNotification() = default;

// Parses the content afresh on each call and caches nothing.
bool SecondaryStoreNotification::getInventoryUpdatePrimaryStore(InventoryUpdatePrimaryStore& update) const
{
    // Clears what the caller passed in, because the callbacks append. After a failure the update
    // may hold the elements read before the bad one, so use it only when true is returned.
    update = InventoryUpdatePrimaryStore();
    const JsonFieldBinding fields[] = {
        {fieldTarget(readUpdateTransactions), "results", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(readUpdateErrors), "errors", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    if (ExtractionHelper::ExtractContent(fields, Json(m_content).getItems(), &update))
        return true;
    CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                    "There's was a problem generating the InventoryUpdatePrimaryStore data with content : "
                        << m_content << ". Please report this issue to the Corservices SDK team.");
    return false;
}

}  // namespace corservices
