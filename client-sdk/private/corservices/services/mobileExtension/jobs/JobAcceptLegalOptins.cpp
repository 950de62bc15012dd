// The acceptance of the legal texts.
#include "corservices/services/mobileExtension/jobs/JobAcceptLegalOptins.h"

#include "corservices/core/http/URLInfo.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/cacheManager/RegisteredCaches.h"
#include "corservices/services/user/UsersErrorHandler.h"

#include <corservices/core/http/HttpPut.h>

namespace corservices {

// Sends the player's acceptance of the legal texts and replaces the stored session with the one in
// the answer. The constructor checks the feature switch and the session, startRequest sends the
// PUT, and reportOutcome runs once the answer is there. dropChangedView clears the cached opt-ins
// status.
JobAcceptLegalOptins::JobAcceptLegalOptins(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                           const LegalOptInsKey& key)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds), m_key(key)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::UsersLegalOptins), "Missing requirement",
                      "isSwitchEnabled(FeatureSwitchId::UsersLegalOptins)");
    CORSERVICES_CHECK(hasValidSession(), "Missing requirement", "hasValidSession()");
}

void JobAcceptLegalOptins::startRequest()
{
    JsonWriter body(JsonWriterType::Object);
    body["legalOptinsKey"] = m_key.m_legalOptinsKey;
    // The user id is encoded as one path segment, so a "/" inside it cannot change the path: id
    // "u1" gives "<users URL>/u1/policies".
    const HttpPut request(getResourceUrl(ResourceId::Users) + "/" + URLInfo::encodePathSegment(getSessionInfo().getUserId()) +
                              "/policies",
                          getRestHeaders(), body.renderContent(JsonWriter::Unformatted));
    getAsyncResultRest() = sendRequest(request, LogCategory::User, "JobAcceptLegalOptins", 2);
    waitAsyncRest(&JobAcceptLegalOptins::reportOutcome, "JobAcceptLegalOptins::reportOutcome", request,
                  newObject<UsersErrorHandler>(CORSERVICES_HERE));
}

void JobAcceptLegalOptins::reportOutcome()
{
    // The new session starts from the current player credentials, and parseJson then fills it from
    // the answer.
    SessionInfo session(getSessionInfo().getPlayerCredentials());
    const Json answer(getAsyncResultRest().getResult().getBodyAsString());
    // An answer that is no object, or that cannot be read as a session, fails the job here and
    // leaves the stored session as it was.
    if (!answer.isTypeObject() || !SessionInfo::parseJson(answer, session)) {
        const char* text = "Invalid JSON returned by server";
        log(LogLevel::Error, LogCategory::User, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    // The session is stored before success is reported, so a caller that reacts to the success
    // finds the new one in place.
    getSessionManager().setSessionInfo(session, false);
    refreshSessionInfo();
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

// The kind of change is ignored: any call clears the legal opt-ins status, so that it is not
// served from the cache afterwards.
void JobAcceptLegalOptins::dropChangedView(ChangedView::Enum)
{
    clearRegisteredCache(getFacade(), CacheUnit::LegalOptinsStatus);
}

}  // namespace corservices
