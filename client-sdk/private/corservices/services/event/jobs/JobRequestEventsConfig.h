// The download of the space's events configuration: one GET of "configs/events", whose document becomes the event
// client's configuration when it is acceptable. A failed download leaves the configuration as it was, and events
// keep waiting for a later send. Listeners hear of either outcome.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

namespace corservices {

class JobRequestEventsConfig : public JobCorservicesCall<void*> {
public:
    // Refused when the reply is not an acceptable configuration.
    static constexpr Errors::ErrorCode kBadEventConfig = 2818;

    JobRequestEventsConfig(AsyncResultInternal<void*>& result, FacadeInternal& facade);

private:
    void startRequest() override;
    void reportOutcome();
    void onError(const String& stepTitle, const ErrorDetails& error) override;
    void onRestError(const String& stepTitle, RestServerFault& fault) override;
    // Listeners hear of a failed request with its error code.
    void reportRequestFailure(Errors::ErrorCode code);
};

}  // namespace corservices
