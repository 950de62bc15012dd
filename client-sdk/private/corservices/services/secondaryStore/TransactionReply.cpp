// Transaction replies.
#include "corservices/services/secondaryStore/TransactionReply.h"

#include "corservices/core/log/SecretMask.h"
#include "corservices/services/secondaryStore/InventoryElementPrivate.h"

#include <corservices/core/json/Json.h>

namespace corservices {

bool TransactionReply::read(const String& body, const char* invalidJsonText, const char* unexpectedJsonText,
                            TransactionInfo& transaction, String& failure)
{
    const Json reply(body);
    if (!reply.isTypeObject()) {
        failure = String(invalidJsonText) + quoteMasked(body);
        return false;
    }
    if (!TransactionInfoPrivate::extractData(reply, transaction)) {
        failure = String(unexpectedJsonText) + quoteMasked(reply.renderContent(Json::Unformatted));
        return false;
    }
    return true;
}

}  // namespace corservices
