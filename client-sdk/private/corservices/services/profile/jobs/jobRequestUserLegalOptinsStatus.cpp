// The request of the player's legal opt-ins status.
#include "corservices/services/profile/jobs/jobRequestUserLegalOptinsStatus.h"
#include "corservices/services/profile/jobs/UserRequestCodes.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/profile/jobs/JobRequestOwnUserLocalization.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

jobRequestUserLegalOptinsStatus::jobRequestUserLegalOptinsStatus(
    AsyncResultInternal<bool>& result, const FacadeInterface& facade,
    const AsyncResultInternal<UserLocalization>& localization)
    : JobCorservicesCall<bool>(result, facade,
                               Job::Step(&jobRequestUserLegalOptinsStatus::waitForLocalization,
                                         "jobRequestUserLegalOptinsStatus::waitForLocalization"),
                               kInitialWaitMilliseconds),
      m_localization(localization)
{
    if (!m_localization.isAvailable())
        return;
    // Nobody has asked for the localization yet: this job asks.
    m_localization.startTask(SmartPtr<Job>(newObject<JobRequestOwnUserLocalization>(
        CORSERVICES_HERE, m_localization, static_cast<const FacadeInterface&>(*this))));
}

// The localization is shared with every caller: it is watched, not made a child that this call's cancel would end.
void jobRequestUserLegalOptinsStatus::waitForLocalization()
{
    switch (m_watch.poll(m_localization)) {
    case SharedResultWatch::Pending:
        setToWaiting(SharedResultWatch::kPollMilliseconds);
        return;
    case SharedResultWatch::TimedOut: {
        const ErrorDetails error = SharedResultWatch::timedOut("jobRequestUserLegalOptinsStatus", m_localization,
                                                               UserRequestCodes::kUsersError);
        log(LogLevel::Error, LogCategory::Profile, error.m_message);
        reportError(error);
        return;
    }
    case SharedResultWatch::Ended:
        break;
    }
    setStep(&jobRequestUserLegalOptinsStatus::startStatusRequest, "jobRequestUserLegalOptinsStatus::startRequest");
}

void jobRequestUserLegalOptinsStatus::startStatusRequest()
{
    if (!m_localization.hasSucceeded()) {
        StringStream text;
        text << "Failed to retrieve User Localization Error: " << m_localization.getError();
        log(LogLevel::Error, LogCategory::Profile, text.getContent());
        reportError(ErrorDetails(UserRequestCodes::kUsersError, text.getContent(), CORSERVICES_HERE));
        return;
    }
    if (!hasValidSession()) {
        reportError(ErrorDetails(LibraryErrors::kNoSession, "Perform a login before calling this function", CORSERVICES_HERE));
        return;
    }
    if (!getSessionInfo().getUserId().isValid()) {
        reportError(ErrorDetails(UserRequestCodes::kNoUserAccount,
                                 "The currently logged in player has no user account linked to his profile",
                                 CORSERVICES_HERE));
        return;
    }
    // The localization comes from the service's answer: escaped, it cannot change the request.
    const UserLocalization& localization = m_localization.getResult();
    const HttpGet request(getResourceUrl(ResourceId::Users) + "/me?fields=hasAcceptedLegalOptins&preferredLanguage=" +
                              URLInfo::escapeEncoding(localization.m_preferredLanguage) +
                              "&country=" + URLInfo::escapeEncoding(localization.m_country),
                          getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::User, "JobRequestIfUserNeedsToAcceptLegalOptIns", 2);
    waitAsyncRest(&jobRequestUserLegalOptinsStatus::reportOutcome, "jobRequestUserLegalOptinsStatus::reportOutcome",
                  request, newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::User));
}

void jobRequestUserLegalOptinsStatus::reportOutcome()
{
    const Json answer(getAsyncResultRest().getResult().getBodyAsString());
    log(LogLevel::Debug, LogCategory::Profile, "Response body: " + quoteMasked(answer.renderContent(Json::Unformatted)));
    if (!answer.isTypeObject()) {
        const char* text = "Invalid JSON returned by server";
        log(LogLevel::Error, LogCategory::Profile, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    const Json accepted = answer["hasAcceptedLegalOptins"];
    if (!accepted.isTypeBoolean()) {
        const String text = "Unknown Legaloptins Status. Invalid JSON in response's body 'hasAcceptedLegalOptins'" +
                            quoteMasked(accepted.renderContent(Json::Unformatted));
        log(LogLevel::Error, LogCategory::Profile, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), accepted.getValueBoolean());
}

}  // namespace corservices
