// The store service's answers that have a code of their own.
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// Gives some faults of the store service a code of their own by scanning a small table; the first
// row that matches wins. A fault without a row is left untouched.
constexpr std::uint32_t kAnySecondaryStoreServiceCode = 0xFFFFFFFFu;

// Status, service code and the store's code.
struct SecondaryStoreFaultRow {
    std::uint32_t httpCode;
    std::uint32_t errorCode;
    Errors::ErrorCode sdkCode;
};

// A 404 becomes 3592 whatever its service code, while a 400 needs an exact one: 1415 gives 3594,
// and 1002 matches nothing. Since the scan stops at the first match, a row for one particular 404
// code would have to stand before the catch-all row.
constexpr SecondaryStoreFaultRow kSecondaryStoreFaults[] = {
    {400, 1001, 3587}, {400, 1415, 3594}, {404, kAnySecondaryStoreServiceCode, 3592}, {409, 1011, 3590},
    {409, 1401, 3588}, {409, 1402, 3589}, {409, 1403, 3593}, {409, 1414, 3591},
};

}  // namespace

SecondaryStoreErrorHandler::SecondaryStoreErrorHandler()
    : RestErrorHandler(kSecondaryStoreErrorBase, LogLevel::Error, LogCategory::SecondaryStore)
{
}

RestErrorHandler* SecondaryStoreErrorHandler::clone() const
{
    return newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE, *this);
}

void SecondaryStoreErrorHandler::handleServerError(RestServerFault& fault)
{
    for (const SecondaryStoreFaultRow& row : kSecondaryStoreFaults) {
        if (fault.m_httpCode == row.httpCode && (row.errorCode == kAnySecondaryStoreServiceCode || fault.m_errorCode == row.errorCode)) {
            fault.m_sdkErrorCode = row.sdkCode;
            fault.m_sdkErrorMessage = "SecondaryStoreErrorHandler received server error : " + fault.m_message;
            return;
        }
    }
}

}  // namespace corservices
