// The reply of an inventory change: one transaction, read whole or refused.
#pragma once

#include <corservices/core/types/String.h>
#include <corservices/services/secondaryStore/TransactionInfo.h>

namespace corservices {

struct TransactionReply {
    // The transaction of `body`; false with `failure` set to the text of the fault: `invalidJsonText` and the body
    // when it is not a JSON object, `unexpectedJsonText` and the reply rendered when the transaction cannot be read.
    static bool read(const String& body, const char* invalidJsonText, const char* unexpectedJsonText,
                     TransactionInfo& transaction, String& failure);
};

}  // namespace corservices
