// The news client's telemetry: actions on news and their impressions, as events of the facade's event client.
#include <corservices/services/news/NewsClient.h>

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/event/EventClient.h>
#include <corservices/services/event/EventInfoPlayerNewsAction.h>
#include <corservices/services/event/EventInfoPlayerNewsImpression.h>

namespace corservices {

// Builds the event as a temporary that lives until reportNewsEvent returns, so the reference
// passed there stays valid for the whole push.
bool NewsClient::reportNewsAction(const String& newsId, const String& placement, const String& actionName,
                                  const String& customData)
{
    return reportNewsEvent(EventInfoPlayerNewsAction(newsId, placement, actionName, customData),
                           "reportNewsAction failed to push EventInfoPlayerNewsAction: ");
}

// Differs from the overload above only in taking the custom data as Json; both end in the same
// push and log the same failure text.
bool NewsClient::reportNewsAction(const String& newsId, const String& placement, const String& actionName,
                                  const Json& customData)
{
    return reportNewsEvent(EventInfoPlayerNewsAction(newsId, placement, actionName, customData),
                           "reportNewsAction failed to push EventInfoPlayerNewsAction: ");
}

// `duration` is handed to the event unchanged, with no range check and no unit fixed here.
bool NewsClient::reportNewsImpression(const String& newsId, const String& placement, unsigned int duration,
                                      const String& customData)
{
    return reportNewsEvent(EventInfoPlayerNewsImpression(newsId, placement, duration, customData),
                           "reportNewsImpression failed to push EventInfoPlayerNewsImpression: ");
}

bool NewsClient::reportNewsImpression(const String& newsId, const String& placement, unsigned int duration,
                                      const Json& customData)
{
    return reportNewsEvent(EventInfoPlayerNewsImpression(newsId, placement, duration, customData),
                           "reportNewsImpression failed to push EventInfoPlayerNewsImpression: ");
}

// Shared end of the four report calls. `failureText` has to end with its own separator, because
// the result number is appended directly: a result of 3 is logged as
// "...EventInfoPlayerNewsAction: 3".
bool NewsClient::reportNewsEvent(const EventInfoBase& event, const char* failureText)
{
    const PushEventResult::Enum result = m_facade.getEventClient().pushEvent(event);
    // Any result other than Success becomes false; the caller does not get the reason, which goes
    // only to the log.
    if (result == PushEventResult::Success)
        return true;
    CORSERVICES_LOG(LogLevel::Error, LogCategory::News, failureText << static_cast<std::int32_t>(result));
    return false;
}

}  // namespace corservices
