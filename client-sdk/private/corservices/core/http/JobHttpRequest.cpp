// Start, wait (woken by the engine), outcome and cancel of an HTTP request job.
#include "corservices/core/http/JobHttpRequest.h"

#include "corservices/core/http/HttpCompletionListener.h"
#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/HttpRemoteReporter.h"
#include "corservices/core/http/HttpTrafficStatistics.h"
#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/core/tasks/Scheduler.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

// Ends the job's wait when its request completes.
class JobWakeUp : public HttpCompletionListener {
public:
    JobWakeUp(Job& job, Scheduler& scheduler) : m_job(&job), m_scheduler(scheduler) {}

    void onRequestCompleted() override { m_scheduler.wakeUpJob(*m_job); }

private:
    // Holds a reference, so the job still exists when its request completes, whoever else has let
    // go of it.
    SmartPtr<Job> m_job;
    // Outlives the engine's requests: the engine is shut down before the scheduler goes.
    Scheduler& m_scheduler;
};

}  // namespace

// The retry count starts at 0, so the caller's result is not touched until a first retry; the
// reported traffic starts at zero bytes, so the first report carries what has moved so far.
JobHttpRequest::JobHttpRequest(AsyncResultInternal<HttpResponse>& callerResult, HttpEngine& engine,
                               const SmartPtr<HttpRequestContext>& context, const HttpRequestConfig& requestConfig,
                               const SmartPtr<HttpTrafficStatistics>& trafficStatistics,
                               const SmartPtr<HttpRemoteReporter>& remoteReporter)
    : JobAsync<HttpResponse>(callerResult, Job::Step(), 0),
      m_engine(engine),
      m_context(context),
      m_requestConfig(requestConfig),
      m_trafficStatistics(trafficStatistics),
      m_remoteReporter(remoteReporter),
      m_reportedRetryCount(0)
{
}

void JobHttpRequest::startRequest()
{
    // The listener goes in before the engine gets the context: a request that completes at once
    // would otherwise find no one to wake.
    m_context->setCompletionListener(SmartPtr<HttpCompletionListener>(
        newObject<JobWakeUp>(CORSERVICES_HERE, *this, InstancesManager::getInstance()->getScheduler())));
    m_engine.addRequest(m_context);
    setStep(&JobHttpRequest::waitForResponse, "JobHttpRequest::waitForResponse");
}

// Runs again after each wake-up or poll until the context is complete, and mirrors the progress
// each time, so the caller sees retries while the request is still under way.
void JobHttpRequest::waitForResponse()
{
    reportTraffic();
    const std::uint32_t retryCount = m_context->getRetryCount();
    // Only a rise is passed on: with 1 reported and 2 in the context, the result is set to 2 once
    // and later passes skip it.
    if (retryCount > m_reportedRetryCount) {
        m_callerResult.setRetryCount(retryCount);
        m_reportedRetryCount = retryCount;
    }
    m_callerResult.setIsDelayed(m_context->isWaitingForRetry());
    if (!m_context->isComplete()) {
        // The wait is bounded because the listener reports completion only; retries and retry
        // waits reach the caller through this poll.
        setToWaiting(kPollMilliseconds);
        return;
    }
    reportOutcome();
}

void JobHttpRequest::reportOutcome()
{
    m_callerResult.setIsDelayed(false);
    const Errors::ErrorCode code = m_context->getErrorCode();
    const HttpResponse response = m_context->getResponse();
    // A service that answers 404 has replied, so the caller gets a success that carries that
    // status. HTTP_ERROR_STATUS with a status below 400 takes the failure path.
    const bool replied = code == Errors::SUCCESS || (code == HttpErrors::HTTP_ERROR_STATUS && response.getStatusCode() >= 400);
    if (replied) {
        StringStream text;
        text << "Http request launched from: " << m_requestConfig.m_description << response;
        CORSERVICES_LOG(LogLevel::Debug, m_requestConfig.m_category, text.getContent());
        if (m_requestConfig.m_remoteLogMode >= HttpRequestConfig::RemoteLogEverything) {
            const std::uint32_t status = response.getStatusCode();
            // Redirects count as fine: 302 goes out at Info, 404 or 500 at Error.
            m_remoteReporter->report(status >= 200 && status <= 399 ? LogLevel::Info : LogLevel::Error,
                                     m_requestConfig.m_category, text.getContent());
        }
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), response);
        return;
    }
    // The mode gates the local log line here too, not just the remote one; the caller gets the
    // error either way.
    if (m_requestConfig.m_remoteLogMode >= HttpRequestConfig::RemoteLogFailures) {
        StringStream text;
        text << "Failure on request: " << m_context->getRequest();
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Http, text.getContent());
        m_remoteReporter->report(LogLevel::Error, LogCategory::Http, text.getContent());
    }
    // OUTCOME_UNKNOWN has its own text because a caller who repeats such a request may have it
    // carried out twice.
    reportError(ErrorDetails(code,
                             code == HttpErrors::OUTCOME_UNKNOWN
                                 ? "Failure on request after it was sent: the service may have carried it out"
                                 : "Failure on request",
                             CORSERVICES_HERE));
}

void JobHttpRequest::cancelImpl()
{
    // A complete context already has its outcome, so there is nothing left to stop.
    if (m_context->isComplete())
        return;
    // The URL goes to both the local and the remote log, so it is masked once, before either gets
    // it.
    const String text = "Cancelling a request to " + maskSecrets(m_context->getRequest().getUrl());
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::HttpEngine, text);
    m_remoteReporter->report(LogLevel::Debug, LogCategory::HttpEngine, text);
    reportTraffic();
    m_context->cancel();
}

void JobHttpRequest::reportTraffic()
{
    // One snapshot serves as both the amount to report and the new mark; reading the context twice
    // would lose bytes moved in between. With 500 bytes reported and 700 now, 200 are added.
    const HttpTrafficStats totals = m_context->getStats();
    m_trafficStatistics->add(totals - m_reportedTraffic);
    m_reportedTraffic = totals;
}

}  // namespace corservices
