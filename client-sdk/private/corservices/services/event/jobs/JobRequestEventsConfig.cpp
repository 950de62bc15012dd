// The download of the events configuration.
#include "corservices/services/event/jobs/JobRequestEventsConfig.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/event/EventClient.h"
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
    if (!config.parseJson(Json(body))) {
        const String text = "Failed to parse Event Config JSON: " + quoteMasked(body);
        log(LogLevel::Error, LogCategory::Event, text);
        reportError(ErrorDetails(kBadEventConfig, text, CORSERVICES_HERE));
        return;
    }
    getFacade().getEventClient().getEventClientImpl().setEventConfig(config);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::JobRequestEventsConfig::reportOutcome Event Configuration details: "
                        << quoteMasked(body));
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobRequestEventsConfig::onError(const String&, const ErrorDetails&)
{
    log(LogLevel::Error, LogCategory::Event,
        "Request event configuration failed. Current event session will remain offline.");
}

void JobRequestEventsConfig::onRestError(const String&, RestServerFault&)
{
    log(LogLevel::Error, LogCategory::Event,
        "Request event configuration failed. Current event session will remain offline.");
}

}  // namespace corservices
