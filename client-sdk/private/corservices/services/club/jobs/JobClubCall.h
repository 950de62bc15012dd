// What the club's single-request jobs share: their failures logged before they are reported, and one request sent
// with the club's error handler. A resource missing from the configuration sends nothing and fails.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/club/ClubErrorHandler.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

template <class T>
class JobClubCall : public JobCorservicesCall<T> {
public:
    using Base = JobCorservicesCall<T>;

    JobClubCall(AsyncResultInternal<T>& result, const FacadeInterface& facade)
        : Base(result, facade, Job::Step(), Base::kInitialWaitMilliseconds)
    {
    }

protected:
    // Logs `text` and fails the call with `code`.
    void failClub(Errors::ErrorCode code, const String& text)
    {
        this->log(LogLevel::Error, LogCategory::Club, text);
        this->reportError(ErrorDetails(code, text, CORSERVICES_HERE));
    }

    // False, after failing the call, when the configuration gave no URL for the job's resource.
    bool checkClubUrl(const String& url, const char* jobName)
    {
        if (!url.isEmpty())
            return true;
        failClub(ClubErrorHandler::kClubErrorBase,
                 String(jobName) + ": the resource's URL is missing from the configuration");
        return false;
    }

    // Sends `request` under `description`; `next` reads the answer once it came with a success status.
    template <class J>
    void sendClub(const HttpRequest& request, const char* description, void (J::*next)(), const char* nextName)
    {
        this->getAsyncResultRest() = this->sendRequest(request, LogCategory::Club, description, 2);
        this->waitAsyncRest(next, nextName, request, newObject<ClubErrorHandler>(CORSERVICES_HERE));
    }

    // GETs the session user's `resource` (its "{profileId}" is the user id) with `query`.
    template <class J>
    void sendClubGet(ResourceId::Enum resource, const String& query, const char* description, void (J::*next)(),
                     const char* nextName)
    {
        const String url = this->getResourceUrl(resource, this->getSessionInfo().getUserId());
        if (checkClubUrl(url, description))
            sendClub(HttpGet(url + "?" + query, this->getRestHeaders()), description, next, nextName);
    }

    String responseBody() { return this->getAsyncResultRest().getResult().getBodyAsString(); }
};

}  // namespace corservices
