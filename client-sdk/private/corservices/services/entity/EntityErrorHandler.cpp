// The entity service's answers that have a code of their own.
#include "corservices/services/entity/EntityErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"
#include "corservices/services/entity/EntityErrors.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// A service code of 0 stands for any code.
struct EntityServiceError {
    std::uint32_t httpStatus;
    std::uint32_t serviceCode;
    Errors::ErrorCode sdkCode;
};

constexpr EntityServiceError kEntityServiceErrors[] = {
    {400, 1000, EntityErrors::kInvalidParameters}, {400, 1023, EntityErrors::kInvalid1023},
    {400, 1024, EntityErrors::kInvalid1024},       {400, 1026, EntityErrors::kInvalid1026},
    {400, 1027, EntityErrors::kInvalid1027},       {403, 1019, EntityErrors::kForbidden1019},
    {403, 1025, EntityErrors::kForbidden1025},     {403, 1040, EntityErrors::kNotEditable},
    {409, 1011, EntityErrors::kEntityConflict},    {409, 0, EntityErrors::kEntityFailure},
    {413, 0, EntityErrors::kEntityTooLarge},
};

constexpr const char* kEntityTooLargeText =
    "The entity requested is too large. Maximum size allowed on the server is 8KB.";

}  // namespace

EntityErrorHandler::EntityErrorHandler() : RestErrorHandler(EntityErrors::kEntityFailure, LogLevel::Error, LogCategory::Entity)
{
}

RestErrorHandler* EntityErrorHandler::clone() const
{
    return newObject<EntityErrorHandler>(CORSERVICES_HERE, *this);
}

void EntityErrorHandler::handleServerError(RestServerFault& fault)
{
    for (const EntityServiceError& row : kEntityServiceErrors) {
        if (row.httpStatus != fault.m_httpCode || (row.serviceCode != 0 && row.serviceCode != fault.m_errorCode))
            continue;
        fault.m_sdkErrorCode = row.sdkCode;
        fault.m_sdkErrorMessage = String("EntityErrorHandler received server error: ") +
                                  (row.sdkCode == EntityErrors::kEntityTooLarge ? String(kEntityTooLargeText)
                                                                                : fault.m_message);
        return;
    }
}

}  // namespace corservices
