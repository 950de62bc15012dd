// The steps of the session renewal.
#include "corservices/services/authentication/jobs/JobExtendSession.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/authentication/SessionErrorHandler.h"
#include "corservices/services/authentication/SessionManager.h"

#include <corservices/core/http/HttpPut.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kExtensionError = 256;
constexpr std::uint64_t kDefaultExpiration = 10800000;
constexpr std::uint64_t kPercentages[JobExtendSession::kAttempts] = {80, 10, 5};

}  // namespace

JobExtendSession::JobExtendSession(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                   std::uint64_t remainingMilliseconds)
    : JobCorservicesCall<void*>(result, facade, Job::Step(&JobExtendSession::sendRequest, "JobExtendSession::sendRequest"),
                                remainingMilliseconds * 80 / 100 + kInitialWaitMilliseconds),
      m_mode(Periodic),
      m_schedule{},
      m_expiration(kDefaultExpiration),
      m_renewed(false),
      m_failedAttempts(0)
{
    computeSchedule(remainingMilliseconds);
}

JobExtendSession::JobExtendSession(AsyncResultInternal<void*>& result, const FacadeInterface& facade)
    : JobCorservicesCall<void*>(result, facade, Job::Step(&JobExtendSession::sendRequest, "JobExtendSession::sendRequest"),
                                kInitialWaitMilliseconds),
      m_mode(OnlyOnce),
      m_schedule{},
      m_expiration(kDefaultExpiration),
      m_renewed(false),
      m_failedAttempts(0)
{
}

void JobExtendSession::computeSchedule(std::uint64_t remainingMilliseconds)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        m_schedule[attempt] = remainingMilliseconds * kPercentages[attempt] / 100;
}

void JobExtendSession::sendRequest()
{
    m_renewed = false;
    refreshSessionInfo();
    if (!hasValidSession()) {
        const char* text = "Current session is not valid. Cannot extend such a session. A logout might have been called before.";
        log(LogLevel::Warning, LogCategory::Authentication, text);
        reportError(ErrorDetails(kExtensionError, text, CORSERVICES_HERE));
        return;
    }
    const SmartPtr<PlayerCredentials> credentials = getSessionManager().getPlayerCredentials();
    if (!credentials.isValid()) {
        if (m_mode == Periodic) {
            log(LogLevel::Error, LogCategory::Authentication,
                "PlayerCredentials are not set. Session is not extended. ExtendSessionMode : Periodic");
            setToWaiting(kInitialWaitMilliseconds);
            setStep(&JobExtendSession::handlePeriodicBehavior, "JobExtendSession::handlePeriodicBehavior");
            return;
        }
        log(LogLevel::Error, LogCategory::Authentication,
            "PlayerCredentials couldn't be retrieved. Session is not extended. ExtendSessionMode : OnlyOnce");
        reportError(ErrorDetails(kExtensionError,
                                 "Failed to extend the current session because PlayerCredentials couldn't be retrieved. "
                                 "ExtensionMode : OnlyOnce",
                                 CORSERVICES_HERE));
        return;
    }
    JsonWriter body(JsonWriterType::Object);
    if (getSessionInfo().getPlayerCredentials().isRememberMeEnabled())
        body["rememberMe"] = true;
    const HttpPut request(getHardcodedResourceUrl(ResourceId::Sessions), getRestHeaders(),
                          body.renderContent(JsonWriter::Unformatted));
    getAsyncResultRest() =
        JobCorservicesCall::sendRequest(request, LogCategory::Authentication, "corservices::JobExtendSession::sendRequest", 2);
    if (m_mode == OnlyOnce)
        waitAsyncRest(&JobExtendSession::reportOutcome, "JobExtendSession::reportOutcome", request,
                      newObject<SessionErrorHandler>(CORSERVICES_HERE));
    else
        waitAsync(getAsyncResultRest(), &JobExtendSession::reportOutcome, "JobExtendSession::reportOutcome");
}

void JobExtendSession::reportOutcome()
{
    const AsyncResult<HttpResponse>& sent = getAsyncResultRest();
    if (m_mode == Periodic && (!sent.hasSucceeded() || !sent.getResult().isSuccessStatusCode())) {
        continuePeriodic(false);
        return;
    }
    const String body = sent.getResult().getBodyAsString();
    const SmartPtr<PlayerCredentials> credentials = getSessionManager().getPlayerCredentials();
    SessionInfo session(credentials.isValid() ? *credentials : getSessionInfo().getPlayerCredentials());
    if (!SessionInfo::parseJson(Json(body), session)) {
        const String text = "Failed to extend the current session because of invalid JSON: " + quoteMasked(body);
        if (m_mode == OnlyOnce) {
            reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
            return;
        }
        log(LogLevel::Error, LogCategory::Authentication, text);
        continuePeriodic(false);
        return;
    }
    m_expiration = session.getExpirationTime();
    getSessionManager().setSessionInfo(session, m_mode == OnlyOnce);
    if (m_mode == OnlyOnce) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    continuePeriodic(true);
}

void JobExtendSession::continuePeriodic(bool renewed)
{
    m_renewed = renewed;
    setToWaiting(kInitialWaitMilliseconds);
    setStep(&JobExtendSession::handlePeriodicBehavior, "JobExtendSession::handlePeriodicBehavior");
}

void JobExtendSession::handlePeriodicBehavior()
{
    if (m_renewed) {
        const std::uint64_t now = ClockSteady::getTimeMilli();
        computeSchedule(m_expiration > now ? m_expiration - now : 0);
        m_failedAttempts = 0;
    } else if (++m_failedAttempts >= kAttempts) {
        pushAuthenticationNotification(AuthenticationNotification(AuthenticationNotificationType::SessionExtensionFailure));
        reportError(ErrorDetails(kExtensionError, "Couldn't extend the session. A new session must be created.",
                                 CORSERVICES_HERE));
        return;
    }
    setToWaiting(m_schedule[m_failedAttempts]);
    setStep(&JobExtendSession::sendRequest, "JobExtendSession::sendRequest");
}

}  // namespace corservices
