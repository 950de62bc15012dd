// The event service's answers that have a code of their own.
#include "corservices/services/event/EventErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// Translates a service's numeric error code in a fault into an SDK code by scanning a fixed table,
// in which several service codes may share one SDK code. A code with no row leaves the fault
// untouched.
struct EventServiceCodeRow {
    std::uint32_t serviceCode;
    Errors::ErrorCode sdkCode;
};

constexpr EventServiceCodeRow kEventServiceCodes[] = {
    {6003, 2817}, {1007, 2818}, {6000, 2818}, {9000, 102}, {6005, 2819}, {6001, 2819}, {6002, 2819}, {6004, 2819},
};

}  // namespace

EventErrorHandler::EventErrorHandler() : RestErrorHandler(kEventsNotSent, LogLevel::Error, LogCategory::Event) {}

RestErrorHandler* EventErrorHandler::clone() const
{
    return newObject<EventErrorHandler>(CORSERVICES_HERE, *this);
}

void EventErrorHandler::handleServerError(RestServerFault& fault)
{
    for (const EventServiceCodeRow& row : kEventServiceCodes) {
        // For example, 1007 matches the second row and sets 2818; a code such as 7000 matches
        // nothing, so neither SDK field is written.
        if (fault.m_errorCode == row.serviceCode) {
            fault.m_sdkErrorCode = row.sdkCode;
            fault.m_sdkErrorMessage = "EventErrorHandler received server error : " + fault.m_message;
            return;
        }
    }
}

}  // namespace corservices
