// The change of a challenge's state: POST to activate, PUT to bank, DELETE to delete, each with the space and the
// challenge in the body.
#include "corservices/services/club/jobs/JobUpdateChallengeStatus.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/club/ClubChangedViews.h"
#include "corservices/services/club/ClubErrorHandler.h"

#include <corservices/core/http/HttpDelete.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/http/HttpPut.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

namespace corservices {

namespace {

String buildChallengeStatusBody(const SpaceId& spaceId, const ChallengeId& challengeId)
{
    JsonWriter body(JsonWriterType::Object);
    body["spaceId"] = static_cast<const String&>(spaceId);
    body["challengeId"] = static_cast<const String&>(challengeId);
    return body.renderContent(JsonWriter::Unformatted);
}

}  // namespace

JobUpdateChallengeStatus::JobUpdateChallengeStatus(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                                   ClubCacheSet& caches, const ChallengeId& challengeId,
                                                   const SpaceId& spaceId, Status status)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_challengeId(challengeId),
      m_spaceId(spaceId),
      m_status(status),
      m_caches(caches)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::ClubChallenges), "Requirement missing",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ClubChallenges)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Pre-requirement missing", "spaceId.isValid()");
    CORSERVICES_CHECK(m_status != StatusEnd, "StatusEnd is not a valid parameter for this constructor.",
                      "m_status != StatusEnd");
}

void JobUpdateChallengeStatus::failStatusUpdate(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::Club, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobUpdateChallengeStatus::startRequest()
{
    if (!hasValidSession()) {
        failStatusUpdate(LibraryErrors::kNoSession, "No valid session information. Cannot retrieve profiles actions");
        return;
    }
    const String url = getResourceUrl(ResourceId::ProfilesChallenges);
    if (url.isEmpty()) {
        failStatusUpdate(ClubErrorHandler::kClubErrorBase,
                         "JobUpdateChallengeStatus: the resource's URL is missing from the configuration");
        return;
    }
    // A status outside the three sends nothing; failing keeps the caller from waiting for ever.
    if (m_status < StatusActivate || m_status >= StatusEnd) {
        failStatusUpdate(ClubErrorHandler::kClubInvalidParameter,
                         "StatusEnd is not a valid parameter for this constructor.");
        return;
    }
    const String body = buildChallengeStatusBody(m_spaceId, m_challengeId);
    const HttpHeader headers = getRestHeaders();
    HttpRequest* request = nullptr;
    switch (m_status) {
    case StatusActivate:
        request = newObject<HttpPost>(CORSERVICES_HERE, url, headers, body);
        break;
    case StatusBank:
        request = newObject<HttpPut>(CORSERVICES_HERE, url, headers, body);
        break;
    case StatusDelete:
        request = newObject<HttpDelete>(CORSERVICES_HERE, url, headers, body);
        break;
    case StatusEnd:
        break;
    }
    if (!request) {
        failStatusUpdate(Errors::NOT_SET, "No memory for the challenge's status request");
        return;
    }
    getAsyncResultRest() = sendRequest(*request, LogCategory::Club, "JobUpdateChallengeStatus", 2);
    waitAsyncRest(&JobUpdateChallengeStatus::reportOutcome, "JobUpdateChallengeStatus::reportOutcome", *request,
                  newObject<ClubErrorHandler>(CORSERVICES_HERE));
    deleteObject(request, CORSERVICES_HERE);
}

void JobUpdateChallengeStatus::reportOutcome()
{
    if (!getAsyncResultRest().hasSucceeded()) {
        const ErrorDetails error = getAsyncResultRest().getError();
        failStatusUpdate(error.m_code, error.m_message);
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

ChangedViews JobUpdateChallengeStatus::getChangedViews() const
{
    return ChangedView::Challenges | ChangedView::Panel;
}

void JobUpdateChallengeStatus::dropChangedView(ChangedView::Enum view)
{
    dropClubView(m_caches, getSessionManager().getSessionManagerClub(), m_spaceId, view);
}

}  // namespace corservices
