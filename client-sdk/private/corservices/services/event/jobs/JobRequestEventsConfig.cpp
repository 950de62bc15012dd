// The download of the events configuration.
#include "corservices/services/event/jobs/JobRequestEventsConfig.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

JobRequestEventsConfig::JobRequestEventsConfig(AsyncResultInternal<void*>& result, FacadeInternal& facade)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds)
{
}

void JobRequestEventsConfig::startRequest()
{
    if (!hasValidSession()) {
        const char* text = "Player is not authenticated.";
        log(LogLevel::Error, LogCategory::Event, text);
        reportError(ErrorDetails(258, text, CORSERVICES_HERE));
        return;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::JobRequestEventsConfig::startRequest Retrieving the events configuration.");
    const SpaceId spaceId(getPlatformConfig("spaceId"));
    const HttpGet request(getResourceUrl(ResourceId::ConfigsEvents, spaceId), getRestHeaders());
    getAsyncResultRest() =
        sendRequest(request, LogCategory::Event, "corservices::JobRequestEventsConfig::startRequest", 2);
    waitAsyncRest(&JobRequestEventsConfig::reportOutcome, "JobRequestEventsConfig::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Event));
}

void JobRequestEventsConfig::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    EventConfigInfo config;
    EventClientImpl& events = getFacade().getEventClient().getEventClientImpl();
    if (!config.parseJson(Json(body))) {
        events.pushNotification(EventNotification(EventNotificationType::ConfigFailed, kBadEventConfig));
        const String text = "Failed to parse Event Config JSON: " + quoteMasked(body);
        log(LogLevel::Error, LogCategory::Event, text);
        reportError(ErrorDetails(kBadEventConfig, text, CORSERVICES_HERE));
        return;
    }
    events.setEventConfig(config);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::JobRequestEventsConfig::reportOutcome Event Configuration details: "
                        << quoteMasked(body));
    events.pushNotification(EventNotification(EventNotificationType::ConfigReceived, 0));
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobRequestEventsConfig::onError(const String&, const ErrorDetails& error)
{
    reportRequestFailure(error.m_code);
}

void JobRequestEventsConfig::onRestError(const String&, RestServerFault& fault)
{
    reportRequestFailure(fault.m_sdkErrorCode);
}

void JobRequestEventsConfig::reportRequestFailure(Errors::ErrorCode code)
{
    log(LogLevel::Error, LogCategory::Event,
        "Request event configuration failed. Current event session will remain offline.");
    getFacade().getEventClient().getEventClientImpl().pushNotification(
        EventNotification(EventNotificationType::ConfigFailed, code));
}

}  // namespace corservices
