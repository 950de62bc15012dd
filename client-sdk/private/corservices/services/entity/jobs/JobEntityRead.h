// What the entity reads and searches share: the GET with the entity error handler, and their failures.
#pragma once

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/EntityServiceProxy.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/services/entity/EntityRecords.h>

namespace corservices {

template <class T>
class JobEntityRead : public JobCorservicesCall<T> {
public:
    JobEntityRead(AsyncResultInternal<T>& result, const FacadeInterface& facade)
        : JobCorservicesCall<T>(result, facade, Job::Step(), JobCorservicesCall<T>::kInitialWaitMilliseconds)
    {
    }

protected:
    // `next` reads the answer of a success status.
    template <class J>
    void sendEntityRequest(const String& url, const char* description, void (J::*next)(), const char* nextName)
    {
        const HttpGet request(url, this->getRestHeaders());
        this->getAsyncResultRest() = this->sendRequest(request, LogCategory::Entity, description, 2);
        this->waitAsyncRest(next, nextName, request, newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Entity));
    }

    // A reply that cannot be read: logged through the job's log, the request failed with `code`.
    void failEntityReply(const String& text)
    {
        this->log(LogLevel::Error, LogCategory::Entity, text);
        this->reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
    }

    // Arguments the request cannot be built from: an ordinary log line, then the failure.
    void failEntityArguments(const String& logText, const char* failure)
    {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity, logText);
        this->reportError(ErrorDetails(EntityErrors::kInvalidParameters, failure, CORSERVICES_HERE));
    }

    String replyBody() { return this->getAsyncResultRest().getResult().getBodyAsString(); }
};

// The entity readers by record: the profile's own, the space's through the proxy.
inline bool readEntity(const Json& json, EntityProfile& entity)
{
    return entity.parseJson(json);
}

inline bool readEntity(const Json& json, EntitySpace& entity)
{
    return EntityServiceProxy::parseJson(entity, json);
}

}  // namespace corservices
